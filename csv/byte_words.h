// Looking at eight bytes of text at once: the tests the CSV writer and the
// batch's line reader make on a word of input before they look at its
// bytes one by one.
#ifndef TARVOLIN_BYTE_WORDS_H
#define TARVOLIN_BYTE_WORDS_H

#include <cstdint>

namespace tarvolin {

// Whether a byte of the word is below n (at most 128): the bytes that are
// not borrow from their top bit, which only a byte below n keeps. Exact as
// to whether there is one, which is all that is asked.
inline bool has_byte_below(std::uint64_t word, unsigned n) {
    constexpr std::uint64_t ones = 0x0101010101010101U;
    constexpr std::uint64_t tops = 0x8080808080808080U;
    return ((word - ones * n) & ~word & tops) != 0;
}

// Whether a byte of the word is c: a byte below 1 of the word with c
// taken out.
inline bool has_byte(std::uint64_t word, unsigned char c) {
    constexpr std::uint64_t ones = 0x0101010101010101U;
    return has_byte_below(word ^ (ones * c), 1);
}

}  // namespace tarvolin

#endif
