// One pair worked out from two typed entries, and the one-pair form of the
// command line: "bearing km miles".
#ifndef TARVOLIN_PAIR_H
#define TARVOLIN_PAIR_H

#include <cstddef>

#include "exit_status.h"

namespace tarvolin {

// One pair worked out: what a CSV row shows.
struct pair_result {
    double from_lat, from_lon, to_lat, to_lon;
    double bearing, km, miles;
    double reverse_bearing;  // from TO back to FROM, by the same distance
};

// Converts FROM, then TO (only once FROM is good), entries of the given
// lengths. Returns the error code of the first bad entry, or err_none with
// the four coordinates of r filled in.
int read_pair(const char *from, std::size_t from_len, const char *to, std::size_t to_len,
              pair_result &r);

// Computes the pair of r's coordinates both ways: bearings, km and miles.
void compute_pair(pair_result &r);

// read_pair, then compute_pair for a good pair. Returns the error code.
int work_pair(const char *from, std::size_t from_len, const char *to, std::size_t to_len,
              pair_result &r);

// The one-pair form: "bearing km miles" with two decimals each on out_fd,
// or "DATA ERROR: " and the message (or "entry longer than 129
// characters") on err_fd. Returns the exit status.
int one_pair(const char *from, const char *to, int out_fd, int err_fd);

}  // namespace tarvolin

#endif
