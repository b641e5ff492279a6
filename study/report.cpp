// Reports for a person and CSV for the study, the channel finder and the
// audit.
#include "report.h"

#include <algorithm>
#include <condition_variable>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "audit_threads.h"
#include "csv.h"
#include "fixed.h"
#include "messages.h"
#include "shown_text.h"
#include "study_messages.h"

namespace tarvolin {

namespace {

const char study_csv_header[] =
    "channel,mhz,relation,call,class,service,status,city,state,country,facility_id,lat,lon,km,"
    "km_rounded,required_km,margin_km,bearing,verdict,note\n";
const char channels_csv_header[] =
    "channel,mhz,verdict,short_count,worst_call,worst_relation,worst_margin_km\n";
// The columns a search for where a station can go adds to the channel
// finder's CSV.
const char restriction_csv_columns[] = ",restriction_km,restriction_bearing,site_lat,site_lon\n";
const char audit_csv_header[] =
    "call_a,channel_a,class_a,status_a,call_b,channel_b,class_b,status_b,relation,km,km_rounded,"
    "required_km,margin_km,bearing,note\n";

// The widest line of a report for a person.
constexpr std::size_t report_width = 79;

// The longest piece add writes.
constexpr std::size_t piece_max = 512;

}  // namespace

void add(std::string &out, const char *format, ...) {
    char text[piece_max];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n > 0) out.append(text, static_cast<std::size_t>(n) < sizeof text ? n : sizeof text - 1);
}

void add_mhz(std::string &out, int channel) {
    const int t = fm_tenths_of_channel(channel);
    add(out, "%d.%d", t / 10, t % 10);
}

// A text field for CSV, written as every CSV writer here writes one.
void add_csv_text(std::string &out, const char *text) {
    const std::size_t len = std::strlen(text);
    const std::size_t at = out.size();
    out.resize(at + csv_field_room(len));
    out.resize(at + put_csv_field(out.data() + at, text, len));
}

// A text field for a person, up to most characters of it (not bytes: a
// UTF-8 city is cut whole), control characters shown as '?' so that a
// station file cannot send anything to the terminal, into out, which has
// room for the text's bytes (a character is never shown longer than it is
// written). Returns the bytes written, the characters in shown.
std::size_t put_shown(char *out, const char *text, std::size_t most, std::size_t &shown) {
    const std::size_t len = std::strlen(text);
    std::size_t at = 0;
    std::size_t n = 0;
    shown = 0;
    while (at < len && shown < most) {
        std::size_t c_len = 0;
        at += next_shown(text + at, len - at, out + n, c_len);
        n += c_len;
        ++shown;
    }
    return n;
}

// The same onto the end of out; returns the characters written.
std::size_t add_text(std::string &out, const char *text, std::size_t most) {
    const std::size_t at = out.size();
    out.resize(at + std::strlen(text));
    std::size_t shown = 0;
    out.resize(at + put_shown(out.data() + at, text, most, shown));
    return shown;
}

// The same in a column of the given width: cut to it, padded with blanks.
void add_column(std::string &out, const char *text, std::size_t width) {
    out.append(width - add_text(out, text, width), ' ');
}

// The same without a column: a text shown whole.
void add_shown(std::string &out, const char *text) { add_text(out, text, std::strlen(text)); }

// The heading's labels ("Stations:  ") are this wide.
constexpr std::size_t label_width = 11;

// A heading's line: the label, then the text (control characters shown as
// '?') broken into lines of the report's width, the lines after the first
// indented under it; a cut never splits a UTF-8 character. Ends with the
// last line not ended, its length in last.
void add_wrapped(std::string &out, const char *label, const char *text, std::size_t &last) {
    std::string shown;
    add_shown(shown, text);
    const std::size_t room = report_width - label_width;
    out += label;
    std::size_t at = 0;
    for (;;) {
        std::size_t len = shown.size() - at;
        if (len > room) {
            len = room;
            while (len > 1 && (static_cast<unsigned char>(shown[at + len]) & 0xC0) == 0x80) --len;
        }
        out.append(shown, at, len);
        at += len;
        last = label_width + len;
        if (at >= shown.size()) return;
        out += '\n';
        out.append(label_width, ' ');
    }
}

const char *verdict_name(verdict v) {
    switch (v) {
    case verdict::short_spaced:
        return "SHORT";
    case verdict::near:
        return "NEAR";
    case verdict::closest:
        return "CLOSEST";
    case verdict::third:
        return "THIRD";
    case verdict::clear:
        break;
    }
    return "CLEAR";
}

namespace {

// The notes in the order in which they are written: their texts, and the
// letters by which the audit's report for a person shows them, explained
// under the list.
const struct {
    unsigned bit;
    char letter;
    const char *text;
} note_letters[] = {
    {note_agreement_bit, 'a', note_agreement}, {note_beyond_bit, 'b', note_beyond},
    {note_reserved_bit, 'r', note_reserved},   {note_translator_bit, 't', note_translator},
    {note_waiver_bit, 'w', note_waiver},
};

// The notes of a row, joined by "; " in their order, into out, which
// holds notes_max characters; returns their length.
constexpr std::size_t notes_max = 512;
std::size_t put_notes(char *out, unsigned notes) {
    std::size_t n = 0;
    for (const auto &note : note_letters) {
        if ((notes & note.bit) == 0) continue;
        if (n > 0) {
            std::memcpy(out + n, "; ", 2);
            n += 2;
        }
        const std::size_t len = std::strlen(note.text);
        std::memcpy(out + n, note.text, len);
        n += len;
    }
    return n;
}

void add_notes(std::string &out, unsigned notes) {
    char text[notes_max];
    out.append(text, put_notes(text, notes));
}

// The notes for a person, on lines of their own under the row, indented
// and broken between words.
void add_note_lines(std::string &out, unsigned notes) {
    if (notes == 0) return;
    std::string text;
    add_notes(text, notes);
    const std::size_t indent = 6;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t room = report_width - indent;
        std::size_t len = text.size() - at;
        if (len > room) {
            len = room;
            while (len > 0 && text[at + len] != ' ') --len;
            if (len == 0) len = room;
        }
        out.append(indent, ' ');
        out.append(text, at, len);
        out += '\n';
        at += len;
        while (at < text.size() && text[at] == ' ') ++at;
    }
}

const char *plural(long long n, const char *one, const char *many) { return n == 1 ? one : many; }

}  // namespace

// The station file and its counts.
void add_file_lines(std::string &out, const report_heading &h, bool with_excluded) {
    const station_counts &c = h.list->counts;
    std::size_t last = 0;
    add_wrapped(out, "Stations:  ", h.file_name, last);
    out += '\n';
    // The records read and judged always, the others where there are any.
    std::string counts;
    add(counts, "%lld %s read, %lld judged", c.read, plural(c.read, "record", "records"), c.judged);
    const struct {
        long long n;
        const char *one;
        const char *many;
    } others[] = {
        {c.other_classes, "other class", "other classes"},
        {c.deleted, "deleted", "deleted"},
        {c.auxiliaries, "auxiliary", "auxiliaries"},
        {c.allotments_in_use, "allotment in use", "allotments in use"},
        {c.outside, "outside north/west", "outside north/west"},
        {with_excluded ? h.excluded : 0, "excluded", "excluded"},
        {c.errors, "line with errors", "lines with errors"},
    };
    for (const auto &count : others)
        if (count.n != 0) add(counts, ", %lld %s", count.n, plural(count.n, count.one, count.many));
    // Broken after a comma where the line would be too long.
    const std::size_t indent = 11;
    std::size_t at = 0;
    while (at < counts.size()) {
        std::size_t len = counts.size() - at;
        if (len > report_width - indent) {
            len = report_width - indent;
            while (len > 0 && counts[at + len - 1] != ',') --len;
        }
        out.append(indent, ' ');
        out.append(counts, at, len);
        out += '\n';
        at += len;
        while (at < counts.size() && counts[at] == ' ') ++at;
    }
}

// The site as typed, then in decimal degrees, on a line of its own where
// they do not fit after it.
void add_site_line(std::string &out, const report_heading &h) {
    std::size_t last = 0;
    add_wrapped(out, "Site:      ", h.site_text, last);
    std::string degrees;
    add(degrees, "(%.6f N, %.6f W)", h.lat, h.lon);
    if (last + 1 + degrees.size() > report_width) {
        out += '\n';
        out.append(label_width, ' ');
    } else {
        out += ' ';
    }
    out += degrees;
    out += '\n';
}

// What to say when there is nothing to list because of the file itself;
// false when there are judged stations.
bool add_empty_file_line(std::string &out, const station_list &list) {
    if (list.counts.read == 0) {
        out += "The file holds no station records.\n";
        return true;
    }
    if (list.counts.judged == 0) {
        out += "No record in the file could be judged.\n";
        return true;
    }
    return false;
}

const char *class_name(int class_id) {
    return class_id == lpfm_site_class ? "LP" : fm_classes[fm_domestic][class_id];
}

namespace {

bool is_lpfm_site(const report_heading &h) { return h.class_id == lpfm_site_class; }

// The rule a report for a person names in its title.
const char *rule_name(const report_heading &h) {
    return is_lpfm_site(h) ? "47 CFR 73.807" : "47 CFR 73.207";
}

// ---------------------------------------------------------------------------
// The study

void add_study_csv_row(std::string &out, const station &s, const study_row &r) {
    add(out, "%d,", s.channel);
    add_mhz(out, s.channel);
    add(out, ",%s,", relation_name(r.rel));
    const char *texts[] = {s.call, s.klass, s.service, s.status,
                           s.city, s.state, s.country, s.facility_id};
    for (const char *text : texts) {
        add_csv_text(out, text);
        out += ',';
    }
    add(out, "%.6f,%.6f,%.6f,%d,%d,%d,%.2f,%s,", s.lat, s.lon, r.km, r.km_rounded, r.required_km,
        r.margin_km, r.bearing, verdict_name(r.kind));
    std::string notes;
    add_notes(notes, r.notes);
    add_csv_text(out, notes.c_str());
    out += '\n';
}

// The columns of a study's row for a person that the status and the
// city share: the status is shown whole, the city cut to what is left.
constexpr std::size_t status_width = 6;
constexpr std::size_t status_and_city_width = 14;

void add_status_and_city(std::string &out, const station &s) {
    std::string status;
    std::size_t used = add_text(status, s.status, status_and_city_width);
    out += status;
    if (used < status_width) {
        out.append(status_width - used, ' ');
        used = status_width;
    }
    if (used + 1 < status_and_city_width) {
        out += ' ';
        add_column(out, s.city, status_and_city_width - used - 1);
    } else {
        out.append(status_and_city_width - used, ' ');
    }
}

}  // namespace

const char study_person_header[] =
    "CH  REL  CALL       SV CL  STATUS CITY    ST       KM REQ MARGIN    BRG VERDICT\n";

void add_study_person_row(std::string &out, const station &s, const study_row &r) {
    add(out, "%3d %-4s ", s.channel, relation_name(r.rel));
    add_column(out, s.call, 10);
    out += ' ';
    add_column(out, s.service, 2);
    out += ' ';
    add_column(out, s.klass, 3);
    out += ' ';
    add_status_and_city(out, s);
    out += ' ';
    add_column(out, s.state, 2);
    add(out, " %8.2f %3d %6d %6.2f %s\n", r.km, r.required_km, r.margin_km, r.bearing,
        verdict_name(r.kind));
    add_note_lines(out, r.notes);
}

namespace {

// The stations within the distances at which one of maximum facilities
// would interfere with an LPFM site, one line each.
void add_interference_lines(std::string &out, const std::vector<station> &stations,
                            const std::vector<study_row> &rows) {
    if (rows.empty()) return;
    out += "\nWithin the no-interference distances (co-channel and first-adjacent):\n";
    for (const study_row &r : rows) {
        const station &s = stations[r.station];
        add(out, "%3d %-4s ", s.channel, relation_name(r.rel));
        add_column(out, s.call, 9);
        add(out, " %3d km: %s\n", r.km_rounded, note_receives_interference);
    }
}

// ---------------------------------------------------------------------------
// The channel finder

// The notes of an LPFM site's channel: the waiver where every short row
// is second-adjacent, and the translator's where the worst row is one.
unsigned channel_notes(const channel_row &c) {
    unsigned notes = c.has_worst ? c.worst.notes & note_translator_bit : 0U;
    if (second_adjacent_waiver(c.short_count, c.second_adjacent_shorts)) notes |= note_waiver_bit;
    return notes;
}

// A channel and its frequency in the channel finder's columns, " CH   MHz".
void add_channel_column(std::string &out, int channel) {
    const int t = fm_tenths_of_channel(channel);
    add(out, "%3d %3d.%d", channel, t / 10, t % 10);
}

int third_channels(const channels_result &r) {
    int n = 0;
    for (const channel_row &c : r.rows) n += c.kind == verdict::third ? 1 : 0;
    return n;
}

// The channels that are not clear but have a fully spaced point within
// the bound, nearest first.
void add_restricted_channels(std::string &out, const channels_result &r,
                             const channel_restriction *restrictions) {
    std::vector<int> listed;
    for (int i = 0; i < fm_channel_count; ++i) {
        if (r.rows[i].kind != verdict::clear && restrictions[i].found) listed.push_back(i);
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [&](int a, int b) { return restrictions[a].km < restrictions[b].km; });
    add(out, "\nChannels possible with a site restriction (%d):\n",
        static_cast<int>(listed.size()));
    if (listed.empty()) {
        out += "  none\n";
        return;
    }
    out += " CH   MHz       KM    BRG DIR  NEAREST FULLY SPACED POINT\n";
    for (int i : listed) {
        const channel_restriction &c = restrictions[i];
        add_channel_column(out, r.rows[i].channel);
        add(out, " %8.2f %6.2f %-4s %.6f N, %.6f W\n", c.km, c.bearing, c.compass, c.lat, c.lon);
    }
}

void add_channels_person(std::string &out, const report_heading &h, const channels_result &r,
                         const channel_restriction *restrictions) {
    int clear = 0;
    for (const channel_row &c : r.rows) clear += c.kind == verdict::clear ? 1 : 0;
    const int others = fm_channel_count - clear;
    add(out, "Clear channels (%d):\n", clear);
    int in_line = 0;
    for (const channel_row &c : r.rows) {
        if (c.kind != verdict::clear) continue;
        out += "  ";
        add_channel_column(out, c.channel);
        if (++in_line == 7) {
            out += '\n';
            in_line = 0;
        }
    }
    if (in_line > 0) out += '\n';
    if (clear == 0) out += "  none\n";
    if (restrictions != nullptr) add_restricted_channels(out, r, restrictions);
    const bool lpfm = is_lpfm_site(h);
    add(out,
        lpfm ? "\nShort, third-adjacent or near channels (%d):\n"
             : "\nShort or near channels (%d):\n",
        others);
    if (others == 0) {
        out += "  none\n";
        return;
    }
    out += " CH   MHz VERDICT SHORT WORST      REL  CLASS STATUS       KM  REQ MARGIN\n";
    for (const channel_row &c : r.rows) {
        if (c.kind == verdict::clear) continue;
        const station &s = (*h.list).stations[c.worst.station];
        add_channel_column(out, c.channel);
        add(out, " %-7s %5d ", verdict_name(c.kind), c.short_count);
        add_column(out, s.call, 10);
        add(out, " %-4s ", relation_name(c.worst.rel));
        add_column(out, s.klass, 5);
        out += ' ';
        add_column(out, s.status, 6);
        add(out, " %8.2f %4d %6d\n", c.worst.km, c.worst.required_km, c.worst.margin_km);
        if (lpfm) add_note_lines(out, channel_notes(c));
    }
    if (lpfm && third_channels(r) > 0) add(out, "\n%s\n", line_third_meaning);
}

void add_restriction_csv(std::string &out, const channel_restriction &c) {
    if (c.found)
        add(out, ",%.2f,%.2f,%.6f,%.6f", c.km, c.bearing, c.lat, c.lon);
    else
        out += ",,,,";
}

// ---------------------------------------------------------------------------
// The audit

// The audit's rows are many: they are written with the fixed-point
// writer straight into a buffer, without printf's format parsing.

// The longest row of either form: two ends of quoted fields at their
// longest (every character a doubled quote), the numbers, the notes.
constexpr std::size_t audit_row_max = 2 * (csv_field_room(call_size) + csv_field_room(class_size) +
                                           csv_field_room(status_size) + 16) +
                                      4 * fixed_max + csv_field_room(notes_max) + 64;

// A text field for CSV, as add_csv_text writes it; returns its length.
std::size_t put_csv_text(char *out, const char *text) {
    return put_csv_field(out, text, std::strlen(text));
}

// A whole number, right-aligned in width columns as "%*d" writes it.
std::size_t put_int(char *out, int value, std::size_t width) {
    char digits[16];
    std::size_t n = 0;
    if (value < 0) digits[n++] = '-';
    n += put_whole(digits + n,
                   static_cast<std::uint64_t>(value < 0 ? -static_cast<long long>(value) : value));
    const std::size_t pad = width > n ? width - n : 0;
    std::memset(out, ' ', pad);
    std::memcpy(out + pad, digits, n);
    return pad + n;
}

// A number with two decimals, right-aligned in width columns as "%*.2f".
std::size_t put_fixed2(char *out, double value, std::size_t width) {
    char digits[fixed_max];
    const std::size_t n = put_fixed_digits(digits, value, 2);
    const std::size_t pad = width > n ? width - n : 0;
    std::memset(out, ' ', pad);
    std::memcpy(out + pad, digits, n);
    return pad + n;
}

// A text in a column, as add_column writes it.
std::size_t put_column(char *out, const char *text, std::size_t width) {
    std::size_t shown = 0;
    const std::size_t n = put_shown(out, text, width, shown);
    std::memset(out + n, ' ', width - shown);
    return n + width - shown;
}

std::size_t put_word(char *out, const char *text) {
    const std::size_t n = std::strlen(text);
    std::memcpy(out, text, n);
    return n;
}

std::size_t put_audit_csv_row(char *out, const station &a, const station &b, const audit_pair &p) {
    std::size_t n = 0;
    const station *ends[] = {&a, &b};
    for (const station *s : ends) {
        n += put_csv_text(out + n, s->call);
        out[n++] = ',';
        n += put_int(out + n, s->channel, 0);
        out[n++] = ',';
        n += put_csv_text(out + n, s->klass);
        out[n++] = ',';
        n += put_csv_text(out + n, s->status);
        out[n++] = ',';
    }
    n += put_word(out + n, relation_name(p.rel));
    out[n++] = ',';
    n += put_fixed_digits(out + n, p.km, 6);
    out[n++] = ',';
    n += put_int(out + n, p.km_rounded(), 0);
    out[n++] = ',';
    n += put_int(out + n, p.required_km, 0);
    out[n++] = ',';
    n += put_int(out + n, p.margin_km, 0);
    out[n++] = ',';
    n += put_fixed_digits(out + n, p.bearing, 2);
    out[n++] = ',';
    if (p.notes != 0) {
        char notes[notes_max];
        const std::size_t len = put_notes(notes, p.notes);
        n += put_csv_field(out + n, notes, len);
    }
    out[n++] = '\n';
    return n;
}

// A pair for a person, its notes one letter each at the end of its line.
std::size_t put_audit_person_row(char *out, const station &a, const station &b,
                                 const audit_pair &p) {
    std::size_t n = 0;
    const station *ends[] = {&a, &b};
    for (const station *s : ends) {
        n += put_column(out + n, s->call, 9);
        out[n++] = ' ';
        n += put_int(out + n, s->channel, 3);
        out[n++] = ' ';
        n += put_column(out + n, s->klass, 3);
        out[n++] = ' ';
        n += put_column(out + n, s->status, 3);
        out[n++] = ' ';
    }
    n += put_column(out + n, relation_name(p.rel), 4);
    out[n++] = ' ';
    n += put_fixed2(out + n, p.km, 8);
    out[n++] = ' ';
    n += put_int(out + n, p.required_km, 3);
    out[n++] = ' ';
    n += put_int(out + n, p.margin_km, 6);
    out[n++] = ' ';
    n += put_fixed2(out + n, p.bearing, 6);
    if (p.notes != 0) out[n++] = ' ';
    for (const auto &note : note_letters) {
        if ((p.notes & note.bit) != 0) out[n++] = note.letter;
    }
    out[n++] = '\n';
    return n;
}

// The rows of one share of the audit's pairs, appended to text.
void add_audit_rows(std::string &text, const std::vector<station> &stations,
                    const std::vector<audit_pair> &pairs, bool csv) {
    char row[audit_row_max];
    for (const audit_pair &p : pairs) {
        const station &a = stations[static_cast<std::size_t>(p.a)];
        const station &b = stations[static_cast<std::size_t>(p.b)];
        const std::size_t n =
            csv ? put_audit_csv_row(row, a, b, p) : put_audit_person_row(row, a, b, p);
        text.append(row, n);
    }
}

// The letters of the notes that the pairs carry, with their texts.
void add_note_legend(std::string &out, unsigned notes) {
    for (const auto &note : note_letters) {
        if ((notes & note.bit) == 0) continue;
        std::string line = std::string("  ") + note.letter + ": " + note.text;
        if (line.size() > report_width) {
            // Broken between words, the rest under the text.
            std::size_t cut = line.rfind(' ', report_width);
            out.append(line, 0, cut);
            out += "\n     ";
            out.append(line, cut + 1, std::string::npos);
        } else {
            out += line;
        }
        out += '\n';
    }
}

}  // namespace

void format_study(const report_heading &h, const study_result &r, bool csv, std::string &out) {
    const std::vector<station> &stations = h.list->stations;
    if (csv) {
        out += study_csv_header;
        for (const study_row &row : r.rows) add_study_csv_row(out, stations[row.station], row);
        return;
    }
    add(out, "Spacing study, %s\n", rule_name(h));
    add_site_line(out, h);
    add(out, "Channel:   %d (", h.channel);
    add_mhz(out, h.channel);
    add(out, " MHz), class %s, buffer %d km\n", class_name(h.class_id), h.buffer);
    if (is_lpfm_site(h) && h.channel <= fm_reserved_last) add(out, "%s\n", line_tv6_study);
    add_file_lines(out, h, true);
    out += '\n';
    if (add_empty_file_line(out, *h.list)) return;
    if (r.rows.empty()) {
        out += "No station on a related channel.\n";
        return;
    }
    out += study_person_header;
    for (const study_row &row : r.rows) add_study_person_row(out, stations[row.station], row);
    add_interference_lines(out, stations, r.interference);
    if (!is_lpfm_site(h)) {
        add(out, "\n%d SHORT, %d NEAR\n", r.shorts, r.nears);
        return;
    }
    add(out, "\n%d SHORT, %d NEAR, %d THIRD\n", r.shorts, r.nears, r.thirds);
    if (r.thirds > 0) add(out, "%s\n", line_third_meaning);
}

void format_channels(const report_heading &h, const channels_result &r, bool csv, std::string &out,
                     const channel_restriction *restrictions) {
    if (csv) {
        const bool lpfm = is_lpfm_site(h);
        out.append(channels_csv_header, sizeof channels_csv_header - 2);
        if (restrictions != nullptr)
            out.append(restriction_csv_columns, sizeof restriction_csv_columns - 2);
        // An LPFM site's channels carry their notes in one column more.
        if (lpfm) out += ",note";
        out += '\n';
        for (const channel_row &c : r.rows) {
            add(out, "%d,", c.channel);
            add_mhz(out, c.channel);
            add(out, ",%s,%d,", verdict_name(c.kind), c.short_count);
            if (c.has_worst) {
                add_csv_text(out, h.list->stations[c.worst.station].call);
                add(out, ",%s,%d", relation_name(c.worst.rel), c.worst.margin_km);
            } else {
                out += ",,";
            }
            if (restrictions != nullptr) add_restriction_csv(out, restrictions[&c - r.rows]);
            if (lpfm) {
                std::string notes;
                add_notes(notes, channel_notes(c));
                out += ',';
                add_csv_text(out, notes.c_str());
            }
            out += '\n';
        }
        return;
    }
    add(out, "Channel finder, %s\n", rule_name(h));
    add_site_line(out, h);
    add(out, "Class:     %s, buffer %d km", class_name(h.class_id), h.buffer);
    if (restrictions != nullptr) add(out, ", within %d km", h.within_km);
    out += '\n';
    if (is_lpfm_site(h)) add(out, "%s\n", line_tv6_channels);
    add_file_lines(out, h, true);
    out += '\n';
    if (add_empty_file_line(out, *h.list)) return;
    add_channels_person(out, h, r, restrictions);
}

bool add_audit_heading(std::string &out, const report_heading &h, const audit_result &r, bool csv) {
    if (csv) {
        out += audit_csv_header;
        return r.listed > 0;
    }
    out += holds_lpfm_station(h.list->stations) ? "Station audit, 47 CFR 73.207 and 73.807\n"
                                                : "Station audit, 47 CFR 73.207\n";
    add_file_lines(out, h, false);
    add(out, "Buffer:    %d km\n\n", h.buffer);
    if (add_empty_file_line(out, *h.list)) return false;
    if (r.listed == 0) {
        out += h.buffer == 0 ? "No short-spaced pair.\n" : "No pair short-spaced or near.\n";
        return false;
    }
    out += "CALL A     CH CL  ST  CALL B     CH CL  ST  REL        KM REQ MARGIN    BRG N\n";
    return true;
}

namespace {

// What follows the rows in the report for a person.
void add_audit_closing(std::string &out, const report_heading &h, const audit_result &r) {
    const long long pairs = r.listed;
    if (h.buffer == 0)
        add(out, "\n%lld short-spaced %s\n", pairs, plural(pairs, "pair", "pairs"));
    else
        add(out, "\n%lld %s: %lld SHORT, %lld NEAR (within %d km)\n", pairs,
            plural(pairs, "pair", "pairs"), r.shorts, pairs - r.shorts, h.buffer);
    if (r.notes != 0) {
        out += "Notes (N):\n";
        add_note_legend(out, r.notes);
    }
}

// The rows, share by share: each thread takes the next share, merges its
// pairs from the runs and formats them into a slot of a ring. The shares
// are written in their order by whichever thread finds the next one done
// and no other thread writing, so that no thread has to be woken to
// write; a slot is taken for a later share only once its share has been
// written. The text held at once is the ring's, whatever the number of
// pairs.
struct share_slot {
    std::vector<audit_pair> pairs;
    std::string text;
    bool done = false;
};

struct share_ring {
    const report_heading *h;
    const audit_result *r;
    bool csv;
    const text_sink *out;
    std::size_t shares;
    std::mutex lock;
    std::condition_variable written;  // a share written, or the end
    std::vector<share_slot> slots;
    std::size_t taken = 0;  // shares taken so far
    std::size_t written_count = 0;
    bool writing = false;        // a thread is writing a share
    bool stopping = false;       // the output has closed, or memory ran out
    bool closed = false;         // the output has closed
    bool out_of_memory = false;  // a share's memory could not be had
};

void format_share(share_ring &ring, std::size_t share, share_slot &slot) {
    audit_share_pairs(*ring.r, share, slot.pairs);
    slot.text.clear();
    add_audit_rows(slot.text, ring.h->list->stations, slot.pairs, ring.csv);
}

share_slot &slot_of(share_ring &ring, std::size_t share) {
    return ring.slots[share % ring.slots.size()];
}

// Writes the shares that are done, in order from the next one, unless
// another thread is at it (it writes them then). Called with the lock
// held, which it lets go while a share is written.
void write_done_shares(share_ring &ring, std::unique_lock<std::mutex> &hold) {
    while (!ring.writing && !ring.stopping && ring.written_count < ring.shares &&
           slot_of(ring, ring.written_count).done) {
        share_slot &slot = slot_of(ring, ring.written_count);
        ring.writing = true;
        hold.unlock();
        const bool open = ring.out->put(ring.out->context, slot.text.data(), slot.text.size());
        hold.lock();
        ring.writing = false;
        slot.done = false;
        ring.written_count++;
        if (!open) ring.closed = ring.stopping = true;
        ring.written.notify_all();
    }
}

// One thread's part: shares taken, formatted and written until none is
// left or the run stops.
void work_on_shares(share_ring &ring) {
    std::unique_lock<std::mutex> hold(ring.lock);
    for (;;) {
        ring.written.wait(hold, [&ring] {
            return ring.stopping || ring.taken == ring.shares ||
                   ring.taken - ring.written_count < ring.slots.size();
        });
        if (ring.stopping || ring.taken == ring.shares) return;
        const std::size_t share = ring.taken++;
        share_slot &slot = slot_of(ring, share);
        hold.unlock();
        bool failed = false;
        try {
            format_share(ring, share, slot);
        } catch (const std::bad_alloc &) {
            failed = true;
        }
        hold.lock();
        if (failed) {
            ring.out_of_memory = ring.stopping = true;
            ring.written.notify_all();
            return;
        }
        slot.done = true;
        write_done_shares(ring, hold);
    }
}

// Writes the shares from share first on, with up to jobs threads, this
// one among them.
void write_shares(share_ring &ring, std::size_t first, int jobs) {
    ring.taken = ring.written_count = first;
    ring.writing = ring.stopping = ring.closed = ring.out_of_memory = false;
    ring.slots.clear();
    ring.slots.resize(2 * static_cast<std::size_t>(jobs));
    std::vector<std::thread> threads;
    start_threads(threads, jobs - 1, [&ring](int) { work_on_shares(ring); });
    work_on_shares(ring);
    join_threads(threads);
}

// Writes the rows with jobs threads formatting them; false when the
// output closed. Where memory runs out with other threads beside this
// one, the rows not yet written are formatted here alone, their slots and
// stacks given back first; where it runs out then, std::bad_alloc.
bool write_audit_rows(const report_heading &h, const audit_result &r, bool csv, int jobs,
                      const text_sink &out) {
    share_ring ring;
    ring.h = &h;
    ring.r = &r;
    ring.csv = csv;
    ring.out = &out;
    ring.shares = audit_share_count(r);
    write_shares(ring, 0, std::max(jobs, 1));
    if (ring.out_of_memory && jobs > 1) {
        ring.slots.clear();
        ring.slots.shrink_to_fit();
        write_shares(ring, ring.written_count, 1);
    }
    if (ring.out_of_memory) throw std::bad_alloc();
    return !ring.closed;
}

// A text sink that appends to a string.
bool put_in_string(void *context, const char *text, std::size_t n) {
    static_cast<std::string *>(context)->append(text, n);
    return true;
}

}  // namespace

void write_audit(const report_heading &h, const audit_result &r, bool csv, int jobs,
                 const text_sink &out) {
    std::string text;
    const bool rows = add_audit_heading(text, h, r, csv);
    if (!out.put(out.context, text.data(), text.size())) return;
    if (!rows) return;
    if (!write_audit_rows(h, r, csv, jobs, out) || csv) return;
    text.clear();
    add_audit_closing(text, h, r);
    out.put(out.context, text.data(), text.size());
}

void format_audit(const report_heading &h, const audit_result &r, bool csv, std::string &out) {
    write_audit(h, r, csv, 1, text_sink{&out, put_in_string});
}

}  // namespace tarvolin
