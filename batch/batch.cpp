// The one-pair form and the batch mode.
//
// The batch reader is a small state machine over the bytes of the input,
// fed in pieces of any size, so that a line of any length needs no more
// room than its two entries. Rows are formatted into one large buffer and
// written with write(2) when it is nearly full; numbers go through
// put_fixed, which gives printf's digits without its format parsing and
// locale look-ups.
#include "batch.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "write_all.h"

namespace {

__extension__ typedef unsigned __int128 uint128;

const char csv_header[] =
    "from,to,from_lat,from_lon,to_lat,to_lon,bearing,km,miles,reverse_bearing,fm_km,tv_km,note\n";
const char note_beyond[] = "beyond 475 km";
const char msg_data_error[] = "DATA ERROR: ";
const char msg_no_to[] = "no TO entry";
const char msg_more_than_two[] = "more than two entries";
const char msg_too_long[] = "entry longer than 129 characters";

// 10^0 to 10^18: the scales of the decimals, and the bounds for counting
// the digits of a whole part.
constexpr std::uint64_t powers_of_ten[] = {
    1ull,
    10ull,
    100ull,
    1000ull,
    10000ull,
    100000ull,
    1000000ull,
    10000000ull,
    100000000ull,
    1000000000ull,
    10000000000ull,
    100000000000ull,
    1000000000000ull,
    10000000000000ull,
    100000000000000ull,
    1000000000000000ull,
    10000000000000000ull,
    100000000000000000ull,
    1000000000000000000ull,
};
constexpr int decimals_max = 9;

// Below this a value times 10^9 stays far inside 64 bits.
constexpr double fast_limit = 1.0e9;

// ---------------------------------------------------------------------------
// Writing

std::size_t put_text(char *out, const char *text) {
    std::size_t n = std::strlen(text);
    std::memcpy(out, text, n);
    return n;
}

// The digits 00 to 99, two at a time.
const char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the last two digits of v at p - 2 and returns p - 2 and v / 100.
char *put_pair_before(char *p, std::uint64_t &v) {
    p -= 2;
    std::memcpy(p, digit_pairs + 2 * (v % 100), 2);
    v /= 100;
    return p;
}

// q / 10^decimals with exactly that many decimals, as printf shows a
// value: at least one digit before the point, none when decimals is 0.
// The digits are written from the right, straight into out, once the
// length is known: the digits of q, but never fewer than one more than the
// decimals (a value below 1 shows its 0 and leading zeros of the
// decimals). Inline, as put_fixed_digits below.
inline std::size_t put_scaled(char *out, std::uint64_t q, int decimals) {
    int digits = decimals + 1;
    while (digits < 19 && q >= powers_of_ten[digits]) ++digits;
    const std::size_t length = static_cast<std::size_t>(digits) + (decimals > 0 ? 1 : 0);

    char *p = out + length;
    int left = decimals;
    for (; left >= 2; left -= 2) p = put_pair_before(p, q);
    if (left == 1) {
        *--p = static_cast<char>('0' + q % 10);
        q /= 10;
    }
    if (decimals > 0) *--p = '.';
    while (q >= 100) p = put_pair_before(p, q);
    if (q >= 10)
        put_pair_before(p, q);
    else
        *--p = static_cast<char>('0' + q);
    return length;
}

// put_fixed itself, inline so that the row writer gets its own copy for
// each number of decimals it uses: with the decimals a constant, the loops
// over them unroll and the scaling is by a known power of ten.
inline std::size_t put_fixed_digits(char *out, double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > decimals_max) decimals = decimals_max;
    if (!(std::fabs(value) < fast_limit)) {
        // Not a number, infinite or large: the C library's own digits.
        int n = std::snprintf(out, fixed_max, "%.*f", decimals, value);
        return n < 0 ? 0 : static_cast<std::size_t>(n);
    }

    // value = m * 2^-s exactly, with m below 2^53 and s at least 1 (every
    // value below the limit has a fraction bit or is a small integer).
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t m = bits & ((1ull << 52) - 1);
    int s = 1074;
    if (biased != 0) {
        m |= 1ull << 52;
        s = 1075 - biased;
    }

    // value * 10^decimals = m * 10^decimals / 2^s, rounded to the nearest
    // integer with ties to even, as printf rounds the exact binary value.
    // Each rounding is added without a branch: which way a value rounds is
    // as good as random, and a mispredicted jump costs more than the sum.
    const uint128 scaled = static_cast<uint128>(m) * powers_of_ten[decimals];
    std::uint64_t q = 0;
    if (s < 64) {
        // Every value from 2^-11 up: the part shifted out, and its half,
        // fit in 64 bits.
        q = static_cast<std::uint64_t>(scaled >> s);
        const std::uint64_t rest = static_cast<std::uint64_t>(scaled) & ((1ull << s) - 1);
        const std::uint64_t half = 1ull << (s - 1);
        q += static_cast<std::uint64_t>(rest > half) |
             (static_cast<std::uint64_t>(rest == half) & (q & 1));
    } else if (s < 128) {
        q = static_cast<std::uint64_t>(scaled >> s);
        const uint128 rest = scaled - (static_cast<uint128>(q) << s);
        const uint128 half = static_cast<uint128>(1) << (s - 1);
        q += static_cast<std::uint64_t>(rest > half) |
             (static_cast<std::uint64_t>(rest == half) & (q & 1));
    }
    // Otherwise the value is below 2^-50 and shows as zero.

    std::size_t n = 0;
    if (negative) out[n++] = '-';
    return n + put_scaled(out + n, q, decimals);
}

// A non-negative integer in decimal.
std::size_t put_whole(char *out, std::uint64_t v) { return put_scaled(out, v, 0); }

// A message text shown without its trailing blanks.
std::size_t put_trimmed(char *out, const char *text) {
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ') --n;
    std::memcpy(out, text, n);
    return n;
}

// The report of a bad entry: "DATA ERROR: " and the message of the code,
// or the text of a batch line fault.
std::size_t put_entry_error(char *out, int code) {
    std::size_t n = put_text(out, msg_data_error);
    return n + put_trimmed(out + n, err_msg[code]);
}

// A CSV field as typed, quoted as RFC 4180 asks only when it holds a
// quote, a comma, a CR or a LF.
std::size_t put_csv_field(char *out, const char *field, int len) {
    bool quote = false;
    for (int i = 0; i < len; ++i) {
        char c = field[i];
        if (c == '"' || c == ',' || c == '\r' || c == '\n') quote = true;
    }
    if (!quote) {
        std::memcpy(out, field, static_cast<std::size_t>(len));
        return static_cast<std::size_t>(len);
    }
    std::size_t n = 0;
    out[n++] = '"';
    for (int i = 0; i < len; ++i) {
        if (field[i] == '"') out[n++] = '"';
        out[n++] = field[i];
    }
    out[n++] = '"';
    return n;
}

// ---------------------------------------------------------------------------
// FM and TV roundings

// floor(x) for 0 <= x < 2^53 as a whole number, without switching the x87
// rounding mode as floorl does, or as a conversion of a long double to an
// integer does (that switch costs more than the rest of a CSV row). The
// nearest double to x truncates to n; floor(x) is n, or n - 1 where the
// double rounded x up to the integer n.
std::uint64_t floor_whole(long double x) {
    const auto n = static_cast<std::int64_t>(static_cast<double>(x));
    return static_cast<std::uint64_t>(static_cast<long double>(n) > x ? n - 1 : n);
}

// fm_km and tv_tenths as whole numbers, as the row writes them.
std::uint64_t fm_whole(double km) {
    // km + 1/2 is exact in long double: km has 53 significant bits and
    // lies below 2^15, the half at most 2^64 below its top bit.
    return floor_whole(static_cast<long double>(km) + 0.5L);
}

std::uint64_t tv_whole(double km) {
    // 10 km needs 57 bits and the sum no more than 64: exact too.
    return floor_whole(10.0L * static_cast<long double>(km) + 0.5L);
}

// ---------------------------------------------------------------------------
// Batch output

void flush_out(batch_state &st) {
    if (st.out_len == 0 || st.out_closed) {
        st.out_len = 0;
        return;
    }
    int e = write_all(st.out_fd, st.out, st.out_len);
    st.out_len = 0;
    if (e == 0) return;
    st.out_closed = true;
    if (e == EPIPE) return;  // the reader has gone: end quietly
    // Any other failure loses results: say so once.
    char text[160];
    int n = std::snprintf(text, sizeof text, "tarvolin: write error: %s\n", std::strerror(e));
    if (n > 0) write_all(st.err_fd, text, std::strlen(text));
    st.status = status_failed;
}

// Makes sure a whole row fits, so that the buffer holds whole rows only.
void reserve_row(batch_state &st) {
    if (batch_out_size - st.out_len < batch_row_max) flush_out(st);
}

// A failed line: "line N: " and the reason on the error output. The rows
// before it are written first, so that both outputs sent to one place
// keep the order of the input.
void report_line(batch_state &st, int code, line_fault fault) {
    flush_out(st);
    if (st.out_closed) return;
    char text[64 + 81 + 32];
    std::size_t n = put_text(text, "line ");
    n += put_whole(text + n, static_cast<std::uint64_t>(st.line));
    n += put_text(text + n, ": ");
    switch (fault) {
    case line_fault::no_to:
        n += put_text(text + n, msg_no_to);
        break;
    case line_fault::more_than_two:
        n += put_text(text + n, msg_more_than_two);
        break;
    case line_fault::too_long:
        n += put_text(text + n, msg_too_long);
        break;
    case line_fault::none:
        n += put_entry_error(text + n, code);
        break;
    }
    text[n++] = '\n';
    write_all(st.err_fd, text, n);
    st.errors++;
    st.status = status_failed;
}

void put_row(batch_state &st, const pair_result &r) {
    reserve_row(st);
    if (st.out_closed) return;
    char *out = st.out + st.out_len;
    std::size_t n = 0;
    n += put_csv_field(out + n, st.from, st.from_len);
    out[n++] = ',';
    n += put_csv_field(out + n, st.to, st.to_len);
    const double coords[] = {r.from_lat, r.from_lon, r.to_lat, r.to_lon};
    for (double c : coords) {
        out[n++] = ',';
        n += put_fixed_digits(out + n, c, 6);
    }
    const double values[] = {r.bearing, r.km, r.miles, r.reverse_bearing};
    for (double v : values) {
        out[n++] = ',';
        n += put_fixed_digits(out + n, v, 2);
    }
    // Distances are bounded by the accepted ranges (well under 10^5 km),
    // so both roundings are small whole numbers.
    out[n++] = ',';
    n += put_whole(out + n, fm_whole(r.km));
    out[n++] = ',';
    n += put_scaled(out + n, tv_whole(r.km), 1);
    out[n++] = ',';
    if (r.km > flat_earth_limit_km) n += put_text(out + n, note_beyond);
    out[n++] = '\n';
    st.out_len += n;
    st.rows++;
}

// ---------------------------------------------------------------------------
// Batch lines

void reset_line(batch_state &st) {
    st.line_open = false;
    st.cr_pending = false;
    st.ink_seen = false;
    st.comment = false;
    st.extra_field = false;
    st.fault = line_fault::none;
    st.field = 0;
    st.gap = field_gap::empty;
    st.from_len = 0;
    st.to_len = 0;
}

void end_line(batch_state &st) {
    if (!st.ink_seen || st.comment) {
        st.skipped++;
    } else if (st.fault != line_fault::none) {
        report_line(st, err_none, st.fault);
    } else if (st.field == 0 || st.to_len == 0) {
        report_line(st, err_none, line_fault::no_to);
    } else {
        st.from[st.from_len] = '\0';
        st.to[st.to_len] = '\0';
        pair_result r;
        int code = work_pair(st.from, st.to, r);
        if (code != err_none)
            report_line(st, code, line_fault::none);
        else
            put_row(st, r);
    }
    st.line++;
    reset_line(st);
}

// The field in hand ends at a separator and the next one begins. A third
// field is an error, but only on a line that is not blank.
void next_field(batch_state &st) {
    st.field++;
    st.gap = field_gap::empty;
    if (st.field == 2) {
        if (st.ink_seen)
            st.fault = line_fault::more_than_two;
        else
            st.extra_field = true;
    }
}

// Bytes that neither separate nor end anything: they belong to an entry
// (the first '#' of a line aside).
bool is_entry_byte(char c) {
    return c != ' ' && c != ',' && c != ';' && c != '\t' && c != '\n' && c != '\r';
}

// A byte of an entry.
void take_ink(batch_state &st, char c) {
    if (!st.ink_seen) {
        st.ink_seen = true;
        if (c == '#') {
            st.comment = true;
            return;
        }
        if (st.extra_field) {
            st.fault = line_fault::more_than_two;
            return;
        }
    }
    if (st.gap == field_gap::after_entry) {
        // Blanks alone between two entries separate them.
        next_field(st);
        if (st.fault != line_fault::none) return;
    }
    st.gap = field_gap::in_entry;
    int &len = st.field == 0 ? st.from_len : st.to_len;
    char *entry = st.field == 0 ? st.from : st.to;
    if (len == entry_max) {
        st.fault = line_fault::too_long;
        return;
    }
    entry[len++] = c;
}

// A byte within a line: the line end and a CR before it are handled by
// the caller.
void take_byte(batch_state &st, char c) {
    if (st.fault != line_fault::none || st.comment) return;
    if (c == ' ') {
        if (st.gap == field_gap::in_entry) st.gap = field_gap::after_entry;
        return;
    }
    if (c == ',' || c == ';' || c == '\t') {
        // Blanks around a separator belong to it; each separator ends
        // one field, an empty one included.
        next_field(st);
        return;
    }
    take_ink(st, c);
}

}  // namespace

// ---------------------------------------------------------------------------
// Numbers

long double fm_km(double km) { return static_cast<long double>(fm_whole(km)); }

long double tv_tenths(double km) { return static_cast<long double>(tv_whole(km)); }

std::size_t put_fixed(char *out, double value, int decimals) {
    return put_fixed_digits(out, value, decimals);
}

// ---------------------------------------------------------------------------
// Pairs

int work_pair(const char *from, const char *to, pair_result &r) {
    int code = conv_entry(from, r.from_lat, r.from_lon);
    if (code != err_none) return code;
    code = conv_entry(to, r.to_lat, r.to_lon);
    if (code != err_none) return code;
    // Both ways in one pass: the bearing back is that of distance from TO
    // to FROM, to the bit, and so is the distance.
    r.km =
        distance_both(r.from_lat, r.from_lon, r.to_lat, r.to_lon, &r.bearing, &r.reverse_bearing);
    // The miles as the sheet prints them: a double quotient.
    r.miles = r.km / mile_factor;
    return err_none;
}

int one_pair(const char *from, const char *to, int out_fd, int err_fd) {
    char text[3 * fixed_max + 8];
    const char *entries[] = {from, to};
    for (const char *entry : entries) {
        if (std::strlen(entry) > static_cast<std::size_t>(entry_max)) {
            std::size_t n = put_text(text, msg_too_long);
            text[n++] = '\n';
            write_all(err_fd, text, n);
            return status_failed;
        }
    }
    pair_result r;
    int code = work_pair(from, to, r);
    if (code != err_none) {
        std::size_t n = put_entry_error(text, code);
        text[n++] = '\n';
        write_all(err_fd, text, n);
        return status_failed;
    }
    int n = std::snprintf(text, sizeof text, "%.2f %.2f %.2f\n", r.bearing, r.km, r.miles);
    if (n < 0) return status_failed;
    int e = write_all(out_fd, text, static_cast<std::size_t>(n));
    if (e != 0 && e != EPIPE) {
        int m = std::snprintf(text, sizeof text, "tarvolin: write error: %s\n", std::strerror(e));
        if (m > 0) write_all(err_fd, text, std::strlen(text));
        return status_failed;
    }
    return status_ok;
}

// ---------------------------------------------------------------------------
// Batch runs

void batch_begin(batch_state &st, int out_fd, int err_fd) {
    st.out_fd = out_fd;
    st.err_fd = err_fd;
    st.status = status_ok;
    st.out_closed = false;
    st.line = 1;
    st.rows = 0;
    st.errors = 0;
    st.skipped = 0;
    st.out_len = 0;
    reset_line(st);
    st.out_len = put_text(st.out, csv_header);
}

void batch_feed(batch_state &st, const char *data, std::size_t n) {
    std::size_t i = 0;
    while (i < n && !st.out_closed) {
        const char c = data[i];
        if (st.cr_pending) {
            st.cr_pending = false;
            if (c == '\n') {
                end_line(st);  // CRLF: the CR is no part of the line
                ++i;
                continue;
            }
            take_byte(st, '\r');
        }
        if (c == '\n') {
            end_line(st);
            ++i;
            continue;
        }
        st.line_open = true;
        if (st.fault != line_fault::none || st.comment) {
            // The rest of a failed or comment line is not looked at.
            const void *end = std::memchr(data + i, '\n', n - i);
            i = end == nullptr ? n
                               : static_cast<std::size_t>(static_cast<const char *>(end) - data);
            continue;
        }
        if (st.gap == field_gap::in_entry && st.field < 2) {
            // Within an entry: find the end of its run of bytes, up to the
            // limit, and copy the run at once; the byte past the limit goes
            // the slow way and fails.
            int &len = st.field == 0 ? st.from_len : st.to_len;
            char *entry = st.field == 0 ? st.from : st.to;
            const std::size_t room = static_cast<std::size_t>(entry_max - len);
            const std::size_t limit = n - i < room ? n : i + room;
            std::size_t j = i;
            while (j < limit && is_entry_byte(data[j])) ++j;
            if (j > i) {
                std::memcpy(entry + len, data + i, j - i);
                len += static_cast<int>(j - i);
                i = j;
                continue;
            }
        }
        if (c == '\r')
            st.cr_pending = true;
        else
            take_byte(st, c);
        ++i;
    }
}

int batch_end(batch_state &st) {
    // A CR at the very end is a line end's CR without its LF.
    if (st.line_open && !st.out_closed) end_line(st);
    flush_out(st);
    return st.status;
}

int batch_file(const char *path, int out_fd, int err_fd) {
    static batch_state st;
    static char in[256 * 1024];

    const bool from_stdin = path == nullptr || std::strcmp(path, "-") == 0;
    int fd = STDIN_FILENO;
    if (!from_stdin) {
        fd = open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            char text[512];
            int n =
                std::snprintf(text, sizeof text, "tarvolin: %s: %s\n", path, std::strerror(errno));
            if (n > 0) write_all(err_fd, text, std::strlen(text));
            return status_failed;
        }
    }

    batch_begin(st, out_fd, err_fd);
    bool read_failed = false;
    int read_errno = 0;
    while (!st.out_closed) {
        // Rows already worked out go out before the next read may wait, so
        // that lines typed or piped in slowly get their rows at once.
        flush_out(st);
        if (st.out_closed) break;
        ssize_t got = read(fd, in, sizeof in);
        if (got < 0) {
            if (errno == EINTR) continue;
            read_failed = true;
            read_errno = errno;
            break;
        }
        if (got == 0) break;
        batch_feed(st, in, static_cast<std::size_t>(got));
    }
    if (!from_stdin) close(fd);
    // A line cut short by a failed read is not worked out.
    if (read_failed) st.line_open = false;

    int status = batch_end(st);
    if (read_failed) {
        char text[512];
        int n = std::snprintf(text, sizeof text, "tarvolin: %s: %s\n",
                              from_stdin ? "standard input" : path, std::strerror(read_errno));
        if (n > 0) write_all(err_fd, text, std::strlen(text));
        status = status_failed;
    }
    return status;
}
