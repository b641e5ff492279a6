// The ending signals' and SIGCONT's handlers, and the wait that sees them.
#include "modes.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <poll.h>
#include <unistd.h>

namespace tarvolin {

namespace {

// The signals that end the run.
constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int ending_signal_count = 4;

struct sigaction old_ending_actions[ending_signal_count];
bool ending_installed[ending_signal_count];
struct sigaction old_cont_action;

// ncurses installs its own handlers for these two; they are put back as
// they were when the terminal is closed.
struct sigaction old_tstp_action, old_winch_action;

int tty_fd = -1;

volatile sig_atomic_t noted_signal = 0;
volatile sig_atomic_t continued = 0;

// Only note: the run ends on its normal path.
void on_ending_signal(int sig) {
    if (noted_signal == 0) noted_signal = sig;
}

void on_continue(int) { continued = 1; }

// The signals the wait must not miss: blocked between the look at what was
// noted and the wait, which lets them in again.
void fill_watched(sigset_t &set) {
    sigemptyset(&set);
    for (int sig : ending_signals) sigaddset(&set, sig);
    sigaddset(&set, SIGCONT);
}

// Installs the handlers before ncurses starts, so that it keeps its own
// (whose SIGINT handler ends with status 1) out. A signal ignored when the
// program started stays ignored.
void install_handlers() {
    struct sigaction act;
    std::memset(&act, 0, sizeof act);
    act.sa_handler = on_ending_signal;
    act.sa_flags = SA_RESTART;
    sigemptyset(&act.sa_mask);
    for (int i = 0; i < ending_signal_count; i++) {
        sigaction(ending_signals[i], nullptr, &old_ending_actions[i]);
        ending_installed[i] = old_ending_actions[i].sa_handler != SIG_IGN;
        if (ending_installed[i]) sigaction(ending_signals[i], &act, nullptr);
    }
    act.sa_handler = on_continue;
    sigaction(SIGCONT, &act, &old_cont_action);
}

void restore_handlers() {
    for (int i = 0; i < ending_signal_count; i++) {
        if (ending_installed[i]) sigaction(ending_signals[i], &old_ending_actions[i], nullptr);
        ending_installed[i] = false;
    }
    sigaction(SIGCONT, &old_cont_action, nullptr);
}

}  // namespace

void signals_take_over(int fd) {
    tty_fd = fd;
    noted_signal = 0;
    continued = 0;
    install_handlers();
    sigaction(SIGTSTP, nullptr, &old_tstp_action);
    sigaction(SIGWINCH, nullptr, &old_winch_action);
}

void signals_give_back() {
    restore_handlers();
    sigaction(SIGTSTP, &old_tstp_action, nullptr);
    sigaction(SIGWINCH, &old_winch_action, nullptr);
    tty_fd = -1;
}

int ending_signal() { return noted_signal; }

bool take_continued() {
    if (continued == 0) return false;
    continued = 0;
    return true;
}

bool in_foreground() {
    pid_t group = tcgetpgrp(tty_fd);
    return group < 0 || group == getpgrp();
}

void wait_in_background() {
    raise(SIGTTIN);
    // Back after a SIGCONT (noted, so the wait returns at once), or not
    // stopped at all.
    wait_for_terminal(false, -1);
}

wait_result wait_for_terminal(bool watch_input, int timeout_ms) {
    sigset_t watched, old_mask;
    fill_watched(watched);
    sigprocmask(SIG_BLOCK, &watched, &old_mask);
    if (noted_signal != 0 || continued != 0) {
        sigprocmask(SIG_SETMASK, &old_mask, nullptr);
        return wait_result::signal;
    }
    struct pollfd in = {tty_fd, POLLIN, 0};
    struct timespec limit = {timeout_ms / 1000, static_cast<long>(timeout_ms % 1000) * 1000000L};
    int got = ppoll(watch_input ? &in : nullptr, watch_input ? 1 : 0,
                    timeout_ms < 0 ? nullptr : &limit, &old_mask);
    int saved_errno = errno;
    sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    if (got < 0) return saved_errno == EINTR ? wait_result::signal : wait_result::hang_up;
    if (got == 0) return wait_result::timeout;
    if ((in.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return wait_result::hang_up;
    return wait_result::input;
}

}  // namespace tarvolin
