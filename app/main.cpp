// The program's entry. Without arguments: the calculation sheet on the
// controlling terminal. With arguments: one of the command-line forms (one
// pair, the batch, the far point, the spacing study, the channel finder,
// the audit, where a station can go), the help text or the version, none
// of which needs a terminal.
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "batch.h"
#include "command_line.h"
#include "console.h"
#include "exit_status.h"
#include "far_forms.h"
#include "job_count.h"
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
    "       tarvolin --terminal --batch [--jobs N] [FILE]\n"
    "       tarvolin --study SITE --channel CH --class CLASS [--buffer KM]\n"
    "                [--exclude ID]... [--west-negative] [--csv|--kml|--geojson]\n"
    "                [FILE|-]\n"
    "       tarvolin --channels SITE --class CLASS [--buffer KM] [--exclude ID]...\n"
    "                [--where [--within KM]] [--west-negative] [--csv] [FILE|-]\n"
    "       tarvolin --audit [--buffer KM] [--jobs N] [--west-negative]\n"
    "                [--csv|--kml|--geojson] [FILE|-]\n"
    "       tarvolin --where SITE --channel CH --class CLASS [--buffer KM]\n"
    "                [--within KM] [--exclude ID]... [--west-negative]\n"
    "                [--csv|--kml|--geojson|--svg] [FILE|-]\n"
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
    "    --jobs N                worked out by N threads (default: one a core\n"
    "                            the process may run on; at most 64); the\n"
    "                            output is the same for any N\n"
    "  tarvolin --terminal FROM BEARING KM\n"
    "                            the far point: the point the GRS80 geodesic\n"
    "                            reaches from FROM at BEARING (0 to 360) after\n"
    "                            KM (above 0, up to 20000): LAT/LNG with six\n"
    "                            decimals and D-MM-SS.s, then \"bearing km miles\"\n"
    "                            of the sheet from FROM to it\n"
    "  tarvolin --terminal --batch [--jobs N] [FILE]\n"
    "                            one FROM BEARING KM a line, CSV out: from,\n"
    "                            bearing,km,to_lat,to_lon,to_dms,fcc_km,\n"
    "                            fcc_bearing,note; --jobs as for --batch\n"
    "  tarvolin --study SITE --channel CH --class CLASS [--buffer KM]\n"
    "           [--exclude ID]... [--west-negative] [--csv] [FILE|-]\n"
    "                            spacing study (47 CFR 73.207; 73.807 for\n"
    "                            low-power FM): a facility proposed at SITE\n"
    "                            against a station file\n"
    "  tarvolin --channels SITE --class CLASS [--buffer KM] [--exclude ID]...\n"
    "           [--west-negative] [--csv] [FILE|-]\n"
    "                            the same study for every channel 201 to 300\n"
    "  tarvolin --audit [--buffer KM] [--jobs N] [--west-negative] [--csv]\n"
    "           [FILE|-]\n"
    "                            every short-spaced pair of a station file\n"
    "  tarvolin --where SITE --channel CH --class CLASS [--buffer KM]\n"
    "           [--within KM] [--exclude ID]... [--csv|--kml|--geojson|--svg]\n"
    "           [FILE|-]\n"
    "                            the nearest fully spaced point to SITE (no\n"
    "                            SHORT, no NEAR there) and the site restriction\n"
    "                            to it: km, bearing and point of the compass\n"
    "  tarvolin --channels SITE --class CLASS --where [--within KM] ...\n"
    "                            the channel finder with each channel's\n"
    "                            site restriction\n"
    "    CH                      a channel 201 to 300, or 88.1 to 107.9 MHz\n"
    "    CLASS                   A, B1, B, C3, C2, C1, C0 or C; LP (also\n"
    "                            LP100, LP10, L1, L2) for low-power FM\n"
    "    --buffer KM             also list what clears by less than KM\n"
    "    --exclude ID            leave out this call sign or facility ID\n"
    "    --west-negative         CSV longitudes: negative west, positive east\n"
    "    --csv                   CSV in place of the report for a person\n"
    "    --within KM             search no farther from SITE (1 to 475, default 50)\n"
    "    --kml, --geojson        a map (KML 2.2, GeoJSON) of --where, --study or\n"
    "                            --audit in place of the report\n"
    "    --svg                   the map of --where as an SVG picture\n"
    "  tarvolin --help | -h      this text\n"
    "  tarvolin --version        the version\n"
    "\n"
    "An entry is LAT/LNG: latitude north and longitude west, both positive,\n"
    "each in one of three forms told apart by size: decimal degrees (up to\n"
    "180), degrees and minutes DDDMM.m (up to 18000), or degrees, minutes and\n"
    "seconds DDDMMSS.s. Example: tarvolin 403030/751500 4030.5/7530.5\n"
    "An argument starting with - and then neither a digit nor a point is "
    "taken\n"
    "as an option; after -- every argument is an entry. A form's word and its\n"
    "options may come in any order.\n"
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
    "begin with |, blanks before it allowed; 37 fields or more, by position),\n"
    "or CSV with a header naming the columns call (or callsign, call sign),\n"
    "channel (ch) or frequency (freq, mhz), class (station class), lat\n"
    "(latitude), lon (long, lng, longitude), and where there are service,\n"
    "status, city, state, country, facility id (fac id); case, blanks and _\n"
    "ignored. The header's separator counts: a comma, else a semicolon or a\n"
    "tab, with decimal commas then read. CSV longitudes are west positive; in\n"
    "a file where they are west negative, give --west-negative. Lines of up to\n"
    "65536 bytes, CSV records of up to 256 fields. A record that cannot be\n"
    "read is reported as \"line N: what is wrong\" and skipped. On the\n"
    "invented list /usr/share/doc/tarvolin/examples/stations.csv, whose\n"
    "deliberate bad lines the last two examples leave out (2>/dev/null):\n"
    "  $ tarvolin --study 44.5/73.5 --channel 99.9 --class B1 stations.csv\n"
    "  ...\n"
    "  259 adj1 KVXA       FM A   LIC    DUNMORE NY    93.83  96     -2 249.51 SHORT\n"
    "  ...\n"
    "  5 SHORT, 0 NEAR\n"
    "  $ tarvolin --channels 44.5/73.5 --class B1 --csv stations.csv 2>/dev/null |\n"
    "    grep ^260\n"
    "  260,99.9,SHORT,5,WQRV,co,-148\n"
    "  $ tarvolin --audit --csv stations.csv 2>/dev/null | sed -n 2p\n"
    "  KVXA,259,A,LIC,WNLX,259,C2,LIC,co,56.034415,56,166,-110,22.10,\n"
    "A low-power FM applicant's channels (THIRD: short only on a third-adjacent\n"
    "channel, which 73.807 does not require):\n"
    "  $ tarvolin --channels 44.3/72.9 --class LP100 stations.txt 2>/dev/null\n"
    "  ...\n"
    "  204  88.7 SHORT       1 WRVS       adj2 A     LIC       26.38   29     -3\n"
    "        second-adjacent waiver under 73.807(e) possible\n"
    "  ...\n"
    "  209  89.7 THIRD       0 WRVS       adj3 A     LIC       26.38   29     -3\n"
    "  ...\n"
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
    const int e = put_out(STDOUT_FILENO, text);
    return result_written(STDERR_FILENO, e) ? status_ok : status_failed;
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

bool is(const char *arg, const char *word) { return std::strcmp(arg, word) == 0; }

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

// The words of a form read, or the usage error reported: its status.
int read_words(int count, char **words, command_form form, command_words &w) {
    const std::string error = read_command(count, words, form, w);
    return error.empty() ? status_ok : usage_error(error.c_str(), nullptr);
}

// The N of --jobs where it was given, else jobs as it stands; false, with
// the line that says why on standard error, when N cannot be read.
bool read_jobs_option(const command_words &w, int &jobs) {
    const char *text = value_of(w, option_id::jobs);
    if (text == nullptr || read_jobs(text, jobs)) return true;
    put_out(STDERR_FILENO, jobs_error(text).c_str());
    return false;
}

// "--batch [--jobs N] [FILE]", in any order.
int run_batch(int count, char **words) {
    command_words w;
    if (const int status = read_words(count, words, command_form::batch, w)) return status;
    if (w.operands.size() > 1) return usage_error("--batch takes one FILE at most", w.operands[1]);
    int jobs = jobs_default();
    if (!read_jobs_option(w, jobs)) return status_failed;
    return batch_file(w.operands.empty() ? nullptr : w.operands[0], STDOUT_FILENO, STDERR_FILENO,
                      pair_form, jobs);
}

// FROM TO.
int run_entries(int count, char **words) {
    command_words w;
    if (const int status = read_words(count, words, command_form::pair, w)) return status;
    if (w.operands.size() != 2) return usage_error("two entries wanted, FROM and TO", nullptr);
    return one_pair(w.operands[0], w.operands[1], STDOUT_FILENO, STDERR_FILENO);
}

// --terminal FROM BEARING KM.
int run_far_point(int count, char **words) {
    command_words w;
    if (const int status = read_words(count, words, command_form::far_point, w)) return status;
    if (w.operands.size() != 3) return usage_error("--terminal wants FROM BEARING KM", nullptr);
    return one_far_point(w.operands[0], w.operands[1], w.operands[2], STDOUT_FILENO, STDERR_FILENO);
}

// --terminal --batch [--jobs N] [FILE], in any order.
int run_far_batch(int count, char **words) {
    command_words w;
    if (const int status = read_words(count, words, command_form::far_batch, w)) return status;
    if (w.operands.size() > 1)
        return usage_error("--terminal --batch takes one FILE at most", w.operands[1]);
    int jobs = jobs_default();
    if (!read_jobs_option(w, jobs)) return status_failed;
    return far_batch_file(w.operands.empty() ? nullptr : w.operands[0], STDOUT_FILENO,
                          STDERR_FILENO, jobs);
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
    // "--" first: the two words after it are entries, whatever they look like.
    if (is(first, "--")) {
        if (argc != 4) return usage_error("two entries wanted, FROM and TO", nullptr);
        return one_pair(argv[2], argv[3], STDOUT_FILENO, STDERR_FILENO);
    }
    command_form form = command_form::pair;
    std::string error;
    if (!pick_form(argc - 1, argv + 1, form, error)) return usage_error(error.c_str(), nullptr);
    switch (form) {
    case command_form::study:
    case command_form::channels:
    case command_form::audit:
    case command_form::where:
        return study_command(form, argc - 1, argv + 1, STDOUT_FILENO, STDERR_FILENO, usage_error);
    case command_form::batch:
        return run_batch(argc - 1, argv + 1);
    case command_form::far_point:
        return run_far_point(argc - 1, argv + 1);
    case command_form::far_batch:
        return run_far_batch(argc - 1, argv + 1);
    case command_form::pair:
        break;
    }
    return run_entries(argc - 1, argv + 1);
}
