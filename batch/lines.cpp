// Batch lines worked out into text, and the pair form.
#include "lines.h"

#include <cstdint>
#include <cstring>

#include "csv_write.h"
#include "fixed.h"
#include "messages.h"
#include "text.h"

namespace tarvolin {

// The message names the limit the entries are held to.
static_assert(entry_max == 129, "msg_too_long says 129 characters");

namespace {

// A faulty line of the reader's: the text of its fault.
void report_fault(batch_lines &st, line_fault fault) {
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
void work_pair_line(batch_lines &st) {
    pair_result r;
    const int code = work_pair(st.in.from, static_cast<std::size_t>(st.in.from_len), st.in.to,
                               static_cast<std::size_t>(st.in.to_len), r);
    if (code != err_none) {
        char text[entry_error_max];
        batch_report(st, text, put_entry_error(text, code));
        return;
    }
    char *out = batch_row_room(st);
    batch_row_done(st, put_csv_row(out, st.in.from, st.in.from_len, st.in.to, st.in.to_len, r));
}

void end_line(batch_lines &st) {
    switch (close_line(st.in)) {
    case line_kind::skipped:
        st.text.skipped++;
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

char *batch_row_room(batch_lines &st) { return row_room(st.text, batch_row_max); }

void batch_row_done(batch_lines &st, std::size_t n) {
    st.text.out.len += n;
    st.text.rows++;
}

void batch_report(batch_lines &st, const char *text, std::size_t n) {
    if (n > batch_report_max) n = batch_report_max;
    char *out = err_room(st.text, 64 + batch_report_max + 1);
    std::size_t m = put_text(out, "line ");
    m += put_whole(out + m, static_cast<std::uint64_t>(st.in.line));
    m += put_text(out + m, ": ");
    std::memcpy(out + m, text, n);
    out[m + n] = '\n';
    st.text.err.len += m + n + 1;
    st.text.errors++;
}

void lines_feed(batch_lines &st, const char *data, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        bool ended = false;
        i += read_line(st.in, data + i, n - i, ended);
        if (ended) end_line(st);
    }
}

void lines_end(batch_lines &st) {
    // A CR at the very end is a line end's CR without its LF.
    if (st.in.line_open) end_line(st);
}

}  // namespace tarvolin
