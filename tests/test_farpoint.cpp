// The far point against GeodSolve's own direct answers on GRS80
// (GeodSolve -e 6378137 1/298.257222101 -p 10, longitudes east-positive
// there and west-positive here), the round trip through the inverse
// problem, the degrees-minutes-seconds writer and the reading of BEARING
// and KM.
#include "dms.h"
#include "far_forms.h"
#include "far_point.h"
#include "jobs.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using tarvolin::far_fault;
using tarvolin::far_result;

struct direct_case {
    const char *what;
    double lat, lon, bearing, km;
    double to_lat, to_lon;  // GeodSolve's, longitude turned west-positive
    bool to_on_sheet;
};

const direct_case direct_cases[] = {
    {"short", 40.5, 75.25, 45.0, 1.0, 40.506367487886052, 75.241657516747466, true},
    {"long", 40.0, 75.0, 300.0, 8000.0, 34.361229323326206, 169.549442532873343, true},
    {"due north", 40.0, 75.0, 0.0, 500.0, 44.501332755572349, 75.0, true},
    {"360 is north", 40.5, 75.25, 360.0, 1.0, 40.509005411468671, 75.25, true},
    {"across the 180th meridian", 60.0, 179.5, 270.0, 100.0, 59.987845905790635,
     -178.708323461689929, false},
    {"over the pole", 89.95, 75.0, 0.0, 20.0, 89.870939317057065, -105.0, false},
    {"south of the equator", 5.0, 75.0, 180.0, 1000.0, -4.043500166419967, 75.0, false},
    {"the longest, south and east", 40.0, 75.0, 90.0, 20000.0, -39.999851690284146,
     -104.722621219234327, false},
};

TEST(FarPoint, AgreesWithGeodSolve) {
    for (const direct_case &c : direct_cases) {
        double lat = 0.0;
        double lon = 0.0;
        tarvolin::geodesic_direct(c.lat, c.lon, c.bearing, c.km, lat, lon);
        EXPECT_NEAR(lat, c.to_lat, 1e-12) << c.what;
        EXPECT_NEAR(lon, c.to_lon, 1e-12) << c.what;
        EXPECT_EQ(tarvolin::on_sheet(lat, lon), c.to_on_sheet) << c.what;
    }
}

// Bearing difference folded into [0, 180].
double bearing_gap(double a, double b) {
    const double d = std::fabs(std::fmod(a - b, 360.0));
    return d > 180.0 ? 360.0 - d : d;
}

// The inverse from FROM to the far point gives back BEARING and KM.
void expect_round_trip(double lat, double lon, double bearing, double km) {
    static const GeographicLib::Geodesic grs80(tarvolin::grs80_a, 1.0 / tarvolin::grs80_inverse_f);
    double to_lat = 0.0;
    double to_lon = 0.0;
    tarvolin::geodesic_direct(lat, lon, bearing, km, to_lat, to_lon);
    double metres = 0.0;
    double azimuth = 0.0;
    double azimuth_at_to = 0.0;
    grs80.Inverse(lat, -lon, to_lat, -to_lon, metres, azimuth, azimuth_at_to);
    EXPECT_NEAR(metres / 1000.0, km, 1e-9) << lat << "/" << lon << " " << bearing << " " << km;
    EXPECT_LE(bearing_gap(azimuth, bearing), 1e-9)
        << lat << "/" << lon << " " << bearing << " " << km << ": " << azimuth;
}

TEST(FarPoint, RoundTripsThroughTheInverse) {
    // The table, less the nearly antipodal case, where the azimuth of the
    // inverse is not determined to 1e-9 by the far point's doubles.
    for (const direct_case &c : direct_cases)
        if (c.km < 19000.0) expect_round_trip(c.lat, c.lon, c.bearing, c.km);

    std::mt19937_64 engine(14);
    auto unit = [&engine] { return static_cast<double>(engine() >> 11) * 0x1p-53; };
    for (int i = 0; i < 2000; ++i) {
        const double lat = 0.01 + 89.9 * unit();
        const double lon = 0.01 + 179.9 * unit();
        const double bearing = 360.0 * unit();
        // Every decade of distance from 1 km to 10,000 km equally often.
        // (Much closer, the far point's doubles no longer fix the azimuth
        // to 1e-9 degrees: a last bit of latitude is some 1e-9 m.)
        const double km = std::pow(10.0, 4.0 * unit());
        expect_round_trip(lat, lon, bearing, km);
    }
}

std::string dms(double lat, double lon) {
    char text[tarvolin::dms_max];
    return std::string(text, tarvolin::put_dms(text, lat, lon));
}

TEST(FarPoint, DegreesMinutesSeconds) {
    struct dms_case {
        double lat, lon;
        const char *want;
    };
    const dms_case cases[] = {
        {40.0 + 30.0 / 60 + 15.2 / 3600, 75.0 + 12.0 / 60 + 3.9 / 3600,
         "40-30-15.2 N 75-12-03.9 W"},
        {40.5, 5.25, "40-30-00.0 N 5-15-00.0 W"},
        // 59.96 seconds carries into the minute, and on into the degree.
        {40.0 + 30.0 / 60 + 59.96 / 3600, 75.0 + 59.0 / 60 + 59.96 / 3600,
         "40-31-00.0 N 76-00-00.0 W"},
        // 0.036 seconds rounds away; 59.964 seconds of 179 59 carry to 180.
        {5.00001, 179.99999, "5-00-00.0 N 180-00-00.0 W"},
        // GeodSolve's short case: 22.923 and 29.967 seconds.
        {40.506367487886052, 75.241657516747466, "40-30-22.9 N 75-14-30.0 W"},
        {-10.25, -151.0 - 1.0 / 60 - 2.34 / 3600, "10-15-00.0 S 151-01-02.3 E"},
        // Zero, and a hair below it, take N and W.
        {0.0, -0.000001, "0-00-00.0 N 0-00-00.0 W"},
    };
    for (const dms_case &c : cases) EXPECT_EQ(dms(c.lat, c.lon), c.want) << c.want;
}

TEST(FarPoint, ReadsBearingAndKmStrictly) {
    struct read_case {
        const char *text;
        bool good_bearing;
        bool good_km;
        double value;
    };
    const read_case cases[] = {
        {"45", true, true, 45.0},        {"0", true, false, 0.0},
        {"360", true, true, 360.0},      {"360.0000001", false, true, 360.0000001},
        {"4.5e1", false, false, 0.0},    {".5", true, true, 0.5},
        {"20000", false, true, 20000.0}, {"20000.001", false, false, 0.0},
        {"-1", false, false, 0.0},       {"", false, false, 0.0},
        {"45x", false, false, 0.0},      {" 45", false, false, 0.0},
        {"45 ", false, false, 0.0},      {"0x10", false, false, 0.0},
        {"nan", false, false, 0.0},      {"inf", false, false, 0.0},
        {"1,5", false, false, 0.0},      {"1e2", false, false, 0.0},
        {"45.", true, true, 45.0},
    };
    for (const read_case &c : cases) {
        double bearing = -7.0;
        double km = -7.0;
        EXPECT_EQ(tarvolin::read_strict(c.text, 0.0, false, 360.0, bearing), c.good_bearing)
            << "'" << c.text << "'";
        EXPECT_EQ(tarvolin::read_strict(c.text, 0.0, true, 20000.0, km), c.good_km)
            << "'" << c.text << "'";
        // A failed read writes nothing.
        EXPECT_EQ(bearing, c.good_bearing ? c.value : -7.0) << c.text;
        EXPECT_EQ(km, c.good_km ? c.value : -7.0) << c.text;
    }
}

TEST(FarPoint, FaultsInTheOrderOfTheFields) {
    struct fault_case {
        const char *from, *bearing, *km;
        far_fault want;
        int code;
    };
    const fault_case cases[] = {
        {"40/75", "45", "100", far_fault::none, 0},   {"4075", "x", "0", far_fault::entry, 1},
        {"90/75", "45", "100", far_fault::entry, 2},  {"40/180", "45", "100", far_fault::entry, 3},
        {"40/75", "361", "0", far_fault::bearing, 0}, {"40/75", "45", "0", far_fault::km, 0},
        {"40/75", "45", "20001", far_fault::km, 0},
    };
    for (const fault_case &c : cases) {
        far_result r{};
        int code = -1;
        EXPECT_EQ(tarvolin::work_far_point(c.from, c.bearing, c.km, r, code), c.want) << c.from;
        EXPECT_EQ(code, c.code) << c.from;
    }
    far_result r{};
    int code = -1;
    const std::string long_entry = "40/75." + std::string(124, '0');
    EXPECT_EQ(tarvolin::work_far_point(long_entry.c_str(), "45", "1", r, code),
              far_fault::too_long);
}

TEST(FarPoint, SheetDistanceAndBearingBack) {
    // Worked by hand from the 73.208 formula: due north along 75 W the
    // distance is the latitude component alone, 499.99306 km (310.68066
    // miles), on the same meridian; the short case is 1.00000496 km, and
    // the spherical azimuth 44.8886 degrees.
    far_result r{};
    int code = -1;
    ASSERT_EQ(tarvolin::work_far_point("40/75", "0", "500", r, code), far_fault::none);
    EXPECT_TRUE(r.to_on_sheet);
    EXPECT_NEAR(r.fcc_km, 499.99306049964, 1e-9);
    EXPECT_NEAR(r.fcc_miles, 310.68066269150, 1e-9);
    EXPECT_EQ(r.to_lon, 75.0);

    ASSERT_EQ(tarvolin::work_far_point("40.5/75.25", "45", "1", r, code), far_fault::none);
    EXPECT_NEAR(r.fcc_km, 1.0000049599607, 1e-9);
    EXPECT_NEAR(r.fcc_bearing, 44.888590000428, 1e-6);

    // A far point the sheet cannot take gets no distance or bearing.
    ASSERT_EQ(tarvolin::work_far_point("5/75", "180", "1000", r, code), far_fault::none);
    EXPECT_FALSE(r.to_on_sheet);
    EXPECT_LT(r.to_lat, 0.0);
}

// Everything written to a descriptor: a memory file, read back.
std::string read_back(int fd) {
    std::string all;
    char buf[4096];
    off_t at = 0;
    for (ssize_t n; (n = pread(fd, buf, sizeof buf, at)) > 0; at += n)
        all.append(buf, static_cast<std::size_t>(n));
    return all;
}

// The far-point batch over input fed in pieces of chunk bytes.
std::string run_far_batch(const std::string &input, std::size_t chunk) {
    const int out = memfd_create("out", 0);
    const int err = memfd_create("err", 0);
    auto st = std::make_unique<tarvolin::batch_state>();
    tarvolin::batch_begin(*st, out, err, tarvolin::far_form);
    for (std::size_t at = 0; at < input.size(); at += chunk)
        tarvolin::batch_feed(*st, input.data() + at, std::min(chunk, input.size() - at));
    const int status = tarvolin::batch_end(*st);
    std::string both = read_back(out) + "--\n" + read_back(err) + std::to_string(status);
    close(out);
    close(err);
    return both;
}

// The same from a memory file, on three threads in chunks of chunk bytes.
std::string run_far_parallel(const std::string &input, std::size_t chunk) {
    const int in = memfd_create("in", 0);
    EXPECT_EQ(static_cast<ssize_t>(input.size()), write(in, input.data(), input.size()));
    lseek(in, 0, SEEK_SET);
    const int out = memfd_create("out", 0);
    const int err = memfd_create("err", 0);
    auto st = std::make_unique<tarvolin::batch_state>();
    tarvolin::batch_begin(*st, out, err, tarvolin::far_form);
    EXPECT_EQ(0, tarvolin::read_parallel(*st, in, 3, chunk));
    const int status = tarvolin::batch_end(*st);
    std::string both = read_back(out) + "--\n" + read_back(err) + std::to_string(status);
    close(in);
    close(out);
    close(err);
    return both;
}

// A byte order mark at the start of the input is skipped, however the reads
// split it; the first line is still line 1.
TEST(FarBatch, AByteOrderMarkAtTheStartIsSkipped) {
    const std::string want =
        "from,bearing,km,to_lat,to_lon,to_dms,fcc_km,fcc_bearing,note\n"
        "40.5/75.25,45,1,40.506367,75.241658,40-30-22.9 N 75-14-30.0 W,1.00,44.89,\n"
        "--\nline 2: BEARING not a number from 0 to 360\n1";
    const std::string input =
        "\xEF\xBB\xBF"
        "40.5/75.25 45 1\n40/75 400 1\n";
    for (std::size_t chunk : {1u, 2u, 4u, 64u}) {
        EXPECT_EQ(want, run_far_batch(input, chunk)) << "pieces of " << chunk;
        EXPECT_EQ(want, run_far_parallel(input, chunk)) << "chunks of " << chunk;
    }
}

TEST(FarBatch, LinesSplitBetweenReadsComeOutAsIfReadAtOnce) {
    // Fields of every length up to the limit and one past it, in each of
    // the three places, with every separator and a CRLF line end.
    const std::string longest_km = "1." + std::string(127, '5');
    const std::string input = "40.5/75.25 45 1\r\n" + std::string(128, ' ') + "40/75\t0\t" +
                              longest_km + "\n" + "40/75;" + "4" + std::string(129, '0') + ";1\n" +
                              "# " + std::string(300, 'x') + "\n" + "40/75 , 45 , " + longest_km +
                              "5\n" + "40/75 45 2 extra\n" + "40.5/75.25 360 20000";
    const std::string whole = run_far_batch(input, input.size());
    EXPECT_EQ(std::count(whole.begin(), whole.end(), '\n'), 1 + 3 + 1 + 3) << whole;
    for (std::size_t chunk = 1; chunk < 140; ++chunk)
        ASSERT_EQ(run_far_batch(input, chunk), whole) << "pieces of " << chunk;
}

}  // namespace
