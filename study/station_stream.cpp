// A station file read as it comes: which of the two formats it is, told
// from its first lines, then every byte handed to that format's reader.
// Only the first line that is not blank is held while the format is not
// known; every other line is looked at as it goes by.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "csv.h"
#include "station.h"
#include "station_formats.h"

namespace tarvolin {

namespace {

enum class phase {
    looking,    // the format is not known yet
    text_list,  // the FCC's text list
    csv,        // CSV with a header naming every needed column
    done,       // nothing more to read: no station records, or a header that lacks a column
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool is_line_end(char c) { return c == '\n' || c == '\r'; }

// Bytes that leave a line blank: blanks, and the separators of a
// spreadsheet's padding row (",,,,").
bool leaves_blank(char c) { return is_blank(c) || c == ',' || c == ';'; }

}  // namespace

struct station_reader {
    station_list *list;
    station_options options;
    phase now;
    int bom_seen;       // bytes of a byte order mark matched at the start; 3 past it
    long long line;     // the line of the next byte
    bool lf_skipped;    // the last line ended on a CR: a LF next belongs to it
    bool ink;           // a byte that does not leave the line blank has been seen on it
    int lines_seen;     // lines that are not blank, begun so far
    bool first_done;    // the first line that is not blank has been looked at
    bool holding;       // ... and is being held: its end is not seen yet
    std::string first;  // the line being held (from its start), its line end too
    long long first_line;
    text_list_reader text;
    csv_station_reader csv;
};

namespace {

// The held first line without its line end.
std::size_t first_len(const station_reader &r) {
    std::size_t n = r.first.size();
    if (n > 0 && is_line_end(r.first[n - 1])) --n;
    return n;
}

void start_text_list(station_reader &r, long long line, const char *data, std::size_t n) {
    r.now = phase::text_list;
    r.list->format = station_format::text_list;
    text_list_begin(r.text, *r.list, line);
    text_list_feed(r.text, data, n);
}

// The first line that is not blank is complete, or longer than the bound
// (whole is false): a CSV header naming every needed column makes the
// file CSV, a '|' at its start the text list; else the search goes on.
void look_at_first_line(station_reader &r, bool whole) {
    r.first_done = true;
    r.holding = false;
    const std::size_t n = first_len(r);
    if (whole && csv_header_is_complete(r.first.data(), n, r.csv.csv, nullptr, 0)) {
        r.now = phase::csv;
        r.list->format = station_format::csv;
        csv_stations_begin(r.csv, *r.list, r.options, csv_separator_of(r.first.data(), n),
                           r.first_line);
        csv_stations_feed(r.csv, r.first.data(), r.first.size());
        return;
    }
    if (text_record_start(r.first.data(), n) < n)
        start_text_list(r, r.first_line, r.first.data(), r.first.size());
}

// No record line among the first lines: a first line that looks like a
// CSV header fails the file with what its header lacks; else the file
// holds no station records.
void give_up_looking(station_reader &r) {
    r.now = phase::done;
    const std::size_t n = first_len(r);
    const char *line = r.first.data();
    if (std::memchr(line, ',', n) == nullptr && std::memchr(line, ';', n) == nullptr &&
        std::memchr(line, '\t', n) == nullptr)
        return;
    r.list->format = station_format::csv;
    r.list->unreadable = true;
    r.list->file_error.line = r.first_line;
    // A header that names every column here was cut at the bound.
    if (csv_header_is_complete(line, n, r.csv.csv, r.list->file_error.what, line_error_size))
        std::snprintf(r.list->file_error.what, line_error_size,
                      "the header is longer than %zu bytes", station_line_max);
}

// One byte while the format is not known. True when the format became
// known on it: the bytes after it go to that format's reader.
bool look(station_reader &r, char c) {
    if (r.lf_skipped) {
        r.lf_skipped = false;
        if (c == '\n') return false;
    }
    if (is_line_end(c)) {
        if (!r.first_done && r.ink) {
            r.first += c;
            look_at_first_line(r, true);
            if (r.now != phase::looking) return true;
        }
        if (!r.first_done) r.first.clear();  // a blank line
        r.lf_skipped = c == '\r';
        r.line++;
        r.ink = false;
        return false;
    }
    if (!r.ink && !leaves_blank(c)) {
        r.ink = true;
        r.lines_seen++;
        if (!r.first_done) {
            r.holding = true;
            r.first_line = r.line;
        } else if (r.lines_seen > format_lines) {
            give_up_looking(r);
            return true;
        } else if (c == '|') {
            start_text_list(r, r.line, &c, 1);
            return true;
        }
    }
    if (!r.first_done) {
        r.first += c;
        if (r.first.size() > station_line_max) {
            look_at_first_line(r, false);
            if (r.now != phase::looking) return true;
        }
    }
    return false;
}

// The bytes of a byte order mark matched so far were text after all.
void unmatched_mark(station_reader &r) {
    const int matched = r.bom_seen;
    r.bom_seen = 3;
    for (int k = 0; k < matched; ++k) look(r, static_cast<char>(byte_order_mark[k]));
}

}  // namespace

station_reader *stations_begin(station_list &list, const station_options &options) {
    list.format = station_format::none;
    list.rule = options.rule;
    list.stations.clear();
    list.errors.clear();
    list.counts = station_counts{0, 0, 0, 0, 0, 0, 0, 0};
    list.unreadable = false;
    list.file_error = line_error{0, ""};
    station_reader *r = new station_reader;
    r->list = &list;
    r->options = options;
    r->now = phase::looking;
    r->bom_seen = 0;
    r->line = 1;
    r->lf_skipped = false;
    r->ink = false;
    r->lines_seen = 0;
    r->first_done = false;
    r->holding = false;
    r->first_line = 0;
    return r;
}

void stations_feed(station_reader &r, const char *data, std::size_t n) {
    std::size_t i = 0;
    while (i < n && r.now == phase::looking) {
        if (r.bom_seen < 3) {
            if (static_cast<unsigned char>(data[i]) == byte_order_mark[r.bom_seen]) {
                r.bom_seen++;
                ++i;
                continue;
            }
            unmatched_mark(r);
        }
        if (look(r, data[i++])) break;
    }
    if (r.now == phase::text_list) text_list_feed(r.text, data + i, n - i);
    if (r.now == phase::csv) csv_stations_feed(r.csv, data + i, n - i);
}

void stations_end(station_reader *r) {
    if (r->now == phase::looking) {
        if (r->bom_seen < 3) unmatched_mark(*r);
        // A first line without a line end ends with the file.
        if (r->holding) look_at_first_line(*r, true);
        if (r->now == phase::looking) give_up_looking(*r);
    }
    if (r->now == phase::text_list) text_list_end(r->text);
    if (r->now == phase::csv) csv_stations_end(r->csv);
    delete r;
}

void read_stations(const char *data, std::size_t n, station_list &list,
                   const station_options &options) {
    station_reader *r = stations_begin(list, options);
    try {
        stations_feed(*r, data, n);
    } catch (...) {
        delete r;
        throw;
    }
    stations_end(r);
}

int read_stations_from(int fd, station_list &list, const station_options &options) {
    std::vector<char> block(256 * 1024);
    station_reader *r = stations_begin(list, options);
    int error = 0;
    try {
        for (;;) {
            const ssize_t got = read(fd, block.data(), block.size());
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) error = errno;
            if (got <= 0) break;
            stations_feed(*r, block.data(), static_cast<std::size_t>(got));
        }
    } catch (...) {
        delete r;
        throw;
    }
    stations_end(r);
    return error;
}

}  // namespace tarvolin
