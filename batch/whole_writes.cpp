// Whole writes: a handler that ends the run at once unless a write is in
// progress, and a writer that ends it after its write when a signal came.
//
// The two sides meet on two atomics, both sequentially consistent: the
// handler notes the signal and then looks for a write in progress; a
// writer counts itself in and then looks for a signal. Whichever looks
// second sees the other, so a signal is either acted on at once (no write
// had begun, and none begins after it: a writer that finds the signal
// noted writes nothing) or by the last writer to finish.
#include "whole_writes.h"

#include <atomic>

#include "write_all.h"

namespace tarvolin {

namespace {

std::atomic<int> writes_in_progress{0};
std::atomic<int> ending_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may use the atomics");

// Ends the process by sig with its default action, as it would have ended
// without the handler. From the handler, the signal is blocked until the
// handler returns, and takes effect then.
void end_by(int sig) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
    raise(sig);
}

extern "C" void on_held_signal(int sig) {
    ending_signal.store(sig);
    if (writes_in_progress.load() == 0) end_by(sig);
}

}  // namespace

void hold_signals_over_writes(held_state &h) {
    for (std::size_t i = 0; i < held_signal_count; ++i) {
        h.caught[i] = false;
        if (sigaction(held_signals[i], nullptr, &h.before[i]) != 0) continue;
        // A signal ignored from the start (nohup, a background job) stays so.
        if (h.before[i].sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = on_held_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        h.caught[i] = sigaction(held_signals[i], &action, nullptr) == 0;
    }
}

void release_signals(const held_state &h) {
    for (std::size_t i = 0; i < held_signal_count; ++i)
        if (h.caught[i]) sigaction(held_signals[i], &h.before[i], nullptr);
}

int write_whole(int fd, const char *text, std::size_t n) {
    writes_in_progress.fetch_add(1);
    int e = 0;
    if (ending_signal.load() == 0) e = write_all(fd, text, n);
    const bool last = writes_in_progress.fetch_sub(1) == 1;
    const int sig = ending_signal.load();
    if (sig != 0 && last) end_by(sig);
    return e;
}

}  // namespace tarvolin
