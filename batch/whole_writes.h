// The batch's writes are never cut by a signal that ends the run: a
// hang-up, an interrupt, a quit or a termination that arrives while a
// buffer is being written takes effect once that write is done, so that a
// file of rows or reports ends on a line end however the run is stopped.
// The run still ends by the signal, with its default action, at once when
// nothing is being written.
//
// A write the output holds up (a pipe whose reader has stopped reading)
// holds the end up with it; SIGKILL cannot be held.
#ifndef TARVOLIN_BATCH_WHOLE_WRITES_H
#define TARVOLIN_BATCH_WHOLE_WRITES_H

#include <csignal>
#include <cstddef>

namespace tarvolin {

// The signals held back while a write is in progress.
inline constexpr int held_signals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
constexpr std::size_t held_signal_count = sizeof held_signals / sizeof held_signals[0];

// What the handlers replaced, to be put back.
struct held_state {
    struct sigaction before[held_signal_count];
    bool caught[held_signal_count];
};

// From here on the held signals wait for a write in progress; a signal
// the process was started ignoring stays ignored.
void hold_signals_over_writes(held_state &h);

// The signals act as they did before.
void release_signals(const held_state &h);

// write_all of the n bytes of text to fd, whole: a held signal that
// arrives meanwhile ends the run after it. Returns write_all's result.
int write_whole(int fd, const char *text, std::size_t n);

}  // namespace tarvolin

#endif
