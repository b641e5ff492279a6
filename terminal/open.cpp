// Opening the controlling terminal full-screen and giving it back, and
// the rest of the device: a timed pause, the calendar.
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

// The terminal type's name as a message may show it: at most 60 bytes, and
// every byte that is not printable ASCII (an escape sequence hidden in TERM)
// as a question mark, so that the message cannot drive the terminal.
void printable_type_name(const char *type, char *out, size_t out_size) {
    size_t n = 0;
    for (; type[n] != '\0' && n < 60 && n + 1 < out_size; ++n) {
        const unsigned char b = static_cast<unsigned char>(type[n]);
        out[n] = b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '?';
    }
    out[n] = '\0';
}

// Looks the terminal type up without ncurses printing or exiting on its own;
// the message for a failure is written into why.
bool terminal_type_usable(int fd, char *why, size_t why_size) {
    const char *type_env = std::getenv("TERM");
    if (type_env == nullptr || type_env[0] == '\0') {
        std::snprintf(why, why_size, "TERM is not set");
        return false;
    }
    char type[64];
    printable_type_name(type_env, type, sizeof type);
    int err = 0;
    if (setupterm(nullptr, fd, &err) != OK) {
        if (err == -1)
            std::snprintf(why, why_size, "no terminal description database found");
        else
            std::snprintf(why, why_size, "unknown terminal type \"%s\"", type);
        return false;
    }
    bool can_move = capability_present(tigetstr("cup"));
    del_curterm(cur_term);
    if (!can_move) {
        std::snprintf(why, why_size, "terminal type \"%s\" cannot move the cursor", type);
        return false;
    }
    return true;
}

void fail_open(const char *why) { std::fprintf(stderr, "tarvolin: %s\n", why); }

}  // namespace

// A timed wait; keys typed meanwhile wait in the terminal's input queue.
// An ending signal cuts it short, so that the run can end at once.
void terminal_device::pause(int ms) {
    if (ms <= 0) return;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long until = now.tv_sec * 1000LL + now.tv_nsec / 1000000L + ms;
    for (;;) {
        if (ending_signal() != 0) return;
        if (take_continued()) resume_if_foreground();
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long long left = until - (now.tv_sec * 1000LL + now.tv_nsec / 1000000L);
        if (left <= 0) return;
        wait_for_terminal(false, static_cast<int>(left));
    }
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
    // The window's real size decides, now and after every resize: LINES
    // and COLUMNS left in the environment by a shell or a script would
    // otherwise override it. (use_env(FALSE) would also stop ncurses from
    // asking the terminal for its size.)
    unsetenv("LINES");
    unsetenv("COLUMNS");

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

    signals_take_over(fd);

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
    is_open = true;
    the_terminal.start(fd);
    return &the_terminal;
}

namespace {

// Writes one byte of a terminal capability to the terminal.
int put_to_terminal(int c) { return std::fputc(c, term_out); }

// The run ends on a blank screen, as the quit command wants it, whatever
// the terminal: what the program drew is wiped before the full-screen mode
// is left. A terminal with an alternate screen then shows the shell's text
// again; on one without (the Linux console, a VT220) the screen stays blank
// and the cursor goes back to its top left corner, where endwin's own move
// to the bottom row would have left the results to scroll up from below.
// In the background the terminal is the shell's and is not touched.
void leave_screen_blank() {
    const bool foreground = in_foreground();
    if (foreground) {
        erase();
        refresh();
    }
    endwin();
    if (!foreground || capability_present(exit_ca_mode)) return;
    const char *home = capability_present(cursor_home) ? cursor_home : tparm(cursor_address, 0, 0);
    if (capability_present(home)) tputs(home, 1, put_to_terminal);
    std::fflush(term_out);
}

}  // namespace

void terminal_close() {
    if (!is_open) return;
    is_open = false;
    leave_screen_blank();
    signals_give_back();
}

int terminal_ending_signal() { return ending_signal(); }

}  // namespace tarvolin
