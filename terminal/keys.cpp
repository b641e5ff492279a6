// Keys: the terminal's bytes read one at a time and turned into what the
// PC delivers by the key decoder; the terminal's input modes that let
// every key through.
#include "terminal_device.h"

#include <cerrno>
#include <ctime>

#include <poll.h>
#include <termios.h>

#include "curses_wide.h"

namespace tarvolin {

// ncurses hands over the bytes as they come (its own keypad decoding knows
// only the sequences of the terminal's description, and would time the
// Esc key itself). Flow control is turned off so that Ctrl-S and Ctrl-Q
// are keys; the signal keys stay signals. ncurses keeps these modes as the
// program's own, puts them back after a suspend, and gives the terminal's
// earlier modes back at the end.
void terminal_device::start_keys(int fd) {
    input_fd = fd;
    keypad(stdscr, FALSE);
    meta(stdscr, TRUE);
    struct termios modes;
    if (tcgetattr(fd, &modes) == 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
        tcsetattr(fd, TCSANOW, &modes);
    }
    def_prog_mode();
}

namespace {

long ms_between(const timespec &from, const timespec &to) {
    return (to.tv_sec - from.tv_sec) * 1000L + (to.tv_nsec - from.tv_nsec) / 1000000L;
}

}  // namespace

// True when a byte (or the end of the input) comes within ms milliseconds;
// a signal does not shorten the wait.
bool terminal_device::input_within(int ms) const {
    timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        long left = ms - ms_between(start, now);
        if (left < 0) left = 0;
        struct pollfd p = {input_fd, POLLIN, 0};
        int got = poll(&p, 1, static_cast<int>(left));
        if (got > 0) return true;
        if (got == 0) return false;
        if (errno != EINTR) return true;  // let the read report it
    }
}

// A byte for the decoder, or a key code of ncurses' own (the window's size
// changed). Keys typed while the window is too small are dropped.
void terminal_device::take_input(int got) {
    if (got == KEY_RESIZE) {
        redraw_after_resize();
        return;
    }
    if (got < 0 || got > 0xFF) return;
    keys.take(static_cast<unsigned char>(got));
    if (small) keys.drop_codes();
}

int terminal_device::read_key() {
    for (;;) {
        if (keys.has_code()) return keys.next_code();
        if (ended) {
            if (!keys.unfinished()) return key_end;
            keys.time_out();
            continue;
        }
        if (keys.unfinished() && !input_within(key_sequence_wait_ms)) {
            keys.time_out();
            if (small) keys.drop_codes();
            continue;
        }
        errno = 0;
        int got = getch();
        if (got == ERR) {
            // A signal broke the wait: wait again. Anything else is the end
            // of the input (hang-up).
            if (errno == EINTR) continue;
            ended = true;
            continue;
        }
        take_input(got);
    }
}

void terminal_device::bell() { beep(); }

}  // namespace tarvolin
