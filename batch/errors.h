// The texts the command-line forms report a bad entry or a bad batch line
// with.
#ifndef TARVOLIN_BATCH_ERRORS_H
#define TARVOLIN_BATCH_ERRORS_H

#include <cstddef>

#include "messages.h"

namespace tarvolin {

// The report of a bad entry: "DATA ERROR: " and the message of the code,
// without its trailing blanks.
std::size_t put_entry_error(char *out, int code);

}  // namespace tarvolin

#endif
