// The run's results written out after the sheet has ended.
#include <cstdio>
#include <unistd.h>

#include "sheet_fixture.h"
#include "transcript.h"

using namespace tarvolin;

namespace {

std::string transcript_text() {
    FILE *f = tmpfile();
    transcript_write(fileno(f));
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

}  // namespace
