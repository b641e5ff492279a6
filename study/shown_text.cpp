#include "shown_text.h"

namespace tarvolin {

namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of a UTF-8 character from its first byte; 0 for a byte that
// cannot begin one.
std::size_t utf8_length(unsigned char c) {
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

// The code point of a character of n bytes whose continuations are sound.
unsigned long code_point(const unsigned char *t, std::size_t n) {
    static const unsigned char lead_mask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    unsigned long cp = t[0] & lead_mask[n];
    for (std::size_t i = 1; i < n; ++i) cp = (cp << 6) | (t[i] & 0x3F);
    return cp;
}

// Whether a code point written in n bytes is one that UTF-8 writes so: not
// written longer than it needs, no surrogate, nothing past U+10FFFF.
bool well_formed(unsigned long cp, std::size_t n) {
    static const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
    return cp >= least[n] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

bool is_control(unsigned long cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

}  // namespace

std::size_t next_shown(const char *text, std::size_t len, char shown[4], std::size_t &shown_len) {
    const unsigned char *t = reinterpret_cast<const unsigned char *>(text);
    const std::size_t n = utf8_length(t[0]);
    bool sound = n > 0 && n <= len;
    for (std::size_t i = 1; sound && i < n; ++i) sound = is_continuation(t[i]);
    if (!sound || !well_formed(code_point(t, n), n)) {
        shown[0] = '?';
        shown_len = 1;
        return 1;
    }
    if (is_control(code_point(t, n))) {
        shown[0] = '?';
        shown_len = 1;
        return n;
    }
    for (std::size_t i = 0; i < n; ++i) shown[i] = text[i];
    shown_len = n;
    return n;
}

}  // namespace tarvolin
