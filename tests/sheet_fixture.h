// Runs the sheet in-process on the scripted device and reads the screen.
#ifndef TARVOLIN_SHEET_FIXTURE_H
#define TARVOLIN_SHEET_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "console.h"
#include "keys.h"
#include "scripted.h"
#include "sheet.h"

using namespace tarvolin;

// Text of screen s on row, columns from to to (inclusive, from 1).
inline std::string text_of(const screen &s, int row, int from = 1, int to = scr_cols) {
    std::string out;
    for (int col = from; col <= to; col++) out += static_cast<char>(s.cell[row - 1][col - 1][0]);
    return out;
}

inline std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

struct sheet_test : ::testing::Test {
    scripted_device dev;
    sheet_end status = sheet_end::quit;

    void run() {
        console_open(dev);
        status = sheet_main();
    }
    const screen &scr() const { return console_screen(); }
    std::string row(int r, int from = 1, int to = scr_cols) const {
        return text_of(scr(), r, from, to);
    }
    void expect_cursor(int col, int r) const {
        EXPECT_EQ(scr().cx, col);
        EXPECT_EQ(scr().cy, r);
    }
    // One finished calculation and Enter at the PRESS prompt.
    void calc(const char *from, const char *to) {
        dev.type(from);
        dev.key(13);
        dev.type(to);
        dev.key(13);
    }
};

#endif
