// The batch's line reader: the bytes of the input, fed in pieces of any
// size, split into lines of two entries (FROM TO), or of three fields for
// the far-point form (FROM BEARING KM). A line may be of any length, since
// only its fields are kept, each up to entry_max characters, and the rest
// of a line that has failed is skipped unread.
//
// Lines end at LF; a CR just before it is no part of the line. Entries are
// separated by a comma, a semicolon or a tab (blanks around it belong to
// it) or by blanks alone. A line of blanks and tabs only is a blank line
// and a line whose first byte other than a blank or a tab is '#' is a
// comment; both hold no pair. Every other line is an entry line.
#ifndef TARVOLIN_LINE_READER_H
#define TARVOLIN_LINE_READER_H

#include <cstddef>

#include "geo.h"

namespace tarvolin {

// Why a batch line fails before its entries are converted. no_to: a field
// after FROM is missing; more_than_two: the line holds more fields than
// wanted.
enum class line_fault { none, no_to, more_than_two, too_long };

// The fields a line holds: FROM and TO, or FROM, BEARING and KM.
constexpr int pair_fields = 2;
constexpr int far_fields = 3;

// Where the reader stands within the current entry field.
enum class field_gap { empty, in_entry, after_entry };

struct line_reader {
    long long line;  // physical number of the line being read, from 1
    int fields;      // pair_fields or far_fields

    // The line being read.
    bool line_open;    // a byte of this line has been read
    bool cr_pending;   // a CR was read; dropped if the line ends next
    bool blank;        // only blanks and tabs so far
    bool comment;      // the first other byte was '#'
    bool extra_field;  // a field past the last began while the line was blank
    line_fault fault;
    // 0 FROM, 1 TO (or BEARING), 2 KM; fields: too many. It stops there on
    // any input, so that no run of separators can overflow it.
    int field;
    field_gap gap;
    int from_len;
    int to_len;
    int third_len;
    char from[entry_max + 1];
    char to[entry_max + 1];     // TO, or BEARING
    char third[entry_max + 1];  // KM
};

// What a line holds once it has ended.
enum class line_kind {
    skipped,  // blank or a comment
    faulty,   // the fault says why
    pair,     // the fields are held, each ended by a NUL
};

// Starts at line 1 with nothing read, for lines of the given number of
// fields.
void line_reader_start(line_reader &st, int fields = pair_fields);

// Reads data up to and including the next line end. Returns the number of
// bytes taken; ended tells whether the line in hand has ended (then
// close_line says what it holds, and next_line moves on).
std::size_t read_line(line_reader &st, const char *data, std::size_t n, bool &ended);

// What the line that has ended (or is cut short at the end of the input)
// holds. A line without its TO entry becomes faulty here.
line_kind close_line(line_reader &st);

// The next line begins.
void next_line(line_reader &st);

}  // namespace tarvolin

#endif
