// Tests of the geodetic calculation: entry conversion, the message table,
// and the distance and bearing computation.
#include "extended.h"
#include "geo.h"
#include "messages.h"
#include "plane_bearing.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <locale.h>  // newlocale, strtod_l
#include <random>
#include <string>

using namespace tarvolin;

namespace {

// A value as the sheet would print it with the given number of decimals.
std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Number of decimals written in a worked value such as "40.505".
int decimals_of(const char *worked) {
    const char *point = std::strchr(worked, '.');
    return point == nullptr ? 0 : static_cast<int>(std::strlen(point + 1));
}

// A result agrees with a worked value to its last printed decimal.
void expect_worked(const char *worked, double value, const std::string &what) {
    EXPECT_EQ(worked, fixed(value, decimals_of(worked))) << what;
}

// ---------------------------------------------------------------------------
// Message table

TEST(ErrMsg, SlotsHoldTheThreeTextsPaddedWithNuls) {
    const char *texts[4] = {
        "",
        " ** NO SLASH  separating latitude and longitude!!! ** ",
        " ** latitude value out of range **                    ",
        " ** longitude value out of range **                   ",
    };
    for (int code = 0; code < 4; ++code) {
        SCOPED_TRACE(code);
        EXPECT_STREQ(texts[code], err_msg[code]);
        const std::size_t length = std::strlen(texts[code]);
        EXPECT_EQ(code == 0 ? 0u : 54u, length);
        for (std::size_t i = length; i < 81; ++i) {
            EXPECT_EQ('\0', err_msg[code][i]) << "byte " << i;
        }
    }
    EXPECT_EQ(1, err_no_slash);
    EXPECT_EQ(2, err_latitude);
    EXPECT_EQ(3, err_longitude);
}

// ---------------------------------------------------------------------------
// Number reading

struct NumberCase {
    const char *text;
    double value;
};

TEST(ReadNumber, DecimalPrefixOnly) {
    const double inf = std::numeric_limits<double>::infinity();
    const NumberCase cases[] = {
        {"", 0.0},          {"   ", 0.0},        {" \t\n\v\f\r12.5", 12.5},
        {"+40.5", 40.5},    {"-5", -5.0},        {".5", 0.5},
        {"5.", 5.0},        {".", 0.0},          {"+", 0.0},
        {"-.5e1", -5.0},    {"4.05e1", 40.5},    {"7.525E+1", 75.25},
        {"4050e-2", 40.5},  {"1e", 1.0},         {"1e+", 1.0},
        {"1E2x", 100.0},    {"1.2.3", 1.2},      {"40,5", 40.0},
        {"40 30 30", 40.0}, {"40.5N", 40.5},     {"N40", 0.0},
        {"e5", 0.0},        {"0x1E", 0.0},       {"0X10", 0.0},
        {"0x1p3", 0.0},     {"-0x1E", 0.0},      {"0.1", 0.1},
        {"1e400", inf},     {"1e-400", 0.0},     {"INF", inf},
        {"+inf", inf},      {"-Infinity", -inf}, {"in", 0.0},
    };
    for (const NumberCase &c : cases) {
        EXPECT_EQ(c.value, read_number(c.text)) << '"' << c.text << '"';
    }
    EXPECT_TRUE(std::isnan(read_number("nan")));
    EXPECT_TRUE(std::isnan(read_number(" -NaN(123)")));
}

// The number reading against strtod in the "C" locale, bit for bit: signed
// zeros, the integers around 2^53, the exact powers of ten and the first
// inexact ones, long digit strings, the ends of the double's range.
class AgainstStrtod : public ::testing::Test {
protected:
    void SetUp() override {
        c_locale_ = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
        ASSERT_NE(static_cast<locale_t>(0), c_locale_);
    }
    void TearDown() override { freelocale(c_locale_); }

    // read_number and strtod agree on text to the bit.
    bool same_bits(const char *text) const {
        return std::bit_cast<std::uint64_t>(read_number(text)) ==
               std::bit_cast<std::uint64_t>(strtod_l(text, nullptr, c_locale_));
    }

    locale_t c_locale_ = static_cast<locale_t>(0);
};

TEST_F(AgainstStrtod, BorderCases) {
    const char *const texts[] = {
        "-0",
        "-0.0",
        "-.0e-5",
        "+0",
        "0e99999",
        "-0e-99999",
        "000000",
        "9007199254740991",
        "9007199254740992",
        "9007199254740993",
        "-9007199254740993",
        "9007199254740991e22",
        "9007199254740991e-22",
        "9007199254740993e-22",
        "900719925474099.3",
        "90071992547409.93e1",
        "1e22",
        "1e23",
        "1e-22",
        "1e-23",
        "12e-23",
        "0.0000000000000000000001",
        "0.00000000000000000000001",
        "1234567890123456789",
        "12345678901234567890",
        "0000000000000000000000000000040.5",
        "40.50000000000000000000000000",
        "4030.50000000000000000001",
        "123456789012345678901234567890",
        "1.7976931348623157e308",
        "2.2250738585072014e-308",
        "4.9e-324",
        "1e400",
        "1e-400",
        "1e99999999999",
        "0.1",
        "0.3",
        "2.675",
        "403030.5",
        "8959.99",
        "1795959",
        ".5",
        "5.",
        "1e",
        "1e+",
        "1e-x",
        "1.e5",
    };
    for (const char *text : texts) {
        EXPECT_TRUE(same_bits(text)) << '"' << text << '"';
    }
    EXPECT_TRUE(std::signbit(read_number("-0")));
    EXPECT_TRUE(std::signbit(read_number(" -0.000e3N")));
}

// Seeded random decimals of the shapes typed as coordinates (decimal
// degrees, DDMM.m, DDMMSS.s, exponents, signs, leading zeros), now and
// then with more digits or larger exponents than typed coordinates have,
// with white space before and stray characters after. Hexadecimal and the
// spellings of infinity and not-a-number, which read_number reads in its
// own way, are left out.
TEST_F(AgainstStrtod, SeededDecimals) {
    std::mt19937_64 engine(20261101);
    auto below = [&engine](unsigned n) { return static_cast<unsigned>(engine() % n); };
    auto put_digits = [&](char *out, unsigned count) {
        for (unsigned i = 0; i < count; ++i) {
            out[i] = static_cast<char>('0' + below(10));
        }
        return count;
    };
    const char white[] = " \t";
    const char stray[] = "NWnw ,;/.+-eE0123456789";
    char text[128];
    for (int i = 0; i < 4000000; ++i) {
        unsigned n = 0;
        for (unsigned w = below(4) == 0 ? below(3) : 0; w > 0; --w) {
            text[n++] = white[below(2)];
        }
        switch (below(5)) {
        case 0:
            text[n++] = '-';
            break;
        case 1:
            text[n++] = '+';
            break;
        default:
            break;
        }
        for (unsigned z = below(8) == 0 ? below(4) : 0; z > 0; --z) {
            text[n++] = '0';
        }
        // Mostly the lengths of typed coordinates, sometimes far more.
        const bool long_form = below(10) == 0;
        n += put_digits(text + n, long_form ? below(26) : below(8));
        if (below(3) != 0) {
            text[n++] = '.';
            n += put_digits(text + n, long_form ? below(26) : below(10));
        }
        if (below(6) == 0) {
            text[n++] = below(2) == 0 ? 'e' : 'E';
            const unsigned sign = below(3);
            if (sign != 0) {
                text[n++] = sign == 1 ? '+' : '-';
            }
            n += put_digits(text + n, below(4));
        }
        for (unsigned g = below(3); g > 0; --g) {
            text[n++] = stray[below(sizeof stray - 1)];
        }
        text[n] = '\0';
        ASSERT_TRUE(same_bits(text)) << '"' << text << '"';
    }
}

// ---------------------------------------------------------------------------
// Single numbers: decimal degrees, and acceptance as latitude and longitude

struct FormCase {
    const char *typed;
    const char *degrees;  // worked value; nullptr: far above 180
    bool as_latitude;
    bool as_longitude;
};

TEST(Decdeg, FormsAndRanges) {
    const FormCase cases[] = {
        {"0", "0", false, false},
        {"-5", "-5", false, false},
        {"40.5", "40.5", true, true},
        {"89.9999", "89.9999", true, true},
        {"90", "90", false, true},
        {"95", "95", false, true},
        {"180", "180", false, false},
        {"181", "2.35", true, true},
        {"200", "2.0", true, true},
        {"4030.30", "40.505", true, true},
        {"4075", "41.25", true, true},
        {"8959.99", "89.999833", true, true},
        {"10000", "100.0", false, true},
        {"18000", "180.0", false, false},
        {"18001", "2.333611", true, true},
        {"40303", "4.050833", true, true},
        {"403030", "40.508333", true, true},
        {"403030.5", "40.508472", true, true},
        {"407575", "41.270833", true, true},
        {"895959", "89.999722", true, true},
        {"900000", "90.0", false, true},
        {"1795959", "179.999722", false, true},
        {"1800000", "180.0", false, false},
        {"1e30", nullptr, false, false},
    };
    for (const FormCase &c : cases) {
        SCOPED_TRACE(c.typed);
        const double degrees = decdeg(read_number(c.typed));
        if (c.degrees == nullptr) {
            EXPECT_GT(degrees, 180.0);
        } else {
            expect_worked(c.degrees, degrees, "decimal degrees");
        }

        char entry[64];
        double lat = 0.0;
        double lng = 0.0;
        std::snprintf(entry, sizeof entry, "%s/75", c.typed);
        EXPECT_EQ(c.as_latitude ? err_none : err_latitude, conv_entry(entry, lat, lng)) << entry;
        std::snprintf(entry, sizeof entry, "40/%s", c.typed);
        EXPECT_EQ(c.as_longitude ? err_none : err_longitude, conv_entry(entry, lat, lng)) << entry;
    }
}

// Values whose whole parts pass any integer width, infinities and
// not-a-numbers: each is a result that fails its range, never a crash.
TEST(Decdeg, HugeAndSpecialValuesStayOutOfRange) {
    const double values[] = {
        5e9,
        4294967296000.0,
        1e300,
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
    };
    for (double v : values) {
        const double degrees = decdeg(v);
        EXPECT_FALSE(degrees > 0.0 && degrees < 180.0) << v;
    }
}

// ---------------------------------------------------------------------------
// Splitting

struct SplitCase {
    const char *entry;
    const char *lats;
    const char *lngs;
};

TEST(LatLng, SplitsAtTheFirstSlash) {
    const SplitCase cases[] = {
        {"40.5/75.25", "40.5", "75.25"},
        {"40/75/30", "40", "75/30"},
        {"/75", "", "75"},
        {"40.5/", "40.5", ""},
        {"/", "", ""},
        {" 40 / 75 ", " 40 ", " 75 "},
    };
    for (const SplitCase &c : cases) {
        char lats[entry_max + 1];
        char lngs[entry_max + 1];
        std::memset(lats, 'x', sizeof lats);
        std::memset(lngs, 'x', sizeof lngs);
        lat_lng(c.entry, lats, lngs);
        EXPECT_STREQ(c.lats, lats) << c.entry;
        EXPECT_STREQ(c.lngs, lngs) << c.entry;
    }
}

// ---------------------------------------------------------------------------
// Whole entries

struct EntryCase {
    const char *entry;
    int code;
    const char *lat;  // worked values, for code 0
    const char *lng;
};

TEST(ConvEntry, WholeEntries) {
    const EntryCase cases[] = {
        {"40.5/75.25", 0, "40.5", "75.25"},
        {"4030.30/7515", 0, "40.505", "75.25"},
        {"403030/751500", 0, "40.508333", "75.25"},
        {"4030.5/7530.5", 0, "40.508333", "75.508333"},
        {"+40.5/+75.25", 0, "40.5", "75.25"},
        {"4.05e1/7.525e1", 0, "40.5", "75.25"},
        {".5/75", 0, "0.5", "75.0"},
        {"40 30 30/75", 0, "40.0", "75.0"},
        {"40,5/75", 0, "40.0", "75.0"},
        {"40.5N/75.25W", 0, "40.5", "75.25"},
        {"40/75/30", 0, "40.0", "75.0"},
        {"40.5", 1, nullptr, nullptr},
        {"", 1, nullptr, nullptr},
        {"/75", 2, nullptr, nullptr},
        {"/", 2, nullptr, nullptr},
        {"40.5/", 3, nullptr, nullptr},
        {"N40/W75", 2, nullptr, nullptr},
        {"0x1E/75", 2, nullptr, nullptr},
        {"90/75", 2, nullptr, nullptr},
        {"90/180", 2, nullptr, nullptr},
        {"40/180", 3, nullptr, nullptr},
        {"40/-75", 3, nullptr, nullptr},
        {"1e30/75", 2, nullptr, nullptr},
        {"1e400/75", 2, nullptr, nullptr},
        {"5e9/75", 2, nullptr, nullptr},
        {"40/4294967296000", 3, nullptr, nullptr},
        {"nan/75", 2, nullptr, nullptr},
        {"40/+INF", 3, nullptr, nullptr},
        {"40/-inf", 3, nullptr, nullptr},
        {"40/NaN", 3, nullptr, nullptr},
    };
    for (const EntryCase &c : cases) {
        SCOPED_TRACE(c.entry);
        double lat = -1.0;
        double lng = -1.0;
        ASSERT_EQ(c.code, conv_entry(c.entry, lat, lng));
        if (c.code == err_none) {
            expect_worked(c.lat, lat, "latitude");
            expect_worked(c.lng, lng, "longitude");
        }
    }
}

TEST(ConvEntry, WhiteSpaceAroundTheNumbersChangesNothing) {
    double lat0 = 0.0;
    double lng0 = 0.0;
    ASSERT_EQ(err_none, conv_entry("40.5/75.25", lat0, lng0));
    for (const char *entry : {" 40.5 / 75.25 ", "\t40.5\t/\t75.25\t", "   40.5/   75.25   "}) {
        double lat = 0.0;
        double lng = 0.0;
        ASSERT_EQ(err_none, conv_entry(entry, lat, lng)) << entry;
        EXPECT_EQ(lat0, lat) << entry;
        EXPECT_EQ(lng0, lng) << entry;
    }
}

// The longest entry the sheet takes converts in full; a longer text loses
// the excess of each half instead of overrunning the half buffers.
TEST(ConvEntry, LongEntries) {
    char entry[400];
    double lat = 0.0;
    double lng = 0.0;

    std::snprintf(entry, sizeof entry, "%-123s/75.25", "40.5");
    ASSERT_EQ(static_cast<std::size_t>(entry_max), std::strlen(entry));
    ASSERT_EQ(err_none, conv_entry(entry, lat, lng));
    EXPECT_EQ(40.5, lat);
    EXPECT_EQ(75.25, lng);

    std::snprintf(entry, sizeof entry, "%-200s/%-180s", "40.5", "75.25");
    ASSERT_EQ(err_none, conv_entry(entry, lat, lng));
    EXPECT_EQ(40.5, lat);
    EXPECT_EQ(75.25, lng);
}

// A locale whose decimal point is a comma must not change the reading.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
            << "de_DE.UTF-8 was not built (the Debian package locales is missing)";
        ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "de_DE.UTF-8 has no comma";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(CommaLocale, FullStopIsStillThePoint) {
    double lat = 0.0;
    double lng = 0.0;
    ASSERT_EQ(err_none, conv_entry("40.5/75.25", lat, lng));
    EXPECT_EQ(40.5, lat);
    EXPECT_EQ(75.25, lng);
    EXPECT_EQ(40.0, read_number("40,5"));
    EXPECT_EQ(4030.3, read_number("4030.30"));
}

// ---------------------------------------------------------------------------
// Distance and bearing

// A second writing of the computation, step by step in the precisions of
// the method: long double intermediates, every function argument rounded
// to double with a double function called, brg and dist doubles. It also
// reports the plane bearing and which way the computation ended, which
// distance itself does not show.
enum class Ending { identical, first_guard, second_guard, spherical };

struct Reference {
    double km;
    double plane_brg;
    double brg;
    Ending ending;
};

Reference reference_distance(double d1, double d2, double d3, double d4) {
    Reference r{};
    const long double pi = 4 * (long double)atan(1.0);
    const long double rd = 180 / pi;

    long double d6;
    if (d3 > d1) {
        d6 = (long double)d3 - (long double)d1;
    } else {
        d6 = (long double)d1 - (long double)d3;
    }
    long double d7;
    if (d4 > d2) {
        d7 = (long double)d4 - (long double)d2;
    } else {
        d7 = (long double)d2 - (long double)d4;
    }

    long double d = (((long double)d1 + (long double)d3) / 2) / rd;
    double brg = 90;

    const long double cos2 = (long double)cos((double)(2 * d));
    const long double cos4 = (long double)cos((double)(4 * d));
    long double per_lat = (long double)111.13209 - (long double)0.56605 * cos2;
    per_lat = per_lat + (long double)0.0012 * cos4;
    const long double la = per_lat * d6;

    const long double cos1 = (long double)cos((double)d);
    const long double cos3 = (long double)cos((double)(3 * d));
    const long double cos5 = (long double)cos((double)(5 * d));
    long double per_lng = (long double)111.41513 * cos1 - (long double)0.09455 * cos3;
    per_lng = per_lng + (long double)0.00012 * cos5;
    const long double lb = per_lng * d7;

    const long double squares = la * la + lb * lb;
    const double dist = sqrt((double)squares);
    r.km = dist;

    if (la > 0) {
        const long double angle = (long double)atan2((double)lb, (double)la);
        brg = (double)(angle * rd);
    }
    if (d1 > d3 && d2 > d4) {
        brg = (double)(180 - (long double)brg);
    }
    if (d1 > d3 && d2 <= d4) {
        brg = (double)(180 + (long double)brg);
    }
    if (d1 <= d3 && d2 <= d4) {
        brg = (double)(360 - (long double)brg);
    }
    if (d1 == d3 && d2 == d4) {
        brg = 0;
    }
    r.plane_brg = brg;
    r.brg = brg;
    if (d1 == d3 && d2 == d4) {
        r.ending = Ending::identical;
        return r;
    }

    const long double a = (long double)d1 / rd;
    const long double b = (long double)d3 / rd;
    const long double l = ((long double)d2 - (long double)d4) / rd;

    const long double sin_a = (long double)sin((double)a);
    const long double sin_b = (long double)sin((double)b);
    const long double cos_a = (long double)cos((double)a);
    const long double cos_b = (long double)cos((double)b);
    const long double cos_l = (long double)cos((double)l);
    d = sin_a * sin_b + cos_a * cos_b * cos_l;
    if (d >= 1 || d <= -1) {
        r.ending = Ending::first_guard;
        return r;
    }

    long double root = (long double)sqrt((double)(1 - d * d));
    d = pi / 2 - (long double)atan((double)(d / root));

    const long double cos_d = (long double)cos((double)d);
    const long double sin_d = (long double)sin((double)d);
    const long double c = (sin_b - sin_a * cos_d) / (cos_a * sin_d);
    if (c >= 1 || c <= -1) {
        r.ending = Ending::second_guard;
        return r;
    }

    root = (long double)sqrt((double)(1 - c * c));
    brg = (double)((pi / 2 - (long double)atan((double)(c / root))) * rd);
    if (l < 0) {
        brg = (double)(360 - (long double)brg);
    }
    r.brg = brg;
    r.ending = Ending::spherical;
    return r;
}

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Seeded pairs inside the accepted ranges: uniform ones, and the shapes
// that lead to the special endings (identical points, one parallel, one
// meridian, neighbours a few units in the last place apart).
struct Pair {
    double d1, d2, d3, d4;
};

class PairMaker {
public:
    explicit PairMaker(std::uint64_t seed) : engine_(seed) {}

    Pair next() {
        Pair p = {latitude_(engine_), longitude_(engine_), latitude_(engine_), longitude_(engine_)};
        switch (shape_(engine_)) {
        case 0:
            p.d3 = p.d1;
            p.d4 = p.d2;
            break;
        case 1:
            p.d3 = p.d1;
            break;
        case 2:
            p.d4 = p.d2;
            break;
        case 3:
            p.d3 = std::nextafter(p.d1, 0.0);
            p.d4 = std::nextafter(std::nextafter(p.d2, 180.0), 180.0);
            break;
        case 4:
            p.d3 = p.d1 + (p.d1 < 45.0 ? 1e-7 : -1e-7);
            break;
        default:
            break;
        }
        return p;
    }

private:
    std::mt19937_64 engine_;
    std::uniform_real_distribution<double> latitude_{std::nextafter(0.0, 1.0), 90.0};
    std::uniform_real_distribution<double> longitude_{std::nextafter(0.0, 1.0), 180.0};
    std::uniform_int_distribution<int> shape_{0, 9};
};

class PairSet : public ::testing::Test {
protected:
    static constexpr int count = 6000;
    Pair pairs[count];

    void SetUp() override {
        PairMaker maker(19881109);
        for (Pair &p : pairs) {
            p = maker.next();
        }
    }
};

TEST_F(PairSet, SameBitsAsTheStepByStepWriting) {
    int endings[4] = {0, 0, 0, 0};
    for (const Pair &p : pairs) {
        double brg = std::numeric_limits<double>::quiet_NaN();
        const double km = distance(p.d1, p.d2, p.d3, p.d4, &brg);
        const Reference r = reference_distance(p.d1, p.d2, p.d3, p.d4);
        ++endings[static_cast<int>(r.ending)];
        ASSERT_EQ(bits(r.km), bits(km)) << p.d1 << '/' << p.d2 << " to " << p.d3 << '/' << p.d4;
        ASSERT_EQ(bits(r.brg), bits(brg)) << p.d1 << '/' << p.d2 << " to " << p.d3 << '/' << p.d4;
    }
    // The sample has to reach every ending for the comparison to cover it.
    EXPECT_GT(endings[static_cast<int>(Ending::identical)], 0);
    EXPECT_GT(endings[static_cast<int>(Ending::first_guard)], 0);
    EXPECT_GT(endings[static_cast<int>(Ending::second_guard)], 0);
    EXPECT_GT(endings[static_cast<int>(Ending::spherical)], 0);
}

TEST_F(PairSet, DistanceIsTheSameBothWays) {
    for (const Pair &p : pairs) {
        double forward = 0.0;
        double reverse = 0.0;
        ASSERT_EQ(bits(distance(p.d1, p.d2, p.d3, p.d4, &forward)),
                  bits(distance(p.d3, p.d4, p.d1, p.d2, &reverse)))
            << p.d1 << '/' << p.d2 << " to " << p.d3 << '/' << p.d4;
    }
}

TEST_F(PairSet, BearingIsAlwaysWrittenAndInRange) {
    for (const Pair &p : pairs) {
        double brg = std::numeric_limits<double>::quiet_NaN();
        const double km = distance(p.d1, p.d2, p.d3, p.d4, &brg);
        ASSERT_TRUE(km >= 0.0 && std::isfinite(km));
        ASSERT_TRUE(brg >= 0.0 && brg <= 360.0)
            << brg << " for " << p.d1 << '/' << p.d2 << " to " << p.d3 << '/' << p.d4;
    }
}

// Both ways in one pass: the distance and the two bearings have the bits
// of distance called from FROM to TO and from TO to FROM, over far more
// pairs than the set above, and the sample reaches every ending in each
// direction.
TEST(DistanceBoth, SameBitsAsDistanceEachWay) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    PairMaker maker(20261231);
    int endings[2][4] = {};
    int one_way_spherical = 0;
    for (int i = 0; i < 400000; ++i) {
        const Pair p = maker.next();
        double forward = nan;
        double reverse = nan;
        const double km = distance(p.d1, p.d2, p.d3, p.d4, &forward);
        const double km_back = distance(p.d3, p.d4, p.d1, p.d2, &reverse);
        double brg = -nan;
        double reverse_brg = -nan;
        const double km_both = distance_both(p.d1, p.d2, p.d3, p.d4, &brg, &reverse_brg);
        ASSERT_EQ(bits(km), bits(km_both)) << p.d1 << '/' << p.d2 << " to " << p.d3 << '/' << p.d4;
        ASSERT_EQ(bits(km_back), bits(km_both))
            << p.d1 << '/' << p.d2 << " to " << p.d3 << '/' << p.d4;
        ASSERT_EQ(bits(forward), bits(brg)) << p.d1 << '/' << p.d2 << " to " << p.d3 << '/' << p.d4;
        ASSERT_EQ(bits(reverse), bits(reverse_brg))
            << p.d1 << '/' << p.d2 << " to " << p.d3 << '/' << p.d4;
        const Ending there = reference_distance(p.d1, p.d2, p.d3, p.d4).ending;
        const Ending back = reference_distance(p.d3, p.d4, p.d1, p.d2).ending;
        ++endings[0][static_cast<int>(there)];
        ++endings[1][static_cast<int>(back)];
        if ((there == Ending::spherical) != (back == Ending::spherical)) {
            ++one_way_spherical;
        }
    }
    for (int way = 0; way < 2; ++way) {
        for (int ending = 0; ending < 4; ++ending) {
            EXPECT_GT(endings[way][ending], 0) << "direction " << way << ", ending " << ending;
        }
    }
    // Pairs where one way keeps its plane bearing and the other does not.
    EXPECT_GT(one_way_spherical, 0);
}

struct DistanceCase {
    double d1, d2, d3, d4;
    const char *km;
    const char *miles;
    const char *plane_brg;
    const char *brg;
};

TEST(Distance, WorkedPairs) {
    const DistanceCase cases[] = {
        {40, 75, 40, 75, "0.00", "0.00", "0.00", "0.00"},
        {41, 75, 40, 75, "111.04", "69.00", "180.00", "180.00"},
        {40, 75, 40, 74, "85.40", "53.06", "90.00", "89.68"},
        {40, 74, 40, 75, "85.40", "53.06", "270.00", "270.32"},
        {40, 75, 41, 74, "139.70", "86.81", "37.36", "36.93"},
        {40, 75, 41, 76, "139.70", "86.81", "322.64", "323.07"},
        {41, 75, 40, 74, "139.70", "86.81", "142.64", "142.42"},
        {41, 75, 40, 76, "139.70", "86.81", "217.36", "217.58"},
        {40, 75, 40.75, 75.75, "104.85", "65.15", "322.59", "322.94"},
        {40, 75, 34, 118, "3885.08", "2414.07", "260.13", "273.91"},
        {1, 1, 1, 1, "0.00", "0.00", "0.00", "0.00"},
        {89.5, 179.5, 89.5, 179.5, "0.00", "0.00", "0.00", "0.00"},
    };
    for (const DistanceCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.d1 << '/' << c.d2 << " to " << c.d3 << '/' << c.d4);
        double brg = std::numeric_limits<double>::quiet_NaN();
        const double km = distance(c.d1, c.d2, c.d3, c.d4, &brg);
        EXPECT_EQ(c.km, fixed(km, 2));
        EXPECT_EQ(c.miles, fixed(km / mile_factor, 2));
        EXPECT_EQ(c.brg, fixed(brg, 2));
        EXPECT_EQ(c.plane_brg, fixed(reference_distance(c.d1, c.d2, c.d3, c.d4).plane_brg, 2));
    }
}

// Due north: the plane bearing is 360; whether the spherical pass replaces
// it with a bearing near 0 depends on rounding. Either way it means north.
TEST(Distance, DueNorth) {
    double brg = std::numeric_limits<double>::quiet_NaN();
    const double km = distance(40, 75, 41, 75, &brg);
    EXPECT_EQ("111.04", fixed(km, 2));
    EXPECT_EQ("69.00", fixed(km / mile_factor, 2));
    const std::string shown = fixed(brg, 2);
    EXPECT_TRUE(shown == "360.00" || shown == "0.00") << shown;
    EXPECT_EQ("360.00", fixed(reference_distance(40, 75, 41, 75).plane_brg, 2));
}

// ---------------------------------------------------------------------------
// The exits of the bearing computation, worked apart from the code
//
// The expected bearings were worked with mpmath at 300 bits from the exact
// double inputs: the plane bearing from the flat-earth components and the
// quadrant rules as the method states them, and the spherical initial
// azimuth in its atan2 form (not the arc cosine the code uses). Which
// guard a pair meets was worked the same way, with every step rounded to
// double or to the 64-bit significand where the method rounds. Where the
// plane and the spherical value lie apart, the result shows which way the
// computation went.

struct ExitCase {
    double d1, d2, d3, d4;
    double plane;      // the plane bearing after the quadrant rules
    double spherical;  // the initial great-circle azimuth
    bool plane_stands;
    const char *why;
};

const ExitCase exit_cases[] = {
    // Both guards passed: the spherical azimuth, and for TO west of FROM
    // the turn the other way round.
    {40, 75, 41, 74, 37.358196785177172, 36.925885103085211, false, "TO north-east"},
    {40, 75, 41, 76, 322.64180321482283, 323.07411489691479, false, "TO north-west"},
    {41, 75, 40, 74, 142.64180321482283, 142.42463258616469, false, "TO south-east"},
    {41, 75, 40, 76, 217.35819678517717, 217.57536741383531, false, "TO south-west"},
    {40, 75, 34, 118, 260.13155528089349, 273.90873179150630, false, "TO far west"},
    {40, 75, 40, 74, 90.0, 89.678601407489536, false, "TO east on the same parallel"},
    {40, 74, 40, 75, 270.0, 270.32139859251046, false, "TO west on the same parallel"},
    // The first guard: the cosine of the central angle rounds to 1 + 1.8e-17.
    {60, 75, 60.000000001, 74.999999999, 26.604250528336485, 26.565214021031906, true,
     "points a few centimetres apart"},
    // The second guard: the azimuth's cosine is exactly 1, due north; the
    // plane rule for TO north on the same meridian gives 360 - 0.
    {17.290432171039086, 164.26498718377408, 78.223396134235387, 164.26498718377408, 360.0, 0.0,
     true, "due north, cosine exactly 1"},
};

// The plane bearing on its own: the angle of the components and each
// quadrant rule, and the starting 90 where the latitudes are equal.
TEST(PlaneBearing, AngleAndQuadrantRules) {
    for (const ExitCase &c : exit_cases) {
        EXPECT_NEAR(c.plane, plane_bearing(c.d1, c.d2, c.d3, c.d4), 1e-9) << c.why;
    }
    EXPECT_EQ(360.0, plane_bearing(40, 75, 41, 75)) << "due north: 360 - 0";
    EXPECT_EQ(0.0, plane_bearing(40, 75, 40, 75)) << "identical points";
    EXPECT_EQ(0.0, plane_bearing(89.5, 179.5, 89.5, 179.5)) << "identical points";
}

TEST(Bearing, EachExitGivesItsOwnValue) {
    for (const ExitCase &c : exit_cases) {
        double brg = std::numeric_limits<double>::quiet_NaN();
        distance(c.d1, c.d2, c.d3, c.d4, &brg);
        if (c.plane_stands) {
            EXPECT_EQ(bits(plane_bearing(c.d1, c.d2, c.d3, c.d4)), bits(brg)) << c.why;
            EXPECT_NEAR(c.plane, brg, 1e-9) << c.why;
        } else {
            EXPECT_NEAR(c.spherical, brg, 1e-9) << c.why;
        }
    }
    double brg = std::numeric_limits<double>::quiet_NaN();
    distance(40, 75, 40, 75, &brg);
    EXPECT_EQ(0.0, brg) << "identical points end before the spherical pass";
}

// An azimuth cosine of exactly 1 is outside the open interval the second
// guard admits: the plane bearing 360 stands. Admitting it would give an
// azimuth of 0 and show 0.00. Exactly 1 only where extended is the x87
// format.
TEST(Bearing, SecondGuardLeavesDueNorthAt360) {
    if (!extended_is_x87) GTEST_SKIP() << "the cosine is exactly 1 only with a 64-bit significand";
    double brg = std::numeric_limits<double>::quiet_NaN();
    distance(17.290432171039086, 164.26498718377408, 78.223396134235387, 164.26498718377408, &brg);
    EXPECT_EQ(360.0, brg);
    EXPECT_EQ("360.00", fixed(brg, 2));
}

}  // namespace
