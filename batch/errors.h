// The texts the command-line forms report a bad entry or a bad batch line
// with.
#ifndef TARVOLIN_BATCH_ERRORS_H
#define TARVOLIN_BATCH_ERRORS_H

#include <cstddef>

extern const char msg_data_error[];
extern const char msg_no_to[];
extern const char msg_more_than_two[];
extern const char msg_too_long[];

// The report of a bad entry: "DATA ERROR: " and the message of the code,
// without its trailing blanks.
std::size_t put_entry_error(char *out, int code);

#endif
