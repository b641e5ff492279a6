// The batch form: lines in, CSV rows out. Rows are formatted into one
// large buffer and written with write(2) when it is nearly full.
#include "batch.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "csv_write.h"
#include "errors.h"
#include "text.h"
#include "write_all.h"

namespace tarvolin {

namespace {

void flush_out(batch_state &st) {
    if (st.out_len == 0 || st.out_closed) {
        st.out_len = 0;
        return;
    }
    int e = write_all(st.out_fd, st.out, st.out_len);
    st.out_len = 0;
    if (e == 0) return;
    st.out_closed = true;
    if (e == EPIPE) return;  // the reader has gone: end quietly
    // Any other failure loses results: say so once.
    char text[160];
    int n = std::snprintf(text, sizeof text, "tarvolin: write error: %s\n", std::strerror(e));
    if (n > 0) write_all(st.err_fd, text, std::strlen(text));
    st.status = status_failed;
}

// Makes sure a whole row fits, so that the buffer holds whole rows only.
void reserve_row(batch_state &st) {
    if (batch_out_size - st.out_len < batch_row_max) flush_out(st);
}

// A faulty line of the reader's: the text of its fault.
void report_fault(batch_state &st, line_fault fault) {
    switch (fault) {
    case line_fault::no_to:
        batch_report(st, st.form->missing_text, std::strlen(st.form->missing_text));
        break;
    case line_fault::more_than_two:
        batch_report(st, st.form->extra_text, std::strlen(st.form->extra_text));
        break;
    case line_fault::too_long:
        batch_report(st, msg_too_long, std::strlen(msg_too_long));
        break;
    case line_fault::none:
        break;  // a faulty line always has its fault
    }
}

// A line of two entries: the pair worked out, its row or its bad entry.
void work_pair_line(batch_state &st) {
    pair_result r;
    int code = work_pair(st.in.from, st.in.to, r);
    if (code != err_none) {
        char text[64 + 81];
        batch_report(st, text, put_entry_error(text, code));
        return;
    }
    char *out = batch_row_room(st);
    if (out == nullptr) return;
    batch_row_done(st, put_csv_row(out, st.in.from, st.in.from_len, st.in.to, st.in.to_len, r));
}

void end_line(batch_state &st) {
    switch (close_line(st.in)) {
    case line_kind::skipped:
        st.skipped++;
        break;
    case line_kind::faulty:
        report_fault(st, st.in.fault);
        break;
    case line_kind::pair:
        st.form->work_line(st);
        break;
    }
    next_line(st.in);
}

}  // namespace

const batch_form pair_form = {csv_header, pair_fields, msg_no_to, msg_more_than_two,
                              work_pair_line};

char *batch_row_room(batch_state &st) {
    reserve_row(st);
    return st.out_closed ? nullptr : st.out + st.out_len;
}

void batch_row_done(batch_state &st, std::size_t n) {
    st.out_len += n;
    st.rows++;
}

void batch_report(batch_state &st, const char *text, std::size_t n) {
    // The rows before the line go first, so that both outputs sent to one
    // place keep the order of the input.
    flush_out(st);
    if (st.out_closed) return;
    char line[64];
    std::size_t m = put_text(line, "line ");
    m += put_whole(line + m, static_cast<std::uint64_t>(st.in.line));
    m += put_text(line + m, ": ");
    // One write for the whole report, so that it stays one line.
    char report[64 + batch_report_max + 1];
    if (n > batch_report_max) n = batch_report_max;
    std::memcpy(report, line, m);
    std::memcpy(report + m, text, n);
    report[m + n] = '\n';
    write_all(st.err_fd, report, m + n + 1);
    st.errors++;
    st.status = status_failed;
}

void batch_begin(batch_state &st, int out_fd, int err_fd, const batch_form &form) {
    st.form = &form;
    st.out_fd = out_fd;
    st.err_fd = err_fd;
    st.status = status_ok;
    st.out_closed = false;
    st.rows = 0;
    st.errors = 0;
    st.skipped = 0;
    st.out_len = 0;
    line_reader_start(st.in, form.fields);
    st.out_len = put_text(st.out, form.header);
}

void batch_feed(batch_state &st, const char *data, std::size_t n) {
    std::size_t i = 0;
    while (i < n && !st.out_closed) {
        bool ended = false;
        i += read_line(st.in, data + i, n - i, ended);
        if (ended) end_line(st);
    }
}

int batch_end(batch_state &st) {
    // A CR at the very end is a line end's CR without its LF.
    if (st.in.line_open && !st.out_closed) end_line(st);
    flush_out(st);
    return st.status;
}

int batch_file(const char *path, int out_fd, int err_fd, const batch_form &form) {
    static batch_state st;
    static char in[256 * 1024];

    const bool from_stdin = path == nullptr || std::strcmp(path, "-") == 0;
    int fd = STDIN_FILENO;
    if (!from_stdin) {
        fd = open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            char text[512];
            int n =
                std::snprintf(text, sizeof text, "tarvolin: %s: %s\n", path, std::strerror(errno));
            if (n > 0) write_all(err_fd, text, std::strlen(text));
            return status_failed;
        }
    }

    batch_begin(st, out_fd, err_fd, form);
    bool read_failed = false;
    int read_errno = 0;
    while (!st.out_closed) {
        // Rows already worked out go out before the next read may wait, so
        // that lines typed or piped in slowly get their rows at once.
        flush_out(st);
        if (st.out_closed) break;
        ssize_t got = read(fd, in, sizeof in);
        if (got < 0) {
            if (errno == EINTR) continue;
            read_failed = true;
            read_errno = errno;
            break;
        }
        if (got == 0) break;
        batch_feed(st, in, static_cast<std::size_t>(got));
    }
    if (!from_stdin) close(fd);
    // A line cut short by a failed read is not worked out.
    if (read_failed) st.in.line_open = false;

    int status = batch_end(st);
    if (read_failed) {
        char text[512];
        int n = std::snprintf(text, sizeof text, "tarvolin: %s: %s\n",
                              from_stdin ? "standard input" : path, std::strerror(read_errno));
        if (n > 0) write_all(err_fd, text, std::strlen(text));
        status = status_failed;
    }
    return status;
}

}  // namespace tarvolin
