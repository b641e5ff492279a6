// CSV input to the batch: a file whose header begins with the columns
// from and to (the batch's own output, or one made like it) gives its
// entries in those two columns, quoted or not, so that a result file can
// be run again or edited and run. The first line of the input decides;
// any other input is read as lines of entries.
#ifndef TARVOLIN_BATCH_CSV_INPUT_H
#define TARVOLIN_BATCH_CSV_INPUT_H

#include <cstddef>

#include "batch.h"
#include "csv.h"

namespace tarvolin {

// Whether the first line of the input, head[0..n), is a CSV header whose
// first two columns are from and to (case ignored, blanks around them
// aside, quoted or not).
bool is_from_to_header(const char *head, std::size_t n);

void csv_input_start(csv_input &in);

// Reads n bytes of CSV input into the lines' text: a row for each record
// whose entries are good, an error line for each other one.
void csv_input_feed(csv_input &in, batch_lines &st, const char *data, std::size_t n);

// The input has ended: a last record without its line end counts.
void csv_input_end(csv_input &in, batch_lines &st);

}  // namespace tarvolin

#endif
