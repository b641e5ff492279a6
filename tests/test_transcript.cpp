// The run's results written out after the sheet has ended.
#include <cstdio>
#include <unistd.h>

#include "sheet_fixture.h"
#include "transcript.h"

using namespace tarvolin;

namespace {

std::string transcript_text(transcript_encoder encode = nullptr) {
    FILE *f = tmpfile();
    EXPECT_EQ(0, transcript_write(fileno(f), encode));
    std::string out;
    rewind(f);
    int c;
    while ((c = fgetc(f)) != EOF) out += static_cast<char>(c);
    fclose(f);
    return out;
}

const std::string row_40_75_41_74 =
    "     40/75              41/74             36.93     139.70      86.81\n";
const std::string row_41_75_40_75 =
    "     41/75              40/75            180.00     111.04      69.00\n";

TEST_F(sheet_test, transcript_holds_label_and_result_rows_not_a_redone_one) {
    dev.type("L\rSTUDY 12\r");
    calc("40/75", "41/74");
    dev.key(13);
    calc("41/75", "40/75");
    dev.key(13);
    dev.type("40/75\r40/76\rR");  // a result cleared by R is gone
    dev.type("q\r");
    run();
    ASSERT_EQ(status, sheet_end::quit);
    EXPECT_EQ(transcript_text(), "Tarvolin:   STUDY 12\n" + row_40_75_41_74 + row_41_75_40_75);
}

TEST_F(sheet_test, transcript_keeps_each_sheet_in_order) {
    for (int i = 0; i < 15; i++) {
        calc("40/75", "41/74");
        dev.key(13);
    }
    calc("41/75", "40/75");
    dev.key('q');
    run();
    ASSERT_EQ(status, sheet_end::quit);
    std::string want;
    for (int i = 0; i < 15; i++) want += row_40_75_41_74;
    // Row 21's print-screen hint lies beyond column 69.
    EXPECT_EQ(transcript_text(), want + "\n" + row_41_75_40_75);
}

TEST_F(sheet_test, transcript_of_a_run_without_results_is_empty) {
    dev.type("L\rNOTHING YET\r40/75\rq\r");
    run();
    ASSERT_EQ(status, sheet_end::quit);
    EXPECT_EQ(transcript_text(), "");
}

TEST_F(sheet_test, transcript_when_the_run_is_cut_short_shows_the_current_sheet) {
    // As when Ctrl-C ends the run at the PRESS prompt.
    calc("40/75", "41/74");
    run();
    EXPECT_EQ(transcript_text(), row_40_75_41_74);
}

TEST_F(sheet_test, transcript_holds_the_rows_as_drawn_whatever_the_screen_shows_now) {
    // As when a signal ends the run with a help page on the screen.
    dev.type("L\rSTUDY 12\r");
    calc("40/75", "41/74");
    run();
    page(2);
    EXPECT_EQ(transcript_text(), "Tarvolin:   STUDY 12\n" + row_40_75_41_74);
}

// An encoder as a UTF-8 locale's: code page 437's 0x82 is U+00E9. The
// control codes are picture characters on the screen; none may reach it,
// the line ends included.
std::size_t utf8_of(unsigned char code, char *out) {
    if (code < 0x20) {
        out[0] = '?';
        return 1;
    }
    if (code == 0x82) {
        out[0] = '\xC3';
        out[1] = '\xA9';
        return 2;
    }
    out[0] = static_cast<char>(code);
    return 1;
}

TEST_F(sheet_test, transcript_goes_through_the_encoder_code_by_code) {
    dev.type("L\rCAF\x82 50% \\n\r");  // the label editor drops 0x82
    dev.type("40/75\r41/74\x82\r");    // an entry keeps it
    dev.key('q');
    run();
    ASSERT_EQ(status, sheet_end::quit);
    const std::string row =
        "     40/75              41/74\xC3\xA9            36.93     139.70      86.81\n";
    EXPECT_EQ(transcript_text(utf8_of), "Tarvolin:   CAF 50% \\n\n" + row);
}

}  // namespace
