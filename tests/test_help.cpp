// The help pager on the scripted device.
#include <cstring>

#include "help_pages.h"
#include "sheet_fixture.h"

using namespace tarvolin;

namespace {

// The hex escapes are one character each, the arrows of the PC character set, so the string is 45
// long with its closing blank; 35 blanks more fill the 80 columns.
const std::string page_prompt = "PRESS: <ENTER> <\x19> <Pg Dn> <\x18> <Pg Up> <Esc> ";

// Which help page screen s shows, or -1 when it shows none of them whole.
int page_shown(const screen &s) {
    for (int pg = 0; pg < help_pages; pg++) {
        // A wrong prompt row leaves `same` false, which skips the line loop, so a page counts only
        // when its text and the prompt both match.
        bool same = text_of(s, 25) == page_prompt + blanks(35);
        for (int line = 0; line < help_lines && same; line++)
            same = text_of(s, line + 1) == help_msg[pg][line];
        if (same) return pg;
    }
    return -1;
}

struct help_test : sheet_test {
    // Calls the pager on a blank screen with these keys; the script's end
    // leaves the pager on the page it shows last.
    void pager(const std::vector<int> &keys) {
        // The keys are queued before help() runs, because it reads them from the script until that
        // runs out.
        for (int k : keys) dev.key(k);
        console_open(dev);
        help();
    }
};

TEST_F(help_test, page_prompt_is_45_characters_on_row_25) {
    pager({});
    EXPECT_EQ(page_prompt.size(), 45u);
    EXPECT_EQ(page_shown(dev.shown), 0);
    EXPECT_FALSE(cursor_visible(dev.shown));
    // Columns count from 1, so the cursor rests just behind the 45 characters.
    EXPECT_EQ(dev.shown.cx, 46);
    EXPECT_EQ(dev.shown.cy, 25);
}

TEST_F(help_test, keys_turn_the_pages_within_0_to_3) {
    struct turn_case {
        std::vector<int> keys;
        int page;
        const char *why;
    };
    // An extended key takes two entries, a 0 and then its scan code. Down is 0x50, which is also
    // 'P', and Up is 0x48, which is also 'H'.
    const turn_case cases[] = {
        {{13}, 1, "Enter turns forward"},
        {{0, scan_down}, 1, "Down turns forward"},
        {{0, scan_pgdn}, 1, "PgDn turns forward"},
        {{13, 13, 13, 13, 13, 13}, 3, "forward stops at page 3"},
        {{13, 13, 0, scan_up}, 1, "Up turns back"},
        {{13, 13, 0, scan_pgup}, 1, "PgUp turns back"},
        {{0, scan_up, 0, scan_pgup}, 0, "back stops at page 0"},
        {{'P', 'Q'}, 2, "P and Q share the codes of Down and PgDn"},
        {{13, 13, 'H', 'I'}, 0, "H and I share the codes of Up and PgUp"},
        {{13, 'h', 'i', 'p', 'q', 0, scan_left, 0, 0x4D, 0, 0x47, 0, 0x4F, 0, scan_f1, 0, 0x44,
          ' '},
         1,
         "lower case, Left, Right, Home, End and the function keys do nothing"},
    };
    for (const turn_case &c : cases) {
        // A fresh device for each case keeps keys and screen contents from carrying over to the
        // next one.
        scripted_device d;
        for (int k : c.keys) d.key(k);
        console_open(d);
        help();
        EXPECT_EQ(page_shown(d.shown), c.page) << c.why;
    }
}

TEST_F(help_test, esc_puts_back_every_cell_and_shows_the_cursor) {
    console_open(dev);
    unsigned char before[4000];
    for (int i = 0; i < 2000; i++) {
        // The character bytes repeat after 256 cells and the attributes after 251, so no two of
        // the 2000 cells hold the same pair and a misplaced cell shows up.
        before[2 * i] = static_cast<unsigned char>(i * 7 + 1);
        before[2 * i + 1] = static_cast<unsigned char>(i % 251);
    }
    puttext(1, 1, 80, 25, before);
    // A half-typed entry with the cursor behind it.
    gotoxy(6, 9);
    con_printf("40.5/7");
    dev.key(13);
    dev.key(13);
    dev.key(27);
    dev.key('x');  // the Esc is consumed, nothing read ahead
    unsigned char saved[4000];
    // Taken after the entry is printed, so the comparison covers the half-typed text as well as
    // the pattern.
    gettext(1, 1, 80, 25, saved);
    help();
    unsigned char after[4000];
    gettext(1, 1, 80, 25, after);
    EXPECT_EQ(memcmp(saved, after, sizeof after), 0);
    EXPECT_TRUE(cursor_visible(scr()));
    // dev.shown still holds the page reached by two Enters, while gettext and scr() already give
    // the restored screen.
    EXPECT_EQ(page_shown(dev.shown), 2);
    EXPECT_EQ(dev.keys_left(), 1);
}

TEST_F(help_test, help_from_to_prompt_restarts_the_row_with_one_bell) {
    // At this prompt H is an entry ended by Enter; the PRESS prompt in the next test takes h
    // alone.
    dev.type("40/75\rH\r");
    dev.key(27);
    run();
    EXPECT_EQ(row(7, 1, 70), blanks(70));
    expect_cursor(6, 7);
    // The count covers the whole run, not just the help request.
    EXPECT_EQ(dev.bells, 2);
}

TEST_F(help_test, help_from_press_prompt_keeps_the_sheet_without_a_bell) {
    dev.type("40/75\r41/74\rh");
    dev.key(27);
    run();
    EXPECT_EQ(row(7, 40, 69), "   36.93     139.70      86.81");
    EXPECT_EQ(row(4, 71, 79), "+ PRESS +");
    EXPECT_EQ(row(9, 71, 79), "+--[ ]--+");
    expect_cursor(75, 9);
    EXPECT_EQ(dev.bells, 1);
}

}  // namespace
