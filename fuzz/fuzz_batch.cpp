// Fuzzes the batch line reader: any bytes, fed at once and again in pieces
// whose size the first byte picks, give the same rows, the same reports
// and the same status; every line is counted once, as a row, a report or
// a skipped line; the output holds the header and one line per row, each
// of the 13 fields of a pair (9 of a far point: the first byte's top bit
// picks the far-point form, lines of three fields); the error output one
// line per report.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "batch.h"
#include "far_forms.h"
#include "jobs.h"

using namespace tarvolin;

namespace {

[[noreturn]] void fail(const char *what) {
    std::fprintf(stderr, "fuzz_batch: %s\n", what);
    std::abort();
}

// One run's outputs, in memory files emptied before each run.
struct outputs {
    int out = -1;
    int err = -1;
};

void open_outputs(outputs &o) {
    if (o.out < 0) o.out = memfd_create("out", 0);
    if (o.err < 0) o.err = memfd_create("err", 0);
    if (o.out < 0 || o.err < 0) fail("no memory file");
    if (ftruncate(o.out, 0) != 0 || ftruncate(o.err, 0) != 0) fail("cannot empty a memory file");
    lseek(o.out, 0, SEEK_SET);
    lseek(o.err, 0, SEEK_SET);
}

// The output of a run: big enough for any input of the fuzzer's length.
constexpr std::size_t text_max = 8 * 1024 * 1024;

std::size_t read_back(int fd, char *text) {
    std::size_t n = 0;
    for (;;) {
        ssize_t got = pread(fd, text + n, text_max - n, static_cast<off_t>(n));
        if (got < 0) fail("cannot read a memory file back");
        if (got == 0) return n;
        n += static_cast<std::size_t>(got);
        if (n == text_max) fail("output larger than the check buffer");
    }
}

int run(batch_state &st, outputs &o, const batch_form &form, const char *data, std::size_t size,
        std::size_t piece) {
    open_outputs(o);
    batch_begin(st, o.out, o.err, form);
    for (std::size_t at = 0; at < size; at += piece)
        batch_feed(st, data + at, size - at < piece ? size - at : piece);
    return batch_end(st);
}

// The same input from a memory file on three threads, in chunks of at
// most chunk bytes.
int run_parallel(batch_state &st, outputs &o, const batch_form &form, const char *data,
                 std::size_t size, std::size_t chunk) {
    static int in = -1;
    if (in < 0) in = memfd_create("in", 0);
    if (in < 0 || ftruncate(in, 0) != 0) fail("no memory file for the input");
    if (size > 0 && pwrite(in, data, size, 0) != static_cast<ssize_t>(size))
        fail("cannot write the input");
    lseek(in, 0, SEEK_SET);
    open_outputs(o);
    batch_begin(st, o.out, o.err, form);
    if (read_parallel(st, in, 3, chunk) != 0) fail("cannot read the input back");
    return batch_end(st);
}

// Whether descriptor fd holds the n bytes of text, read back into room.
bool holds(int fd, const char *text, std::size_t n, char *room) {
    const std::size_t got = read_back(fd, room);
    return got == n && std::memcmp(text, room, n) == 0;
}

long long count_lines(const char *text, std::size_t n) {
    long long lines = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (text[i] == '\n') ++lines;
    return lines;
}

// Each output line after the header has the form's fields, a quoted field
// being one field whatever it holds.
void check_rows(const char *text, std::size_t n, int fields_wanted) {
    std::size_t i = 0;
    while (i < n && text[i] != '\n') ++i;  // the header
    ++i;
    while (i < n) {
        int fields = 1;
        bool quoted = false;
        for (; i < n && (quoted || text[i] != '\n'); ++i) {
            if (text[i] == '"') quoted = !quoted;
            if (!quoted && text[i] == ',') ++fields;
        }
        if (quoted) fail("a quoted field runs to the end of the output");
        if (fields != fields_wanted) fail("a row without its fields");
        ++i;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static batch_state whole;
    static batch_state pieces;
    static outputs whole_out;
    static outputs pieces_out;
    static char text_a[text_max];
    static char text_b[text_max];

    if (size == 0) return 0;
    const std::size_t piece = 1 + data[0] % 64;
    const bool far = (data[0] & 0x80) != 0;
    const batch_form &form = far ? far_form : pair_form;
    const char *input = reinterpret_cast<const char *>(data + 1);
    const std::size_t n = size - 1;

    const int status_whole = run(whole, whole_out, form, input, n, n == 0 ? 1 : n);
    const int status_pieces = run(pieces, pieces_out, form, input, n, piece);
    if (status_whole != status_pieces) fail("status differs with the piece size");

    const std::size_t out_a = read_back(whole_out.out, text_a);
    const std::size_t out_b = read_back(pieces_out.out, text_b);
    if (out_a != out_b || std::memcmp(text_a, text_b, out_a) != 0)
        fail("rows differ with the piece size");
    if (count_lines(text_a, out_a) != whole.rows + 1) fail("output lines are not the rows");
    check_rows(text_a, out_a, far ? 9 : 13);

    const std::size_t err_a = read_back(whole_out.err, text_a);
    const std::size_t err_b = read_back(pieces_out.err, text_b);
    if (err_a != err_b || std::memcmp(text_a, text_b, err_a) != 0)
        fail("reports differ with the piece size");
    if (count_lines(text_a, err_a) != whole.errors) fail("error lines are not the reports");

    // Several threads, chunks ending anywhere: the bytes of one.
    if (run_parallel(pieces, pieces_out, form, input, n, piece) != status_whole)
        fail("status differs on several threads");
    if (!holds(pieces_out.err, text_a, err_a, text_b)) fail("reports differ on several threads");
    const std::size_t rows_a = read_back(whole_out.out, text_a);
    if (!holds(pieces_out.out, text_a, rows_a, text_b)) fail("rows differ on several threads");

    // Lines of the input, after a byte order mark at its start: its line
    // ends, and a last line without one. Each is counted once, as a row, a
    // report or a skipped line; in CSV input (read back from a result
    // file) a quoted field may hold line ends, so there a record takes one
    // line or more.
    const std::size_t mark = byte_order_mark_len(input, n);
    long long lines = count_lines(input + mark, n - mark);
    if (n > mark && input[n - 1] != '\n') ++lines;
    const long long counted = whole.rows + whole.errors + whole.skipped;
    const bool records_may_span = whole.input == batch_input::csv && std::memchr(input, '"', n);
    if (records_may_span ? counted > lines || (lines > 0 && counted == 0) : counted != lines)
        fail("a line lost or counted twice");
    if ((whole.errors > 0) != (status_whole == status_failed))
        fail("status does not follow the reports");
    return 0;
}
