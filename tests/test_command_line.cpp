// The command line's words: the form they name, each form's options in any
// order, the usage errors' texts, and the number of threads of --jobs.
#include <gtest/gtest.h>

#include <sched.h>
#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "job_count.h"

using namespace tarvolin;

namespace {

// A command line as words split at blanks.
struct words {
    // argv holds pointers into these strings, so text must not change once argv is filled, and a
    // copy of the struct would still point into the original.
    std::vector<std::string> text;
    std::vector<char *> argv;
    explicit words(const std::string &line) {
        // Splitting at white space means that no case can hold an empty word or a word with a
        // blank in it. The first word is already an argument: no program name stands in front.
        std::istringstream in(line);
        for (std::string w; in >> w;) text.push_back(w);
        // A loop of its own, after the last push_back: growing text may move its strings and leave
        // pointers taken earlier dangling.
        for (std::string &w : text) argv.push_back(w.data());
    }
    int count() const { return static_cast<int>(argv.size()); }
    // No null pointer follows the last word, as one does in main's argv, so this must go together
    // with count().
    char *const *data() const { return argv.data(); }
};

}  // namespace

TEST(CommandLine, TheFormsWordMayStandAnywhere) {
    // After "--" a word no longer names a form, so "-- --batch 41/76" is a pair. --terminal gives
    // far_batch with --batch on either side of it, and far_point with operands alone. The same
    // form word twice, as in "--audit --audit", is no clash.
    const struct {
        const char *line;
        command_form form;
    } cases[] = {
        {"40/75 41/76", command_form::pair},
        {"-- --batch 41/76", command_form::pair},
        {"--jobs 2 --batch in.txt", command_form::batch},
        {"in.txt --batch", command_form::batch},
        {"--batch --terminal", command_form::far_batch},
        {"--terminal --batch", command_form::far_batch},
        {"--jobs 3 --terminal in.txt --batch", command_form::far_batch},
        {"40/75 90 10 --terminal", command_form::far_point},
        {"--class A --channel 240 --study 44/73 f.csv", command_form::study},
        {"--class A --channels 44/73", command_form::channels},
        {"--csv --audit --audit", command_form::audit},
    };
    for (const auto &c : cases) {
        const words w(c.line);
        command_form form = command_form::pair;
        std::string error;
        EXPECT_TRUE(pick_form(w.count(), w.data(), form, error)) << c.line;
        EXPECT_EQ(c.form, form) << c.line;
    }
}

TEST(CommandLine, TwoFormsAreAUsageErrorNamingBoth) {
    // --terminal and --batch make one form together, so the third row clashes only at --audit. The
    // text names the forms in the order of the line, and there --terminal speaks for the two.
    const struct {
        const char *line;
        const char *error;
    } cases[] = {
        {"--study 44/73 --audit", "--study and --audit are two forms: give one"},
        {"--channels 44/73 --batch", "--channels and --batch are two forms: give one"},
        {"--terminal --batch --audit", "--terminal and --audit are two forms: give one"},
    };
    for (const auto &c : cases) {
        const words w(c.line);
        command_form form = command_form::pair;
        std::string error;
        EXPECT_FALSE(pick_form(w.count(), w.data(), form, error)) << c.line;
        EXPECT_EQ(c.error, error) << c.line;
    }
}

TEST(CommandLine, OptionsInAnyOrderGiveTheSameValues) {
    // W1 stands before 7 in all three lines: the values of --exclude are kept in the order given,
    // while the order among different options must not matter.
    for (const char *line :
         {"--study 44/73 --channel 240 --class A --exclude W1 --exclude 7 f.csv",
          "f.csv --exclude W1 --class A --channel 240 --exclude 7 --study 44/73",
          "--class A --exclude W1 f.csv --study 44/73 --exclude 7 --channel 240"}) {
        const words w(line);
        command_words got;
        // read_command returns the text of the usage error, and an empty text when the line is
        // good.
        EXPECT_EQ("", read_command(w.count(), w.data(), command_form::study, got)) << line;
        EXPECT_STREQ("44/73", value_of(got, option_id::study)) << line;
        EXPECT_STREQ("240", value_of(got, option_id::channel)) << line;
        EXPECT_STREQ("A", value_of(got, option_id::klass)) << line;
        // ASSERT, not EXPECT, because the lines below index into the vector and must not run when
        // it is shorter.
        ASSERT_EQ(2U, got.repeated.size()) << line;
        EXPECT_STREQ("W1", got.repeated[0]);
        EXPECT_STREQ("7", got.repeated[1]);
        ASSERT_EQ(1U, got.operands.size()) << line;
        EXPECT_STREQ("f.csv", got.operands[0]);
        EXPECT_FALSE(given(got, option_id::buffer));
    }
    // A value may begin with a minus and a digit ("-5" is a bad value, not
    // an option); "-" alone is standard input.
    const words w("--audit --buffer -5 -");
    command_words got;
    EXPECT_EQ("", read_command(w.count(), w.data(), command_form::audit, got));
    // The value comes back as text and read_command reports no error for it: it sorts words and
    // does not judge numbers.
    EXPECT_STREQ("-5", value_of(got, option_id::buffer));
    ASSERT_EQ(1U, got.operands.size());
    EXPECT_STREQ("-", got.operands[0]);
}

TEST(CommandLine, UsageErrorsNameTheOptionAndWhatIsWrong) {
    // A word that looks like an option is never taken as a value here, so "--channel --class A"
    // fails at --channel just as a line ending in --channel does. A pair has no form word, so its
    // message stops after the forms the option belongs to, without the "not to" part.
    const struct {
        command_form form;
        const char *line;
        const char *error;
    } cases[] = {
        {command_form::study, "--study 44/73 --channel --class A f", "--channel wants a value"},
        {command_form::study, "--study 44/73 --class A f --channel", "--channel wants a value"},
        {command_form::study, "--study --channel 260 --class B f", "--study wants a SITE"},
        {command_form::study, "--study 44/73 --class A --class B", "--class given twice"},
        {command_form::audit, "--audit --channel 260 f",
         "--channel belongs to --study and --where, not to --audit"},
        {command_form::channels, "--channels 44/73 --class A --jobs 2",
         "--jobs belongs to --batch, --terminal --batch and --audit, not to --channels"},
        {command_form::batch, "--batch --csv",
         "--csv belongs to --study, --channels, --audit and --where, not to --batch"},
        {command_form::batch, "--batch --jobs 2 --jobs 3", "--jobs given twice"},
        {command_form::batch, "--batch f --jobs", "--jobs wants a value"},
        {command_form::pair, "--exclude W 40/75 41/76",
         "--exclude belongs to --study, --channels and --where"},
        {command_form::pair, "40/75 -x", "unknown option: -x"},
    };
    for (const auto &c : cases) {
        const words w(c.line);
        command_words got;
        // The whole text is compared. It comes without the program's name and without a line end,
        // unlike that of jobs_error below.
        EXPECT_EQ(c.error, read_command(w.count(), w.data(), c.form, got)) << c.line;
    }
}

TEST(JobCount, WholeNumbersFromOneCappedAtTheLimit) {
    const struct {
        const char *text;
        bool ok;
        // Read only when ok is true; the zeros in the refused rows just fill the place. Numbers
        // above 64 are lowered, not refused, even one of 23 digits that no built-in integer type
        // need hold. Leading zeros stay decimal, so "007" is 7, while a sign, a blank or a point
        // is refused.
        int jobs;
    } cases[] = {
        {"1", true, 1},   {"7", true, 7},     {"64", true, 64},
        {"65", true, 64}, {"1025", true, 64}, {"99999999999999999999999", true, 64},
        {"007", true, 7}, {"0", false, 0},    {"", false, 0},
        {"4x", false, 0}, {"-1", false, 0},   {"+2", false, 0},
        {" 2", false, 0}, {"2.0", false, 0},
    };
    for (const auto &c : cases) {
        // No row wants -1, so a read_jobs that returned true without storing a number would show.
        int jobs = -1;
        EXPECT_EQ(c.ok, read_jobs(c.text, jobs)) << c.text;
        if (c.ok) {
            EXPECT_EQ(c.jobs, jobs) << c.text;
        }
    }
    EXPECT_EQ("tarvolin: --jobs: 0: not a whole number of threads from 1\n", jobs_error("0"));
}

// The default counts the cores this process may run on, not the machine's.
TEST(JobCount, TheDefaultCountsTheCoresOfTheAffinityMask) {
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(0, sched_getaffinity(0, sizeof all, &all));
    // The numbers of the allowed cores, which may have gaps; the smaller masks below are built
    // from these, since a core outside the mask may not be available to the process.
    std::vector<int> cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &all)) cores.push_back(c);
    ASSERT_FALSE(cores.empty());
    EXPECT_EQ(static_cast<int>(cores.size()) < jobs_max ? static_cast<int>(cores.size()) : jobs_max,
              jobs_default());
    // With one core only n = 1 is tried. The mask changes between calls, so jobs_default must read
    // it anew each time and not keep its first answer.
    for (std::size_t n = 1; n <= 2 && n <= cores.size(); ++n) {
        cpu_set_t some;
        CPU_ZERO(&some);
        for (std::size_t k = 0; k < n; ++k) CPU_SET(cores[k], &some);
        ASSERT_EQ(0, sched_setaffinity(0, sizeof some, &some));
        // EXPECT lets the loop go on after a wrong count, so that the full mask is still put back
        // below.
        EXPECT_EQ(static_cast<int>(n), jobs_default());
    }
    // The mask belongs to the thread and outlasts the test; left narrow, it would hold for the
    // tests that run after this one.
    ASSERT_EQ(0, sched_setaffinity(0, sizeof all, &all));
}
