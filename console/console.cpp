// The screen model and the console operations on it. Nothing here knows a
// terminal: the device shows the model and delivers the keys.
#include "console.h"
#include "keys.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace tarvolin {

namespace {

screen scr;
device *dev = nullptr;
bool ended = false;

void blank_cell(int col, int row) {
    scr.cell[row - 1][col - 1][0] = ' ';
    scr.cell[row - 1][col - 1][1] = attr_normal;
}

int window_width() { return scr.win_right - scr.win_left + 1; }
int window_height() { return scr.win_bottom - scr.win_top + 1; }

// Absolute screen position of the cursor, column and row from 1.
int abs_col() { return scr.win_left + scr.cx - 1; }
int abs_row() { return scr.win_top + scr.cy - 1; }

void put_char_at_cursor(unsigned char c) {
    scr.cell[abs_row() - 1][abs_col() - 1][0] = c;
    if (scr.cx < window_width()) {
        scr.cx++;
    } else if (scr.cy < window_height()) {
        scr.cx = 1;
        scr.cy++;
    }
    // At the window's last cell the cursor stays: nothing scrolls.
}

void new_line() {
    scr.cx = 1;
    if (scr.cy < window_height()) scr.cy++;
}

}  // namespace

void console_open(device &d) {
    dev = &d;
    ended = false;
    scr.win_left = 1;
    scr.win_top = 1;
    scr.win_right = scr_cols;
    scr.win_bottom = scr_rows;
    for (int row = 1; row <= scr_rows; row++)
        for (int col = 1; col <= scr_cols; col++) blank_cell(col, row);
    scr.cx = 1;
    scr.cy = 1;
    scr.cur_start = cursor_start_default;
    scr.cur_end = cursor_end_default;
}

const screen &console_screen() { return scr; }
bool con_ended() { return ended; }

void clrscr() {
    for (int row = scr.win_top; row <= scr.win_bottom; row++)
        for (int col = scr.win_left; col <= scr.win_right; col++) blank_cell(col, row);
    scr.cx = 1;
    scr.cy = 1;
}

void clreol() {
    for (int col = abs_col(); col <= scr.win_right; col++) blank_cell(col, abs_row());
}

void gotoxy(int x, int y) {
    if (x < 1 || y < 1 || x > window_width() || y > window_height()) return;
    scr.cx = x;
    scr.cy = y;
}

void window(int left, int top, int right, int bottom) {
    if (left < 1 || top < 1 || right > scr_cols || bottom > scr_rows || left > right ||
        top > bottom)
        return;
    scr.win_left = left;
    scr.win_top = top;
    scr.win_right = right;
    scr.win_bottom = bottom;
    scr.cx = 1;
    scr.cy = 1;
}

void gettext(int left, int top, int right, int bottom, unsigned char *buf) {
    for (int row = top; row <= bottom; row++)
        for (int col = left; col <= right; col++) {
            *buf++ = scr.cell[row - 1][col - 1][0];
            *buf++ = scr.cell[row - 1][col - 1][1];
        }
}

void puttext(int left, int top, int right, int bottom, const unsigned char *buf) {
    for (int row = top; row <= bottom; row++)
        for (int col = left; col <= right; col++) {
            scr.cell[row - 1][col - 1][0] = *buf++;
            scr.cell[row - 1][col - 1][1] = *buf++;
        }
}

void con_putc(int c) {
    switch (c) {
    case key_bel:
        dev->bell();
        break;
    case key_bs:
        if (scr.cx > 1) scr.cx--;
        break;
    case '\n':
        new_line();
        break;
    case '\r':
        scr.cx = 1;
        break;
    default:
        put_char_at_cursor(static_cast<unsigned char>(c));
        break;
    }
}

void con_printf(const char *fmt, ...) {
    // Longer than any text of the program: a whole screen row is 80.
    char text[512];
    va_list args;
    va_start(args, fmt);
    int n = vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    if (n < 0) return;
    if (n >= static_cast<int>(sizeof text)) n = static_cast<int>(sizeof text) - 1;
    for (int i = 0; i < n; i++) con_putc(static_cast<unsigned char>(text[i]));
}

int getch() {
    if (ended) return key_end;
    dev->present(scr);
    int c = dev->read_key();
    if (c == key_end) ended = true;
    return c;
}

void con_pause(int ms) {
    dev->present(scr);
    dev->pause(ms);
}

// ---- Line input ---------------------------------------------------------

namespace {

// The line runs on from where it started, wrapping at the window's edge;
// character i of the line stands at linear position start + i.
struct line_place {
    int start;  // linear cell index of the first character, from 0
};

void cursor_to_linear(int p) {
    int last = window_width() * window_height() - 1;
    if (p > last) p = last;
    scr.cx = p % window_width() + 1;
    scr.cy = p / window_width() + 1;
}

void erase_back_to(const line_place &place, int from, int to) {
    // Blank characters to .. from-1 of the line and leave the cursor on
    // character to; output backspace would stop at column 1, so the cursor
    // is moved directly, which also crosses the wrap.
    for (int i = to; i < from; i++) {
        cursor_to_linear(place.start + i);
        put_char_at_cursor(' ');
    }
    cursor_to_linear(place.start + to);
}

}  // namespace

void con_gets(char *buf, int size, const char *tmpl) {
    int limit = size - 1;
    int n = 0;
    line_place place{(scr.cy - 1) * window_width() + (scr.cx - 1)};
    int tmpl_len = tmpl ? static_cast<int>(strlen(tmpl)) : 0;

    // A control code (Tab, Ctrl-A, ...) is kept in the line as typed and
    // shows as a blank: on the row, and in the results written from it.
    auto store = [&](int c) {
        buf[n++] = static_cast<char>(c);
        put_char_at_cursor(static_cast<unsigned char>(c < key_space ? ' ' : c));
    };

    for (;;) {
        int c = getch();
        if (c == key_end || c == key_enter) break;
        if (c == key_extended) {
            int scan = getch();
            if (scan == key_end) break;
            if (scan == scan_f1 && n < tmpl_len && n < limit)
                store(static_cast<unsigned char>(tmpl[n]));
            if (scan == scan_f3)
                while (n < tmpl_len && n < limit) store(static_cast<unsigned char>(tmpl[n]));
            continue;
        }
        if (c == key_bs) {
            if (n > 0) {
                erase_back_to(place, n, n - 1);
                n--;
            }
            continue;
        }
        if (c == key_esc) {
            erase_back_to(place, n, 0);
            n = 0;
            continue;
        }
        if (n >= limit) {
            dev->bell();
            continue;
        }
        store(c);
    }
    buf[n] = '\0';
}

// ---- Calendar and cursor shape ------------------------------------------

void getdate(date *d) {
    calendar_date t = dev->today();
    d->da_year = static_cast<short>(t.year);
    d->da_day = static_cast<char>(t.day);
    d->da_mon = static_cast<char>(t.month);
}

namespace {

// The two video-service functions the cursor shape needs: 03h reads the
// cursor position and shape (start line in ch, end line in cl), 01h sets
// the shape from ch and cl. One record carries the values in and out.
struct video_regs {
    unsigned char ah, al, ch, cl, dh, dl;
};

void video_service(video_regs &r) {
    switch (r.ah) {
    case 0x03:
        r.ch = scr.cur_start;
        r.cl = scr.cur_end;
        r.dh = static_cast<unsigned char>(abs_row() - 1);
        r.dl = static_cast<unsigned char>(abs_col() - 1);
        break;
    case 0x01:
        scr.cur_start = r.ch;
        scr.cur_end = r.cl;
        break;
    default:
        break;
    }
}

void set_cursor_hidden(bool hidden) {
    video_regs r{};
    r.ah = 0x03;
    video_service(r);
    r.ah = 0x01;
    if (hidden)
        r.ch = static_cast<unsigned char>(r.ch | cursor_hidden_bit);
    else
        r.ch = static_cast<unsigned char>(r.ch & ~cursor_hidden_bit);
    video_service(r);
}

}  // namespace

void curoff() { set_cursor_hidden(true); }
void curon() { set_cursor_hidden(false); }

}  // namespace tarvolin
