// A reader of CSV as RFC 4180 writes it: fields separated by commas,
// records ended by LF or CRLF, a field in double quotes holding commas,
// line ends and doubled quotes. A UTF-8 byte order mark at the very start
// of the input is skipped. A reader may be begun with another separator
// (the semicolon or the tab spreadsheets write in many countries) and
// with a lone CR ending a record too, as files from old Macs have it.
//
// The input is fed in pieces of any size; the reader stops at the end of
// each record so that the caller can take its fields, then goes on where it
// stopped. A record keeps its fields, unquoted, in a fixed buffer: one that
// does not fit is read to its end and marked, never cut short silently.
#ifndef TARVOLIN_CSV_H
#define TARVOLIN_CSV_H

#include <cstddef>

namespace tarvolin {

// Room for the fields of one record, and the most fields it may have.
constexpr std::size_t csv_text_max = 65536;
constexpr int csv_fields_max = 256;

// The UTF-8 byte order mark some editors put at the start of a file.
inline constexpr unsigned char byte_order_mark[3] = {0xEF, 0xBB, 0xBF};

// The bytes of a byte order mark at the start of data[0..n): 3, or 0.
inline std::size_t byte_order_mark_len(const char *data, std::size_t n) {
    if (n < sizeof byte_order_mark) return 0;
    for (std::size_t k = 0; k < sizeof byte_order_mark; ++k)
        if (static_cast<unsigned char>(data[k]) != byte_order_mark[k]) return 0;
    return sizeof byte_order_mark;
}

// Why a record could not be read as it stands.
enum class csv_fault {
    none,
    too_long,    // its fields take more than csv_text_max bytes
    too_many,    // more than csv_fields_max fields
    bad_quote,   // a quote inside an unquoted field, or text after a closing quote
    open_quote,  // the input ended inside a quoted field
};

// Where the reader stands.
enum class csv_place {
    field_start,   // before the first byte of a field
    unquoted,      // within a field without quotes
    quoted,        // within quotes
    quote_seen,    // a quote within quotes: the end, or the first of two
    after_quotes,  // after the closing quote, blanks only until the separator
    bad_rest,      // a fault was found: the rest of the record is skipped
};

struct csv_reader {
    long long line;         // physical line of the next byte, from 1
    long long record_line;  // the line on which the current record began
    int bom_seen;           // bytes of the byte order mark matched so far; 3 when done
    csv_place place;
    char separator;     // ',' unless begun with another
    bool cr_ends_line;  // a lone CR outside quotes ends a record
    bool lf_skipped;    // the last record ended on a CR: a LF next is its line end's
    bool quoted_cr;     // the last byte was a CR inside quotes that ended a line
    bool cr_pending;    // an unquoted CR, dropped when a LF follows
    bool in_record;     // a byte of the current record has been read
    bool ink;           // the record holds more than blanks
    bool ready;         // the record was handed out: the next byte starts another
    csv_fault fault;
    int fields;
    std::size_t start[csv_fields_max];
    std::size_t end[csv_fields_max];
    std::size_t len;
    char text[csv_text_max];
};

// A field of the current record: not NUL-terminated.
struct csv_field {
    const char *text;
    std::size_t len;
};

// Makes the reader ready for the start of an input: fields separated by
// separator; cr_ends_line makes a lone CR end a record as LF and CRLF do.
void csv_begin(csv_reader &r, char separator = ',', bool cr_ends_line = false);

// Reads from data[0..n) up to the end of one record. Returns the number of
// bytes taken; record_done tells whether a record ended within them (its
// fields are then ready, until the next call).
std::size_t csv_feed(csv_reader &r, const char *data, std::size_t n, bool &record_done);

// At the end of the input: true when a last record without a line end is
// ready (an open quote marks it with its fault).
bool csv_finish(csv_reader &r);

// The fields of the record just read: blank is a record of nothing but
// blanks (an empty line among them); field i is empty when i >= fields.
bool csv_blank(const csv_reader &r);
csv_field csv_get(const csv_reader &r, int i);

// What a fault says in a line's report; "" for none.
const char *csv_fault_text(csv_fault fault);

// The most characters put_csv_field writes for a field of len bytes:
// every byte a doubled quote, and the quotes around them.
constexpr std::size_t csv_field_room(std::size_t len) { return 2 * len + 2; }

// Writes field[0..len) as a CSV field into out, which has
// csv_field_room(len) characters of room: as it stands, or in double
// quotes with each quote doubled when it holds a quote, a comma, a CR or a
// LF (RFC 4180). No NUL; returns the characters written.
std::size_t put_csv_field(char *out, const char *field, std::size_t len);

// The letter c in lower case where it is one of A to Z; any other byte as
// it is (no locale: column names and codes are ASCII).
char ascii_lower(char c);

// Whether text[0..len) is word, the letters A to Z compared without
// case: how column names, country codes and call signs are matched.
bool same_word_no_case(const char *text, std::size_t len, const char *word);

}  // namespace tarvolin

#endif
