// The one report of output that could not be written, for every form that
// writes results: "tarvolin: write error: " and the system's text.
#ifndef TARVOLIN_WRITE_ERROR_H
#define TARVOLIN_WRITE_ERROR_H

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "write_all.h"

namespace tarvolin {

// Writes the report of the failed write's errno e to err_fd, one line.
inline void report_write_error(int err_fd, int e) {
    char text[160];
    const int n = std::snprintf(text, sizeof text, "tarvolin: write error: %s\n", std::strerror(e));
    if (n > 0) write_all(err_fd, text, std::strlen(text));
}

// Whether a form's result counts as written, given the errno e of its
// write (0 for none): a reader that went away early (EPIPE) ends the run
// quietly, as written; any other failure is reported on err_fd.
inline bool result_written(int err_fd, int e) {
    if (e == 0 || e == EPIPE) return true;
    report_write_error(err_fd, e);
    return false;
}

}  // namespace tarvolin

#endif
