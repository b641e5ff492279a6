// Drawing: the screen model's cells as glyphs on the terminal, only those
// that changed, and the notice shown while the window is too small.
#include "terminal_device.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "cp437.h"
#include "curses_wide.h"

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

void terminal_device::start(int fd) {
    build_glyphs();
    cbreak();  // not raw: Ctrl-C, Ctrl-\ and Ctrl-Z stay signals
    noecho();
    nonl();         // Enter gives 13, Ctrl-J 10
    typeahead(-1);  // a pending key never postpones showing the screen
    nodelay(stdscr, FALSE);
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
