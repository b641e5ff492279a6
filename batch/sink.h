// The batch's two outputs, the CSV rows on one descriptor and the error
// lines on the other, each gathered in a buffer and written with write(2)
// when it is full or flushed.
//
// When both descriptors lead to the same file (2>&1, one terminal, one
// pipe), the order between the two shows: a buffer is written before the
// other one takes text, so that the reports stand among the rows in the
// order of the input. Otherwise each is written only when full.
#ifndef TARVOLIN_BATCH_SINK_H
#define TARVOLIN_BATCH_SINK_H

#include <cstddef>

#include "batch_text.h"

namespace tarvolin {

constexpr std::size_t batch_out_size = 256 * 1024;
constexpr std::size_t batch_err_size = 64 * 1024;

struct batch_sink {
    int out_fd;
    int err_fd;
    bool same_file;   // out_fd and err_fd are one file: keep the order
    bool out_closed;  // the output failed or its reader has gone: write no more
    int status;       // status_ok until a line fails or a write fails
    std::size_t out_len;
    std::size_t err_len;
    char out[batch_out_size];
    char err[batch_err_size];
};

void sink_start(batch_sink &s, int out_fd, int err_fd);

// Text for the output, and for the error output: whole lines, which are
// never split between two writes.
void sink_out(batch_sink &s, const char *text, std::size_t n);
void sink_err(batch_sink &s, const char *text, std::size_t n);

// A converted run of lines, its pieces in their order; a failed line
// among them sets the status. Nothing more once the output has closed.
void sink_text(batch_sink &s, const batch_text &t);

// Writes both buffers.
void sink_flush(batch_sink &s);

}  // namespace tarvolin

#endif
