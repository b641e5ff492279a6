// The signals that end the run, SIGCONT, and the wait for the terminal's
// input. The handlers only note what came; the key wait sees a noted
// signal and returns, so that the run ends on its normal path: terminal
// given back, results written, then the exit status of the signal.
#ifndef TARVOLIN_MODES_H
#define TARVOLIN_MODES_H

namespace tarvolin {

// Notes tty_fd as the terminal to wait on, installs the ending and the
// SIGCONT handlers and notes the stop and resize actions found, before
// ncurses puts its own.
void signals_take_over(int tty_fd);

// Puts every action back as it was and forgets the terminal. What was
// noted stays readable.
void signals_give_back();

// The first ending signal noted (SIGINT, SIGTERM, SIGHUP, SIGQUIT), or 0.
int ending_signal();

// True once after each SIGCONT: the process went on after a stop.
bool take_continued();

// True when the process group is the terminal's foreground group (or the
// terminal has no job control).
bool in_foreground();

// A program in the background that wants its keys stops, as reading the
// terminal would make it stop: the shell's fg then continues it with a
// SIGCONT, and nothing is read or drawn meanwhile. Where SIGTTIN is ignored
// it waits for a signal instead.
void wait_in_background();

enum class wait_result { input, signal, hang_up, timeout };

// Waits until the terminal has input (when watch_input), a signal comes
// or timeout_ms pass (no limit when negative). Returns signal at once when
// an ending signal or a SIGCONT is already noted: no signal is missed
// between the look and the wait.
wait_result wait_for_terminal(bool watch_input, int timeout_ms);

}  // namespace tarvolin

#endif
