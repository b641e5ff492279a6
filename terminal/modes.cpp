// The ending signals' handlers and the terminal modes they put back.
#include "modes.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <termios.h>
#include <unistd.h>

#include "curses_wide.h"
#include "write_all.h"

namespace tarvolin {

namespace {

// The signals that end the run; each gives the terminal back first.
constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int ending_signal_count = 4;

struct sigaction old_ending_actions[ending_signal_count];
bool ending_installed[ending_signal_count];

// ncurses installs its own handlers for these two; they are put back as
// they were when the terminal is closed.
struct sigaction old_tstp_action, old_winch_action;

volatile sig_atomic_t tty_fd = -1;
struct termios saved_modes;
volatile sig_atomic_t modes_saved = 0;

// What leaves the full-screen mode: attributes off, keypad off, cursor
// shown, alternate screen left. Copied once the terminal type is known.
char leave_strings[256];
volatile sig_atomic_t leave_length = 0;

void (*volatile signal_hook)(int) = nullptr;

// Only async-signal-safe calls in here.
void on_ending_signal(int sig) {
    int saved_errno = errno;
    int fd = tty_fd;
    if (fd >= 0) {
        if (modes_saved) tcsetattr(fd, TCSANOW, &saved_modes);
        write_all(fd, leave_strings, static_cast<size_t>(leave_length));
    }
    void (*hook)(int) = signal_hook;
    if (hook != nullptr) hook(sig);

    struct sigaction dfl;
    std::memset(&dfl, 0, sizeof dfl);
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
    errno = saved_errno;
}

// Installs the handlers before ncurses starts, so that it keeps its own
// (whose SIGINT handler ends with status 1) out. A signal ignored when the
// program started stays ignored.
void install_ending_handlers() {
    struct sigaction act;
    std::memset(&act, 0, sizeof act);
    act.sa_handler = on_ending_signal;
    sigemptyset(&act.sa_mask);
    for (int sig : ending_signals) sigaddset(&act.sa_mask, sig);
    for (int i = 0; i < ending_signal_count; i++) {
        sigaction(ending_signals[i], nullptr, &old_ending_actions[i]);
        ending_installed[i] = old_ending_actions[i].sa_handler != SIG_IGN;
        if (ending_installed[i]) sigaction(ending_signals[i], &act, nullptr);
    }
}

void restore_ending_handlers() {
    for (int i = 0; i < ending_signal_count; i++) {
        if (ending_installed[i]) sigaction(ending_signals[i], &old_ending_actions[i], nullptr);
        ending_installed[i] = false;
    }
}

// tigetstr answers a null pointer for a capability the terminal lacks and

void append_capability(const char *name) {
    const char *value = tigetstr(name);
    if (!capability_present(value)) return;
    size_t have = static_cast<size_t>(leave_length);
    size_t n = std::strlen(value);
    if (have + n > sizeof leave_strings) return;
    std::memcpy(leave_strings + have, value, n);
    leave_length = static_cast<sig_atomic_t>(have + n);
}

}  // namespace

void signals_take_over(int modes_fd, int out_fd) {
    modes_saved = tcgetattr(modes_fd, &saved_modes) == 0 ? 1 : 0;
    tty_fd = out_fd;
    install_ending_handlers();
    sigaction(SIGTSTP, nullptr, &old_tstp_action);
    sigaction(SIGWINCH, nullptr, &old_winch_action);
}

void copy_leave_strings() {
    leave_length = 0;
    append_capability("sgr0");
    append_capability("rmkx");
    append_capability("cnorm");
    append_capability("rmcup");
}

void signals_give_back() {
    restore_ending_handlers();
    sigaction(SIGTSTP, &old_tstp_action, nullptr);
    sigaction(SIGWINCH, &old_winch_action, nullptr);
    leave_length = 0;
    tty_fd = -1;
    modes_saved = 0;
}

void set_ending_hook(void (*hook)(int sig)) { signal_hook = hook; }

}  // namespace tarvolin
