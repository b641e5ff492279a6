// The real terminal behind the console: ncurses (wide-character build) on
// the controlling terminal, so that standard output stays free for
// results; it is never drawn on.
//
// The screen model holds code page 437 bytes; each is shown as its Unicode
// glyph, or as the nearest ASCII character where the locale cannot show the
// glyph. Keys come back as the PC delivers them: one byte, or 0 and then a
// scan code for the extended keys.
#ifndef TARVOLIN_TERMINAL_H
#define TARVOLIN_TERMINAL_H

#include <cstddef>

#include "device.h"

namespace tarvolin {

// Opens the controlling terminal full-screen. On failure (no terminal on
// standard input, unknown TERM) prints one line to standard error, leaves
// the terminal untouched and returns nullptr.
device *terminal_open();

// Gives the terminal back: normal screen, line mode and echo, cursor shown.
// Safe to call more than once.
void terminal_close();

// The signal that ended the run (SIGINT, SIGTERM, SIGHUP or SIGQUIT), or 0.
// While the terminal is open such a signal is only noted: the key wait
// returns the end of the keys, and the run ends on its normal path.
int terminal_ending_signal();

// The code page 437 character code as the screen shows it, in the locale's
// encoding (its glyph, or the ASCII stand-in where the locale has none):
// the bytes go to out, at least MB_LEN_MAX long; returns their number.
// Printable ASCII is written as it is.
std::size_t terminal_encode(unsigned char code, char *out);

}  // namespace tarvolin

#endif
