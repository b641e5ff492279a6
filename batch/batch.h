// The command-line forms beside the sheet: one pair given as two
// arguments, and the batch mode, one pair a line in and one CSV row a line
// out. Both use the sheet's own entry conversion, distance and messages.
//
// Everything here writes with write(2) to the file descriptors it is
// given; the caller ignores SIGPIPE, so that an output pipe closed early
// shows up as EPIPE and the run ends quietly.
#ifndef TARVOLIN_BATCH_H
#define TARVOLIN_BATCH_H

#include <cstddef>

#include "batch_text.h"
#include "csv.h"
#include "fixed.h"
#include "geo.h"
#include "line_reader.h"
#include "pair.h"
#include "roundings.h"
#include "sink.h"

namespace tarvolin {

// ---------------------------------------------------------------------------
// The batch run: the line reader's lines worked out and written as CSV.

struct batch_form;

// Lines being worked out: the reader, and the text the lines read so far
// give. A run on several threads has one for each chunk of its input.
struct batch_lines {
    const batch_form *form;
    line_reader in;   // the line being read
    batch_text text;  // its rows and reports, not yet written
};

// What a batch form makes of its lines: the CSV header line, the fields a
// line holds, the texts of a line with a field missing and of one with too
// many, and the procedure that works out a line whose fields the reader
// holds (writing its row with batch_row_room and batch_row_done, or its
// fault with batch_report). It may run on several threads at once, each
// with lines of its own.
struct batch_form {
    const char *header;
    int fields;
    const char *missing_text;
    const char *extra_text;
    void (*work_line)(batch_lines &st);
};

// The pairs: FROM TO a line.
extern const batch_form pair_form;

// Room for one row of at most batch_row_max characters at the end of the
// lines' text.
char *batch_row_room(batch_lines &st);

// The row of n characters put at batch_row_room is complete.
void batch_row_done(batch_lines &st, std::size_t n);

// The longest text batch_report writes after "line N: ".
constexpr std::size_t batch_report_max = 160;

// A failed line: "line N: " and the n characters of text on the error
// output, after the rows before it; the run will end with status_failed.
void batch_report(batch_lines &st, const char *text, std::size_t n);

// How the input is read: decided on its first line, after a byte order
// mark at its start, which is skipped. Pair input as CSV whose header
// begins with the columns from and to gives its entries in those two
// columns; any other input is read as lines of entries.
enum class batch_input { undecided, lines, csv };

// The most of the first line kept to tell the two apart.
constexpr std::size_t batch_head_max = csv_text_max;

// The reading of CSV input: the CSV reader and whether the header has
// gone by.
struct csv_input {
    bool header_read;
    csv_reader csv;
};

struct batch_state {
    batch_sink sink;    // the two outputs, the status
    batch_lines lines;  // the lines read on this thread
    batch_input input;
    std::size_t head_len;  // the first line, until the input is decided
    char head[batch_head_max];
    csv_input csv;      // the CSV reading, for CSV input
    long long rows;     // CSV rows written
    long long errors;   // lines reported on the error output
    long long skipped;  // blank and comment lines
};

// Starts a run: writes the CSV header line.
void batch_begin(batch_state &st, int out_fd, int err_fd, const batch_form &form = pair_form);

// Reads the next n bytes of input. Does nothing once the output is closed.
void batch_feed(batch_state &st, const char *data, std::size_t n);

// Writes what a run of lines gave, worked out apart from the state's own
// lines, and counts it. Does nothing once the output is closed.
void batch_put_text(batch_state &st, const batch_text &t);

// Ends the input (a last line without a line end counts), writes what is
// buffered and returns the exit status.
int batch_end(batch_state &st);

// The batch form over a file, or standard input when path is nullptr or
// "-", worked out by jobs threads (1: on this thread alone). Returns the
// exit status.
int batch_file(const char *path, int out_fd, int err_fd, const batch_form &form = pair_form,
               int jobs = 1);

}  // namespace tarvolin

#endif
