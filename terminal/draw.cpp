// Drawing: the screen model's cells as glyphs on the terminal, only those
// that changed, and the notice shown while the window is too small.
#include "terminal_device.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "cp437.h"
#include "curses_wide.h"
#include "modes.h"
#include "terminal.h"

namespace tarvolin {

// A glyph is used where the locale can write it and it takes one column;
// otherwise the nearest ASCII character stands in.
void terminal_device::build_glyphs() {
    for (int b = 0; b < 256; b++) {
        wchar_t g = cp437_glyph[b];
        char bytes[MB_LEN_MAX];
        std::mbstate_t state;
        std::memset(&state, 0, sizeof state);
        bool usable = g < 0x80 || (std::wcrtomb(bytes, g, &state) != static_cast<size_t>(-1) &&
                                   wcwidth(g) == 1);
        glyph[b] = usable ? g : static_cast<wchar_t>(cp437_ascii[b]);
    }
}

std::size_t terminal_device::encode(unsigned char code, char *out) const {
    const wchar_t g = glyph[code];
    if (g > 0 && g < 0x80) {
        out[0] = static_cast<char>(g);
        return 1;
    }
    std::mbstate_t state;
    std::memset(&state, 0, sizeof state);
    const std::size_t n = std::wcrtomb(out, g, &state);
    if (n != static_cast<std::size_t>(-1) && n != 0) return n;
    out[0] = cp437_ascii[code];
    return 1;
}

std::size_t terminal_encode(unsigned char code, char *out) {
    return the_terminal.encode(code, out);
}

void terminal_device::start(int fd) {
    build_glyphs();
    cbreak();  // not raw: Ctrl-C and Ctrl-Z stay signals
    noecho();
    nonl();         // Enter gives 13, Ctrl-J 10
    typeahead(-1);  // a pending key never postpones showing the screen
    // Bytes are read without waiting; the wait is the key read's own,
    // where it can see the signals (keys.cpp).
    nodelay(stdscr, TRUE);
    start_keys(fd);
    small = window_too_small();
    if (small) show_notice();
}

bool terminal_device::window_too_small() const { return LINES < scr_rows || COLS < scr_cols; }

void terminal_device::show_notice() {
    erase();
    char line[64];
    std::snprintf(line, sizeof line, "Window too small (%d x %d).", COLS, LINES);
    mvaddnstr(0, 0, line, COLS);
    if (LINES > 1) mvaddnstr(1, 0, "Please make it at least 80 x 25.", COLS);
    curs_set(0);
    drawn_cursor = 0;
    drawn_valid = false;
    refresh();
}

// The start-up attribute 07h is the terminal's own colours; others are
// approximated: a background brighter than the text as reverse video, the
// intensity bit as bold, text in its background colour as a blank.
void terminal_device::draw_cell(int row, int col, unsigned char ch, unsigned char attr) {
    int fg = attr & 0x0F;
    int bg = (attr >> 4) & 0x07;
    attr_t a = A_NORMAL;
    if (attr != attr_normal) {
        if (bg > (fg & 0x07)) a |= A_REVERSE;
        if ((fg & 0x08) != 0) a |= A_BOLD;
        if (fg == bg) ch = ' ';
    }
    wchar_t text[2] = {glyph[ch], L'\0'};
    cchar_t cell;
    setcchar(&cell, text, a, 0, nullptr);
    mvadd_wch(row, col, &cell);
}

void terminal_device::draw_model() {
    for (int r = 0; r < scr_rows; r++) {
        for (int c = 0; c < scr_cols; c++) {
            unsigned char ch = last.cell[r][c][0];
            unsigned char attr = last.cell[r][c][1];
            if (drawn_valid && drawn[r][c][0] == ch && drawn[r][c][1] == attr) continue;
            draw_cell(r, c, ch, attr);
            drawn[r][c][0] = ch;
            drawn[r][c][1] = attr;
        }
    }
    drawn_valid = true;
    int x = last.cx < 1 ? 1 : (last.cx > scr_cols ? scr_cols : last.cx);
    int y = last.cy < 1 ? 1 : (last.cy > scr_rows ? scr_rows : last.cy);
    move(y - 1, x - 1);
    int want = cursor_visible(last) ? 1 : 0;
    if (want != drawn_cursor) {
        curs_set(want);
        drawn_cursor = want;
    }
    refresh();
}

void terminal_device::present(const screen &s) {
    last = s;
    have_last = true;
    if (small) return;  // the notice stays up; the screen comes back later
    draw_model();
}

// After a stop the terminal may be in another program's modes and show
// its text (the shell's, after kill -STOP and fg): in the foreground, the
// full-screen mode is left and entered again, which puts back the
// program's modes, and the whole screen is painted anew. In the background
// the terminal is the shell's: nothing is touched.
void terminal_device::resume_if_foreground() {
    if (!in_foreground()) return;
    endwin();
    redraw_after_resize();
}

// The terminal may have changed or cleared what it shows: paint it anew.
void terminal_device::redraw_after_resize() {
    small = window_too_small();
    clearok(curscr, TRUE);
    if (small) {
        show_notice();
        return;
    }
    erase();
    drawn_valid = false;
    drawn_cursor = -1;
    if (have_last) {
        draw_model();
    } else {
        refresh();
    }
}

}  // namespace tarvolin
