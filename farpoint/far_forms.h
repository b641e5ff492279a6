// The far-point forms of the command line: one point given as three
// arguments, and the batch mode, one "FROM BEARING KM" a line in and one
// CSV row a line out, on the batch's own reader and writer.
#ifndef TARVOLIN_FAR_FORMS_H
#define TARVOLIN_FAR_FORMS_H

#include <cstddef>

#include "batch.h"
#include "far_point.h"

namespace tarvolin {

// The batch form of "FROM BEARING KM" lines.
extern const batch_form far_form;

// One CSV row, line end included, into out, which holds batch_row_max
// characters: FROM, BEARING and KM as typed, the far point in decimal
// degrees (six decimals) and in degrees, minutes and seconds, the 73.208
// distance and the sheet's bearing (two decimals; empty for a point the
// sheet cannot take) and the note. Returns the row's length.
std::size_t put_far_row(char *out, const char *from, int from_len, const char *bearing,
                        int bearing_len, const char *km, int km_len, const far_result &r);

// The one-point form: on out_fd the far point as "LAT/LNG" with six
// decimals and in degrees, minutes and seconds, then "bearing km miles"
// as the one-pair form prints them, or the note when the sheet cannot take
// the point; a bad argument as one line on err_fd. Returns the exit
// status.
int one_far_point(const char *from, const char *bearing, const char *km, int out_fd, int err_fd);

// The far-point batch over a file, or standard input when path is
// nullptr or "-", worked out by jobs threads (1: on this thread alone),
// with the same output for any number. Returns the exit status.
int far_batch_file(const char *path, int out_fd, int err_fd, int jobs = 1);

}  // namespace tarvolin

#endif
