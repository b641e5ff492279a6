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

#include "geo.h"

// Exit statuses of the command-line forms.
constexpr int status_ok = 0;
constexpr int status_failed = 1;  // a bad entry, a batch line failed, an I/O error

// FM distances are rounded to the kilometre (73.208(c)(8)) and TV
// distances to the tenth of a kilometre (73.611(d)), half up, from the
// double distance. fm_km is floor(km + 1/2); tv_tenths is
// floor(10 km + 1/2), the TV distance in tenths. Both are formed in long
// double, where the product and the sums are exact for any distance the
// calculation gives.
long double fm_km(double km);
long double tv_tenths(double km);

// Distances above this are beyond the limit of the flat-earth method.
constexpr double flat_earth_limit_km = 475.0;

// Room put_fixed may need for one value.
constexpr std::size_t fixed_max = 400;

// Writes value with the given number of decimals (0 to 9) exactly as
// printf("%.*f") writes it in the "C" locale, without a NUL; returns the
// number of characters. out must hold fixed_max characters.
std::size_t put_fixed(char *out, double value, int decimals);

// One pair worked out: what a CSV row shows.
struct pair_result {
    double from_lat, from_lon, to_lat, to_lon;
    double bearing, km, miles;
    double reverse_bearing;  // from TO back to FROM, by the same distance
};

// Converts FROM, then TO (only once FROM is good), and computes the pair
// both ways. Returns the error code of the first bad entry, or err_none
// with r filled in.
int work_pair(const char *from, const char *to, pair_result &r);

// The one-pair form: "bearing km miles" with two decimals each on out_fd,
// or "DATA ERROR: " and the message (or "entry longer than 129
// characters") on err_fd. Returns the exit status.
int one_pair(const char *from, const char *to, int out_fd, int err_fd);

// ---------------------------------------------------------------------------
// The batch reader. Input is fed in pieces of any size; a line may be of
// any length, since only the two entries are kept, each up to entry_max
// characters, and the rest of a line that has failed is skipped unread.

// Why a batch line fails before its entries are converted.
enum class line_fault { none, no_to, more_than_two, too_long };

// Where the reader stands within the current entry field.
enum class field_gap { empty, in_entry, after_entry };

constexpr std::size_t batch_out_size = 256 * 1024;
// The most one CSV row can take: two entries with every character a
// doubled quote, eight numbers at their widest, the roundings, the note.
constexpr std::size_t batch_row_max = 2 * (2 * entry_max + 3) + 10 * fixed_max + 64;

struct batch_state {
    int out_fd;
    int err_fd;
    int status;         // status_ok until a line fails or output fails
    bool out_closed;    // the reader of the output has gone: stop quietly
    long long line;     // physical number of the line being read, from 1
    long long rows;     // CSV rows written
    long long errors;   // lines reported on err_fd
    long long skipped;  // blank and comment lines

    // The line being read.
    bool line_open;    // a byte of this line has been read
    bool cr_pending;   // a CR was read; dropped if the line ends next
    bool ink_seen;     // a byte other than a blank or a separator
    bool comment;      // the first such byte was '#'
    bool extra_field;  // a third field began before any ink
    line_fault fault;
    int field;  // 0 FROM, 1 TO, 2 and up: too many
    field_gap gap;
    int from_len;
    int to_len;
    char from[entry_max + 1];
    char to[entry_max + 1];

    std::size_t out_len;
    char out[batch_out_size];
};

// Starts a run: writes the CSV header line.
void batch_begin(batch_state &st, int out_fd, int err_fd);

// Reads the next n bytes of input. Does nothing once the output is closed.
void batch_feed(batch_state &st, const char *data, std::size_t n);

// Ends the input (a last line without a line end counts), writes what is
// buffered and returns the exit status.
int batch_end(batch_state &st);

// The batch form over a file, or standard input when path is nullptr or
// "-". Returns the exit status.
int batch_file(const char *path, int out_fd, int err_fd);

#endif
