// The help pager: four pages over the whole screen, turned with the keys,
// and the sheet put back cell for cell on Esc.
#include "help_pages.h"
#include "keys.h"
#include "sheet.h"

namespace tarvolin {

namespace {

constexpr int last_page = help_pages - 1;

// 45 characters on row 25, with the code page 437 arrows down (19h) and
// up (18h).
constexpr char page_prompt[] = "PRESS: <ENTER> <\x19> <Pg Dn> <\x18> <Pg Up> <Esc> ";

}  // namespace

void page(int pg) {
    clrscr();
    curoff();
    // Each line is exactly 80 characters: it fills its row and the cursor
    // wraps to the next, so line n lands on row n without a line end.
    for (int line = 0; line < help_lines; line++) con_printf("%s", help_msg[pg][line]);
    con_printf("%s", page_prompt);
}

void help() {
    unsigned char scrn_buff[scr_cols * scr_rows * 2];
    int pg = 0;
    window(1, 1, scr_cols, scr_rows);
    gettext(1, 1, scr_cols, scr_rows, scrn_buff);
    page(pg);
    for (;;) {
        // An ordinary code and the scan code of an extended key are looked
        // up alike, so H and I also turn back, P and Q on.
        int ch = getch();
        if (ch == key_extended) ch = getch();
        if (ch == key_end || ch == key_esc) break;
        switch (ch) {
        case key_enter:
        case scan_down:
        case scan_pgdn:
            if (pg < last_page) pg++;
            page(pg);
            break;
        case scan_up:
        case scan_pgup:
            if (pg > 0) pg--;
            page(pg);
            break;
        default:
            break;
        }
    }
    curon();
    puttext(1, 1, scr_cols, scr_rows, scrn_buff);
}

}  // namespace tarvolin
