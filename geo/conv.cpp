// Entry conversion: a typed "latitude/longitude" line to two values in
// decimal degrees, or to the error code of the first thing wrong with it.
#include "geo.h"

#include <clocale>
#include <cmath>
#include <cstddef>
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
bool is_white(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' ||
           ch == '\r';
}

bool is_digit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Whether text starts with word, letters compared without case; word is
// lower case.
bool starts_with_word(const char *text, const char *word)
{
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

// Length of the decimal number at the start of text: an optional sign,
// digits with at most one point (at least one digit, before or after the
// point), and an optional exponent that counts only when it has digits.
// 0 when text does not start with such a number. A hexadecimal form ends
// here at its x, so "0x1E" is the number "0".
std::size_t decimal_length(const char *text)
{
    std::size_t n = 0;
    if (text[n] == '+' || text[n] == '-') {
        ++n;
    }
    std::size_t digits = 0;
    while (is_digit(text[n])) {
        ++n;
        ++digits;
    }
    if (text[n] == '.') {
        ++n;
        while (is_digit(text[n])) {
            ++n;
            ++digits;
        }
    }
    if (digits == 0) {
        return 0;
    }
    if (text[n] == 'e' || text[n] == 'E') {
        std::size_t e = n + 1;
        if (text[e] == '+' || text[e] == '-') {
            ++e;
        }
        if (is_digit(text[e])) {
            while (is_digit(text[e])) {
                ++e;
            }
            n = e;
        }
    }
    return n;
}

// The "C" locale for turning digits into a double, made once. Its decimal
// point is the full stop whatever locale the process has set.
locale_t c_numeric_locale()
{
    static const locale_t c_locale =
        newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return c_locale;
}

// The value of a decimal number of the form decimal_length accepts; only
// its first entry_max characters are read.
double decimal_value(const char *number, std::size_t length)
{
    char digits[entry_max + 1];
    if (length > static_cast<std::size_t>(entry_max)) {
        length = static_cast<std::size_t>(entry_max);
    }
    std::memcpy(digits, number, length);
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
double from_sixtieths(double v)
{
    const double w = std::trunc(v / 100.0);
    return w + (v - 100.0 * w) / 60.0;
}

}  // namespace

double read_number(const char *text)
{
    while (is_white(*text)) {
        ++text;
    }

    const std::size_t length = decimal_length(text);
    if (length > 0) {
        return decimal_value(text, length);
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

double decdeg(double l)
{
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

void lat_lng(const char *inputs, char *lats, char *lngs)
{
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

int conv_entry(const char *entry, double &lat, double &lng)
{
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
