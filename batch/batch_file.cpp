// The batch form: lines in, CSV rows out, on one thread or on several.
#include "batch.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "csv_input.h"
#include "jobs.h"
#include "lines.h"
#include "whole_writes.h"
#include "write_all.h"

namespace tarvolin {

namespace {

// Input is worked out and written in pieces of this size, so that a run
// whose output has closed stops reading soon after.
constexpr std::size_t feed_piece = 64 * 1024;

// Reads the whole input on this thread. Returns 0, or the errno of a
// failed read.
int read_serial(batch_state &st, int fd) {
    static char in[256 * 1024];
    while (!st.sink.out_closed) {
        // Rows already worked out go out before the next read may wait, so
        // that lines typed or piped in slowly get their rows at once.
        sink_flush(st.sink);
        if (st.sink.out_closed) break;
        ssize_t got = read(fd, in, sizeof in);
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (got == 0) break;
        batch_feed(st, in, static_cast<std::size_t>(got));
    }
    return 0;
}

void say_failed(int err_fd, const char *what, int e) {
    char text[512];
    int n = std::snprintf(text, sizeof text, "tarvolin: %s: %s\n", what, std::strerror(e));
    if (n > 0) write_all(err_fd, text, std::strlen(text));
}

// Opens the input (standard input when from_stdin) and makes sure it can be
// read as lines: a directory opens but fails at the first read, so it is
// refused here, before the header is written. Returns the descriptor, or
// -1 with the error said.
int open_input(const char *path, bool from_stdin, int err_fd) {
    const char *name = from_stdin ? "standard input" : path;
    int fd = from_stdin ? STDIN_FILENO : open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        say_failed(err_fd, name, errno);
        return -1;
    }
    struct stat info;
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        say_failed(err_fd, name, EISDIR);
        if (!from_stdin) close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

void batch_begin(batch_state &st, int out_fd, int err_fd, const batch_form &form) {
    sink_start(st.sink, out_fd, err_fd);
    st.lines.form = &form;
    line_reader_start(st.lines.in, form.fields);
    st.input = batch_input::undecided;
    st.head_len = 0;
    csv_input_start(st.csv);
    text_clear(st.lines.text);
    st.rows = 0;
    st.errors = 0;
    st.skipped = 0;
    sink_out(st.sink, form.header, std::strlen(form.header));
}

void batch_put_text(batch_state &st, const batch_text &t) {
    if (st.sink.out_closed) return;
    sink_text(st.sink, t);
    st.rows += t.rows;
    st.errors += t.errors;
    st.skipped += t.skipped;
}

namespace {

// Input the way it was decided to be read.
void feed_decided(batch_state &st, const char *data, std::size_t n) {
    std::size_t i = 0;
    while (i < n && !st.sink.out_closed) {
        const std::size_t take = n - i < feed_piece ? n - i : feed_piece;
        if (st.input == batch_input::csv)
            csv_input_feed(st.csv, st.lines, data + i, take);
        else
            lines_feed(st.lines, data + i, take);
        batch_put_text(st, st.lines.text);
        text_clear(st.lines.text);
        i += take;
    }
}

// The first line is in head (or as much of it as a header can hold): a
// byte order mark before it, put there by some editors, is no part of
// the input; then how to read the input, and the line itself read that
// way. Only pairs can come as CSV with a header of from and to.
void decide_input(batch_state &st) {
    const std::size_t mark = byte_order_mark_len(st.head, st.head_len);
    const char *first = st.head + mark;
    const std::size_t len = st.head_len - mark;
    const bool csv = st.lines.form->fields == pair_fields && is_from_to_header(first, len);
    st.input = csv ? batch_input::csv : batch_input::lines;
    feed_decided(st, first, len);
}

}  // namespace

void batch_feed(batch_state &st, const char *data, std::size_t n) {
    if (st.input == batch_input::undecided) {
        // The first line is kept until its end, or until as much of it as
        // a header can have.
        std::size_t i = 0;
        bool ended = false;
        while (i < n && st.head_len < batch_head_max && !ended) {
            ended = data[i] == '\n';
            st.head[st.head_len++] = data[i++];
        }
        if (!ended && st.head_len < batch_head_max) return;
        decide_input(st);
        data += i;
        n -= i;
    }
    feed_decided(st, data, n);
}

int batch_end(batch_state &st) {
    if (st.input == batch_input::undecided) decide_input(st);
    if (!st.sink.out_closed) {
        if (st.input == batch_input::csv)
            csv_input_end(st.csv, st.lines);
        else
            lines_end(st.lines);
        batch_put_text(st, st.lines.text);
        text_clear(st.lines.text);
    }
    // Reports already made go out even when the rows could not.
    sink_flush(st.sink);
    return st.sink.status;
}

int batch_file(const char *path, int out_fd, int err_fd, const batch_form &form, int jobs) {
    static batch_state st;

    const bool from_stdin = path == nullptr || std::strcmp(path, "-") == 0;
    const int fd = open_input(path, from_stdin, err_fd);
    if (fd < 0) return status_failed;

    // Rows and reports are written whole, whatever signal ends the run.
    held_state held;
    hold_signals_over_writes(held);
    batch_begin(st, out_fd, err_fd, form);
    const int read_errno = jobs > 1 ? read_parallel(st, fd, jobs) : read_serial(st, fd);
    if (!from_stdin) close(fd);
    // A line cut short by a failed read is not worked out.
    if (read_errno != 0) st.lines.in.line_open = false;

    int status = batch_end(st);
    release_signals(held);
    if (read_errno != 0) {
        say_failed(err_fd, from_stdin ? "standard input" : path, read_errno);
        status = status_failed;
    }
    return status;
}

}  // namespace tarvolin
