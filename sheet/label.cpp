// The label field on row 3 and its fixed-width line editor.
#include "sheet.h"
#include "transcript.h"

#include "keys.h"
#include "layout.h"

namespace tarvolin {

namespace {

// Backspace, blank, backspace: blanks the last character on the screen and
// leaves the cursor on its cell.
void rub_out() {
    con_putc(key_bs);
    con_putc(key_space);
    con_putc(key_bs);
}

}  // namespace

void dab_label() {
    char inputs[label_width + 1];
    gotoxy(label_col, label_row);
    con_printf("%*s", label_width, "");
    gotoxy(label_col, label_row);
    get_kybrd(inputs, label_width);
    gotoxy(label_col, label_row);
    con_printf("%*.*s", label_width, label_width, inputs);
    transcript_label();
}

void get_kybrd(char *inputs, int limit) {
    const signed char cr = key_enter;
    const signed char bkup = key_bs;
    int i = 0;
    for (;;) {
        // The editor waits in the key read; nothing else runs meanwhile.
        int code = getch();
        if (code == key_end) break;
        // The code as a signed 8-bit value, whatever the sign of plain char
        // on this machine: codes 128 to 255 count as negative, and so fall
        // with the control codes below.
        const signed char ch = static_cast<signed char>(code);
        if (ch == cr) break;
        if (i == limit) {
            if (ch == bkup) {
                i--;
                rub_out();
            } else {
                con_putc(key_bel);
            }
            continue;
        }
        if (ch == bkup) {
            if (i > 0) {
                i--;
                rub_out();
            }
            continue;
        }
        if (ch == key_extended) {
            getch();  // an extended key: its scan code is dropped
            continue;
        }
        if (ch < key_space) continue;
        con_putc(static_cast<unsigned char>(ch));
        inputs[i++] = static_cast<char>(ch);
    }
    for (; i < limit; i++) inputs[i] = ' ';
    inputs[limit] = '\0';
}

}  // namespace tarvolin
