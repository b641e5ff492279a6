// The signals that end the run and the terminal's own modes, kept where a
// handler can reach them: a signal that ends the run gives the terminal
// back (its saved modes, and the strings that leave the full-screen mode)
// before the process goes.
#ifndef TARVOLIN_MODES_H
#define TARVOLIN_MODES_H

namespace tarvolin {

// Saves the line modes of modes_fd, notes out_fd as where the leaving
// strings go, installs the ending handlers and notes the stop and resize
// actions found, before ncurses puts its own.
void signals_take_over(int modes_fd, int out_fd);

// Copies the strings that leave the full-screen mode, once the terminal
// type is known.
void copy_leave_strings();

// Puts every action back as it was and forgets the terminal.
void signals_give_back();

// Called from the ending handlers after the terminal has been given back.
void set_ending_hook(void (*hook)(int sig));

}  // namespace tarvolin

#endif
