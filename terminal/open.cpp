// Opening the controlling terminal full-screen and giving it back, and
// the rest of the device: the bell, a timed pause, the calendar.
#include "terminal.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

#include "curses_wide.h"
#include "modes.h"
#include "terminal_device.h"

namespace tarvolin {

terminal_device the_terminal;

namespace {

SCREEN *term_screen = nullptr;
FILE *term_in = nullptr;
FILE *term_out = nullptr;
bool is_open = false;

// The controlling terminal, or standard input's terminal when the process
// has none.
int open_terminal_fd() {
    int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) return fd;
    const char *name = ttyname(0);
    if (name != nullptr) fd = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    return fd;
}

// Looks the terminal type up without ncurses printing or exiting on its own;
// the message for a failure is written into why.
bool terminal_type_usable(int fd, char *why, size_t why_size) {
    const char *type = std::getenv("TERM");
    if (type == nullptr || type[0] == '\0') {
        std::snprintf(why, why_size, "TERM is not set");
        return false;
    }
    int err = 0;
    if (setupterm(nullptr, fd, &err) != OK) {
        if (err == -1)
            std::snprintf(why, why_size, "no terminal description database found");
        else
            std::snprintf(why, why_size, "unknown terminal type \"%.60s\"", type);
        return false;
    }
    bool can_move = capability_present(tigetstr("cup"));
    del_curterm(cur_term);
    if (!can_move) {
        std::snprintf(why, why_size, "terminal type \"%.60s\" cannot move the cursor", type);
        return false;
    }
    return true;
}

void fail_open(const char *why) { std::fprintf(stderr, "tarvolin: %s\n", why); }

}  // namespace

// A timed sleep; keys typed meanwhile wait in the terminal's input queue.
void terminal_device::pause(int ms) {
    if (ms <= 0) return;
    struct timespec until;
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_sec += ms / 1000;
    until.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    if (until.tv_nsec >= 1000000000L) {
        until.tv_sec += 1;
        until.tv_nsec -= 1000000000L;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {}
}

calendar_date terminal_device::today() {
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    return calendar_date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

device *terminal_open() {
    if (is_open) return &the_terminal;
    if (!isatty(0)) {
        fail_open("standard input is not a terminal");
        return nullptr;
    }
    std::setlocale(LC_CTYPE, "");

    int fd = open_terminal_fd();
    if (fd < 0) {
        fail_open("cannot open the terminal");
        return nullptr;
    }
    char why[160];
    if (!terminal_type_usable(fd, why, sizeof why)) {
        close(fd);
        fail_open(why);
        return nullptr;
    }
    int out_fd = dup(fd);
    term_in = fdopen(fd, "r");
    term_out = out_fd >= 0 ? fdopen(out_fd, "w") : nullptr;
    if (term_in == nullptr || term_out == nullptr) {
        if (term_in != nullptr)
            fclose(term_in);
        else
            close(fd);
        if (term_out != nullptr)
            fclose(term_out);
        else if (out_fd >= 0)
            close(out_fd);
        term_in = term_out = nullptr;
        fail_open("cannot open the terminal");
        return nullptr;
    }

    signals_take_over(fd, out_fd);

    term_screen = newterm(nullptr, term_out, term_in);
    if (term_screen == nullptr) {
        signals_give_back();
        fclose(term_in);
        fclose(term_out);
        term_in = term_out = nullptr;
        fail_open("cannot start the full-screen mode");
        return nullptr;
    }
    set_term(term_screen);
    copy_leave_strings();
    is_open = true;
    the_terminal.start(fd);
    return &the_terminal;
}

void terminal_close() {
    if (!is_open) return;
    is_open = false;
    endwin();
    signals_give_back();
}

void terminal_set_signal_hook(void (*hook)(int sig)) { set_ending_hook(hook); }

}  // namespace tarvolin
