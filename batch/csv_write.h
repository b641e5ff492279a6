// Writing the batch's CSV: the header line, and one row a pair with the
// entries as typed, the coordinates as read and the results.
#ifndef TARVOLIN_CSV_WRITE_H
#define TARVOLIN_CSV_WRITE_H

#include <cstddef>

#include "csv.h"
#include "fixed.h"
#include "geo.h"
#include "pair.h"

namespace tarvolin {

// The most one CSV row can take: two entries with every character a
// doubled quote, eight numbers at their widest, the roundings, the note.
constexpr std::size_t batch_row_max = 2 * (2 * entry_max + 3) + 10 * fixed_max + 64;

// One row, line end included, into out, which holds batch_row_max
// characters; returns its length.
std::size_t put_csv_row(char *out, const char *from, int from_len, const char *to, int to_len,
                        const pair_result &r);

}  // namespace tarvolin

#endif
