// The batch's line reader: a small state machine over the bytes of the
// input.
#include "line_reader.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "byte_words.h"

namespace tarvolin {

namespace {

void reset_line(line_reader &st) {
    st.line_open = false;
    st.cr_pending = false;
    st.blank = true;
    st.comment = false;
    st.extra_field = false;
    st.fault = line_fault::none;
    st.field = 0;
    st.gap = field_gap::empty;
    st.from_len = 0;
    st.to_len = 0;
    st.third_len = 0;
}

// The buffer of the field in hand and its length.
char *field_buffer(line_reader &st, int *&len) {
    if (st.field == 0) {
        len = &st.from_len;
        return st.from;
    }
    if (st.field == 1) {
        len = &st.to_len;
        return st.to;
    }
    len = &st.third_len;
    return st.third;
}

// The field in hand ends at a separator and the next one begins. A field
// past the last is an error, but only on a line that is not blank: the
// tabs of a blank line are no fields. The count stops at the field past
// the last.
void next_field(line_reader &st) {
    st.gap = field_gap::empty;
    if (st.field == st.fields) return;
    st.field++;
    if (st.field == st.fields) {
        if (st.blank)
            st.extra_field = true;
        else
            st.fault = line_fault::more_than_two;
    }
}

// The first byte other than a blank or a tab: a '#' makes the line a
// comment; anything else an entry line, whose fields so far now count.
void end_blank(line_reader &st, char c) {
    st.blank = false;
    if (c == '#') {
        st.comment = true;
    } else if (st.extra_field) {
        st.fault = line_fault::more_than_two;
    }
}

// Bytes that neither separate nor end anything: they belong to an entry
// (the first '#' of a line aside).
bool is_entry_byte(char c) {
    return c != ' ' && c != ',' && c != ';' && c != '\t' && c != '\n' && c != '\r';
}

// Every byte that ends an entry but the semicolon lies at or below the
// comma (the blank, the tab, the line ends, the comma itself); of the
// bytes entries are commonly made of, none does.
static_assert(' ' < ',' && '\t' < ',' && '\n' < ',' && '\r' < ',', "the separators' bytes");

// The end of the run of entry bytes from data[i], at limit at the most:
// eight bytes at a time while none of them can end it, then one by one.
std::size_t end_of_entry_run(const char *data, std::size_t i, std::size_t limit) {
    while (limit - i >= sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + i, sizeof word);
        if (has_byte_below(word, ',' + 1) || has_byte(word, ';')) break;
        i += sizeof word;
    }
    while (i < limit && is_entry_byte(data[i])) ++i;
    return i;
}

// A byte of an entry.
void take_ink(line_reader &st, char c) {
    if (st.gap == field_gap::after_entry) {
        // Blanks alone between two entries separate them.
        next_field(st);
        if (st.fault != line_fault::none) return;
    }
    st.gap = field_gap::in_entry;
    int *len = nullptr;
    char *entry = field_buffer(st, len);
    if (*len == entry_max) {
        st.fault = line_fault::too_long;
        return;
    }
    entry[(*len)++] = c;
}

// A byte within a line: the line end and a CR before it are handled by
// the caller.
void take_byte(line_reader &st, char c) {
    if (st.fault != line_fault::none || st.comment) return;
    if (st.blank && c != ' ' && c != '\t') {
        end_blank(st, c);
        if (st.fault != line_fault::none || st.comment) return;
    }
    if (c == ' ') {
        if (st.gap == field_gap::in_entry) st.gap = field_gap::after_entry;
        return;
    }
    if (c == ',' || c == ';' || c == '\t') {
        // Blanks around a separator belong to it; each separator ends
        // one field, an empty one included.
        next_field(st);
        return;
    }
    take_ink(st, c);
}

// The end of a run of blanks from data[i]: eight bytes at a time, then
// the last few one by one.
std::size_t end_of_blanks(const char *data, std::size_t i, std::size_t n) {
    constexpr std::uint64_t blanks = 0x2020202020202020U;
    while (n - i >= sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + i, sizeof word);
        const std::uint64_t other = word ^ blanks;  // nonzero bytes: not a blank
        if (other != 0) {
            const int bits = std::endian::native == std::endian::little ? std::countr_zero(other)
                                                                        : std::countl_zero(other);
            return i + static_cast<std::size_t>(bits / 8);
        }
        i += sizeof word;
    }
    while (i < n && data[i] == ' ') ++i;
    return i;
}

}  // namespace

void line_reader_start(line_reader &st, int fields) {
    st.line = 1;
    st.fields = fields;
    reset_line(st);
}

std::size_t read_line(line_reader &st, const char *data, std::size_t n, bool &ended) {
    ended = false;
    std::size_t i = 0;
    while (i < n) {
        const char c = data[i];
        if (st.cr_pending) {
            st.cr_pending = false;
            if (c == '\n') {
                ended = true;  // CRLF: the CR is no part of the line
                return i + 1;
            }
            take_byte(st, '\r');
        }
        if (c == '\n') {
            ended = true;
            return i + 1;
        }
        st.line_open = true;
        if (st.fault != line_fault::none || st.comment) {
            // The rest of a failed or comment line is not looked at.
            const void *end = std::memchr(data + i, '\n', n - i);
            i = end == nullptr ? n
                               : static_cast<std::size_t>(static_cast<const char *>(end) - data);
            continue;
        }
        if (st.gap == field_gap::in_entry && st.field < st.fields) {
            // Within an entry: find the end of its run of bytes, up to the
            // limit, and copy the run at once; the byte past the limit goes
            // the slow way and fails.
            int *len_ptr = nullptr;
            char *entry = field_buffer(st, len_ptr);
            int &len = *len_ptr;
            const std::size_t room = static_cast<std::size_t>(entry_max - len);
            const std::size_t limit = n - i < room ? n : i + room;
            const std::size_t j = end_of_entry_run(data, i, limit);
            if (j > i) {
                std::memcpy(entry + len, data + i, j - i);
                len += static_cast<int>(j - i);
                i = j;
                continue;
            }
        }
        if (c == ' ') {
            // A run of blanks means no more than its first one: it ends an
            // entry in hand (as take_byte would).
            if (st.gap == field_gap::in_entry) st.gap = field_gap::after_entry;
            i = end_of_blanks(data, i + 1, n);
            continue;
        }
        if (c == '\r')
            st.cr_pending = true;
        else
            take_byte(st, c);
        ++i;
    }
    return n;
}

line_kind close_line(line_reader &st) {
    if (st.blank || st.comment) return line_kind::skipped;
    if (st.fault != line_fault::none) return line_kind::faulty;
    // Every field wanted, none of them empty (the reader only moves on to
    // a field once the one before holds something or a separator ends it).
    const bool missing = st.field < st.fields - 1 || st.to_len == 0 ||
                         (st.fields == far_fields && st.third_len == 0);
    if (missing) {
        st.fault = line_fault::no_to;
        return line_kind::faulty;
    }
    st.from[st.from_len] = '\0';
    st.to[st.to_len] = '\0';
    st.third[st.third_len] = '\0';
    return line_kind::pair;
}

void next_line(line_reader &st) {
    st.line++;
    reset_line(st);
}

}  // namespace tarvolin
