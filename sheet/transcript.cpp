// The run's results, kept as text as each sheet is left.
#include "transcript.h"

#include <cstddef>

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

bool shows_result[last_row + 1];

// Appends text of n bytes to dst (at *len, capacity cap); false when full.
bool append(char *dst, long *len, long cap, const char *text, long n) {
    if (*len + n > cap) return false;
    for (long i = 0; i < n; i++) dst[*len + i] = text[i];
    *len += n;
    return true;
}

// Columns 1 to last of a screen row, trailing blanks removed, and a line end.
long row_line(const screen &s, int row, int last, char *line) {
    long n = 0;
    for (int col = 1; col <= last; col++)
        line[n++] = static_cast<char>(s.cell[row - 1][col - 1][0]);
    while (n > 0 && line[n - 1] == ' ') n--;
    line[n++] = '\n';
    return n;
}

bool label_typed(const screen &s) {
    for (int col = label_col; col <= label_last_col; col++)
        if (s.cell[label_row - 1][col - 1][0] != ' ') return true;
    return false;
}

bool any_result() {
    for (int row = first_row; row <= last_row; row++)
        if (shows_result[row]) return true;
    return false;
}

// The current sheet's text into dst; false when it does not fit.
bool sheet_text(char *dst, long *len, long cap, bool blank_line_first) {
    const screen &s = console_screen();
    char line[scr_cols + 1];
    if (blank_line_first && !append(dst, len, cap, "\n", 1)) return false;
    if (label_typed(s) &&
        !append(dst, len, cap, line, row_line(s, label_row, label_last_col, line)))
        return false;
    for (int row = first_row; row <= last_row; row++)
        if (shows_result[row] &&
            !append(dst, len, cap, line, row_line(s, row, result_last_col, line)))
            return false;
    return true;
}

}  // namespace

void transcript_reset() {
    kept_len = 0;
    kept_full = false;
    kept_sheets = 0;
    for (bool &b : shows_result) b = false;
}

void transcript_mark(int row, bool shows) {
    if (row >= first_row && row <= last_row) shows_result[row] = shows;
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
}

void transcript_write(int fd) {
    write_all(fd, kept, static_cast<std::size_t>(kept_len));
    if (kept_full) {
        static const char note[] = "\n(later sheets not kept: the transcript is full)\n";
        write_all(fd, note, sizeof note - 1);
    }
    if (!any_result()) return;
    // The sheet still on the screen, as it stands.
    char current[(scr_cols + 2) * (last_row + 2)];
    long len = 0;
    if (sheet_text(current, &len, sizeof current, kept_sheets > 0))
        write_all(fd, current, static_cast<std::size_t>(len));
}

}  // namespace tarvolin
