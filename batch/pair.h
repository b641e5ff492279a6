// One pair worked out from two typed entries, and the one-pair form of the
// command line: "bearing km miles".
#ifndef TARVOLIN_PAIR_H
#define TARVOLIN_PAIR_H

#include "exit_status.h"

namespace tarvolin {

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

}  // namespace tarvolin

#endif
