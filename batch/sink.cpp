// The batch's two outputs.
#include "sink.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "pair.h"
#include "whole_writes.h"
#include "write_all.h"
#include "write_error.h"

namespace tarvolin {

namespace {

bool same_file(int a, int b) {
    struct stat sa {};
    struct stat sb {};
    if (fstat(a, &sa) != 0 || fstat(b, &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// A failed write of the rows. A reader that has gone (EPIPE) ends the run
// quietly; any other failure loses results: say so once.
void output_failed(batch_sink &s, int e) {
    s.out_closed = true;
    if (e == EPIPE) return;
    sink_flush(s);
    report_write_error(s.err_fd, e);
    s.status = status_failed;
}

void write_out(batch_sink &s, const char *text, std::size_t n) {
    int e = write_whole(s.out_fd, text, n);
    if (e != 0) output_failed(s, e);
}

void flush_out(batch_sink &s) {
    std::size_t n = s.out_len;
    s.out_len = 0;
    if (n > 0 && !s.out_closed) write_out(s, s.out, n);
}

// The error output is not checked: there is nowhere left to report to.
void flush_err(batch_sink &s) {
    if (s.err_len > 0) write_whole(s.err_fd, s.err, s.err_len);
    s.err_len = 0;
}

}  // namespace

void sink_start(batch_sink &s, int out_fd, int err_fd) {
    s.out_fd = out_fd;
    s.err_fd = err_fd;
    s.same_file = same_file(out_fd, err_fd);
    s.out_closed = false;
    s.status = status_ok;
    s.out_len = 0;
    s.err_len = 0;
}

void sink_out(batch_sink &s, const char *text, std::size_t n) {
    if (n == 0 || s.out_closed) return;
    if (s.same_file) flush_err(s);
    // A large piece goes out as it stands rather than through the buffer.
    const bool large = n >= batch_out_size / 2;
    if (large || batch_out_size - s.out_len < n) flush_out(s);
    if (s.out_closed) return;
    if (large) {
        write_out(s, text, n);
        return;
    }
    std::memcpy(s.out + s.out_len, text, n);
    s.out_len += n;
}

void sink_err(batch_sink &s, const char *text, std::size_t n) {
    if (n == 0) return;
    if (s.same_file) flush_out(s);
    // As for the rows: a piece of whole report lines is never split
    // between two writes, so that the reports end on a line end however
    // the run is stopped.
    const bool large = n >= batch_err_size / 2;
    if (large || batch_err_size - s.err_len < n) flush_err(s);
    if (large) {
        write_whole(s.err_fd, text, n);
        return;
    }
    std::memcpy(s.err + s.err_len, text, n);
    s.err_len += n;
}

void sink_text(batch_sink &s, const batch_text &t) {
    std::size_t out_at = 0;
    std::size_t err_at = 0;
    bool in_err = false;
    for (std::size_t k = 0; k <= t.ends.size() && !s.out_closed; ++k) {
        const text_buffer &b = in_err ? t.err : t.out;
        std::size_t &at = in_err ? err_at : out_at;
        const std::size_t end = k < t.ends.size() ? t.ends[k] : b.len;
        if (in_err) {
            // A report after rows that could not be written is not made.
            if (s.same_file) flush_out(s);
            if (s.out_closed) return;
            if (end > at) s.status = status_failed;
            sink_err(s, b.data.get() + at, end - at);
        } else {
            sink_out(s, b.data.get() + at, end - at);
        }
        at = end;
        in_err = !in_err;
    }
}

void sink_flush(batch_sink &s) {
    if (s.same_file) {
        // Only one of the two holds text: the other was written first.
        flush_err(s);
        flush_out(s);
        return;
    }
    flush_out(s);
    flush_err(s);
}

}  // namespace tarvolin
