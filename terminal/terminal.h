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

#include "device.h"

namespace tarvolin {

// Opens the controlling terminal full-screen. On failure (no terminal on
// standard input, unknown TERM) prints one line to standard error, leaves
// the terminal untouched and returns nullptr.
device *terminal_open();

// Gives the terminal back: normal screen, line mode and echo, cursor shown.
// Safe to call more than once.
void terminal_close();

// Called from the signal handlers after the terminal has been given back and
// before the signal ends the process. Must be async-signal-safe.
void terminal_set_signal_hook(void (*hook)(int sig));

}  // namespace tarvolin

#endif
