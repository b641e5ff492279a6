#include "dms.h"

#include <cmath>
#include <cstdint>

namespace tarvolin {

namespace {

// Tenths of a second in a degree.
constexpr long double tenths_per_degree = 36000.0L;

std::size_t put_two(char *out, std::int64_t v) {
    out[0] = static_cast<char>('0' + v / 10);
    out[1] = static_cast<char>('0' + v % 10);
    return 2;
}

std::size_t put_angle(char *out, double value, char positive, char negative) {
    // Rounded once, in tenths of a second: the product in extended
    // precision keeps the rounding from seeing the double product's
    // error. Half a tenth rounds away from zero.
    const std::int64_t tenths =
        std::llroundl(std::fabs(static_cast<long double>(value)) * tenths_per_degree);
    const std::int64_t degrees = tenths / 36000;
    const std::int64_t minutes = tenths / 600 % 60;
    const std::int64_t seconds_tenths = tenths % 600;

    char digits[8];
    int count = 0;
    std::int64_t d = degrees;
    do {
        digits[count++] = static_cast<char>('0' + d % 10);
        d /= 10;
    } while (d > 0);
    std::size_t n = 0;
    while (count > 0) out[n++] = digits[--count];
    out[n++] = '-';
    n += put_two(out + n, minutes);
    out[n++] = '-';
    n += put_two(out + n, seconds_tenths / 10);
    out[n++] = '.';
    out[n++] = static_cast<char>('0' + seconds_tenths % 10);
    out[n++] = ' ';
    out[n++] = value < 0.0 && tenths != 0 ? negative : positive;
    return n;
}

}  // namespace

std::size_t put_dms(char *out, double lat, double lon) {
    std::size_t n = put_angle(out, lat, 'N', 'S');
    out[n++] = ' ';
    return n + put_angle(out + n, lon, 'W', 'E');
}

}  // namespace tarvolin
