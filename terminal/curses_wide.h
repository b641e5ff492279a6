// ncurses' wide-character build, with the capability macros of term.h
// that clash with names of the screen model and the device taken back.
#ifndef TARVOLIN_CURSES_WIDE_H
#define TARVOLIN_CURSES_WIDE_H

#include <cstdint>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>

// term.h defines a macro for every capability name; these ones clash with
// names of the screen model, the device and the key codes.
#undef cursor_visible
#undef key_end
#undef key_enter
#undef lines
#undef columns
#undef bell

// tigetstr answers a null pointer for a capability the terminal lacks and
// (char *)-1 for a name that is no string capability.
inline bool capability_present(const char *value) {
    return value != nullptr && reinterpret_cast<std::intptr_t>(value) != -1;
}

#endif
