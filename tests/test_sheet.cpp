// The calculation sheet driven key by key on the scripted device.
#include <cstring>

#include "sheet_fixture.h"

using namespace tarvolin;

namespace {

// The expected screen texts are spelled out here and compared column by column, so a change in the
// sheet's layout has to be made here too. The title is 57 characters long, and the start-up test
// pads it with 23 blanks to fill row 1.
const char *const title = "TARVOLIN    +++ DISTANCE AND BEARING USING FCC 73.208 +++";
const char *const header =
    "FROM:  <LAT/LNG>     TO:  <LAT/LNG>     N-BRG-E   -- KM --   -- MI --         ";
// Both boxes are six strings of nine characters, one string for each of rows 4 to 9, and fill
// columns 71 to 79. A string of another length can never match what expect_box reads.
const char *const enter_box[6] = {"+ ENTER +", "|<Lt/Lg>|", "|<Q>uit |",
                                  "|<H>elp |", "|<L>abel|", "+-------+"};
// The blank between the brackets of the last string falls on column 75 of row 9, which is where
// the tests expect the cursor while the sheet waits for a key.
const char *const press_box[6] = {"+ PRESS +", "|<>more |", "|<R>edo |",
                                  "|<H>elp |", "|<Q>uit |", "+--[ ]--+"};

// 40/75 to 41/74: 36.93 degrees, 139.70 km, 86.81 miles, laid out by
// "  %6.2f  %9.2f  %9.2f" from column 40 and ended by the three blanks of
// rows 7 to 20.
const std::string result_40_75_41_74 = "   36.93     139.70      86.81   ";

// The box shares rows 7 to 9 with the first three calculation rows. That is why checks of those
// rows mostly stop at column 70 and leave columns 71 to 79 to this function.
void expect_box(const screen &s, const char *const box[6]) {
    for (int i = 0; i < 6; i++) EXPECT_EQ(text_of(s, 4 + i, 71, 79), box[i]) << "box row " << 4 + i;
}

// The tests queue keys on the scripted device and then let the sheet run until the keys are used
// up or a command quits it. With nothing queued, the sheet stops at its first prompt, so this is
// the untouched start-up screen.
TEST_F(sheet_test, start_up_screen_cell_for_cell) {
    run();
    EXPECT_EQ(status, sheet_end::keys_ended);
    EXPECT_EQ(row(1), title + blanks(80 - static_cast<int>(strlen(title))));
    EXPECT_EQ(row(2), blanks(80));
    // 11 characters, 58 blanks, 10 for the date and a last blank make 80, which puts the date in
    // columns 70 to 79.
    EXPECT_EQ(row(3), "Tarvolin:  " + blanks(58) + "01/03/1995" + " ");
    EXPECT_EQ(row(4, 1, 70), blanks(70));
    EXPECT_EQ(row(5, 1, 70), std::string(header).substr(0, 70));
    EXPECT_EQ(row(6, 1, 70), blanks(70));
    for (int r = 7; r <= 25; r++) EXPECT_EQ(row(r, 1, 70), blanks(70)) << "row " << r;
    expect_box(scr(), enter_box);
    EXPECT_EQ(row(10, 71, 80), blanks(10));
    // The whole 25 by 80 screen must carry the normal attribute. The assertion stops at the first
    // wrong cell instead of reporting up to 2000 of them.
    for (int r = 1; r <= 25; r++)
        for (int c = 1; c <= 80; c++) ASSERT_EQ(scr().cell[r - 1][c - 1][1], attr_normal);
    // Arguments are column, then row, both counted from 1. Column 6 of row 7 is where the first
    // FROM entry begins.
    expect_cursor(6, 7);
    EXPECT_TRUE(cursor_visible(scr()));
    // Starting a sheet rings once. The bell counts in the other tests include this one.
    EXPECT_EQ(dev.bells, 1);
}

// Offsets into the string count from 0 and screen columns from 1, so offset 40 here is column 41
// on the screen.
TEST_F(sheet_test, header_is_78_characters_in_its_columns) {
    std::string h = header;
    ASSERT_EQ(h.size(), 78u);
    EXPECT_EQ(h.substr(0, 5), "FROM:");
    EXPECT_EQ(h.substr(7, 9), "<LAT/LNG>");
    EXPECT_EQ(h.substr(21, 3), "TO:");
    EXPECT_EQ(h.substr(26, 9), "<LAT/LNG>");
    EXPECT_EQ(h.substr(40, 7), "N-BRG-E");
    EXPECT_EQ(h.substr(50, 8), "-- KM --");
    EXPECT_EQ(h.substr(61, 8), "-- MI --");
}

TEST_F(sheet_test, date_stamp_is_month_day_full_year) {
    dev.date = {2026, 12, 31};
    run();
    EXPECT_EQ(row(3, 70, 79), "12/31/2026");
}

TEST_F(sheet_test, one_calculation_row) {
    dev.type("40/75\r41/74\r");
    run();
    // FROM starts in column 6 and TO in column 25: 5 blanks, 5 characters and 14 blanks come
    // before it.
    EXPECT_EQ(row(7, 1, 39), blanks(5) + "40/75" + blanks(14) + "41/74" + blanks(10));
    // Columns 40 to 70 hold the 30 formatted characters and the first of the three closing blanks;
    // the other two would fall under the box.
    EXPECT_EQ(row(7, 40, 70), result_40_75_41_74.substr(0, 31));
    expect_box(scr(), press_box);
    expect_cursor(75, 9);
    EXPECT_EQ(dev.bells, 1);
}

TEST_F(sheet_test, all_three_number_forms_give_one_point) {
    // 4030.5/7530.5 and 403030/753030 are the same point as 40.508333/75.508333.
    dev.type("4030.5/7530.5\r403030/753030\r");
    run();
    // 4030.5 is 40 + 30.5/60 and 403030 is 40 + 30/60 + 30/3600, both 40.508333. With no distance
    // between the points the bearing is shown as 0.00 too.
    EXPECT_EQ(row(7, 40, 69), "    0.00       0.00       0.00");
}

TEST_F(sheet_test, enter_opens_next_row_without_a_bell) {
    calc("40/75", "41/74");
    dev.key(13);
    dev.type("41/75\r40/75\r");
    run();
    EXPECT_EQ(row(7, 40, 70), result_40_75_41_74.substr(0, 31));
    // From 41/75 due south to 40/75: bearing 180, and one degree of latitude is 111.04 km or 69.00
    // miles.
    EXPECT_EQ(row(8, 40, 69), "  180.00     111.04      69.00");
    EXPECT_EQ(dev.bells, 1);
    expect_box(scr(), press_box);
}

TEST_F(sheet_test, failed_entry_shows_error_line_then_retypes_row) {
    dev.type("40.5\r");
    run();
    // The message is gone again by the end of the run, so it is checked on the screen kept from
    // the pause. The checks on row 7 further down see the state after the row was cleared.
    const screen &during = dev.at_pause;
    EXPECT_EQ(text_of(during, 7, 1, 66),
              "DATA ERROR:  ** NO SLASH  separating latitude and longitude!!! ** ");
    EXPECT_FALSE(cursor_visible(during));
    EXPECT_EQ(dev.pauses, 1);
    EXPECT_GE(dev.paused_ms, 500);  // long enough to read
    EXPECT_EQ(row(7, 1, 70), blanks(70));
    EXPECT_TRUE(cursor_visible(scr()));
    expect_cursor(6, 7);
    EXPECT_EQ(dev.bells, 3);  // the sheet start's, and two for the error
}

TEST_F(sheet_test, bad_to_entry_on_row_12_drops_the_whole_row) {
    // Five finished calculations fill rows 7 to 11, and the Enter after each opens the next, so
    // the bad entry is made on row 12.
    for (int i = 0; i < 5; i++) {
        calc("40/75", "41/74");
        dev.key(13);
    }
    dev.type("40/75\r40/180\r");
    run();
    EXPECT_EQ(text_of(dev.at_pause, 12, 1, 66),
              "DATA ERROR:  ** longitude value out of range **                   ");
    // The valid FROM entry is dropped together with the bad TO entry. Row 12 lies below the box,
    // so all 80 columns can be compared.
    EXPECT_EQ(row(12), blanks(80));
    EXPECT_EQ(row(11, 40, 70), result_40_75_41_74.substr(0, 31));
    expect_cursor(6, 12);
    EXPECT_EQ(dev.bells, 3);
}

TEST_F(sheet_test, latitude_error_message) {
    // The limit itself is refused: 90 is already out of range, as 180 is for the longitude.
    dev.type("90/75\r");
    run();
    EXPECT_EQ(text_of(dev.at_pause, 7, 1, 66),
              "DATA ERROR:  ** latitude value out of range **                    ");
}

// One script of keys with the way the sheet must end and the bells it must ring. The last member
// is only printed when a check fails.
struct line_case {
    const char *keys;
    sheet_end status;
    int bells;
    const char *why;
};

TEST_F(sheet_test, line_commands_at_from_and_to_prompts) {
    // The bell counts add up from the sheet start's 1: a restarted row adds one, a data error adds
    // two, and quitting adds none. For "40/75\rl\r\r" the second-last Enter sends the label
    // command, the last one ends the label, and the restart makes it 2.
    const line_case cases[] = {
        {"q\r", sheet_end::quit, 1, "q at FROM quits"},
        {"Quit\r", sheet_end::quit, 1, "what follows the letter is ignored"},
        {"40/75\rQ\r", sheet_end::quit, 1, "Q at TO quits"},
        {" q\r", sheet_end::keys_ended, 3, "a blank first makes it an entry: no slash"},
        {"\tq\r", sheet_end::keys_ended, 3, "so does a Tab"},
        {"Redo\r", sheet_end::keys_ended, 3, "R is no line command"},
        {"\r", sheet_end::keys_ended, 2, "an empty line restarts the row"},
        {"40/75\r\r", sheet_end::keys_ended, 2, "an empty TO line restarts the row"},
        {"h\r\x1b", sheet_end::keys_ended, 2, "help, then the row restarts"},
        {"40/75\rl\r\r", sheet_end::keys_ended, 2, "label at TO, then the row restarts"},
    };
    for (const line_case &c : cases) {
        // Each case gets its own device and a newly opened console, so neither bells nor screen
        // contents carry over from the case before.
        scripted_device d;
        d.type(c.keys);
        console_open(d);
        sheet_end st = sheet_main();
        EXPECT_EQ(st, c.status) << c.why;
        EXPECT_EQ(d.bells, c.bells) << c.why;
        // Quitting must leave all 25 rows blank. Every other case must end at an empty row 7 with
        // the cursor back at FROM.
        if (st == sheet_end::quit) {
            for (int r = 1; r <= 25; r++)
                EXPECT_EQ(text_of(console_screen(), r), blanks(80)) << c.why;
        } else {
            EXPECT_EQ(text_of(console_screen(), 7, 1, 70), blanks(70)) << c.why;
            EXPECT_EQ(console_screen().cx, 6) << c.why;
            EXPECT_EQ(console_screen().cy, 7) << c.why;
        }
    }
}

TEST_F(sheet_test, press_prompt_keys) {
    struct press_case {
        // Extended keys arrive as two codes, 0 and then a scan code. The sheet takes the second
        // code as a character, so PgDn (81, the letter Q) quits and Ins (82, the letter R) redoes
        // the row.
        int key1, key2;  // key2 -1 when the key is a single code
        sheet_end status;
        bool row_kept;
        int bells;
        const char *why;
    };
    const press_case cases[] = {
        {'r', -1, sheet_end::keys_ended, false, 2, "r redoes the row with a bell"},
        {'R', -1, sheet_end::keys_ended, false, 2, "R likewise"},
        {'q', -1, sheet_end::quit, false, 1, "q quits"},
        {' ', -1, sheet_end::keys_ended, true, 1, "space is ignored"},
        {27, -1, sheet_end::keys_ended, true, 1, "Esc is ignored"},
        {'7', -1, sheet_end::keys_ended, true, 1, "digits are ignored"},
        {0, scan_pgdn, sheet_end::quit, false, 1, "PgDn's second code is Q"},
        {0, scan_ins, sheet_end::keys_ended, false, 2, "Ins's second code is R"},
        {0, scan_left, sheet_end::keys_ended, true, 1, "Left's codes do nothing"},
    };
    for (const press_case &c : cases) {
        scripted_device d;
        d.type("40/75\r41/74\r");
        d.key(c.key1);
        if (c.key2 >= 0) d.key(c.key2);
        console_open(d);
        sheet_end st = sheet_main();
        EXPECT_EQ(st, c.status) << c.why;
        EXPECT_EQ(d.bells, c.bells) << c.why;
        if (st != sheet_end::quit) {
            std::string r7 = text_of(console_screen(), 7, 40, 70);
            // Compares two truth values, so a row that stays when it should be redone fails just
            // as a lost one does.
            EXPECT_EQ(r7 == result_40_75_41_74.substr(0, 31), c.row_kept) << c.why;
            if (c.row_kept) {
                EXPECT_EQ(console_screen().cx, 75) << c.why;
                EXPECT_EQ(console_screen().cy, 9) << c.why;
            }
        }
    }
}

TEST_F(sheet_test, up_arrow_at_press_opens_help) {
    dev.type("40/75\r41/74\r");
    // Up's scan code is 72, the letter H, so it asks for help just as that key would. Esc then
    // closes the help, and the sheet must be back as it was without a bell.
    dev.extended(scan_up);
    dev.key(27);
    run();
    EXPECT_EQ(dev.bells, 1);
    EXPECT_EQ(row(7, 40, 70), result_40_75_41_74.substr(0, 31));
    expect_box(scr(), press_box);
    expect_cursor(75, 9);
}

TEST_F(sheet_test, fifteen_rows_then_a_new_sheet) {
    dev.date = {1995, 12, 25};
    for (int i = 0; i < 15; i++) {
        calc("40/75", "41/74");
        // No Enter after the fifteenth calculation: it would start a new sheet and wipe the rows
        // checked below.
        if (i < 14) dev.key(13);
    }
    run();
    // Row 21 carries the print-screen hint after its result.
    EXPECT_EQ(row(21, 40, 78), result_40_75_41_74.substr(0, 30) + " <Prtsc> ");
    EXPECT_EQ(row(20, 40, 72), result_40_75_41_74);
    EXPECT_EQ(dev.bells, 1);

    // Enter on row 21: a fresh sheet, its date read again, row 7 open.
    scripted_device d2;
    // The same fifteen rows, now with Enter after the last one as well.
    for (int i = 0; i < 15; i++) {
        d2.type("40/75\r41/74\r");
        d2.key(13);
    }
    d2.date = {1996, 2, 9};
    console_open(d2);
    status = sheet_main();
    // The row and cursor helpers follow the console, so from here on they show the second device's
    // sheet.
    EXPECT_EQ(row(3, 70, 79), "02/09/1996");
    for (int r = 7; r <= 21; r++) EXPECT_EQ(row(r, 1, 70), blanks(70)) << "row " << r;
    expect_cursor(6, 7);
    // One bell for each of the two sheet starts.
    EXPECT_EQ(d2.bells, 2);
    expect_box(scr(), enter_box);
}

TEST_F(sheet_test, sixteenth_calculation_lands_on_row_7_of_a_new_sheet) {
    for (int i = 0; i < 15; i++) {
        calc("40/75", "41/74");
        dev.key(13);
    }
    // This entry differs from the fifteen before it, so a row 7 left over from the first sheet
    // could not pass for the new result.
    calc("41/75", "40/75");
    run();
    EXPECT_EQ(row(7, 40, 69), "  180.00     111.04      69.00");
    EXPECT_EQ(row(8, 1, 70), blanks(70));
}

TEST_F(sheet_test, f3_copies_the_last_from_line) {
    calc("403030/751500", "41/74");
    dev.key(13);
    dev.extended(scan_f3);
    dev.key(13);
    // Each F1 copies one character of the template, here "41", and the typed "/76" completes
    // 41/76. FROM and TO have separate templates: taken from the FROM line just entered, the two
    // characters would be "40".
    dev.extended(scan_f1);
    dev.extended(scan_f1);
    dev.type("/76\r");
    run();
    EXPECT_EQ(row(8, 6, 18), "403030/751500");
    EXPECT_EQ(row(8, 25, 29), "41/76");
}

// Tab and the other control codes are kept in the line as typed (shown as
// blanks): a Tab ends a number as a blank does. Read without the Tab, the
// FROM entry would be 4030/75, 40 degrees 30 minutes.
TEST_F(sheet_test, control_codes_are_kept_in_the_line) {
    // The code after 41/74 must likewise end the number and show as a blank.
    calc("40\t30/75", "41/74\x13");
    dev.key(13);
    dev.extended(scan_f3);  // the template holds the Tab too
    // Adds one more control code to the recalled FROM line before Enter. It shows as a blank and
    // leaves the result as it was, so both rows can be compared with one string.
    dev.type("\x01\r41/74\r");
    run();
    // 40/75 to 41/74: 36.93 degrees, 139.70 km, 86.81 miles.
    const std::string shown =
        blanks(5) + "40 30/75" + blanks(11) + "41/74" + blanks(13) + "36.93     139.70      86.81";
    // TO still starts in column 25, because the Tab takes up a single column: 5 blanks, 8
    // characters and 11 blanks come before it.
    EXPECT_EQ(row(7, 1, 69), shown);
    EXPECT_EQ(row(8, 1, 69), shown);
}

TEST_F(sheet_test, template_of_a_failed_entry_and_the_limit) {
    // A failed line still becomes the template.
    dev.type("4030");
    dev.key(13);
    // The recalled line is left without Enter, so row 7 still shows it and the cursor waits behind
    // its fourth character, in column 10.
    dev.extended(scan_f3);
    run();
    EXPECT_EQ(row(7, 6, 10), "4030 ");
    expect_cursor(10, 7);
}

TEST_F(sheet_test, long_line_stops_at_129_characters_with_a_bell_each) {
    std::string line(200, '1');
    line[3] = '/';
    dev.type(line.c_str());
    run();
    // 129 characters from column 6 of row 7 run on to column 54 of row 8.
    EXPECT_EQ(row(7, 6, 80), line.substr(0, 75));
    EXPECT_EQ(row(8, 1, 54), line.substr(75, 54));
    EXPECT_EQ(row(8, 55, 70), blanks(16));
    expect_cursor(55, 8);
    // Of the 200 characters, 129 are accepted and each of the 71 refused ones rings.
    EXPECT_EQ(dev.bells, 1 + 71);
}

TEST_F(sheet_test, a_line_run_on_into_the_next_row_is_gone_when_that_row_opens) {
    // A failed line of 90 characters runs on to column 15 of row 8; the
    // row start clears row 7 only.
    const std::string failed(90, '1');
    // A good entry of 96 characters (40.000...0/75) runs on to column 21.
    const std::string long_from = "40." + std::string(90, '0') + "/75";
    // In both scripts the Enter after the first 41/74 and its own Enter answers the prompt and
    // opens row 8.
    struct {
        std::string from_line;  // the first FROM line typed on row 7
        const char *then;       // the rest of row 7 and row 8
    } cases[] = {{failed, "40/75\r41/74\r\r40/75\r41/74\r"},
                 {long_from, "41/74\r\r40/75\r41/74\r"}};
    for (const auto &c : cases) {
        scripted_device d;
        d.type(c.from_line.c_str());
        d.key(13);
        d.type(c.then);
        console_open(d);
        sheet_main();
        // The new 40/75 covers only columns 6 to 10. Leftover digits would show up in the 14
        // blanks after it, where the old lines reached column 15 or 21.
        EXPECT_EQ(text_of(console_screen(), 8, 1, 39),
                  blanks(5) + "40/75" + blanks(14) + "41/74" + blanks(10))
            << c.from_line;
        EXPECT_EQ(text_of(console_screen(), 8, 40, 70), result_40_75_41_74.substr(0, 31));
    }
}

TEST_F(sheet_test, line_editing_backspace_and_esc_across_the_wrap) {
    std::string line(80, '2');
    dev.type(line.c_str());                  // runs from column 6 of row 7 to column 5 of row 8
    // The first five remove the characters in columns 5 to 1 of row 8, and the sixth removes the
    // one in column 80 of row 7. That leaves 74, and the "x" becomes the 75th, with the cursor
    // wrapping to row 8 again.
    for (int i = 0; i < 6; i++) dev.key(8);  // back across the wrap to column 80 of row 7
    dev.type("x");
    run();
    EXPECT_EQ(row(7, 6, 80), std::string(74, '2') + "x");
    EXPECT_EQ(row(8, 1, 5), blanks(5));
    expect_cursor(1, 8);

    scripted_device d;
    d.type(line.c_str());
    // Esc drops the entire line, including the part on row 8, and typing starts again in column 6.
    d.key(27);
    d.type("9\t\n/");
    console_open(d);
    sheet_main();
    // Tab and line feed take one blank column each, and the line feed does not end the entry.
    EXPECT_EQ(text_of(console_screen(), 7, 1, 70), blanks(5) + "9  /" + blanks(61));
    EXPECT_EQ(text_of(console_screen(), 8, 1, 70), blanks(70));
}

}  // namespace
