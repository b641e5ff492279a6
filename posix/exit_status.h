// The exit statuses of the program, whichever form it runs in.
#ifndef TARVOLIN_EXIT_STATUS_H
#define TARVOLIN_EXIT_STATUS_H

namespace tarvolin {

constexpr int status_ok = 0;
constexpr int status_failed = 1;  // a bad entry, a failed line, an I/O error, no terminal
constexpr int status_usage = 2;   // the command line could not be read

}  // namespace tarvolin

#endif
