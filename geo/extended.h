// The extended precision the distance and bearing are worked in.
//
// The results are the calculation's to the last bit where long double is
// the x87 80-bit format, a 64-bit significand: GCC and Clang on x86 and
// x86-64 (Linux, the BSDs). Elsewhere the program builds and runs with
// whatever long double the platform has, but the last bit of a result can
// differ (a 53-bit long double on MSVC and 32-bit ARM; a 113-bit one on
// AArch64 Linux, where about 8 % of bearings differ in the last bit).
#ifndef TARVOLIN_EXTENDED_H
#define TARVOLIN_EXTENDED_H

#include <cfloat>

namespace tarvolin {

using extended = long double;

// Whether extended is the 64-bit-significand format the results are
// exact in.
inline constexpr bool extended_is_x87 = LDBL_MANT_DIG == 64;

}  // namespace tarvolin

#endif
