// Keys: the terminal's bytes read one at a time and turned into what the
// PC delivers by the key decoder; the terminal's input modes that let
// every key through.
#include "terminal_device.h"

#include <cerrno>

#include <termios.h>
#include <unistd.h>

#include "curses_wide.h"
#include "modes.h"

namespace tarvolin {

// ncurses hands over the bytes as they come (its own keypad decoding knows
// only the sequences of the terminal's description, and would time the
// Esc key itself). Flow control is turned off so that Ctrl-S and Ctrl-Q
// are keys, and so is the quit character, so that Ctrl-\ arrives as the
// PC's code 28 instead of raising SIGQUIT; Ctrl-C and Ctrl-Z stay signals.
// ncurses keeps these modes as the program's own, puts them back after a
// suspend, and gives the terminal's earlier modes back at the end.
void terminal_device::start_keys(int fd) {
    input_fd = fd;
    keypad(stdscr, FALSE);
    struct termios modes;
    if (tcgetattr(fd, &modes) == 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
        modes.c_cc[VQUIT] = _POSIX_VDISABLE;
        tcsetattr(fd, TCSANOW, &modes);
    }
    def_prog_mode();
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

// Bytes are read without waiting (nodelay); when none is there, the wait
// is for the terminal's input or a signal, and no longer than the key
// decoder may wait for the rest of a sequence. A noted ending signal ends
// the keys; after a SIGCONT the screen comes back if the program is in the
// foreground; in the background nothing is read or drawn, and the program
// stops until fg.
int terminal_device::read_key() {
    bool input_was_ready = false;
    for (;;) {
        if (keys.has_code()) return keys.next_code();
        if (ended) {
            if (!keys.unfinished()) return key_end;
            keys.time_out();
            continue;
        }
        if (ending_signal() != 0) {
            ended = true;
            continue;
        }
        if (take_continued()) {
            resume_if_foreground();
            input_was_ready = false;
            continue;
        }
        if (!in_foreground()) {
            wait_in_background();
            continue;
        }
        errno = 0;
        int got = getch();
        if (got != ERR) {
            take_input(got);
            input_was_ready = false;
            continue;
        }
        if (errno == EINTR) continue;
        // Input was there but no byte came of it: the input has ended
        // (hang-up).
        if (input_was_ready) {
            ended = true;
            continue;
        }
        const int limit = keys.unfinished() ? key_sequence_wait_ms : -1;
        const wait_result w = wait_for_terminal(true, limit);
        if (w == wait_result::timeout) {
            keys.time_out();
            if (small) keys.drop_codes();
        }
        if (w == wait_result::hang_up) ended = true;
        input_was_ready = w == wait_result::input;
    }
}

void terminal_device::bell() { beep(); }

}  // namespace tarvolin
