// The 80 x 25 text screen as a plain model: cells, cursor, text window and
// cursor shape. The console operations write here; a device shows it.
#ifndef TARVOLIN_SCREEN_H
#define TARVOLIN_SCREEN_H

namespace tarvolin {

constexpr int scr_cols = 80;
constexpr int scr_rows = 25;

// Light grey on black: the colours found on the screen at start. The
// program sets no colours, so every cell carries this attribute unless a
// saved screen is put back with other bytes in it.
constexpr unsigned char attr_normal = 0x07;

// Cursor shape in scan lines, as the video service keeps it. Bit 5 of the
// start line set hides the cursor.
constexpr unsigned char cursor_start_default = 6;
constexpr unsigned char cursor_end_default = 7;
constexpr unsigned char cursor_hidden_bit = 0x20;

struct screen {
    // Each cell: [0] the code page 437 character, [1] the attribute.
    unsigned char cell[scr_rows][scr_cols][2];
    int cx, cy;                                    // cursor, column and row from 1
    int win_left, win_top, win_right, win_bottom;  // text window
    unsigned char cur_start, cur_end;              // cursor scan lines
};

// True when the cursor shape shows a cursor.
inline bool cursor_visible(const screen &s) { return (s.cur_start & cursor_hidden_bit) == 0; }

}  // namespace tarvolin

#endif
