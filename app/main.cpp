// The program's entry. Without arguments: the calculation sheet on the
// controlling terminal. With arguments: one of the command-line forms (one
// pair, the batch, the far point, the spacing study, the channel finder,
// the audit), the help text or the version, none of which needs a
// terminal.
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "batch.h"
#include "console.h"
#include "exit_status.h"
#include "far_forms.h"
#include "jobs.h"
#include "sheet.h"
#include "study_command.h"
#include "terminal.h"
#include "transcript.h"
#include "write_all.h"
#include "write_error.h"

using namespace tarvolin;

#ifndef TARVOLIN_VERSION
#define TARVOLIN_VERSION "unknown"
#endif

namespace {

const char usage_text[] =
    "usage: tarvolin                  the calculation sheet\n"
    "       tarvolin [--] FROM TO     one pair\n"
    "       tarvolin --batch [--jobs N] [FILE]\n"
    "                                 one pair a line, CSV out\n"
    "       tarvolin --terminal FROM BEARING KM\n"
    "       tarvolin --terminal --batch [FILE]\n"
    "       tarvolin --study SITE --channel CH --class CLASS [--buffer KM]\n"
    "                [--exclude ID]... [--csv] [FILE|-]\n"
    "       tarvolin --channels SITE --class CLASS [--buffer KM] [--exclude ID]...\n"
    "                [--csv] [FILE|-]\n"
    "       tarvolin --audit [--buffer KM] [--jobs N] [--csv] [FILE|-]\n"
    "       tarvolin --help | -h | --version\n";

const char help_text[] =
    "TARVOLIN: distance (FCC flat-earth, 47 CFR 73.208(c)) and bearing\n"
    "between two points.\n"
    "\n"
    "usage:\n"
    "  tarvolin                  the calculation sheet, full-screen on the "
    "terminal\n"
    "  tarvolin [--] FROM TO     one pair: prints \"bearing km miles\", two "
    "decimals\n"
    "  tarvolin --batch [--jobs N] [FILE]\n"
    "                            one pair a line from FILE, or standard input "
    "when\n"
    "                            FILE is missing or -, CSV on standard output\n"
    "    --jobs N                worked out by N threads (default: one a core;\n"
    "                            at most 64); the output is the same for any N\n"
    "  tarvolin --terminal FROM BEARING KM\n"
    "                            the far point: the point the GRS80 geodesic\n"
    "                            reaches from FROM at BEARING (0 to 360) after\n"
    "                            KM (above 0, up to 20000): LAT/LNG with six\n"
    "                            decimals and D-MM-SS.s, then \"bearing km miles\"\n"
    "                            of the sheet from FROM to it\n"
    "  tarvolin --terminal --batch [FILE]\n"
    "                            one FROM BEARING KM a line, CSV out: from,\n"
    "                            bearing,km,to_lat,to_lon,to_dms,fcc_km,\n"
    "                            fcc_bearing,note\n"
    "  tarvolin --study SITE --channel CH --class CLASS [--buffer KM]\n"
    "           [--exclude ID]... [--csv] [FILE|-]\n"
    "                            spacing study (47 CFR 73.207): a facility\n"
    "                            proposed at SITE against a station file\n"
    "  tarvolin --channels SITE --class CLASS [--buffer KM] [--exclude ID]...\n"
    "           [--csv] [FILE|-]\n"
    "                            the same study for every channel 201 to 300\n"
    "  tarvolin --audit [--buffer KM] [--jobs N] [--csv] [FILE|-]\n"
    "                            every short-spaced pair of a station file\n"
    "    CH                      a channel 201 to 300, or 88.1 to 107.9 MHz\n"
    "    CLASS                   A, B1, B, C3, C2, C1, C0 or C\n"
    "    --buffer KM             also list what clears by less than KM\n"
    "    --exclude ID            leave out this call sign or facility ID\n"
    "    --csv                   CSV in place of the report for a person\n"
    "  tarvolin --help | -h      this text\n"
    "  tarvolin --version        the version\n"
    "\n"
    "An entry is LAT/LNG: latitude north and longitude west, both positive,\n"
    "each in one of three forms told apart by size: decimal degrees (up to\n"
    "180), degrees and minutes DDDMM.m (up to 18000), or degrees, minutes and\n"
    "seconds DDDMMSS.s. Example: tarvolin 403030/751500 4030.5/7530.5\n"
    "An argument starting with - and then neither a digit nor a point is "
    "taken\n"
    "as an option; after -- every argument is an entry.\n"
    "\n"
    "Batch lines: FROM and TO separated by a comma, a semicolon or a tab "
    "(with\n"
    "any blanks around it) or by blanks alone. Blank lines and lines starting\n"
    "with # are skipped; CRLF line ends are accepted. Output columns:\n"
    "  from,to,from_lat,from_lon,to_lat,to_lon,bearing,km,miles,\n"
    "  reverse_bearing,fm_km,tv_km,note\n"
    "A bad line writes no row and one line on standard error:\n"
    "  line N: DATA ERROR: ...   line N: no TO entry\n"
    "  line N: more than two entries   line N: entry longer than 129 "
    "characters\n"
    "\n"
    "A batch input whose first line is a CSV header beginning with the columns\n"
    "from and to (the batch's own output) takes its entries from them.\n"
    "\n"
    "Station files: the FCC's FM Query text list (records are the lines that\n"
    "begin with |, fields by position), or CSV with a header naming the\n"
    "columns call, channel or frequency, class, lat, lon (service, status,\n"
    "city, state, country, facility_id may follow). A record that cannot be\n"
    "read is reported as \"line N: what is wrong\" and skipped. On the\n"
    "invented list /usr/share/doc/tarvolin/examples/stations.csv, whose\n"
    "deliberate bad lines the last two examples leave out (2>/dev/null):\n"
    "  $ tarvolin --study 44.5/73.5 --channel 99.9 --class B1 stations.csv\n"
    "  ...\n"
    "  259 adj1 KVXA       A   LIC  DUNMORE RIDG NY    93.83  96     -2 249.51 SHORT\n"
    "  ...\n"
    "  5 SHORT, 0 NEAR\n"
    "  $ tarvolin --channels 44.5/73.5 --class B1 --csv stations.csv 2>/dev/null |\n"
    "    grep ^260\n"
    "  260,99.9,SHORT,5,WQRV,co,-148\n"
    "  $ tarvolin --audit --csv stations.csv 2>/dev/null | sed -n 2p\n"
    "  KVXA,259,A,LIC,WNLX,259,C2,LIC,co,56.034415,56,166,-110,22.10,\n"
    "\n"
    "Exit status: 0 success or quit; 1 a bad entry, a failed batch line, an\n"
    "unreadable file, a station record that cannot be read, or no usable\n"
    "terminal; 2 a usage error; 128 + the signal\n"
    "when a signal ends the sheet (129 when the terminal hangs up).\n";

// Returns 0 or the errno of the write that failed.
int put_out(int fd, const char *text) { return write_all(fd, text, std::strlen(text)); }

// A text for standard output (--help, --version). A failure to write it is
// said on standard error and fails the run; a reader that went away early
// (EPIPE) ends it quietly, as in the other forms.
int put_result_text(const char *text) {
    int e = put_out(STDOUT_FILENO, text);
    if (e == 0 || e == EPIPE) return status_ok;
    report_write_error(STDERR_FILENO, e);
    return status_failed;
}

int usage_error(const char *what, const char *arg) {
    put_out(STDERR_FILENO, "tarvolin: ");
    put_out(STDERR_FILENO, what);
    if (arg) {
        put_out(STDERR_FILENO, ": ");
        put_out(STDERR_FILENO, arg);
    }
    put_out(STDERR_FILENO, "\n");
    put_out(STDERR_FILENO, usage_text);
    return status_usage;
}

// Options are words starting with '-' and then neither a digit nor a
// point: "-5/75" and "-.5/75" are (bad) entries, "-h" and "--bath" are
// unknown options. "-" alone names standard input for --batch.
bool looks_like_option(const char *arg) {
    if (arg[0] != '-' || arg[1] == '\0') return false;
    return !(arg[1] == '.' || (arg[1] >= '0' && arg[1] <= '9'));
}

// The first of count words that looks like an option, or nullptr. Where a
// form takes a FILE, such a word is a mistyped or misplaced option, not a
// file name ("./-x" names a file -x).
const char *option_among(int count, char **words) {
    for (int i = 0; i < count; ++i)
        if (looks_like_option(words[i])) return words[i];
    return nullptr;
}

bool is(const char *arg, const char *word) { return std::strcmp(arg, word) == 0; }

// The N of --jobs N: a whole number from 1; more than jobs_max threads
// are not started.
bool read_jobs(const char *arg, int &jobs) {
    if (*arg == '\0') return false;
    long n = 0;
    for (const char *c = arg; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return false;
        if (n < jobs_max) n = n * 10 + (*c - '0');
    }
    if (n == 0) return false;
    jobs = n < jobs_max ? static_cast<int>(n) : jobs_max;
    return true;
}

// The run's results to standard output once the terminal has been given
// back, in the locale's encoding as the screen showed them. False, with one
// line on standard error, when they could not all be written: a full disk
// or a closed output must not pass for success.
bool write_results() {
    int e = transcript_write(STDOUT_FILENO, terminal_encode);
    if (e == 0) return true;
    char line[160];
    std::snprintf(line, sizeof line, "tarvolin: the results could not be written: %s\n",
                  std::strerror(e));
    put_out(STDERR_FILENO, line);
    return false;
}

// The exit status of a sheet that ended: 0 for the quit command, 128 + the
// signal that ended it; otherwise the terminal's keys ended because it went
// away, as a hang-up does.
int sheet_status(sheet_end end, int sig) {
    if (end == sheet_end::quit) return status_ok;
    return 128 + (sig != 0 ? sig : SIGHUP);
}

// Whether the results are written for a run that ended this way: after
// the quit command and Ctrl-C always; after SIGTERM, SIGQUIT (which only
// comes from outside: Ctrl-\ is a key) and a hang-up only when standard
// output is not the terminal, which may be gone.
bool results_wanted(sheet_end end, int sig) {
    if (end == sheet_end::quit || sig == SIGINT) return true;
    return isatty(STDOUT_FILENO) == 0;
}

// The sheet's results go to standard output at the end. With it closed
// they would have nowhere to go, and the terminal, opened on the lowest
// free descriptor, would take its place: refused before the sheet starts.
bool standard_output_open() {
    if (fcntl(STDOUT_FILENO, F_GETFD) >= 0 || errno != EBADF) return true;
    put_out(STDERR_FILENO,
            "tarvolin: standard output is closed: the results would have nowhere to go\n");
    return false;
}

// Ends the process by the signal that ended the run, with its default
// action, as the caller expects of a program a signal ends.
int end_by_signal(int sig) {
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return 128 + sig;
}

int run_sheet() {
    if (!standard_output_open()) return status_failed;
    // Only the character type comes from the environment: numbers are read
    // and printed with the full stop whatever the user's locale.
    setlocale(LC_CTYPE, "");
    device *term = terminal_open();
    if (!term) return status_failed;
    console_open(*term);
    const sheet_end end = sheet_main();
    terminal_close();
    const int sig = terminal_ending_signal();
    int status = sheet_status(end, sig);
    if (results_wanted(end, sig) && !write_results() && status == 0) status = 1;
    if (sig != 0) return end_by_signal(sig);
    return status;
}

// "--batch [--jobs N] [FILE]": args are the words after --batch.
int run_batch(int count, char **args) {
    int jobs = jobs_default();
    if (count >= 1 && is(args[0], "--jobs")) {
        if (count < 2 || !read_jobs(args[1], jobs))
            return usage_error("--jobs takes a whole number from 1", count < 2 ? nullptr : args[1]);
        count -= 2;
        args += 2;
    }
    if (const char *opt = option_among(count, args)) return usage_error("unknown option", opt);
    if (count > 1) return usage_error("--batch takes one FILE at most", nullptr);
    return batch_file(count == 1 ? args[0] : nullptr, STDOUT_FILENO, STDERR_FILENO, pair_form,
                      jobs);
}

int run_entries(int count, char **entries) {
    for (int i = 0; i < count; ++i)
        if (looks_like_option(entries[i])) return usage_error("unknown option", entries[i]);
    if (count != 2) return usage_error("two entries wanted, FROM and TO", nullptr);
    return one_pair(entries[0], entries[1], STDOUT_FILENO, STDERR_FILENO);
}

// --terminal FROM BEARING KM, or --terminal --batch [FILE].
int run_terminal(int count, char **args) {
    if (count >= 1 && is(args[0], "--batch")) {
        if (const char *opt = option_among(count - 1, args + 1))
            return usage_error("unknown option", opt);
        if (count > 2) return usage_error("--terminal --batch takes one FILE at most", nullptr);
        return tarvolin::far_batch_file(count == 2 ? args[1] : nullptr, STDOUT_FILENO,
                                        STDERR_FILENO);
    }
    if (count >= 1 && looks_like_option(args[0])) return usage_error("unknown option", args[0]);
    if (count != 3) return usage_error("--terminal wants FROM BEARING KM", nullptr);
    return tarvolin::one_far_point(args[0], args[1], args[2], STDOUT_FILENO, STDERR_FILENO);
}

}  // namespace

int main(int argc, char **argv) {
    // Every form writes to pipes and files: a reader that goes away early
    // shows as EPIPE, never as a death by SIGPIPE. The command-line forms
    // then end quietly; the sheet says that its results were lost.
    std::signal(SIGPIPE, SIG_IGN);
    if (argc < 2) return run_sheet();

    const char *first = argv[1];
    const bool help = is(first, "--help") || is(first, "-h");
    if (help || is(first, "--version")) {
        if (argc != 2) return usage_error("too many arguments", nullptr);
        return put_result_text(help ? help_text : "tarvolin " TARVOLIN_VERSION "\n");
    }
    if (tarvolin::is_study_form(first))
        return tarvolin::study_command(argc - 1, argv + 1, STDOUT_FILENO, STDERR_FILENO,
                                       usage_error);
    if (is(first, "--batch")) return run_batch(argc - 2, argv + 2);
    if (is(first, "--terminal")) return run_terminal(argc - 2, argv + 2);
    if (is(first, "--")) {
        if (argc != 4) return usage_error("two entries wanted, FROM and TO", nullptr);
        return one_pair(argv[2], argv[3], STDOUT_FILENO, STDERR_FILENO);
    }
    return run_entries(argc - 1, argv + 1);
}
