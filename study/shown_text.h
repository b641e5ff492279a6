// Text of a station file as a report for a person or an error line shows
// it: by characters, not bytes, so that a UTF-8 city is cut and padded
// whole; and never a control character (C0, DEL, the C1 controls U+0080
// to U+009F, which 8-bit terminals read as escapes) or a byte that is no
// part of a UTF-8 character, each shown as '?'.
#ifndef TARVOLIN_SHOWN_TEXT_H
#define TARVOLIN_SHOWN_TEXT_H

#include <cstddef>

namespace tarvolin {

// The first character of text[0..len) (len > 0) as shown: its bytes go to
// shown (1 to 4 of them, shown_len says how many). Returns how many bytes
// of text it took.
std::size_t next_shown(const char *text, std::size_t len, char shown[4], std::size_t &shown_len);

}  // namespace tarvolin

#endif
