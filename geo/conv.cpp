// Entry conversion: a typed "latitude/longitude" line to two values in
// decimal degrees, or to the error code of the first thing wrong with it.
#include "geo.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <system_error>

namespace tarvolin {

namespace {

// The separator between the latitude and the longitude of an entry. Both
// the test for it and the split take it from here.
const char slash = '/';

// The white space that may stand before a number: the six characters of
// the "C" locale, whatever LC_CTYPE the program runs under.
bool is_white(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// What from_chars leaves for a number out of the double's range: strtod's
// answer, the infinity of the sign for an overflow, the zero of the sign
// for an underflow. Within entry_max characters the digits alone stay
// between 10^-128 and 10^129, far inside the double's range, so only the
// exponent's sign tells which it is; the first e of the text starts that
// exponent, since the digits before it have none.
double out_of_range_value(const char *number, const char *end) {
    const bool negative = *number == '-';
    const std::size_t length = static_cast<std::size_t>(end - number);
    std::size_t e = 0;
    while (e < length && number[e] != 'e' && number[e] != 'E') {
        ++e;
    }
    const bool tiny = e + 1 < length && number[e + 1] == '-';
    const double magnitude = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    return negative ? -magnitude : magnitude;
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
    // from_chars reads the rest as strtod does in the "C" locale, less a
    // plus sign and the hexadecimal form: a plus sign is taken here (and a
    // second sign after it is no number, as for strtod), and a hexadecimal
    // form stops at its x, as it should.
    std::size_t length = 0;
    while (length < static_cast<std::size_t>(entry_max) && text[length] != '\0') {
        ++length;
    }
    const char *const end = text + length;
    const char *first = text;
    if (*first == '+') {
        ++first;
        if (*first == '-') {
            return 0.0;
        }
    }
    double value = 0.0;
    const std::from_chars_result got = std::from_chars(first, end, value);
    if (got.ec == std::errc::result_out_of_range) {
        return out_of_range_value(first, end);
    }
    if (got.ec != std::errc()) {
        // No number at the start, an empty text included.
        return 0.0;
    }
    return value;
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

}  // namespace tarvolin
