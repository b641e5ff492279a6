// Entry conversion: a typed "latitude/longitude" line to two values in
// decimal degrees, or to the error code of the first thing wrong with it.
#include "geo.h"

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>  // newlocale, strtod_l

namespace {

// The separator between the latitude and the longitude of an entry. Both
// the test for it and the split take it from here.
const char slash = '/';

// The white space that may stand before a number: the six characters of
// the "C" locale, whatever LC_CTYPE the program runs under.
bool is_white(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

// Whether text starts with word, letters compared without case; word is
// lower case.
bool starts_with_word(const char *text, const char *word) {
    for (std::size_t i = 0; word[i] != '\0'; ++i) {
        char ch = text[i];
        if (ch >= 'A' && ch <= 'Z') {
            ch = static_cast<char>(ch - 'A' + 'a');
        }
        if (ch != word[i]) {
            return false;
        }
    }
    return true;
}

// A decimal number at the start of a text, taken apart in one pass: its
// length, and what the short exact reading below needs of it, the digits
// without their point as an integer m and the power of ten k, so that the
// number is m times 10^k.
struct decimal_number {
    std::size_t length;  // characters of the number; 0 when there is none
    bool negative;       // a minus sign first
    std::uint64_t m;     // the first 19 significant digits
    int significant;     // significant digits, all of them (leading zeros
                         // are not significant)
    long long k;         // minus the digits after the point, plus the
                         // exponent
};

// An exponent this large puts any number off the short way below, which
// is all the exponent is read for; its reading stops growing here, so
// that it cannot overflow.
constexpr int exponent_cap = 100000;

// The digits of a number as they are read: m takes each significant
// digit while it has room for it (a leading zero is not significant and
// changes nothing), significant counts them all. Kept in locals of the
// reading, not in its result, so that they stay in registers.
void add_digit(std::uint64_t &m, int &significant, char ch) {
    if (significant == 0 && ch == '0') {
        return;
    }
    ++significant;
    if (significant <= 19) {
        m = 10 * m + static_cast<std::uint64_t>(ch - '0');
    }
}

// The decimal number at the start of text: an optional sign, digits with
// at most one point (at least one digit, before or after the point), and
// an optional exponent that counts only when it has digits. Length 0 when
// text does not start with such a number. A hexadecimal form ends here at
// its x, so "0x1E" is the number "0".
decimal_number scan_decimal(const char *text) {
    std::size_t n = 0;
    bool negative = false;
    if (text[n] == '+' || text[n] == '-') {
        negative = text[n] == '-';
        ++n;
    }
    std::uint64_t m = 0;
    int significant = 0;
    long long k = 0;
    std::size_t digits = 0;
    while (is_digit(text[n])) {
        add_digit(m, significant, text[n]);
        ++n;
        ++digits;
    }
    if (text[n] == '.') {
        ++n;
        while (is_digit(text[n])) {
            add_digit(m, significant, text[n]);
            --k;
            ++n;
            ++digits;
        }
    }
    if (digits == 0) {
        return decimal_number{0, false, 0, 0, 0};
    }
    if (text[n] == 'e' || text[n] == 'E') {
        std::size_t e = n + 1;
        const bool exponent_negative = text[e] == '-';
        if (text[e] == '+' || text[e] == '-') {
            ++e;
        }
        if (is_digit(text[e])) {
            int exponent = 0;
            while (is_digit(text[e])) {
                if (exponent < exponent_cap) {
                    exponent = 10 * exponent + (text[e] - '0');
                }
                ++e;
            }
            k += exponent_negative ? -exponent : exponent;
            n = e;
        }
    }
    return decimal_number{n, negative, m, significant, k};
}

// The "C" locale for turning digits into a double, made once. Its decimal
// point is the full stop whatever locale the process has set.
locale_t c_numeric_locale() {
    static const locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return c_locale;
}

// The powers of ten that are exact doubles: 5^22 still fits in the 53
// bits of a double's significand, 5^23 no longer does.
const double exact_powers_of_ten[] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};
constexpr int exact_power_max = 22;

// Integers below this are exact doubles.
constexpr std::uint64_t exact_integer_limit = std::uint64_t{1} << 53;

// The short way only holds where a double operation rounds once, to
// double: on x87 arithmetic the product would round twice.
constexpr bool double_operations_round_once = FLT_EVAL_METHOD == 0;

// The value of the number in its short, common case, the one where its
// significant digits make an integer m below 2^53 and the value is m times
// 10^k with k from -22 to 22. m and 10^|k| are then exact doubles, and one
// double multiplication or division rounds their exact product or
// quotient correctly, which is what strtod gives. Returns false, with
// value untouched, for every other number: more digits, a larger
// exponent.
bool exact_decimal_value(const decimal_number &number, double &value) {
    if (!double_operations_round_once || number.significant > 19 ||
        number.m >= exact_integer_limit || number.k < -exact_power_max ||
        number.k > exact_power_max) {
        return false;
    }
    double v = static_cast<double>(number.m);
    if (number.k >= 0) {
        v = v * exact_powers_of_ten[number.k];
    } else {
        v = v / exact_powers_of_ten[-number.k];
    }
    // The sign as strtod gives it, -0 included.
    value = number.negative ? -v : v;
    return true;
}

// The value of the decimal number that scan_decimal found at the start
// of text; only its first entry_max characters are read.
double decimal_value(const char *text, const decimal_number &number) {
    double value = 0.0;
    if (number.length <= static_cast<std::size_t>(entry_max) &&
        exact_decimal_value(number, value)) {
        return value;
    }

    std::size_t length = number.length;
    char digits[entry_max + 1];
    if (length > static_cast<std::size_t>(entry_max)) {
        length = static_cast<std::size_t>(entry_max);
    }
    std::memcpy(digits, text, length);
    digits[length] = '\0';

    const locale_t c_locale = c_numeric_locale();
    if (c_locale == static_cast<locale_t>(0)) {
        // No locale object could be made: the program itself never changes
        // LC_NUMERIC, so the plain reading has the full stop as its point.
        return std::strtod(digits, nullptr);
    }
    return strtod_l(digits, nullptr, c_locale);
}

// One step of the run-together forms: the hundreds and above are whole
// units, the last two digits with any decimals are sixtieths of a unit.
// The whole part is a floating truncation, so no value can overflow it.
double from_sixtieths(double v) {
    const double w = std::trunc(v / 100.0);
    return w + (v - 100.0 * w) / 60.0;
}

}  // namespace

double read_number(const char *text) {
    while (is_white(*text)) {
        ++text;
    }

    const decimal_number number = scan_decimal(text);
    if (number.length > 0) {
        return decimal_value(text, number);
    }

    // The spellings of infinity and not-a-number, read as the standard
    // reading reads them ("inf", "infinity", "nan", "nan(...)" all start
    // with one of these two words); they fail every range test.
    const bool negative = *text == '-';
    const char *word = (*text == '+' || *text == '-') ? text + 1 : text;
    double special = 0.0;
    if (starts_with_word(word, "inf")) {
        special = std::numeric_limits<double>::infinity();
    } else if (starts_with_word(word, "nan")) {
        special = std::numeric_limits<double>::quiet_NaN();
    } else {
        // No number at the start, an empty text included.
        return 0.0;
    }
    return negative ? -special : special;
}

double decdeg(double l) {
    if (l <= 180.0) {
        // Decimal degrees, and every negative number.
        return l;
    }
    if (l <= 18000.0) {
        // DDDMM.m: degrees and minutes.
        return from_sixtieths(l);
    }
    // DDDMMSS.s: seconds to a fraction of a minute, then minutes to a
    // fraction of a degree.
    const double m = from_sixtieths(l);
    return from_sixtieths(m);
}

void lat_lng(const char *inputs, char *lats, char *lngs) {
    // Each half holds at most entry_max characters; an entry that is
    // longer than its buffer allows loses its excess, never overruns.
    std::size_t i = 0;
    std::size_t n = 0;
    while (inputs[i] != '\0' && inputs[i] != slash) {
        if (n < static_cast<std::size_t>(entry_max)) {
            lats[n++] = inputs[i];
        }
        ++i;
    }
    lats[n] = '\0';

    if (inputs[i] == slash) {
        ++i;
    }
    n = 0;
    while (inputs[i] != '\0') {
        if (n < static_cast<std::size_t>(entry_max)) {
            lngs[n++] = inputs[i];
        }
        ++i;
    }
    lngs[n] = '\0';
}

int conv_entry(const char *entry, double &lat, double &lng) {
    if (std::strchr(entry, slash) == nullptr) {
        return err_no_slash;
    }

    char lats[entry_max + 1];
    char lngs[entry_max + 1];
    lat_lng(entry, lats, lngs);

    // Written so that a not-a-number fails too.
    const double latitude = decdeg(read_number(lats));
    if (!(latitude > 0.0 && latitude < 90.0)) {
        return err_latitude;
    }
    const double longitude = decdeg(read_number(lngs));
    if (!(longitude > 0.0 && longitude < 180.0)) {
        return err_longitude;
    }

    lat = latitude;
    lng = longitude;
    return err_none;
}
