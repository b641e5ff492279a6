// The FCC's FM Query text list: one record a line, beginning with '|'
// (blanks before it allowed), fields separated by '|' and padded with
// blanks. Fields are found by their position, counted from 1 after the
// leading '|'; fields past the ones a record needs are ignored, so that
// fields added at the end break nothing. Lines that do not begin with '|'
// are headings.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "csv.h"
#include "station.h"
#include "station_formats.h"

namespace tarvolin {

namespace {

// Positions of the fields the study reads.
constexpr int pos_call = 1;
constexpr int pos_frequency = 2;
constexpr int pos_service = 3;
constexpr int pos_channel = 4;
constexpr int pos_class = 7;
constexpr int pos_status = 9;
constexpr int pos_city = 10;
constexpr int pos_state = 11;
constexpr int pos_country = 12;
constexpr int pos_facility_id = 18;
constexpr int pos_north_south = 19;
constexpr int pos_lat = 20;  // degrees, then minutes and seconds
constexpr int pos_west_east = 23;
constexpr int pos_lon = 24;  // degrees, then minutes and seconds

// A record line has at least this many fields: lists saved before the
// LMS application ID (field 38) was added have 37, and the study uses
// none past the 27th.
constexpr int fields_wanted = 37;

// Minutes and seconds per degree.
constexpr long double minutes_per_degree = 60.0L;
constexpr long double seconds_per_degree = 3600.0L;

// One hemisphere letter, either case: the positive one (N or W), the
// negative one (S or E), or neither.
int hemisphere(field_text f, const char *positive, const char *negative) {
    f = trimmed(f);
    if (same_word_no_case(f.text, f.len, positive)) return 1;
    if (same_word_no_case(f.text, f.len, negative)) return -1;
    return 0;
}

// Degrees, minutes and seconds in three fields to decimal degrees:
// degrees + minutes / 60 + seconds / 3600, formed in long double and
// rounded to double. False when a field is no number, is negative, or the
// minutes or seconds reach 60.
bool read_dms(const field_text *f, double &degrees) {
    double d = 0.0;
    double m = 0.0;
    double s = 0.0;
    if (!read_plain_number(f[0], d) || !read_plain_number(f[1], m) || !read_plain_number(f[2], s))
        return false;
    if (!(d >= 0.0 && m >= 0.0 && m < 60.0 && s >= 0.0 && s < 60.0)) return false;
    degrees = static_cast<double>(static_cast<long double>(d) + m / minutes_per_degree +
                                  s / seconds_per_degree);
    return true;
}

// The position of a record; false with the error recorded.
bool read_position(const field_text *fields, long long line, station_list &list,
                   record_position &p) {
    const int ns = hemisphere(fields[pos_north_south], "N", "S");
    const int we = hemisphere(fields[pos_west_east], "W", "E");
    if (ns == 0) {
        add_line_error(list, line, "cannot read N or S", &fields[pos_north_south]);
        return false;
    }
    if (we == 0) {
        add_line_error(list, line, "cannot read W or E", &fields[pos_west_east]);
        return false;
    }
    if (!read_dms(&fields[pos_lat], p.lat)) {
        add_line_error(list, line, "cannot read the latitude", nullptr);
        return false;
    }
    if (!read_dms(&fields[pos_lon], p.lon)) {
        add_line_error(list, line, "cannot read the longitude", nullptr);
        return false;
    }
    if (!(p.lat <= 90.0) || (ns > 0 && p.lat == 90.0)) {
        add_line_error(list, line, "latitude out of range", nullptr);
        return false;
    }
    if (!(p.lon <= 180.0) || (we > 0 && p.lon == 180.0)) {
        add_line_error(list, line, "longitude out of range", nullptr);
        return false;
    }
    // On the equator or the meridian of Greenwich the calculation cannot
    // take a record either.
    p.north_west = ns > 0 && we > 0 && p.lat > 0.0 && p.lon > 0.0;
    return true;
}

// One record line, its leading '|' at line[0].
void read_record_line(const char *line, std::size_t len, long long number, station_list &list) {
    list.counts.read++;
    // fields[k] is field k; field 0 is unused.
    field_text fields[fields_wanted + 1];
    int count = 0;
    // Blanks and a CR at the end of the line belong to no field, and
    // a '|' that closes the last field opens none.
    while (len > 1 && (line[len - 1] == ' ' || line[len - 1] == '\t' || line[len - 1] == '\r'))
        --len;
    std::size_t i = 1;
    while (i < len && count < fields_wanted) {
        std::size_t end = i;
        while (end < len && line[end] != '|') ++end;
        fields[++count] = field_text{line + i, end - i};
        i = end + 1;
    }
    if (count < fields_wanted) {
        add_line_error(list, number, "fewer than 37 fields", nullptr);
        return;
    }
    record_position p;
    p.outside_error[0] = '\0';
    if (!read_position(fields, number, list, p)) return;
    record_fields f;
    f.line = number;
    f.call = fields[pos_call];
    f.frequency = fields[pos_frequency];
    f.service = fields[pos_service];
    f.channel = fields[pos_channel];
    f.klass = fields[pos_class];
    f.status = fields[pos_status];
    f.city = fields[pos_city];
    f.state = fields[pos_state];
    f.country = fields[pos_country];
    f.facility_id = fields[pos_facility_id];
    take_record(f, p, list);
}

// The line in hand is complete.
void end_line(text_list_reader &r) {
    const std::size_t first = text_record_start(r.text.data(), r.text.size());
    if (first < r.text.size()) {
        if (r.text.size() > station_line_max) {
            r.list->counts.read++;
            char what[64];
            std::snprintf(what, sizeof what, "line longer than %zu bytes", station_line_max);
            add_line_error(*r.list, r.line, what, nullptr);
        } else {
            read_record_line(r.text.data() + first, r.text.size() - first, r.line, *r.list);
        }
    }
    r.text.clear();
    r.line++;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::size_t text_record_start(const char *line, std::size_t len) {
    std::size_t at = 0;
    while (at < len && is_blank(line[at])) ++at;
    return at < len && line[at] == '|' ? at : len;
}

void text_list_begin(text_list_reader &r, station_list &list, long long first_line) {
    r.list = &list;
    r.line = first_line;
    r.text.clear();
    r.lf_skipped = false;
}

void text_list_feed(text_list_reader &r, const char *data, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        if (r.lf_skipped) {
            r.lf_skipped = false;
            if (data[i] == '\n') {
                ++i;
                continue;
            }
        }
        std::size_t stop = i;
        while (stop < n && data[stop] != '\n' && data[stop] != '\r') ++stop;
        // Past the bound only one byte more is kept: the line is too long.
        const std::size_t room =
            station_line_max + 1 - std::min(r.text.size(), station_line_max + 1);
        r.text.append(data + i, std::min(stop - i, room));
        if (stop == n) return;
        r.lf_skipped = data[stop] == '\r';
        end_line(r);
        i = stop + 1;
    }
}

void text_list_end(text_list_reader &r) {
    if (!r.text.empty()) end_line(r);
}

}  // namespace tarvolin
