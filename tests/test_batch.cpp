// Tests of the batch mode through its library: the FM and TV roundings at the halves, the worked
// pairs, a seeded set of random pairs against conv_entry and distance called directly, and the line
// reader on awkward input fed in pieces of every size.
#include "batch.h"
#include "jobs.h"
#include "line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

using namespace tarvolin;

namespace {

std::string printf_fixed(double value, int decimals) {
    char text[512];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

const std::string header =
    "from,to,from_lat,from_lon,to_lat,to_lon,bearing,km,miles,reverse_bearing,fm_km,tv_km,note\n";

// Everything written to a descriptor: a memory file, read back.
class Capture {
public:
    Capture() : fd_(memfd_create("capture", 0)) {}
    ~Capture() { close(fd_); }
    int fd() const { return fd_; }
    std::string text() const {
        std::string all;
        char buf[65536];
        off_t at = 0;
        for (;;) {
            ssize_t n = pread(fd_, buf, sizeof buf, at);
            if (n <= 0) break;
            all.append(buf, static_cast<std::size_t>(n));
            at += n;
        }
        return all;
    }

private:
    int fd_;
};

struct BatchRun {
    std::string out;
    std::string err;
    int status;
};

// Runs a whole input through the reader in pieces of chunk bytes (0: all
// at once).
BatchRun run_batch(const std::string &input, std::size_t chunk = 0) {
    Capture out;
    Capture err;
    auto st = std::make_unique<batch_state>();
    batch_begin(*st, out.fd(), err.fd());
    if (chunk == 0) chunk = input.size() + 1;
    for (std::size_t at = 0; at < input.size(); at += chunk)
        batch_feed(*st, input.data() + at, std::min(chunk, input.size() - at));
    int status = batch_end(*st);
    return {out.text(), err.text(), status};
}

// A memory file holding the input, at its start.
int input_file(const std::string &input) {
    int fd = memfd_create("input", 0);
    EXPECT_EQ(static_cast<ssize_t>(input.size()), write(fd, input.data(), input.size()));
    lseek(fd, 0, SEEK_SET);
    return fd;
}

// The same input read from a file by jobs threads in chunks of chunk bytes;
// with both outputs to one file when merged.
BatchRun run_parallel(const std::string &input, int jobs, std::size_t chunk, bool merged = false) {
    Capture out;
    Capture err;
    const int in = input_file(input);
    auto st = std::make_unique<batch_state>();
    batch_begin(*st, out.fd(), merged ? out.fd() : err.fd());
    EXPECT_EQ(0, read_parallel(*st, in, jobs, chunk));
    int status = batch_end(*st);
    close(in);
    return {out.text(), err.text(), status};
}

void expect_same(const BatchRun &want, const BatchRun &got, const std::string &what) {
    EXPECT_EQ(want.out, got.out) << what;
    EXPECT_EQ(want.err, got.err) << what;
    EXPECT_EQ(want.status, got.status) << what;
}

// The same run whole, a byte at a time and in 7-byte pieces: a line split
// between two reads must come out as if read at once. And on three threads
// in chunks so small that chunks end at every place of a line, and lines
// span many chunks.
BatchRun run_batch_checked(const std::string &input) {
    BatchRun whole = run_batch(input);
    for (std::size_t chunk : {1u, 7u}) {
        expect_same(whole, run_batch(input, chunk), "pieces of " + std::to_string(chunk));
        expect_same(whole, run_parallel(input, 3, chunk), "chunks of " + std::to_string(chunk));
    }
    expect_same(whole, run_parallel(input, 3, 64), "chunks of 64");
    return whole;
}

// One CSV record into its fields, quotes undone.
std::vector<std::string> csv_fields(const std::string &row) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
        char c = row[i];
        if (quoted) {
            if (c == '"' && i + 1 < row.size() && row[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The data rows of a run, each split into its fields.
std::vector<std::vector<std::string>> rows_of(const BatchRun &run) {
    std::vector<std::vector<std::string>> rows;
    EXPECT_EQ(0u, run.out.rfind(header, 0)) << "header line";
    for (const std::string &line :
         lines_of(run.out.substr(std::min(header.size(), run.out.size()))))
        rows.push_back(csv_fields(line));
    return rows;
}

enum column {
    c_from,
    c_to,
    c_from_lat,
    c_from_lon,
    c_to_lat,
    c_to_lon,
    c_bearing,
    c_km,
    c_miles,
    c_reverse,
    c_fm,
    c_tv,
    c_note,
    column_count
};

// ---------------------------------------------------------------------------
// FM and TV roundings

struct RoundingCase {
    double km;
    long double fm;      // whole kilometres
    long double tenths;  // tenths of a kilometre
};

TEST(Rounding, HalvesRoundUpFromTheExactDoubleDistance) {
    const double below_half = std::nextafter(100.5, 0.0);
    const double above_half = std::nextafter(100.5, 200.0);
    const double below_tenth_half = std::nextafter(100.25, 0.0);
    const RoundingCase cases[] = {
        {0.0, 0, 0},
        {100.4999999, 100, 1005},
        {below_half, 100, 1005},
        {100.5, 101, 1005},
        {above_half, 101, 1005},
        {100.5000001, 101, 1005},
        {101.5, 102, 1015},
        {102.5, 103, 1025},   // half up, not to even
        {100.25, 100, 1003},  // exact in binary: 1002.5 rounds up
        {below_tenth_half, 100, 1002},
        // The double nearest 100.45 lies above it: 100.5 for TV.
        {100.45, 100, 1005},
        // The double nearest 100.05 lies below it: 100.0 for TV, although
        // 10 * km rounded to a double would be 1000.5 and give 100.1.
        {100.05, 100, 1000},
        // Nearest 100.35 lies below: 100.3.
        {100.35, 100, 1003},
        {474.95, 475, 4749},  // the double lies just below 474.95
        {22000.049999, 22000, 220000},
    };
    for (const RoundingCase &c : cases) {
        EXPECT_EQ(c.fm, fm_km(c.km)) << std::hexfloat << c.km;
        EXPECT_EQ(c.tenths, tv_tenths(c.km)) << std::hexfloat << c.km;
    }
}

TEST(Rounding, SameAsFloorlOfTheExactSums) {
    std::mt19937_64 rng(475);
    std::uniform_real_distribution<double> km(0.0, 25000.0);
    for (int i = 0; i < 200000; ++i) {
        double v = km(rng);
        if (i % 2 == 0) v = std::nextafter(std::floor(v * 20.0) / 20.0, (i % 4 == 0) ? 0.0 : 1e9);
        ASSERT_EQ(floorl(static_cast<long double>(v) + 0.5L), fm_km(v)) << std::hexfloat << v;
        ASSERT_EQ(floorl(10.0L * static_cast<long double>(v) + 0.5L), tv_tenths(v))
            << std::hexfloat << v;
    }
}

// ---------------------------------------------------------------------------
// Worked pairs

struct WorkedPair {
    const char *line;
    const char *bearing;
    const char *km;
    const char *miles;
    const char *fm;
    const char *tv;  // nullptr where the two decimals of km leave it open
    const char *note;
};

TEST(BatchPairs, WorkedPairsWithEverySeparator) {
    const WorkedPair pairs[] = {
        {"40/75 40/75", "0.00", "0.00", "0.00", "0", "0.0", ""},
        {"41/75,40/75", "180.00", "111.04", "69.00", "111", "111.0", ""},
        {"40/75;40/74", "89.68", "85.40", "53.06", "85", "85.4", ""},
        {"40/74\t40/75", "270.32", "85.40", "53.06", "85", "85.4", ""},
        {"40/75 , 41/74", "36.93", "139.70", "86.81", "140", "139.7", ""},
        {"40/75  ;  41/76", "323.07", "139.70", "86.81", "140", "139.7", ""},
        {"41/75 \t 40/74", "142.42", "139.70", "86.81", "140", "139.7", ""},
        {"  41/75     40/76  ", "217.58", "139.70", "86.81", "140", "139.7", ""},
        {"40/75 40.75/75.75", "322.94", "104.85", "65.15", "105", nullptr, ""},
        {"40/75 34/118", "273.91", "3885.08", "2414.07", "3885", "3885.1", "beyond 475 km"},
        // The other number forms of the same points.
        {"4000/7500 4100/7400", "36.93", "139.70", "86.81", "140", "139.7", ""},
        {"400000/750000 410000/740000", "36.93", "139.70", "86.81", "140", "139.7", ""},
    };
    std::string input;
    for (const WorkedPair &p : pairs) input += std::string(p.line) + "\n";
    BatchRun run = run_batch_checked(input);
    EXPECT_EQ("", run.err);
    EXPECT_EQ(status_ok, run.status);
    auto rows = rows_of(run);
    ASSERT_EQ(std::size(pairs), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const WorkedPair &p = pairs[i];
        const auto &f = rows[i];
        SCOPED_TRACE(p.line);
        ASSERT_EQ(static_cast<std::size_t>(column_count), f.size());
        EXPECT_EQ(p.bearing, f[c_bearing]);
        EXPECT_EQ(p.km, f[c_km]);
        EXPECT_EQ(p.miles, f[c_miles]);
        EXPECT_EQ(p.fm, f[c_fm]);
        if (p.tv) {
            EXPECT_EQ(p.tv, f[c_tv]);
        }
        EXPECT_EQ(p.note, f[c_note]);
    }
    // Entries as typed, blanks around the separator not included, and the
    // coordinates as read.
    EXPECT_EQ("41/75", rows[7][c_from]);
    EXPECT_EQ("40/76", rows[7][c_to]);
    EXPECT_EQ("400000/750000", rows[11][c_from]);
    EXPECT_EQ("40.000000", rows[11][c_from_lat]);
    EXPECT_EQ("74.000000", rows[11][c_to_lon]);
    // The reverse course of a pair on one parallel is the other row's
    // forward bearing (270.32, not 89.68 + 180).
    EXPECT_EQ("270.32", rows[2][c_reverse]);
    EXPECT_EQ("89.68", rows[3][c_reverse]);
    EXPECT_EQ("217.58",
              rows[4][c_reverse]);  // 41/74 back to 40/75, the row of 41/75 to 40/76 mirrored
}

TEST(BatchPairs, RunTogetherFormsReadAsTheSizeSays) {
    BatchRun run = run_batch_checked("403030/751500 181/4030.5\n");
    auto rows = rows_of(run);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ("40.508333", rows[0][c_from_lat]);
    EXPECT_EQ("75.250000", rows[0][c_from_lon]);
    EXPECT_EQ("2.350000", rows[0][c_to_lat]);  // 181 is 1 degree 81 minutes
    EXPECT_EQ("40.508333", rows[0][c_to_lon]);
}

// An entry in one of the three forms, for a value in decimal degrees. The
// size of a number tells its form, so below 2 degrees the run-together
// forms would read as decimal degrees: those take the decimal form.
std::string typed_form(double degrees, int form, std::mt19937_64 &rng) {
    char text[64];
    if (form == 0 || degrees < 2.0) {
        std::snprintf(text, sizeof text, "%.*f", static_cast<int>(rng() % 7), degrees);
    } else if (form == 1) {
        const int whole = static_cast<int>(degrees);
        std::snprintf(text, sizeof text, "%d%05.2f", whole, (degrees - whole) * 60.0);
    } else {
        const int whole = static_cast<int>(degrees);
        const double minutes = (degrees - whole) * 60.0;
        const int m = static_cast<int>(minutes);
        std::snprintf(text, sizeof text, "%d%02d%04.1f", whole, m, (minutes - m) * 60.0);
    }
    return text;
}

TEST(BatchPairs, RandomPairsAgreeWithTheCalculation) {
    std::mt19937_64 rng(1988);
    // Inside (1, 89) and (1, 179), so that every typed form, rounded to
    // its digits, stays a good entry.
    std::uniform_real_distribution<double> lat(1.0, 89.0);
    std::uniform_real_distribution<double> lng(1.0, 179.0);
    const char *separators[] = {",", ";", "\t", " ", " , ", "  ;  ", " \t", "    "};
    std::vector<std::string> from, to;
    std::string input;
    for (int i = 0; i < 3000; ++i) {
        // Nearby pairs as allocation studies have them, and any pairs.
        const double la = lat(rng);
        const double lo = lng(rng);
        const bool near = i % 2 == 0;
        double la2 = near ? la + std::uniform_real_distribution<double>(-3, 3)(rng) : lat(rng);
        double lo2 = near ? lo + std::uniform_real_distribution<double>(-3, 3)(rng) : lng(rng);
        la2 = std::min(std::max(la2, 1.0), 89.0);
        lo2 = std::min(std::max(lo2, 1.0), 179.0);
        from.push_back(typed_form(la, static_cast<int>(rng() % 3), rng) + "/" +
                       typed_form(lo, static_cast<int>(rng() % 3), rng));
        to.push_back(typed_form(la2, static_cast<int>(rng() % 3), rng) + "/" +
                     typed_form(lo2, static_cast<int>(rng() % 3), rng));
        input += from.back() + separators[rng() % std::size(separators)] + to.back() +
                 ((rng() % 4 == 0) ? "\r\n" : "\n");
    }
    BatchRun run = run_batch(input, 4093);
    ASSERT_EQ("", run.err);
    auto rows = rows_of(run);
    ASSERT_EQ(from.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto &f = rows[i];
        SCOPED_TRACE(from[i] + " " + to[i]);
        ASSERT_EQ(static_cast<std::size_t>(column_count), f.size());
        double d1, d2, d3, d4, brg, back;
        ASSERT_EQ(err_none, conv_entry(from[i].c_str(), d1, d2));
        ASSERT_EQ(err_none, conv_entry(to[i].c_str(), d3, d4));
        const double km = distance(d1, d2, d3, d4, &brg);
        const double km_back = distance(d3, d4, d1, d2, &back);
        EXPECT_EQ(km, km_back);
        EXPECT_EQ(from[i], f[c_from]);
        EXPECT_EQ(to[i], f[c_to]);
        EXPECT_EQ(printf_fixed(d1, 6), f[c_from_lat]);
        EXPECT_EQ(printf_fixed(d2, 6), f[c_from_lon]);
        EXPECT_EQ(printf_fixed(d3, 6), f[c_to_lat]);
        EXPECT_EQ(printf_fixed(d4, 6), f[c_to_lon]);
        EXPECT_EQ(printf_fixed(brg, 2), f[c_bearing]);
        EXPECT_EQ(printf_fixed(km, 2), f[c_km]);
        EXPECT_EQ(printf_fixed(km / mile_factor, 2), f[c_miles]);
        EXPECT_EQ(printf_fixed(back, 2), f[c_reverse]);
        char rounded[64];
        std::snprintf(rounded, sizeof rounded, "%.0Lf",
                      floorl(static_cast<long double>(km) + 0.5L));
        EXPECT_EQ(rounded, f[c_fm]);
        std::snprintf(rounded, sizeof rounded, "%.1Lf", floorl(10.0L * km + 0.5L) / 10.0L);
        EXPECT_EQ(rounded, f[c_tv]);
        EXPECT_EQ(km > 475.0 ? "beyond 475 km" : "", f[c_note]);
    }
}

// ---------------------------------------------------------------------------
// The line reader

const std::string row_40_75_41_74 =
    "40.000000,75.000000,41.000000,74.000000,36.93,139.70,86.81,217.58,140,139.7,\n";

TEST(BatchLines, BadLinesAmongGoodOnesKeepOrderAndNumbers) {
    const std::string input =
        "# FROM TO\n"                      // 1 skipped
        "\n"                               // 2 skipped
        "40/75 41/74\n"                    // 3
        "40/75\n"                          // 4 no TO
        "   \t  \n"                        // 5 blank
        "40/75 41/74 42/73\n"              // 6 three entries
        "90/75,41/74\n"                    // 7 latitude
        "40/75;41/180\n"                   // 8 longitude (of TO)
        "4075 41/74\n"                     // 9 no slash
        "40/75,\n"                         // 10 separator, then nothing
        "40/75,,41/74\n"                   // 11 an empty entry between
        "  # indented comment, 1/2 3/4\n"  // 12 skipped
        "40/75\t41/74\n";                  // 13
    BatchRun run = run_batch_checked(input);
    EXPECT_EQ(header + "40/75,41/74," + row_40_75_41_74 + "40/75,41/74," + row_40_75_41_74,
              run.out);
    EXPECT_EQ(
        "line 4: no TO entry\n"
        "line 6: more than two entries\n"
        "line 7: DATA ERROR:  ** latitude value out of range **\n"
        "line 8: DATA ERROR:  ** longitude value out of range **\n"
        "line 9: DATA ERROR:  ** NO SLASH  separating latitude and longitude!!! **\n"
        "line 10: no TO entry\n"
        "line 11: more than two entries\n",
        run.err);
    EXPECT_EQ(status_failed, run.status);

    // Both outputs to one file (2>&1): the reports stand among the rows in
    // the order of the input.
    Capture both;
    auto st = std::make_unique<batch_state>();
    batch_begin(*st, both.fd(), both.fd());
    batch_feed(*st, input.data(), input.size());
    batch_end(*st);
    // The same on several threads, chunks ending anywhere.
    for (std::size_t chunk : {1u, 13u, 40u})
        EXPECT_EQ(both.text(), run_parallel(input, 4, chunk, true).out) << "chunks of " << chunk;
    const std::vector<std::string> merged = lines_of(both.text());
    ASSERT_EQ(10u, merged.size());
    EXPECT_EQ("40/75,41/74,", merged[1].substr(0, 12));
    EXPECT_EQ("line 4: no TO entry", merged[2]);
    EXPECT_EQ("line 11: more than two entries", merged[8]);
    EXPECT_EQ("40/75,41/74,", merged[9].substr(0, 12));
}

// Only a blank line (blanks and tabs) and a comment ('#' after blanks and
// tabs only) are skipped; a separator makes a line an entry line, whose
// faults are reported with its number.
TEST(BatchLines, BlankAndCommentLinesAndSeparatorsOnly) {
    const char *const no_slash =
        "DATA ERROR:  ** NO SLASH  separating latitude and longitude!!! **";
    struct line_case {
        const char *line;
        std::string err;  // empty: skipped in silence
    };
    const line_case cases[] = {
        {"   \t  \t", ""},
        {"\t\t\t\t", ""},
        {"\t # a comment, 1/2 3/4", ""},
        {",#40/75 41/74", "more than two entries"},
        {",#40/75", no_slash},
        {";#", no_slash},
        {",", "no TO entry"},
        {" ; ", "no TO entry"},
        {",,,", "more than two entries"},
        {" ; ; ", "more than two entries"},
        {"\t\t40/75", "more than two entries"},
    };
    const std::string good_row = "40/75,41/74," + row_40_75_41_74;
    std::string two_rows = header;
    two_rows += good_row;
    two_rows += good_row;
    for (const line_case &c : cases) {
        BatchRun run = run_batch_checked(std::string("40/75 41/74\n") + c.line + "\n40/75 41/74\n");
        EXPECT_EQ(two_rows, run.out) << c.line;
        EXPECT_EQ(c.err.empty() ? "" : "line 2: " + c.err + "\n", run.err) << c.line;
        EXPECT_EQ(c.err.empty() ? status_ok : status_failed, run.status) << c.line;
    }
}

// A UTF-8 byte order mark at the very start of the input is skipped, split
// between reads or not and on several threads; anywhere else, or cut
// short, its bytes are text of the line they stand in.
TEST(BatchLines, AByteOrderMarkAtTheStartIsSkipped) {
    const std::string mark = "\xEF\xBB\xBF";
    const std::string good_row = "40/75,41/74," + row_40_75_41_74;
    // Text before the latitude is no number: a latitude of 0.
    const std::string bad_latitude = "DATA ERROR:  ** latitude value out of range **\n";
    const struct {
        std::string input;
        std::string out;  // after the header
        std::string err;
    } cases[] = {
        {mark + "40/75,41/74\n", good_row, ""},
        {mark + "40/75,41/74", good_row, ""},
        {mark + "# a comment\n40/75 41/74\n", good_row, ""},
        {mark + "\n40/75 41/74\n", good_row, ""},
        {mark, "", ""},
        {mark + "40/75 41/74\n" + mark + "40/75 41/74\n", good_row, "line 2: " + bad_latitude},
        {"\xEF\xBB"
         "40/75 41/74\n",
         "", "line 1: " + bad_latitude},
        {mark + mark + "40/75 41/74\n", "", "line 1: " + bad_latitude},
        {mark + "from,to\n40/75,41/74\n", good_row, ""},
    };
    for (const auto &c : cases) {
        const BatchRun run = run_batch_checked(c.input);
        EXPECT_EQ(header + c.out, run.out) << c.input;
        EXPECT_EQ(c.err, run.err) << c.input;
        EXPECT_EQ(c.err.empty() ? status_ok : status_failed, run.status) << c.input;
    }
}

// A line of more tabs than an int can count: a blank line until its first
// other byte, then an entry line with too many fields.
// A line may hold any number of separators: the field count stops at the
// field past the last, so that no run of them (2^31 tabs would overflow an
// int) can wrap it around. The count is read after each piece of a long
// run, on a blank line and after an entry.
TEST(BatchLines, TheFieldCountStopsAtTheFieldPastTheLast) {
    const std::string tabs(1 << 16, '\t');
    for (const std::string &start : {std::string(), std::string("40/75")}) {
        line_reader st;
        line_reader_start(st);
        bool ended = false;
        ASSERT_EQ(start.size(), read_line(st, start.data(), start.size(), ended));
        for (int piece = 0; piece < 3; ++piece) {
            ASSERT_EQ(tabs.size(), read_line(st, tabs.data(), tabs.size(), ended));
            ASSERT_FALSE(ended);
            EXPECT_EQ(pair_fields, st.field)
                << "after " << piece + 1 << " runs, start '" << start << "'";
        }
        const std::string rest = "40/75 41/74\n";
        read_line(st, rest.data(), rest.size(), ended);
        ASSERT_TRUE(ended);
        EXPECT_EQ(line_kind::faulty, close_line(st));
        EXPECT_EQ(line_fault::more_than_two, st.fault);
    }

    // The batch says so, and goes on with the next line.
    const BatchRun run = run_batch_checked(tabs + "40/75 41/74\n40/75 41/74\n");
    EXPECT_EQ(header + "40/75,41/74," + row_40_75_41_74, run.out);
    EXPECT_EQ("line 1: more than two entries\n", run.err);
}

TEST(BatchLines, LineEndsAndEmptyInput) {
    EXPECT_EQ(header, run_batch_checked("").out);
    EXPECT_EQ(status_ok, run_batch_checked("\n\n# nothing\n").status);
    // CRLF, and a last line without its line end (also after a CR).
    const std::string good = header + "40/75,41/74," + row_40_75_41_74;
    EXPECT_EQ(good, run_batch_checked("40/75 41/74\r\n").out);
    EXPECT_EQ(good, run_batch_checked("40/75 41/74").out);
    EXPECT_EQ(good, run_batch_checked("40/75 41/74\r").out);
    EXPECT_EQ(good + "40/75,41/74," + row_40_75_41_74,
              run_batch_checked("40/75 41/74\r\n40/75 41/74").out);
}

TEST(BatchLines, FieldsAreQuotedOnlyWhenTheyMustBe) {
    // A quote or a CR inside an entry: the number before it still reads.
    BatchRun run = run_batch_checked("40/75\" 41/74\n40/75\r41/74 41/74\r\n");
    EXPECT_EQ(header + "\"40/75\"\"\",41/74," + row_40_75_41_74 + "\"40/75\r41/74\",41/74," +
                  row_40_75_41_74,
              run.out);
    EXPECT_EQ("", run.err);
}

TEST(BatchLines, LongLinesAndEntries) {
    // An entry of 129 characters is taken, one of 130 is not.
    std::string longest = "40/75." + std::string(entry_max - 6, '0');
    ASSERT_EQ(static_cast<std::size_t>(entry_max), longest.size());
    BatchRun run = run_batch_checked(longest + " 41/74\n" + "41/74 " + longest + "0\n");
    EXPECT_EQ(header + longest + ",41/74," + row_40_75_41_74, run.out);
    EXPECT_EQ("line 2: entry longer than 129 characters\n", run.err);

    // A megabyte without a blank is one failed line, not many; a megabyte
    // of blanks between two entries is still one good row.
    const std::string huge(1 << 20, '7');
    const std::string blanks(1 << 20, ' ');
    const std::string input = huge + "\n" + "40/75" + blanks + "41/74" + blanks + "\n" + huge +
                              " 1/1\n" + "1/1 " + huge + "\n" + "1/1 2/2 " + huge + "\n";
    run = run_batch(input, 65536);
    // Lines far longer than a chunk, on several threads.
    expect_same(run, run_parallel(input, 4, 4096), "chunks of 4096");
    expect_same(run, run_parallel(input, 4, chunk_max), "chunks of chunk_max");
    EXPECT_EQ(header + "40/75,41/74," + row_40_75_41_74, run.out);
    EXPECT_EQ(
        "line 1: entry longer than 129 characters\n"
        "line 3: entry longer than 129 characters\n"
        "line 4: entry longer than 129 characters\n"
        "line 5: more than two entries\n",
        run.err);
}

// ---------------------------------------------------------------------------
// CSV input: the batch's own output read back

TEST(BatchCsvInput, ItsOwnOutputReadBackGivesTheSameRows) {
    // Entries that come out quoted: a quote, a CR inside an entry.
    const BatchRun first = run_batch(
        "40/75 41/74\n40/75\" 41/74\n40/75\r41/74 41/74\n41/75;40/76\n40/75 34/118\n4075 1/1\n");
    ASSERT_EQ(lines_of(first.out).size(), 6u);
    const BatchRun again = run_batch_checked(first.out);
    EXPECT_EQ(first.out, again.out);
    EXPECT_EQ("", again.err);
    EXPECT_EQ(status_ok, again.status);
}

TEST(BatchCsvInput, AHeaderBeginningWithFromAndToMakesTheInputCsv) {
    const struct {
        const char *header;
        bool csv;
    } cases[] = {
        {"from,to\n", true},
        {"FROM,To,from_lat,note\n", true},
        {"\"From\",\"TO\"\r\n", true},
        {" from , to \n", true},
        {"\xEF\xBB\xBF"
         "from,to\n",
         true},
        {"from;to\n", false},
        {"to,from\n", false},
        {"from\n", false},
        {"fromage,to\n", false},
        {"from to\n", false},
    };
    // In CSV the second column is TO; read as lines, "41/74,x" would be
    // an entry too many.
    const std::string row = "40/75,41/74," + row_40_75_41_74;
    const std::string one_row = header + row;
    const std::string two_rows = one_row + row;
    for (const auto &c : cases) {
        const BatchRun run =
            run_batch_checked(std::string(c.header) + "40/75,41/74\n40/75,41/74,x\n");
        if (c.csv) {
            EXPECT_EQ(two_rows, run.out) << c.header;
            EXPECT_EQ("", run.err) << c.header;
        } else {
            EXPECT_EQ(one_row, run.out) << c.header;
            EXPECT_EQ("line 1:", run.err.substr(0, 7)) << c.header;
            EXPECT_NE(std::string::npos, run.err.find("line 3: more than two entries"));
        }
    }
}

TEST(BatchCsvInput, EntriesWithACommaAQuoteOrALineEndAreWrittenBackQuoted) {
    // In CSV input a quoted field may hold any of them; each entry reads
    // up to the byte that ends its number, and its row gives it back as one
    // quoted field, quotes doubled.
    const BatchRun run = run_batch_checked(
        "from,to\n"
        "\"40/75,1\",\"41/74\"\"\"\"\"\n"
        "\"40/75\n\",41/74\n");
    EXPECT_EQ(header + "\"40/75,1\",\"41/74\"\"\"\"\"," + row_40_75_41_74 + "\"40/75\n\",41/74," +
                  row_40_75_41_74,
              run.out);
    EXPECT_EQ("", run.err);
}

TEST(BatchCsvInput, BadRecordsAreReportedByTheirFirstLine) {
    const std::string longest = "40/75." + std::string(entry_max - 6, '0');
    const std::string input =
        "from,to\n"
        "\"40/75\",\"41/74\"\n"  // 2
        "40/75\n"                // 3 no TO
        "\n"                     // 4 blank
        ",41/74\n"               // 5 no FROM: no slash
        "\"90/75\nx\",41/74\n"   // 6 and 7: latitude
        "40/75,41/74\"x\n"       // 8 a stray quote
        "\"" +
        longest + "0\",41/74\n" +  // 9 too long
        longest +
        ",41/74\n"          // 10
        "\"40/75,41/74\n";  // 11 open to the end
    const BatchRun run = run_batch_checked(input);
    EXPECT_EQ(header + "40/75,41/74," + row_40_75_41_74 + longest + ",41/74," + row_40_75_41_74,
              run.out);
    EXPECT_EQ(
        "line 3: no TO entry\n"
        "line 5: DATA ERROR:  ** NO SLASH  separating latitude and longitude!!! **\n"
        "line 6: DATA ERROR:  ** latitude value out of range **\n"
        "line 8: a quote inside a field that is not quoted, or after one that is\n"
        "line 9: entry longer than 129 characters\n"
        "line 11: a quoted field not closed at the end of the input\n",
        run.err);
    EXPECT_EQ(status_failed, run.status);
}

TEST(BatchLines, BinaryBytesStayInTheirEntry) {
    // Bytes above 127 and control codes are entry text: the number before
    // them reads, the entry is written back as it came. The conversion
    // reads an entry up to a NUL, as it reads a typed line.
    const std::string input = std::string("40/75\x01\xff 41/74\n") +
                              std::string(
                                  "40/7\0"
                                  "5 41/74\n",
                                  13) +
                              std::string("\xff\xfe\x00\x01 \x80\n", 7) +
                              std::string("4\0/75 41/74\n", 12);
    BatchRun run = run_batch_checked(input);
    auto rows = rows_of(run);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("40/75\x01\xff", rows[0][c_from]);
    EXPECT_EQ(std::string("40/7\0"
                          "5",
                          6),
              rows[1][c_from]);
    EXPECT_EQ("7.000000", rows[1][c_from_lon]);
    // A NUL before the slash ends the entry there: no slash.
    EXPECT_EQ(
        "line 3: DATA ERROR:  ** NO SLASH  separating latitude and longitude!!! **\n"
        "line 4: DATA ERROR:  ** NO SLASH  separating latitude and longitude!!! **\n",
        run.err);
}

TEST(BatchLines, ClosedOutputEndsTheRunQuietly) {
    std::signal(SIGPIPE, SIG_IGN);
    int pipe_fds[2];
    ASSERT_EQ(0, pipe(pipe_fds));
    close(pipe_fds[0]);
    Capture err;
    auto st = std::make_unique<batch_state>();
    batch_begin(*st, pipe_fds[1], err.fd());
    std::string lines;
    for (int i = 0; i < 20000; ++i) lines += "40/75 41/74\n";
    batch_feed(*st, lines.data(), lines.size());
    EXPECT_TRUE(st->sink.out_closed);
    EXPECT_LT(st->lines.in.line, 20000);  // stopped reading
    batch_feed(*st, "40/75\n", 6);        // a bad line after the close is not reported
    EXPECT_EQ(status_ok, batch_end(*st));
    EXPECT_EQ("", err.text());
    close(pipe_fds[1]);
}

TEST(BatchLines, ClosedOutputEndsTheParallelRunQuietly) {
    std::signal(SIGPIPE, SIG_IGN);
    int pipe_fds[2];
    ASSERT_EQ(0, pipe(pipe_fds));
    close(pipe_fds[0]);
    Capture err;
    std::string lines;
    for (int i = 0; i < 200000; ++i) lines += "40/75 41/74\n";
    const int in = input_file(lines + "40/75\n");  // a bad line far beyond the close
    auto st = std::make_unique<batch_state>();
    batch_begin(*st, pipe_fds[1], err.fd());
    EXPECT_EQ(0, read_parallel(*st, in, 4));
    EXPECT_TRUE(st->sink.out_closed);
    EXPECT_LT(st->rows, 100000);  // stopped soon
    EXPECT_EQ(status_ok, batch_end(*st));
    EXPECT_EQ("", err.text());
    close(in);
    close(pipe_fds[1]);
}

}  // namespace
