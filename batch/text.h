// Copying a text into an output buffer, the way every writer here builds
// its lines: into a buffer known to be large enough, without a NUL.
#ifndef TARVOLIN_TEXT_H
#define TARVOLIN_TEXT_H

#include <cstddef>
#include <cstring>

namespace tarvolin {

// Copies text without its NUL; returns its length.
inline std::size_t put_text(char *out, const char *text) {
    std::size_t n = std::strlen(text);
    std::memcpy(out, text, n);
    return n;
}

}  // namespace tarvolin

#endif
