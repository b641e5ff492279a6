// Entry conversion: a typed "latitude/longitude" line to two values in
// decimal degrees, or to the error code of the first thing wrong with it.
#include "geo.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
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

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

unsigned digit_of(char c) { return static_cast<unsigned>(c - '0'); }

// The exact powers of ten a double holds, up to the 10^19 a plain
// decimal below needs at most.
constexpr double exact_powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                          1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                          1e14, 1e15, 1e16, 1e17, 1e18, 1e19};

// A number as coordinates are typed, read in one pass: an optional minus,
// digits with at most one point, at most 19 digits, no exponent after them.
// Its value is the integer of its digits divided by a power of ten; where
// that integer is at most 2^53, both are exact doubles and their one
// division rounds as strtod rounds the decimal (the correctly rounded
// quotient of two exact values). Returns false, reading nothing, for
// anything else, which from_chars reads; also where doubles are not
// computed in double precision, since a wider quotient would be rounded
// twice.
bool read_plain_decimal(const char *text, const char *end, double &value, const char *&stop) {
    if (FLT_EVAL_METHOD != 0) {
        return false;
    }
    const char *p = text;
    const bool negative = p < end && *p == '-';
    if (negative) {
        ++p;
    }
    // Nineteen digits and a point at most, and one byte more to see that
    // the number goes on past them.
    const char *const limit = end - p > 21 ? p + 21 : end;
    std::uint64_t digits = 0;
    const char *const whole = p;
    while (p < limit && is_digit(*p)) {
        digits = digits * 10 + digit_of(*p);
        ++p;
    }
    std::size_t count = static_cast<std::size_t>(p - whole);
    std::size_t decimals = 0;
    if (p < limit && *p == '.') {
        const char *const fraction = ++p;
        while (p < limit && is_digit(*p)) {
            digits = digits * 10 + digit_of(*p);
            ++p;
        }
        decimals = static_cast<std::size_t>(p - fraction);
        count += decimals;
    }
    const bool goes_on = p == limit && limit != end;
    const bool exponent = p < end && (*p == 'e' || *p == 'E');
    if (count == 0 || count > 19 || goes_on || exponent || digits > (std::uint64_t{1} << 53)) {
        return false;
    }
    const double magnitude = static_cast<double>(digits) / exact_powers_of_ten[decimals];
    value = negative ? -magnitude : magnitude;
    stop = p;
    return true;
}

// The number at the start of [text, end), after its white space, as
// read_number reads it; stop is where the reading stopped: the first byte
// that is no part of the number (the first after the white space when
// there is no number).
double read_number_in(const char *text, const char *end, const char *&stop) {
    while (text < end && is_white(*text)) {
        ++text;
    }
    stop = text;
    // from_chars reads the rest as strtod does in the "C" locale, less a
    // plus sign and the hexadecimal form: a plus sign is taken here (and a
    // second sign after it is no number, as for strtod), and a hexadecimal
    // form stops at its x, as it should.
    const char *first = text;
    if (first < end && *first == '+') {
        ++first;
        if (first < end && *first == '-') {
            return 0.0;
        }
    }
    double value = 0.0;
    if (read_plain_decimal(first, end, value, stop)) {
        return value;
    }
    const std::from_chars_result got = std::from_chars(first, end, value);
    if (got.ec == std::errc::result_out_of_range) {
        stop = got.ptr;
        return out_of_range_value(first, got.ptr);
    }
    if (got.ec != std::errc()) {
        // No number at the start, an empty text included.
        return 0.0;
    }
    stop = got.ptr;
    return value;
}

}  // namespace

double read_number(const char *text) {
    while (is_white(*text)) {
        ++text;
    }
    // At most entry_max characters of the number itself, up to its NUL.
    std::size_t length = 0;
    while (length < static_cast<std::size_t>(entry_max) && text[length] != '\0') {
        ++length;
    }
    const char *stop = nullptr;
    return read_number_in(text, text + length, stop);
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

namespace {

// An entry's two numbers as read, before the size of each tells its form.
struct entry_numbers {
    bool has_slash;  // the entry holds a slash before any NUL
    double lat;
    double lng;
};

// Reads the numbers of the len characters at entry. The halves are read
// where they stand, each up to entry_max characters as lat_lng would cut
// it; a number ends at the first byte that cannot continue it, so a NUL,
// which ends a typed line, ends a longitude there.
entry_numbers read_entry_numbers(const char *entry, std::size_t len) {
    entry_numbers r{false, 0.0, 0.0};
    const void *found = std::memchr(entry, slash, len);
    if (found == nullptr) {
        return r;
    }
    const char *const at_slash = static_cast<const char *>(found);
    const std::size_t half_max = static_cast<std::size_t>(entry_max);
    const std::size_t lat_len = static_cast<std::size_t>(at_slash - entry);
    const char *stop = nullptr;
    r.lat = read_number_in(entry, entry + (lat_len < half_max ? lat_len : half_max), stop);
    // A NUL before the slash ends the entry before it: no slash after all.
    // It stands where the latitude's number stopped or after.
    if (std::memchr(stop, '\0', static_cast<std::size_t>(at_slash - stop)) != nullptr) {
        return r;
    }
    r.has_slash = true;
    const char *const lng_text = at_slash + 1;
    const std::size_t lng_len = static_cast<std::size_t>(entry + len - lng_text);
    r.lng = read_number_in(lng_text, lng_text + (lng_len < half_max ? lng_len : half_max), stop);
    return r;
}

// The code of an entry whose numbers were read and converted to decimal
// degrees: the slash, then the latitude, then the longitude. Written so
// that a not-a-number fails too.
int entry_code(bool has_slash, double latitude, double longitude) {
    if (!has_slash) {
        return err_no_slash;
    }
    if (!(latitude > 0.0 && latitude < 90.0)) {
        return err_latitude;
    }
    if (!(longitude > 0.0 && longitude < 180.0)) {
        return err_longitude;
    }
    return err_none;
}

}  // namespace

int conv_entry(const char *entry, std::size_t len, double &lat, double &lng) {
    const entry_numbers r = read_entry_numbers(entry, len);
    const double latitude = decdeg(r.lat);
    const double longitude = decdeg(r.lng);
    const int code = entry_code(r.has_slash, latitude, longitude);
    if (code == err_none) {
        lat = latitude;
        lng = longitude;
    }
    return code;
}

int conv_pair(const char *from, std::size_t from_len, const char *to, std::size_t to_len,
              double &from_lat, double &from_lng, double &to_lat, double &to_lng) {
    // Both entries are read before any form is converted, so that the
    // divisions of the four conversions, which wait on nothing of one
    // another, run at once; the codes are then those of FROM and TO in
    // their turn. Reading and converting change nothing but their results.
    const entry_numbers f = read_entry_numbers(from, from_len);
    const entry_numbers t = read_entry_numbers(to, to_len);
    const double f_lat = decdeg(f.lat);
    const double f_lng = decdeg(f.lng);
    const double t_lat = decdeg(t.lat);
    const double t_lng = decdeg(t.lng);
    int code = entry_code(f.has_slash, f_lat, f_lng);
    if (code == err_none) {
        code = entry_code(t.has_slash, t_lat, t_lng);
    }
    if (code == err_none) {
        from_lat = f_lat;
        from_lng = f_lng;
        to_lat = t_lat;
        to_lng = t_lng;
    }
    return code;
}

int conv_entry(const char *entry, double &lat, double &lng) {
    return conv_entry(entry, std::strlen(entry), lat, lng);
}

}  // namespace tarvolin
