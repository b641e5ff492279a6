// CSV input to the batch: each record's first two fields as FROM and TO.
#include "csv_input.h"

#include <cstring>

#include "messages.h"

namespace tarvolin {

namespace {

// Whether a field is name, case ignored, blanks around it aside.
bool field_is(const csv_field &f, const char *name) {
    std::size_t from = 0;
    std::size_t to = f.len;
    while (from < to && (f.text[from] == ' ' || f.text[from] == '\t')) ++from;
    while (to > from && (f.text[to - 1] == ' ' || f.text[to - 1] == '\t')) --to;
    return same_word_no_case(f.text + from, to - from, name);
}

void report(batch_lines &st, const char *text) { batch_report(st, text, std::strlen(text)); }

// A field of the record into an entry of the reader; false when it is too
// long to be one.
bool take_entry(const csv_field &f, char *entry, int &len) {
    if (f.len > static_cast<std::size_t>(entry_max)) return false;
    std::memcpy(entry, f.text, f.len);
    entry[f.len] = '\0';
    len = static_cast<int>(f.len);
    return true;
}

void end_record(csv_input &in, batch_lines &st) {
    const csv_reader &r = in.csv;
    if (!in.header_read || csv_blank(r)) {
        in.header_read = true;
        st.text.skipped++;
        return;
    }
    // The reports name the line on which the record begins.
    st.in.line = r.record_line;
    if (r.fault != csv_fault::none) {
        report(st, csv_fault_text(r.fault));
        return;
    }
    if (!take_entry(csv_get(r, 0), st.in.from, st.in.from_len) ||
        !take_entry(csv_get(r, 1), st.in.to, st.in.to_len)) {
        report(st, msg_too_long);
        return;
    }
    if (st.in.to_len == 0) {
        report(st, st.form->missing_text);
        return;
    }
    st.form->work_line(st);
}

}  // namespace

bool is_from_to_header(const char *head, std::size_t n) {
    static csv_reader r;
    csv_begin(r);
    bool done = false;
    csv_feed(r, head, n, done);
    if (!done) done = csv_finish(r);
    return done && r.fault == csv_fault::none && r.fields >= 2 && field_is(csv_get(r, 0), "from") &&
           field_is(csv_get(r, 1), "to");
}

void csv_input_start(csv_input &in) {
    in.header_read = false;
    csv_begin(in.csv);
}

void csv_input_feed(csv_input &in, batch_lines &st, const char *data, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        bool done = false;
        i += csv_feed(in.csv, data + i, n - i, done);
        if (done) end_record(in, st);
    }
}

void csv_input_end(csv_input &in, batch_lines &st) {
    if (csv_finish(in.csv)) end_record(in, st);
}

}  // namespace tarvolin
