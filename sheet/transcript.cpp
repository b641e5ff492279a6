// The run's results, kept as text as each row is drawn and each sheet is
// left.
#include "transcript.h"

#include "console.h"
#include "layout.h"
#include "write_all.h"

namespace tarvolin {

namespace {

// A sheet takes at most 16 lines of 70 bytes; 8 MiB keeps thousands of
// sheets. Pages never written are never touched, so they cost no memory.
constexpr long kept_size = 8L << 20;
char kept[kept_size];
long kept_len = 0;
bool kept_full = false;
int kept_sheets = 0;

// A line of the current sheet: its text up to the last non-blank and a
// line end.
struct sheet_line {
    char text[scr_cols + 1];
    long len;
};

bool shows_result[last_row + 1];
sheet_line rows[last_row + 1];
sheet_line label;
bool label_typed = false;

// Appends text of n bytes to dst (at *len, capacity cap); false when full.
bool append(char *dst, long *len, long cap, const char *text, long n) {
    if (*len + n > cap) return false;
    for (long i = 0; i < n; i++) dst[*len + i] = text[i];
    *len += n;
    return true;
}

// Columns 1 to last of a screen row as it stands, trailing blanks removed,
// and a line end.
void copy_row(int row, int last, sheet_line &line) {
    const screen &s = console_screen();
    long n = 0;
    for (int col = 1; col <= last; col++)
        line.text[n++] = static_cast<char>(s.cell[row - 1][col - 1][0]);
    while (n > 0 && line.text[n - 1] == ' ') n--;
    line.text[n++] = '\n';
    line.len = n;
}

bool any_result() {
    for (int row = first_row; row <= last_row; row++)
        if (shows_result[row]) return true;
    return false;
}

// The current sheet's text into dst; false when it does not fit.
bool sheet_text(char *dst, long *len, long cap, bool blank_line_first) {
    if (blank_line_first && !append(dst, len, cap, "\n", 1)) return false;
    if (label_typed && !append(dst, len, cap, label.text, label.len)) return false;
    for (int row = first_row; row <= last_row; row++)
        if (shows_result[row] && !append(dst, len, cap, rows[row].text, rows[row].len))
            return false;
    return true;
}

// Writes text through encode, a piece at a time; the line ends go as they
// are.
int write_encoded(int fd, const char *text, long n, transcript_encoder encode) {
    if (encode == nullptr) return write_all(fd, text, static_cast<std::size_t>(n));
    char out[4096];
    std::size_t used = 0;
    for (long i = 0; i < n; i++) {
        if (used > sizeof out - 16) {
            int e = write_all(fd, out, used);
            if (e != 0) return e;
            used = 0;
        }
        if (text[i] == '\n')
            out[used++] = '\n';  // a line end, never a screen code: rows hold no controls
        else
            used += encode(static_cast<unsigned char>(text[i]), out + used);
    }
    return write_all(fd, out, used);
}

}  // namespace

void transcript_reset() {
    kept_len = 0;
    kept_full = false;
    kept_sheets = 0;
    for (bool &b : shows_result) b = false;
    label_typed = false;
}

void transcript_mark(int row, bool shows) {
    if (row < first_row || row > last_row) return;
    shows_result[row] = shows;
    if (shows) copy_row(row, result_last_col, rows[row]);
}

void transcript_label() {
    copy_row(label_row, label_last_col, label);
    // The caption alone: no label was typed.
    label_typed = false;
    const screen &s = console_screen();
    for (int col = label_col; col <= label_last_col; col++)
        if (s.cell[label_row - 1][col - 1][0] != ' ') label_typed = true;
}

void transcript_keep_sheet() {
    if (any_result() && !kept_full) {
        long len = kept_len;
        if (sheet_text(kept, &len, kept_size, kept_sheets > 0)) {
            kept_len = len;
            kept_sheets++;
        } else {
            kept_full = true;
        }
    }
    for (bool &b : shows_result) b = false;
    label_typed = false;
}

int transcript_write(int fd, transcript_encoder encode) {
    int e = write_encoded(fd, kept, kept_len, encode);
    if (e == 0 && kept_full) {
        static const char note[] = "\n(later sheets not kept: the transcript is full)\n";
        e = write_all(fd, note, sizeof note - 1);
    }
    if (e != 0 || !any_result()) return e;
    // The sheet still being worked on.
    char current[(scr_cols + 2) * (last_row + 2)];
    long len = 0;
    if (sheet_text(current, &len, sizeof current, kept_sheets > 0))
        e = write_encoded(fd, current, len, encode);
    return e;
}

}  // namespace tarvolin
