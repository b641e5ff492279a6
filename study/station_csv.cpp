// Station records in CSV: the first line that is not blank is the header,
// whose column names (case ignored) say where each field is; every other
// line that is not blank is a record.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "csv.h"
#include "geo.h"
#include "messages.h"
#include "station.h"
#include "station_formats.h"

namespace tarvolin {

namespace {

// The columns, by name; -1 where the header has none.
struct csv_columns {
    int call, channel, frequency, klass, lat, lon;
    int service, status, city, state, country, facility_id;
};

bool is_name(field_text f, const char *name) {
    f = trimmed(f);
    return same_word_no_case(f.text, f.len, name);
}

field_text field_of(const csv_reader &r, int i) {
    const csv_field f = csv_get(r, i);
    return field_text{f.text, f.len};
}

void find_columns(const csv_reader &r, csv_columns &c) {
    struct named {
        const char *name;
        int *column;
    };
    const named names[] = {
        {"call", &c.call},       {"channel", &c.channel}, {"frequency", &c.frequency},
        {"class", &c.klass},     {"lat", &c.lat},         {"lon", &c.lon},
        {"service", &c.service}, {"status", &c.status},   {"city", &c.city},
        {"state", &c.state},     {"country", &c.country}, {"facility_id", &c.facility_id},
    };
    for (const named &n : names) *n.column = -1;
    for (int i = r.fields - 1; i >= 0; --i) {
        // From the right, so that of two columns of one name the first counts.
        for (const named &n : names) {
            if (is_name(field_of(r, i), n.name)) *n.column = i;
        }
    }
}

// The first needed column the header lacks, or nullptr.
const char *missing_column(const csv_columns &c) {
    if (c.call < 0) return "call";
    if (c.channel < 0 && c.frequency < 0) return "channel";
    if (c.klass < 0) return "class";
    if (c.lat < 0) return "lat";
    if (c.lon < 0) return "lon";
    return nullptr;
}

// A coordinate as the sheet reads its numbers (decimal degrees, DDMM.m or
// DDMMSS.s), a minus sign for south or east. Returns false, with the
// error recorded, for a field that is no number or a value out of range;
// positive tells whether it lies north (or west).
bool read_coordinate(field_text f, double limit, const char *name, long long line,
                     station_list &list, double &degrees, bool &positive) {
    double v = 0.0;
    if (!read_plain_number(f, v)) {
        char what[40];
        std::snprintf(what, sizeof what, "cannot read the %s", name);
        field_text shown = trimmed(f);
        add_line_error(list, line, what, &shown);
        return false;
    }
    degrees = decdeg(std::fabs(v));
    if (!(degrees < limit)) {
        char what[40];
        std::snprintf(what, sizeof what, "%s out of range", name);
        add_line_error(list, line, what, nullptr);
        return false;
    }
    positive = v > 0.0 && degrees > 0.0;
    return true;
}

field_text column(const csv_reader &r, int i) { return i < 0 ? field_text{"", 0} : field_of(r, i); }

void read_csv_record(const csv_reader &r, const csv_columns &c, station_list &list) {
    list.counts.read++;
    const long long line = r.record_line;
    if (r.fault != csv_fault::none) {
        add_line_error(list, line, csv_fault_text(r.fault), nullptr);
        return;
    }
    record_position p;
    bool north = false;
    bool west = false;
    if (!read_coordinate(column(r, c.lat), 90.0, "latitude", line, list, p.lat, north) ||
        !read_coordinate(column(r, c.lon), 180.0, "longitude", line, list, p.lon, west))
        return;
    p.north_west = north && west;
    record_fields f;
    f.line = line;
    f.call = column(r, c.call);
    f.frequency = column(r, c.frequency);
    f.service = column(r, c.service);
    f.channel = column(r, c.channel);
    f.klass = column(r, c.klass);
    f.status = column(r, c.status);
    f.city = column(r, c.city);
    f.state = column(r, c.state);
    f.country = column(r, c.country);
    f.facility_id = column(r, c.facility_id);
    take_record(f, p, list);
}

}  // namespace

void read_csv_stations(const char *data, std::size_t n, station_list &list) {
    csv_reader r;
    csv_begin(r);
    csv_columns c;
    bool have_header = false;
    std::size_t i = 0;
    bool more = true;
    while (more) {
        bool done = false;
        if (i < n) {
            i += csv_feed(r, data + i, n - i, done);
        } else {
            done = csv_finish(r);
            more = false;
        }
        if (!done || csv_blank(r)) continue;
        if (have_header) {
            read_csv_record(r, c, list);
            continue;
        }
        have_header = true;
        find_columns(r, c);
        const char *missing = missing_column(c);
        if (missing != nullptr) {
            list.unreadable = true;
            list.file_error.line = r.record_line;
            std::snprintf(list.file_error.what, line_error_size, "the header has no column %s",
                          missing);
            return;
        }
    }
}

}  // namespace tarvolin
