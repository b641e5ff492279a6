// The fixed number writer against printf: the same digits for any value
// and any number of decimals, ties rounded to even as printf rounds the
// exact binary value.
#include "fixed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

using namespace tarvolin;

namespace {

std::string printf_fixed(double value, int decimals) {
    char text[512];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string fixed(double value, int decimals) {
    char text[fixed_max];
    return std::string(text, put_fixed(text, value, decimals));
}

TEST(PutFixed, SameDigitsAsPrintf) {
    std::mt19937_64 rng(20260101);
    std::uniform_real_distribution<double> km(0.0, 25000.0);
    for (int i = 0; i < 400000; ++i) {
        double v = 0.0;
        switch (i % 4) {
        case 0:  // any magnitude the fast path takes, and below
            v = std::ldexp(static_cast<double>(rng() >> 11), -static_cast<int>(rng() % 90));
            break;
        case 1:  // the range of coordinates and distances
            v = km(rng);
            break;
        case 2:  // few binary digits: many exact ties at the last decimal
            v = static_cast<double>(rng() % 100000000) / static_cast<double>(1u << (rng() % 12));
            break;
        default: {  // any bit pattern: huge, negative, infinite, not a number
            std::uint64_t bits = rng();
            std::memcpy(&v, &bits, sizeof v);
        }
        }
        const int decimals = static_cast<int>(rng() % 10);
        ASSERT_EQ(printf_fixed(v, decimals), fixed(v, decimals))
            << std::hexfloat << v << " " << decimals;
    }
}

TEST(PutFixed, TiesGoToEvenAsPrintfRoundsThem) {
    // 0.125 and 0.375 are exact: printf rounds the tie to the even digit.
    EXPECT_EQ("0.12", fixed(0.125, 2));
    EXPECT_EQ("0.38", fixed(0.375, 2));
    EXPECT_EQ("2", fixed(2.5, 0));
    EXPECT_EQ("0.007812", fixed(1.0 / 128.0, 6));  // 0.0078125
    EXPECT_EQ("0.023438", fixed(3.0 / 128.0, 6));  // 0.0234375
    EXPECT_EQ("-0.00", fixed(-0.0, 2));
    EXPECT_EQ("-0.00", fixed(-0.001, 2));
    EXPECT_EQ("360.00", fixed(359.999, 2));
    EXPECT_EQ("0.000000", fixed(5e-324, 6));
}

TEST(PutFixed, WholeNumbersOfEveryLength) {
    // Each length from one digit to the twenty of 2^64 - 1, against printf,
    // and a scaled whole number with its decimals' leading zeros.
    std::uint64_t v = 7;
    for (int digits = 1; digits <= 20; ++digits) {
        char want[32];
        std::snprintf(want, sizeof want, "%llu", static_cast<unsigned long long>(v));
        char text[32];
        EXPECT_EQ(want, std::string(text, put_whole(text, v))) << digits;
        v = digits < 19 ? v * 10 + 3 : UINT64_MAX;
    }
    char text[32];
    EXPECT_EQ("0", std::string(text, put_whole(text, 0)));
    EXPECT_EQ("1234.5", std::string(text, put_scaled(text, 12345, 1)));
    EXPECT_EQ("0.000042", std::string(text, put_scaled(text, 42, 6)));
    EXPECT_EQ("10000000000.000000001",
              std::string(text, put_scaled(text, 10000000000000000001u, 9)));
}

}  // namespace
