// The console operations of the text screen: cursor, clearing, rectangle
// save and restore, output at the cursor, key reading, line input, the
// calendar and the cursor shape. They work on one screen model and show it
// through one device (the real terminal, or a script in the tests).
//
// Positions are (column, row) from 1 at the top-left corner of the current
// text window, which is always the whole 80 x 25 screen in this program.
#ifndef TARVOLIN_CONSOLE_H
#define TARVOLIN_CONSOLE_H

#include "device.h"
#include "screen.h"

namespace tarvolin {

// Attaches the device and starts a blank screen: every cell a blank in the
// start-up colours, cursor at (1, 1), the whole screen as text window, the
// cursor shape as the video service reports it at start.
void console_open(device &d);

const screen &console_screen();

// True once the device has no more keys to give; every key read after
// that returns key_end at once.
bool con_ended();

void clrscr();              // blank the window, cursor to (1, 1)
void clreol();              // blank from the cursor to the window's edge
void gotoxy(int x, int y);  // off-window positions are ignored
void window(int left, int top, int right, int bottom);

// Copy a rectangle's cells to or from buf, row by row from the left, the
// character byte before the attribute byte. The cursor stays.
void gettext(int left, int top, int right, int bottom, unsigned char *buf);
void puttext(int left, int top, int right, int bottom, const unsigned char *buf);

// Output at the cursor. After the window's last column the cursor goes to
// the start of the next row; "\n" starts the next row; BEL sounds the bell;
// backspace moves left, not past column 1. Nothing scrolls: at the end of
// the last row the cursor stays on its last cell.
void con_putc(int c);
void con_printf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// Waits for a key and returns its code without echo (key_end when no key
// can come any more). The screen is shown before the wait.
int getch();

// Line input with echo at the cursor, ended by Enter, into buf of size
// bytes (at most size - 1 characters and a NUL). Backspace takes back a
// character, Esc the whole line; F1 and F3 copy from tmpl, the previous
// line at this prompt, one character or the rest of it. Every other code
// is stored as typed, a control code echoed as a blank; beyond the limit
// a code rings the bell and is not stored. Other extended keys do nothing.
void con_gets(char *buf, int size, const char *tmpl);

// The calendar date as the PC reports it.
struct date {
    short da_year;  // full year, such as 1995
    char da_day;    // 1 to 31
    char da_mon;    // 1 to 12
};
void getdate(date *d);

// Shows the screen and waits this many milliseconds; keys stay queued.
void con_pause(int ms);

void curoff();  // hide the text cursor
void curon();   // show it again, in the shape it had

}  // namespace tarvolin

#endif
