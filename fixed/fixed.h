// Numbers written as printf("%.*f") writes them in the "C" locale, without
// its format parsing and locale look-ups: the digits of the exact binary
// value, rounded to the nearest with ties to even. The whole formatter is
// inline, so that a caller writing with a constant number of decimals gets
// a copy of its own in which the loops over the decimals unroll.
#ifndef TARVOLIN_FIXED_H
#define TARVOLIN_FIXED_H

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace tarvolin {

// Room put_fixed may need for one value.
constexpr std::size_t fixed_max = 400;

// Writes value with the given number of decimals (0 to 9) exactly as
// printf("%.*f") writes it in the "C" locale, without a NUL; returns the
// number of characters. out must hold fixed_max characters.
std::size_t put_fixed(char *out, double value, int decimals);

namespace fixed_detail {

__extension__ typedef unsigned __int128 uint128;

// 10^0 to 10^18: the scales of the decimals, and the bounds for counting
// the digits of a whole part.
inline constexpr std::uint64_t powers_of_ten[] = {
    1ull,
    10ull,
    100ull,
    1000ull,
    10000ull,
    100000ull,
    1000000ull,
    10000000ull,
    100000000ull,
    1000000000ull,
    10000000000ull,
    100000000000ull,
    1000000000000ull,
    10000000000000ull,
    100000000000000ull,
    1000000000000000ull,
    10000000000000000ull,
    100000000000000000ull,
    1000000000000000000ull,
};
inline constexpr int decimals_max = 9;

// Below this a value times 10^9 stays far inside 64 bits.
inline constexpr double fast_limit = 1.0e9;

// The digits 00 to 99, two at a time.
inline constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes v, below 10^count, as exactly count digits (0 to 4), leading
// zeros included.
inline void put_short_digits(char *out, std::uint32_t v, int count) {
    switch (count) {
    case 4:
        std::memcpy(out, digit_pairs + 2 * (v / 100), 2);
        std::memcpy(out + 2, digit_pairs + 2 * (v % 100), 2);
        break;
    case 3:
        out[0] = static_cast<char>('0' + v / 100);
        std::memcpy(out + 1, digit_pairs + 2 * (v % 100), 2);
        break;
    case 2:
        std::memcpy(out, digit_pairs + 2 * v, 2);
        break;
    case 1:
        out[0] = static_cast<char>('0' + v);
        break;
    default:
        break;
    }
}

// Writes v, below 10^count, as exactly count digits (0 to 10), leading
// zeros included. The digits come from groups of four taken apart
// independently, not from one chain of divisions by 100 whose each step
// waits on the one before.
inline void put_digits(char *out, std::uint64_t v, int count) {
    if (count > 8) {
        put_short_digits(out, static_cast<std::uint32_t>(v / 100000000), count - 8);
        out += count - 8;
        v %= 100000000;
        count = 8;
    }
    const auto w = static_cast<std::uint32_t>(v);
    if (count > 4) {
        put_short_digits(out, w / 10000, count - 4);
        out += count - 4;
        put_short_digits(out, w % 10000, 4);
        return;
    }
    put_short_digits(out, w, count);
}

}  // namespace fixed_detail

// q / 10^decimals with exactly that many decimals, as printf shows a
// value: at least one digit before the point, none when decimals is 0.
// The whole part and the decimals are written apart, each with the
// digits it has (the decimals with their leading zeros). Inline, as
// put_fixed_digits below.
inline std::size_t put_scaled(char *out, std::uint64_t q, int decimals) {
    const std::uint64_t scale = fixed_detail::powers_of_ten[decimals];
    const std::uint64_t whole = q / scale;
    std::size_t n = 0;
    if (whole < fixed_detail::powers_of_ten[10]) {
        int digits = 1;
        while (whole >= fixed_detail::powers_of_ten[digits]) ++digits;
        fixed_detail::put_digits(out, whole, digits);
        n = static_cast<std::size_t>(digits);
    } else {
        // Eleven digits or more, up to the twenty of 2^64: one at a time.
        char text[20];
        char *p = text + sizeof text;
        for (std::uint64_t v = whole; v > 0; v /= 10) *--p = static_cast<char>('0' + v % 10);
        n = static_cast<std::size_t>(text + sizeof text - p);
        std::memcpy(out, p, n);
    }
    if (decimals > 0) {
        out[n++] = '.';
        fixed_detail::put_digits(out + n, q - whole * scale, decimals);
        n += static_cast<std::size_t>(decimals);
    }
    return n;
}

// put_fixed itself, inline so that the row writer gets its own copy for
// each number of decimals it uses: with the decimals a constant, the loops
// over them unroll and the scaling is by a known power of ten.
inline std::size_t put_fixed_digits(char *out, double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > fixed_detail::decimals_max) decimals = fixed_detail::decimals_max;
    if (!(std::fabs(value) < fixed_detail::fast_limit)) {
        // Not a number, infinite or large: the C library's own digits.
        int n = std::snprintf(out, fixed_max, "%.*f", decimals, value);
        return n < 0 ? 0 : static_cast<std::size_t>(n);
    }

    // value = m * 2^-s exactly, with m below 2^53 and s at least 1 (every
    // value below the limit has a fraction bit or is a small integer).
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t m = bits & ((1ull << 52) - 1);
    int s = 1074;
    if (biased != 0) {
        m |= 1ull << 52;
        s = 1075 - biased;
    }

    // value * 10^decimals = m * 10^decimals / 2^s, rounded to the nearest
    // integer with ties to even, as printf rounds the exact binary value.
    // Each rounding is added without a branch: which way a value rounds is
    // as good as random, and a mispredicted jump costs more than the sum.
    const fixed_detail::uint128 scaled =
        static_cast<fixed_detail::uint128>(m) * fixed_detail::powers_of_ten[decimals];
    std::uint64_t q = 0;
    if (s < 64) {
        // Every value from 2^-11 up: the part shifted out, and its half,
        // fit in 64 bits.
        q = static_cast<std::uint64_t>(scaled >> s);
        const std::uint64_t rest = static_cast<std::uint64_t>(scaled) & ((1ull << s) - 1);
        const std::uint64_t half = 1ull << (s - 1);
        q += static_cast<std::uint64_t>(rest > half) |
             (static_cast<std::uint64_t>(rest == half) & (q & 1));
    } else if (s < 128) {
        q = static_cast<std::uint64_t>(scaled >> s);
        const fixed_detail::uint128 rest = scaled - (static_cast<fixed_detail::uint128>(q) << s);
        const fixed_detail::uint128 half = static_cast<fixed_detail::uint128>(1) << (s - 1);
        q += static_cast<std::uint64_t>(rest > half) |
             (static_cast<std::uint64_t>(rest == half) & (q & 1));
    }
    // Otherwise the value is below 2^-50 and shows as zero.

    std::size_t n = 0;
    if (negative) out[n++] = '-';
    return n + put_scaled(out + n, q, decimals);
}

// A non-negative integer in decimal.
inline std::size_t put_whole(char *out, std::uint64_t v) { return put_scaled(out, v, 0); }

}  // namespace tarvolin

#endif
