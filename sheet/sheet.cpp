// The calculation sheet and its row cycle.
#include "sheet.h"

#include <cstdio>
#include <cstring>

#include "geo.h"
#include "keys.h"
#include "layout.h"
#include "messages.h"
#include "transcript.h"

namespace tarvolin {

short lx;
date today;

namespace {

// How the row cycle goes on after a step.
enum class next_step { sheet_start, row_start, row_entry, quit, keys_ended };

// The working state of the cycle: the line just typed, the two points of
// the row, its results, and the last failed entry. The templates hold the
// last line handed to the conversion at each prompt, for F1 and F3.
struct row_state {
    char inputs[entry_max + 1];
    char from_tmpl[entry_max + 1];
    char to_tmpl[entry_max + 1];
    double d1, d2, d3, d4;
    double dist;
    double deg;
    double *deg_ptr;
    short err;
    char ch;
};

// The PRESS prompt folds a to z onto A to Z and leaves every other code,
// whatever the locale says about codes above 127.
int fold_upper(int c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

void start_sheet(row_state &st) {
    transcript_keep_sheet();
    clrscr();
    con_printf("TARVOLIN    +++ DISTANCE AND BEARING USING FCC 73.208 +++\n\n");
    con_printf("Tarvolin:  \n\n");
    con_printf("FROM:  <LAT/LNG>     TO:  <LAT/LNG>     N-BRG-E   -- KM --   -- MI --         \n");
    con_printf("\n");
    do_date();
    lx = first_row;
    st.err = 0;
}

void start_row(const row_state &st) {
    if (st.err != 0) data_err(st.err);
    beep();
    gotoxy(1, lx);
    clreol();
    transcript_mark(lx, false);
}

// What the first character of a line typed at the FROM or TO prompt asks
// for; entry means the line goes to the conversion.
enum class line_cmd { entry, restart, help, label, quit };

line_cmd judge_line(const char *line) {
    // clang-format off
    switch (line[0]) {
    case '\0': return line_cmd::restart;
    case 'H': case 'h': return line_cmd::help;
    case 'L': case 'l': return line_cmd::label;
    case 'Q': case 'q': return line_cmd::quit;
    default: return line_cmd::entry;
    }
    // clang-format on
}

next_step run_line_cmd(line_cmd cmd) {
    if (cmd == line_cmd::help) help();
    if (cmd == line_cmd::label) dab_label();
    if (con_ended()) return next_step::keys_ended;
    return cmd == line_cmd::quit ? next_step::quit : next_step::row_start;
}

// Reads one entry line at (col, lx) and converts it into lat and lng.
// Returns row_entry to go on with the row, or where the cycle goes instead.
next_step read_point(row_state &st, int col, char *tmpl, double &lat, double &lng) {
    gotoxy(col, lx);
    con_gets(st.inputs, sizeof st.inputs, tmpl);
    if (con_ended()) return next_step::keys_ended;
    line_cmd cmd = judge_line(st.inputs);
    if (cmd != line_cmd::entry) return run_line_cmd(cmd);
    memcpy(tmpl, st.inputs, sizeof st.inputs);
    st.err = static_cast<short>(conv_entry(st.inputs, lat, lng));
    return st.err != 0 ? next_step::row_start : next_step::row_entry;
}

void print_result(const row_state &st) {
    gotoxy(result_col, lx);
    con_printf("  %6.2f  %9.2f  %9.2f", st.deg, st.dist, st.dist / mile_factor);
    con_printf("%s", lx == last_row ? " <Prtsc> " : "   ");
    transcript_mark(lx, true);
}

// Enter at the PRESS prompt moves on to the next row. That row is blank
// unless a line typed on the row above ran on past column 80 into it; the
// rest of such a line is wiped, so that it neither mixes with what is
// typed there nor becomes part of that row's result.
void next_row() {
    lx++;
    gotoxy(1, lx);
    clreol();
}

next_step press_prompt(row_state &st) {
    for (;;) {
        int c = getch();
        if (c == key_end) return next_step::keys_ended;
        st.ch = static_cast<char>(fold_upper(c));
        switch (static_cast<unsigned char>(st.ch)) {
        case key_enter:
            if (lx == last_row) return next_step::sheet_start;
            next_row();
            return next_step::row_entry;
        case 'H':
            help();
            break;
        case 'L':
            dab_label();
            break;
        case 'R':
            return next_step::row_start;
        case 'Q':
            return next_step::quit;
        default:
            continue;  // any other code: nothing happens
        }
        if (con_ended()) return next_step::keys_ended;
        gotoxy(park_col, park_row);
    }
}

next_step enter_row(row_state &st) {
    st.err = 0;
    cmd_a();
    next_step step = read_point(st, from_col, st.from_tmpl, st.d1, st.d2);
    if (step != next_step::row_entry) return step;
    step = read_point(st, to_col, st.to_tmpl, st.d3, st.d4);
    if (step != next_step::row_entry) return step;
    st.dist = distance(st.d1, st.d2, st.d3, st.d4, st.deg_ptr);
    print_result(st);
    cmd_b();
    return press_prompt(st);
}

}  // namespace

sheet_end sheet_main() {
    row_state st{};
    st.deg_ptr = &st.deg;
    transcript_reset();
    next_step step = next_step::sheet_start;
    for (;;) {
        switch (step) {
        case next_step::sheet_start:
            start_sheet(st);
            step = next_step::row_start;
            break;
        case next_step::row_start:
            start_row(st);
            step = next_step::row_entry;
            break;
        case next_step::row_entry:
            step = enter_row(st);
            break;
        case next_step::quit:
            transcript_keep_sheet();
            clrscr();
            return sheet_end::quit;
        case next_step::keys_ended:
            return sheet_end::keys_ended;
        }
    }
}

namespace {

// Both boxes, box_lines lines of nine characters each.
const char *const enter_box[box_lines] = {"+ ENTER +", "|<Lt/Lg>|", "|<Q>uit |",
                                          "|<H>elp |", "|<L>abel|", "+-------+"};
const char *const press_box[box_lines] = {"+ PRESS +", "|<>more |", "|<R>edo |",
                                          "|<H>elp |", "|<Q>uit |", "+--[ ]--+"};

void draw_box(const char *const lines[box_lines]) {
    for (int i = 0; i < box_lines; i++) {
        gotoxy(box_col, box_top + i);
        con_printf("%s", lines[i]);
    }
}

}  // namespace

void cmd_a() { draw_box(enter_box); }

void cmd_b() {
    draw_box(press_box);
    gotoxy(park_col, park_row);
}

void do_date() {
    // Month, day and the full year: 10 characters for years 1000 to 9999,
    // in columns 70 to 79. A calendar giving wider values has its text cut
    // at the buffer, never written past it.
    char dy[11];
    getdate(&today);
    if (snprintf(dy, sizeof dy, "%02d/%02d/%02d", today.da_mon, today.da_day, today.da_year) < 0)
        dy[0] = '\0';
    gotoxy(date_col, date_row);
    con_printf("%s", dy);
}

void beep() { con_putc(key_bel); }

void bloop() { beep(); }

void wait(int tx) {
    // The pause was tx * tx empty passes of a counting loop; on today's
    // machines that is no time at all, so it is a sleep instead: 250 * 250
    // passes last one second, long enough to read the error line.
    short t = static_cast<short>(tx);
    if (t <= 0) return;
    long passes = static_cast<long>(t) * t;
    con_pause(static_cast<int>(passes * 1000 / 62500));
}

void data_err(int er) {
    curoff();
    bloop();
    gotoxy(1, lx);
    clreol();
    con_printf("%s", msg_data_error);
    con_printf("%s", err_msg[er]);
    wait(250);
    curon();
}

}  // namespace tarvolin
