// Batch lines worked out into text: each good line a CSV row, each bad
// line an error line "line N: " and the reason, each blank or comment line
// counted. The reader's state goes on from one call to the next, so the
// input may come in pieces of any size.
#ifndef TARVOLIN_BATCH_LINES_H
#define TARVOLIN_BATCH_LINES_H

#include <cstddef>

#include "batch.h"

namespace tarvolin {

// Reads n bytes of input and adds what the lines that end in them give.
void lines_feed(batch_lines &st, const char *data, std::size_t n);

// The input has ended: a last line without its line end counts.
void lines_end(batch_lines &st);

}  // namespace tarvolin

#endif
