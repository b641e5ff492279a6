// The CSV reader: a small state machine over the bytes of the input.
#include "csv.h"

#include <cstdint>
#include <cstring>

#include "byte_words.h"
#include "messages.h"

namespace tarvolin {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

void start_record(csv_reader &r) {
    r.record_line = r.line;
    r.place = csv_place::field_start;
    r.cr_pending = false;
    r.in_record = false;
    r.ink = false;
    r.ready = false;
    r.fault = csv_fault::none;
    r.fields = 0;
    r.len = 0;
    r.start[0] = 0;
}

void fail(csv_reader &r, csv_fault fault) {
    if (r.fault == csv_fault::none) r.fault = fault;
    // A bad quote leaves the rest of the record unread; a record that is
    // merely too big is still followed through its quotes, to find its end.
    if (fault == csv_fault::bad_quote) r.place = csv_place::bad_rest;
}

void put(csv_reader &r, char c) {
    if (r.len == csv_text_max) {
        fail(r, csv_fault::too_long);
        return;
    }
    r.text[r.len++] = c;
}

// The field in hand ends; the next one, if any, starts where it stopped.
void end_field(csv_reader &r) {
    if (r.fields == csv_fields_max) {
        fail(r, csv_fault::too_many);
    } else {
        r.end[r.fields] = r.len;
        r.fields++;
        if (r.fields < csv_fields_max) r.start[r.fields] = r.len;
    }
    r.place = csv_place::field_start;
}

void end_record(csv_reader &r) {
    if (r.place != csv_place::bad_rest) end_field(r);
    r.ready = true;
}

// A byte other than the LF that ends a record outside quotes.
void take(csv_reader &r, char c) {
    r.in_record = true;
    if (!is_blank(c) && c != '\r') r.ink = true;
    switch (r.place) {
    case csv_place::field_start:
        if (c == '"') {
            // Blanks before the opening quote are no part of the field.
            r.len = r.fields < csv_fields_max ? r.start[r.fields] : r.len;
            r.place = csv_place::quoted;
        } else if (c == r.separator) {
            end_field(r);
        } else {
            put(r, c);
            if (!is_blank(c)) r.place = csv_place::unquoted;
        }
        break;
    case csv_place::unquoted:
        if (c == r.separator)
            end_field(r);
        else if (c == '"')
            fail(r, csv_fault::bad_quote);
        else
            put(r, c);
        break;
    case csv_place::quoted:
        if (c == '"')
            r.place = csv_place::quote_seen;
        else
            put(r, c);
        break;
    case csv_place::quote_seen:
        if (c == '"') {
            put(r, '"');
            r.place = csv_place::quoted;
        } else if (c == r.separator) {
            end_field(r);
        } else if (is_blank(c) || c == '\r') {
            r.place = csv_place::after_quotes;
        } else {
            fail(r, csv_fault::bad_quote);
        }
        break;
    case csv_place::after_quotes:
        if (c == r.separator)
            end_field(r);
        else if (!is_blank(c) && c != '\r')
            fail(r, csv_fault::bad_quote);
        break;
    case csv_place::bad_rest:
        break;
    }
}

bool inside_quotes(const csv_reader &r) { return r.place == csv_place::quoted; }

}  // namespace

void csv_begin(csv_reader &r, char separator, bool cr_ends_line) {
    r.line = 1;
    r.bom_seen = 0;
    r.separator = separator;
    r.cr_ends_line = cr_ends_line;
    r.lf_skipped = false;
    r.quoted_cr = false;
    start_record(r);
}

std::size_t csv_feed(csv_reader &r, const char *data, std::size_t n, bool &record_done) {
    record_done = false;
    if (r.ready) start_record(r);
    std::size_t i = 0;
    while (i < n) {
        const char c = data[i];
        if (r.bom_seen < 3) {
            if (static_cast<unsigned char>(c) == byte_order_mark[r.bom_seen]) {
                r.bom_seen++;
                ++i;
                continue;
            }
            // Not a byte order mark after all: what matched of it is text.
            const int matched = r.bom_seen;
            r.bom_seen = 3;
            for (int k = 0; k < matched; ++k) take(r, static_cast<char>(byte_order_mark[k]));
        }
        ++i;
        if (r.lf_skipped) {
            // The LF of a CRLF whose CR ended the record before.
            r.lf_skipped = false;
            if (c == '\n') continue;
        }
        // Where a lone CR ends a line, one inside quotes starts a new line
        // of the file too, and a LF just after it is part of that line end.
        const bool cr_before = r.quoted_cr;
        r.quoted_cr = r.cr_ends_line && c == '\r' && inside_quotes(r);
        if (r.quoted_cr) r.line++;
        if (c == '\r' && r.cr_ends_line && !inside_quotes(r)) {
            r.line++;
            end_record(r);
            r.lf_skipped = true;
            record_done = true;
            return i;
        }
        if (c == '\n') {
            if (!cr_before) r.line++;
            if (inside_quotes(r)) {
                put(r, c);
                continue;
            }
            // An unquoted CR just before the LF belongs to the line end.
            if (r.cr_pending && r.len > 0 && r.text[r.len - 1] == '\r') r.len--;
            end_record(r);
            record_done = true;
            return i;
        }
        r.cr_pending = c == '\r' && !inside_quotes(r);
        take(r, c);
    }
    return i;
}

bool csv_finish(csv_reader &r) {
    if (r.ready) start_record(r);
    if (!r.in_record) return false;
    if (inside_quotes(r)) fail(r, csv_fault::open_quote);
    // A CR at the very end is a line end's CR without its LF.
    if (r.cr_pending && r.len > 0 && r.text[r.len - 1] == '\r') r.len--;
    end_record(r);
    return true;
}

bool csv_blank(const csv_reader &r) { return !r.ink; }

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The message names the limits of a CSV record.
static_assert(csv_text_max == 65536 && csv_fields_max == 256,
              "msg_csv_too_long says 65536 bytes or 256 fields");

const char *csv_fault_text(csv_fault fault) {
    switch (fault) {
    case csv_fault::too_long:
    case csv_fault::too_many:
        return msg_csv_too_long;
    case csv_fault::bad_quote:
        return msg_csv_bad_quote;
    case csv_fault::open_quote:
        return msg_csv_open_quote;
    case csv_fault::none:
        break;
    }
    return "";
}

bool same_word_no_case(const char *text, std::size_t len, const char *word) {
    std::size_t i = 0;
    for (; i < len && word[i] != '\0'; ++i) {
        if (ascii_lower(text[i]) != ascii_lower(word[i])) return false;
    }
    return i == len && word[i] == '\0';
}

namespace {

// The bytes that make a field quoted all lie below the hyphen, where
// entries and call signs have few bytes: eight at a time, and only a word
// with such a byte is looked at byte by byte.
constexpr unsigned below_specials = '-';
static_assert('"' < below_specials && ',' < below_specials && '\r' < below_specials &&
                  '\n' < below_specials,
              "every byte that is quoted lies below the hyphen");

bool is_special(char c) { return c == '"' || c == ',' || c == '\r' || c == '\n'; }

bool needs_quotes(const char *field, std::size_t len) {
    std::size_t i = 0;
    for (; i + 8 <= len; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, field + i, sizeof word);
        if (has_byte_below(word, below_specials)) {
            for (std::size_t k = i; k < i + 8; ++k)
                if (is_special(field[k])) return true;
        }
    }
    for (; i < len; ++i)
        if (is_special(field[i])) return true;
    return false;
}

}  // namespace

std::size_t put_csv_field(char *out, const char *field, std::size_t len) {
    if (!needs_quotes(field, len)) {
        std::memcpy(out, field, len);
        return len;
    }
    std::size_t n = 0;
    out[n++] = '"';
    for (std::size_t i = 0; i < len; ++i) {
        if (field[i] == '"') out[n++] = '"';
        out[n++] = field[i];
    }
    out[n++] = '"';
    return n;
}

csv_field csv_get(const csv_reader &r, int i) {
    if (i < 0 || i >= r.fields) return csv_field{r.text, 0};
    return csv_field{r.text + r.start[i], r.end[i] - r.start[i]};
}

}  // namespace tarvolin
