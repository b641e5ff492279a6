// The calculation sheet: fifteen rows of FROM and TO entries with their
// bearing, kilometres and miles, the prompt boxes, the date stamp, the
// error line, and the help and label commands.
#ifndef TARVOLIN_SHEET_H
#define TARVOLIN_SHEET_H

#include "console.h"

namespace tarvolin {

// The current sheet row, 7 to 21.
extern short lx;
// The date of the current sheet, read at every sheet start.
extern date today;

// Why the sheet ended: the quit command (Q at a prompt), or no key can
// come any more (the script ran out, the terminal hung up).
enum class sheet_end { quit, keys_ended };

// Runs the sheet on the open console until it ends; says why.
sheet_end sheet_main();

void cmd_a();           // the ENTER box, rows 4 to 9 from column 71
void cmd_b();           // the PRESS box; parks the cursor at (75, 9)
void do_date();         // the date stamp at (70, 3)
void beep();            // one bell
void bloop();           // the error line's alert: one bell
void wait(int tx);      // the error line's pause: tx * tx counts
void data_err(int er);  // the error line for code er on row lx

// The help pager over the whole screen; the screen is as it was on return.
void help();
void page(int pg);

// The label field, row 3 columns 13 to 62, and its fixed-width editor.
void dab_label();
void get_kybrd(char *inputs, int limit);

}  // namespace tarvolin

#endif
