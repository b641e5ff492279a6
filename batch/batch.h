// The command-line forms beside the sheet: one pair given as two
// arguments, and the batch mode, one pair a line in and one CSV row a line
// out. Both use the sheet's own entry conversion, distance and messages.
//
// Everything here writes with write(2) to the file descriptors it is
// given; the caller ignores SIGPIPE, so that an output pipe closed early
// shows up as EPIPE and the run ends quietly.
#ifndef TARVOLIN_BATCH_H
#define TARVOLIN_BATCH_H

#include <cstddef>

#include "fixed.h"
#include "geo.h"
#include "line_reader.h"
#include "pair.h"
#include "roundings.h"

namespace tarvolin {

// ---------------------------------------------------------------------------
// The batch run: the line reader's pairs worked out and written as CSV.

constexpr std::size_t batch_out_size = 256 * 1024;

struct batch_state {
    int out_fd;
    int err_fd;
    int status;         // status_ok until a line fails or output fails
    bool out_closed;    // the reader of the output has gone: stop quietly
    long long rows;     // CSV rows written
    long long errors;   // lines reported on err_fd
    long long skipped;  // blank and comment lines

    line_reader in;  // the line being read

    std::size_t out_len;
    char out[batch_out_size];
};

// Starts a run: writes the CSV header line.
void batch_begin(batch_state &st, int out_fd, int err_fd);

// Reads the next n bytes of input. Does nothing once the output is closed.
void batch_feed(batch_state &st, const char *data, std::size_t n);

// Ends the input (a last line without a line end counts), writes what is
// buffered and returns the exit status.
int batch_end(batch_state &st);

// The batch form over a file, or standard input when path is nullptr or
// "-". Returns the exit status.
int batch_file(const char *path, int out_fd, int err_fd);

}  // namespace tarvolin

#endif
