// Station records in CSV: the first record is the header, whose column
// names say where each field is; every other record that has a field
// that is not empty is a record. The separator is the header's: a comma,
// or a semicolon or a tab, as spreadsheets write CSV in many countries;
// with those, a number may have a decimal comma.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "csv.h"
#include "geo.h"
#include "station.h"
#include "station_formats.h"

namespace tarvolin {

namespace {

// How much of the header a message shows.
constexpr std::size_t header_sample_max = 64;

field_text field_of(const csv_reader &r, int i) {
    const csv_field f = csv_get(r, i);
    return field_text{f.text, f.len};
}

// Whether a column's name is name (in lower case, without blanks):
// case, blanks and underscores ignored.
bool is_name(field_text f, const char *name) {
    std::size_t k = 0;
    for (std::size_t i = 0; i < f.len; ++i) {
        const char c = f.text[i];
        if (c == ' ' || c == '\t' || c == '_') continue;
        if (name[k] == '\0' || ascii_lower(c) != name[k]) return false;
        ++k;
    }
    return name[k] == '\0';
}

// A column and the names it goes under, blanks and underscores left out.
struct column_names {
    int csv_columns::*column;
    const char *names[5];  // nullptr ends the list
};

const column_names all_names[] = {
    {&csv_columns::call, {"call", "callsign"}},
    {&csv_columns::channel, {"channel", "ch"}},
    {&csv_columns::frequency, {"frequency", "freq", "mhz"}},
    {&csv_columns::klass, {"class", "stationclass"}},
    {&csv_columns::lat, {"lat", "latitude"}},
    {&csv_columns::lon, {"lon", "long", "lng", "longitude"}},
    {&csv_columns::service, {"service"}},
    {&csv_columns::status, {"status"}},
    {&csv_columns::city, {"city"}},
    {&csv_columns::state, {"state"}},
    {&csv_columns::country, {"country"}},
    {&csv_columns::facility_id, {"facilityid", "facid"}},
};

void find_columns(const csv_reader &r, csv_columns &c) {
    for (const column_names &n : all_names) c.*n.column = -1;
    for (int i = r.fields - 1; i >= 0; --i) {
        // From the right, so that of two columns of one name the first counts.
        const field_text f = trimmed(field_of(r, i));
        for (const column_names &n : all_names) {
            for (const char *const *name = n.names; *name != nullptr; ++name)
                if (is_name(f, *name)) c.*n.column = i;
        }
    }
}

// What a needed column the header lacks goes under, or nullptr.
const char *missing_column(const csv_columns &c) {
    if (c.call < 0) return "call sign (call, callsign or call sign)";
    if (c.channel < 0 && c.frequency < 0)
        return "channel (channel or ch, or a frequency: frequency, freq or mhz)";
    if (c.klass < 0) return "class (class or station class)";
    if (c.lat < 0) return "latitude (lat or latitude)";
    if (c.lon < 0) return "longitude (lon, long, lng or longitude)";
    return nullptr;
}

// The fields of the header up to its last one that is not blank.
int named_fields(const csv_reader &r) {
    int n = r.fields;
    while (n > 0 && trimmed(field_of(r, n - 1)).len == 0) --n;
    return n;
}

// A header line read by a reader of its own.
void read_header(const char *line, std::size_t n, csv_reader &r) {
    csv_begin(r, csv_separator_of(line, n), true);
    bool done = false;
    std::size_t at = 0;
    while (at < n && !done) at += csv_feed(r, line + at, n - at, done);
    if (!done) csv_finish(r);
}

// A number field with its decimal comma made a point, into buffer.
field_text with_point(field_text f, char *buffer, std::size_t size) {
    if (f.len >= size || std::memchr(f.text, ',', f.len) == nullptr) return f;
    for (std::size_t i = 0; i < f.len; ++i) buffer[i] = f.text[i] == ',' ? '.' : f.text[i];
    return field_text{buffer, f.len};
}

// A coordinate as the sheet reads its numbers (decimal degrees, DDMM.m or
// DDMMSS.s). Returns false, with the error recorded, for a field that is
// no number or a value out of range; sign is the sign of the number as
// written (0 for zero).
bool read_coordinate(field_text f, double limit, const char *name, long long line,
                     station_list &list, double &degrees, int &sign) {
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
    sign = v > 0.0 && degrees > 0.0 ? 1 : v < 0.0 && degrees > 0.0 ? -1 : 0;
    return true;
}

field_text column(const csv_reader &r, int i) { return i < 0 ? field_text{"", 0} : field_of(r, i); }

// Why a record lies outside north/west, into p.outside_error; nothing
// when it lies inside.
void say_outside(const csv_station_reader &r, field_text lat, int lat_sign, field_text lon,
                 int west_sign, record_position &p) {
    p.outside_error[0] = '\0';
    lat = trimmed(lat);
    lon = trimmed(lon);
    const int lat_len = static_cast<int>(lat.len < 24 ? lat.len : 24);
    const int lon_len = static_cast<int>(lon.len < 24 ? lon.len : 24);
    if (lat_sign <= 0) {
        std::snprintf(p.outside_error, line_error_size, "latitude %.*s is %s", lat_len, lat.text,
                      lat_sign < 0 ? "south of the equator" : "on the equator");
    } else if (west_sign == 0) {
        std::snprintf(p.outside_error, line_error_size,
                      "longitude %.*s is on the meridian of Greenwich", lon_len, lon.text);
    } else if (west_sign < 0 && r.west_negative) {
        std::snprintf(p.outside_error, line_error_size, "longitude %.*s is east of Greenwich",
                      lon_len, lon.text);
    } else if (west_sign < 0) {
        std::snprintf(p.outside_error, line_error_size,
                      "longitude %.*s is east of Greenwich; if west longitudes are negative in "
                      "this file, give --west-negative",
                      lon_len, lon.text);
    }
}

// Whether every field of the record is empty: a spreadsheet's padding row.
bool all_empty(const csv_reader &r) {
    for (int i = 0; i < r.fields; ++i)
        if (trimmed(field_of(r, i)).len > 0) return false;
    return true;
}

void read_csv_record(csv_station_reader &in) {
    const csv_reader &r = in.csv;
    station_list &list = *in.list;
    const long long line = r.record_line;
    if (r.fault == csv_fault::none && all_empty(r)) return;
    list.counts.read++;
    if (r.fault != csv_fault::none) {
        add_line_error(list, line, csv_fault_text(r.fault), nullptr);
        return;
    }
    // A field past the header's columns would be read with every column
    // after it shifted: never read such a record.
    int fields = r.fields;
    while (fields > in.header_fields && trimmed(field_of(r, fields - 1)).len == 0) --fields;
    if (fields > in.header_fields) {
        char what[64];
        std::snprintf(what, sizeof what, "%d fields, the header has %d", fields, in.header_fields);
        add_line_error(list, line, what, nullptr);
        return;
    }
    const csv_columns &c = in.columns;
    char lat_text[64];
    char lon_text[64];
    char frequency_text[64];
    field_text lat = column(r, c.lat);
    field_text lon = column(r, c.lon);
    field_text frequency = column(r, c.frequency);
    if (in.decimal_comma) {
        lat = with_point(lat, lat_text, sizeof lat_text);
        lon = with_point(lon, lon_text, sizeof lon_text);
        frequency = with_point(frequency, frequency_text, sizeof frequency_text);
    }
    record_position p;
    int lat_sign = 0;
    int lon_sign = 0;
    if (!read_coordinate(lat, 90.0, "latitude", line, list, p.lat, lat_sign) ||
        !read_coordinate(lon, 180.0, "longitude", line, list, p.lon, lon_sign))
        return;
    const int west_sign = in.west_negative ? -lon_sign : lon_sign;
    p.north_west = lat_sign > 0 && west_sign > 0;
    say_outside(in, column(r, c.lat), lat_sign, column(r, c.lon), west_sign, p);
    record_fields f;
    f.line = line;
    f.call = column(r, c.call);
    f.frequency = frequency;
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

void end_record(csv_station_reader &in) {
    if (in.header_read) {
        read_csv_record(in);
        return;
    }
    if (csv_blank(in.csv)) return;
    in.header_read = true;
    find_columns(in.csv, in.columns);
    in.header_fields = named_fields(in.csv);
}

}  // namespace

char csv_separator_of(const char *line, std::size_t n) {
    if (std::memchr(line, ',', n) != nullptr) return ',';
    if (std::memchr(line, ';', n) != nullptr) return ';';
    if (std::memchr(line, '\t', n) != nullptr) return '\t';
    return ',';
}

bool csv_header_is_complete(const char *line, std::size_t n, csv_reader &r, char *what,
                            std::size_t what_size) {
    read_header(line, n, r);
    csv_columns c;
    find_columns(r, c);
    const char *missing = r.fault == csv_fault::none ? missing_column(c) : "";
    if (missing == nullptr) return true;
    if (what != nullptr) {
        char header[header_sample_max + 16];
        put_sample(header, sizeof header, trimmed(field_text{line, n}), header_sample_max);
        if (r.fault != csv_fault::none)
            std::snprintf(what, what_size, "the header %s: %s", header, csv_fault_text(r.fault));
        else
            std::snprintf(what, what_size, "the header %s has no column for the %s", header,
                          missing);
    }
    return false;
}

void csv_stations_begin(csv_station_reader &r, station_list &list, const station_options &options,
                        char separator, long long first_line) {
    r.list = &list;
    r.west_negative = options.west_negative;
    r.decimal_comma = separator != ',';
    r.header_read = false;
    r.header_fields = 0;
    csv_begin(r.csv, separator, true);
    // The reader starts on the header's line, past any byte order mark.
    r.csv.line = first_line;
    r.csv.record_line = first_line;
    r.csv.bom_seen = 3;
}

void csv_stations_feed(csv_station_reader &r, const char *data, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        bool done = false;
        i += csv_feed(r.csv, data + i, n - i, done);
        if (done) end_record(r);
    }
}

void csv_stations_end(csv_station_reader &r) {
    if (csv_finish(r.csv)) end_record(r);
}

}  // namespace tarvolin
