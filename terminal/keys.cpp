// Keys: typed characters, put together from bytes, and ncurses' keypad
// codes turned into what the PC delivers, one byte, or 0 and then a scan
// code for the extended keys.
#include "terminal_device.h"

#include <cerrno>
#include <cstring>
#include <cwchar>

#include "cp437.h"
#include "curses_wide.h"
#include "keys.h"

namespace tarvolin {

namespace {

// The PC's scan code of an extended key, or 0 when the key has none.
int scan_code_of(int key) {
    switch (key) {
    case KEY_UP:
        return scan_up;
    case KEY_DOWN:
        return scan_down;
    case KEY_LEFT:
        return scan_left;
    case KEY_RIGHT:
        return scan_right;
    case KEY_PPAGE:
        return scan_pgup;
    case KEY_NPAGE:
        return scan_pgdn;
    case KEY_HOME:
        return scan_home;
    case KEY_END:
        return scan_end;
    case KEY_IC:
        return scan_ins;
    case KEY_DC:
        return scan_del;
    default:
        break;
    }
    for (int n = 1; n <= scan_f10 - scan_f1 + 1; n++)
        if (key == KEY_F(n)) return scan_f1 + n - 1;
    return 0;
}

}  // namespace

void terminal_device::push_key(int code) {
    queue[(queue_head + queue_count) % 4] = code;
    queue_count++;
}

// Turns a typed character into the PC's code. Keys typed while the window
// is too small are dropped; so is every character the PC has no code for.
void terminal_device::take_char(wchar_t wc) {
    if (small) return;
    if (wc == 0x7F || wc == 0x08) {
        push_key(key_bs);  // the Backspace key, whichever code the terminal sends
    } else if (wc > 0 && wc < 0x20) {
        push_key(static_cast<int>(wc));  // Enter 13, Ctrl-J 10, Tab 9, Esc 27, ...
    } else {
        int code = cp437_of_char(wc);
        if (code >= 0) push_key(code);
    }
}

// Characters are put together from bytes here rather than by ncurses, whose
// own decoding swallows the keys after a byte that forms no character. Such
// a byte is dropped at once, and a byte that breaks off an unfinished
// character starts a new one.
void terminal_device::take_byte(unsigned char b) {
    char c = static_cast<char>(b);
    wchar_t wc = 0;
    size_t n = std::mbrtowc(&wc, &c, 1, &decode_state);
    if (n == static_cast<size_t>(-2)) {
        decode_pending = true;
        return;
    }
    if (n == static_cast<size_t>(-1)) {
        std::memset(&decode_state, 0, sizeof decode_state);
        bool was_pending = decode_pending;
        decode_pending = false;
        if (was_pending) take_byte(b);
        return;
    }
    decode_pending = false;
    if (n != 0) take_char(wc);
}

// An extended key from ncurses' keypad decoding.
void terminal_device::take_key_code(int key) {
    if (decode_pending) {
        std::memset(&decode_state, 0, sizeof decode_state);
        decode_pending = false;
    }
    if (key == KEY_RESIZE) {
        redraw_after_resize();
        return;
    }
    if (small) return;
    int scan = scan_code_of(key);
    if (scan != 0) {
        push_key(key_extended);
        push_key(scan);
    } else if (key == KEY_BACKSPACE) {
        push_key(key_bs);
    } else if (key == KEY_ENTER) {
        push_key(key_enter);
    }
    // Any other key (F11 and up, shifted keys, the mouse) has no code here.
}

void terminal_device::take_input(int got) {
    if (got >= 0 && got <= 0xFF) {
        take_byte(static_cast<unsigned char>(got));
    } else {
        take_key_code(got);
    }
}

int terminal_device::read_key() {
    for (;;) {
        if (queue_count > 0) {
            int code = queue[queue_head];
            queue_head = (queue_head + 1) % 4;
            queue_count--;
            return code;
        }
        if (ended) return key_end;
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
