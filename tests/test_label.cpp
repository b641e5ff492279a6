// The label field and its editor on the scripted device.
#include <cstring>

#include "sheet_fixture.h"

using namespace tarvolin;

namespace {

// Feeds queued keys to the label editor and checks what it leaves on the console: row 3, columns
// 13 to 62 (50 cells), the bell count and the cursor. A test either calls dab_label on an opened
// console or goes through run() to reach the editor from a prompt. The keys have to be queued
// before either call, since nothing more can be typed once the editor is running.
struct label_test : sheet_test {
    std::string field() const { return row(3, 13, 62); }
    void label(const std::vector<int> &keys) {
        for (int k : keys) dev.key(k);
        console_open(dev);
        dab_label();
    }
};

// Going through unsigned char keeps bytes above 127 as codes 128 to 255; a signed char would turn
// them into negative codes.
std::vector<int> codes(const std::string &text) {
    std::vector<int> out;
    for (unsigned char c : text) out.push_back(c);
    return out;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(label_test, editing_cases) {
    const std::string fifty(50, 'a');
    struct edit_case {
        std::vector<int> keys;
        std::string field;
        int bells;
        const char *why;
    };
    const edit_case cases[] = {
        {{13}, blanks(50), 0, "Enter at once gives 50 blanks"},
        {codes("50% off %s %d%n\r"), "50% off %s %d%n" + blanks(35), 0,
         "percent signs show as typed"},
        {codes(fifty + "b\r"), fifty, 1, "the 51st character rings and is not stored"},
        {codes(fifty + "\bz\r"), std::string(49, 'a') + "z", 0, "Backspace in a full field"},
        {codes("\b\bab\r"), "ab" + blanks(48), 0, "Backspace in an empty field does nothing"},
        {{'a', 'b', 8, 'c', 13, 'z', 'z'},
         "ac" + blanks(48),
         0,
         "Ctrl-H and Ctrl-M are Backspace and Enter"},
        {codes(fifty) + std::vector<int>{0, scan_up, 9, 27, 1, 200, 255} + std::vector<int>{13},
         fifty, 7,
         "in a full field every code but Enter and Backspace rings; an extended key twice"},
        {codes("a") + std::vector<int>{0, scan_up, 0, scan_f1, 9, 27, 1, 31, 128, 200, 255} +
             codes("b\r"),
         "ab" + blanks(48), 0, "extended, control and high codes do nothing in a field not full"},
        {codes("a\x7f\r"), "a\x7f" + blanks(48), 0, "DEL is printable"},
    };
    for (const edit_case &c : cases) {
        // Each case gets its own device, so bells and unread keys, such as the two z after Enter,
        // do not reach the next one. The cursor ends at 63 because column 62 is the last of the
        // field.
        scripted_device d;
        for (int k : c.keys) d.key(k);
        console_open(d);
        dab_label();
        EXPECT_EQ(text_of(console_screen(), 3, 13, 62), c.field) << c.why;
        EXPECT_EQ(d.bells, c.bells) << c.why;
        EXPECT_EQ(console_screen().cx, 63) << c.why;
        EXPECT_EQ(console_screen().cy, 3) << c.why;
    }
}

TEST_F(label_test, full_field_leaves_cursor_at_column_63_while_typing) {
    label(codes(std::string(50, 'k')));
    EXPECT_EQ(dev.shown.cx, 63);
    EXPECT_EQ(dev.shown.cy, 3);
}

TEST_F(label_test, label_changes_only_its_field) {
    console_open(dev);
    unsigned char before[4000];
    for (int i = 0; i < 2000; i++) {
        before[2 * i] = static_cast<unsigned char>('A' + i % 26);
        before[2 * i + 1] = static_cast<unsigned char>(i % 200);
    }
    puttext(1, 1, 80, 25, before);
    // The first Enter ends the first label; the second is left for the second dab_label call,
    // which therefore ends at once with a blank field.
    dev.type("old label\r\r");
    dab_label();
    EXPECT_EQ(field(), "old label" + blanks(41));
    dab_label();  // a second label command starts from an empty field
    EXPECT_EQ(field(), blanks(50));
    unsigned char after[4000];
    gettext(1, 1, 80, 25, after);
    for (int i = 0; i < 2000; i++) {
        // Cells run row by row from 0, two bytes each, character then attribute: cell 172 is row
        // 3, column 13, where the field begins.
        int r = i / 80 + 1, col = i % 80 + 1;
        bool in_field = r == 3 && col >= 13 && col <= 62;
        EXPECT_EQ(after[2 * i + 1], before[2 * i + 1]) << "attribute at " << col << "," << r;
        if (!in_field) {
            EXPECT_EQ(after[2 * i], before[2 * i]) << "cell " << col << "," << r;
        }
    }
}

TEST_F(label_test, label_from_from_prompt_stays_while_rows_are_calculated) {
    dev.type("L\rSTUDY 12\r40/75\r41/74\r\r41/75\r40/75\r");
    run();
    EXPECT_EQ(row(3, 1, 62), "Tarvolin:   STUDY 12" + blanks(42));
    EXPECT_EQ(row(8, 40, 69), "  180.00     111.04      69.00");
    EXPECT_EQ(dev.bells, 2);
}

TEST_F(label_test, label_from_press_prompt_returns_to_the_park) {
    // Here the l acts without an Enter, so X is already the label's first character.
    dev.type("40/75\r41/74\rlX\r");
    run();
    EXPECT_EQ(row(3, 13, 14), "X ");
    EXPECT_EQ(row(4, 71, 79), "+ PRESS +");
    expect_cursor(75, 9);
    EXPECT_EQ(dev.bells, 1);
}

}  // namespace
