// The FM and TV roundings of a distance, as the batch writes them and the
// spacing study compares them. The whole-number forms are inline: the row
// writer uses them for every row.
#ifndef TARVOLIN_ROUNDINGS_H
#define TARVOLIN_ROUNDINGS_H

#include <cstdint>

#include "extended.h"

namespace tarvolin {

// FM distances are rounded to the kilometre (73.208(c)(8)) and TV
// distances to the tenth of a kilometre (73.611(d)), half up, from the
// double distance. fm_km is floor(km + 1/2); tv_tenths is
// floor(10 km + 1/2), the TV distance in tenths. Both are formed in
// extended, where (with its 64-bit significand) the product and the sums
// are exact for any distance the calculation gives.
extended fm_km(double km);
extended tv_tenths(double km);

// floor(x) for 0 <= x < 2^53 as a whole number, without switching the x87
// rounding mode as floorl does, or as a conversion of an extended to an
// integer does (that switch costs more than the rest of a CSV row). The
// nearest double to x truncates to n; floor(x) is n, or n - 1 where the
// double rounded x up to the integer n.
inline std::uint64_t floor_whole(extended x) {
    const auto n = static_cast<std::int64_t>(static_cast<double>(x));
    return static_cast<std::uint64_t>(static_cast<extended>(n) > x ? n - 1 : n);
}

// fm_km and tv_tenths as whole numbers, as the row writes them.
inline std::uint64_t fm_whole(double km) {
    // km + 1/2 is exact in extended: km has 53 significant bits and
    // lies below 2^15, the half at most 2^64 below its top bit.
    return floor_whole(static_cast<extended>(km) + 0.5L);
}

inline std::uint64_t tv_whole(double km) {
    // 10 km needs 57 bits and the sum no more than 64: exact too.
    return floor_whole(10.0L * static_cast<extended>(km) + 0.5L);
}

}  // namespace tarvolin

#endif
