// Writing a whole buffer to a file descriptor with write(2), going on after
// a signal interrupts it. Only async-signal-safe calls, so the signal
// handlers may use it too.
#ifndef TARVOLIN_WRITE_ALL_H
#define TARVOLIN_WRITE_ALL_H

#include <cerrno>
#include <cstddef>
#include <unistd.h>

namespace tarvolin {

// Writes all n bytes of text to fd. Returns 0, or the errno of the write
// that failed (EIO for one that wrote nothing), after which nothing more
// is written.
inline int write_all(int fd, const char *text, std::size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, text, n);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return errno;
        if (w == 0) return EIO;
        text += w;
        n -= static_cast<std::size_t>(w);
    }
    return 0;
}

}  // namespace tarvolin

#endif
