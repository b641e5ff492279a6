// Station records for the spacing study, read from a station file in
// either of its two formats: the FCC's FM Query text list (fields by
// position between '|') or CSV with a header line.
//
// A record line becomes one of: a judged station (the rule protects it,
// its class has a row in the table that applies to it, and it lies north
// and west), a record the rule does not protect (channel 200, another
// class or country, deleted, an auxiliary, an allotment in use), a record
// outside north/west, or a line error. Only judged stations are kept.
#ifndef TARVOLIN_STATION_H
#define TARVOLIN_STATION_H

#include <cstddef>
#include <vector>

#include "fm_separations.h"
#include "rules.h"

namespace tarvolin {

// Sizes of the text fields kept, the NUL included.
constexpr std::size_t call_size = 24;
constexpr std::size_t class_size = 4;
constexpr std::size_t service_size = 8;
constexpr std::size_t status_size = 16;
constexpr std::size_t city_size = 48;
constexpr std::size_t state_size = 8;
constexpr std::size_t country_size = 8;
constexpr std::size_t facility_id_size = 16;

struct station {
    long long line;     // the line of the file it was read from
    int index;          // its place among the judged stations, in file order
    int channel;        // 201 to 300
    double lat;         // degrees north
    double lon;         // degrees west
    fm_table table;     // the table its class is read in
    int class_id;       // its class: an index into fm_classes[table]; -1 where
                        // the full-service rule has no row for it
    lpfm_end lpfm;      // how an LPFM station protects it (row -1: not at all)
    bool lpfm_station;  // a U.S. low-power FM station itself
    char call[call_size];
    char klass[class_size];  // as written
    char service[service_size];
    char status[status_size];
    char city[city_size];
    char state[state_size];
    char country[country_size];
    char facility_id[facility_id_size];
};

struct station_counts {
    long long read;               // record lines, good or bad
    long long judged;             // kept as stations
    long long other_classes;      // other classes, other countries, channel 200
    long long deleted;            // status DEL
    long long auxiliaries;        // service FS
    long long allotments_in_use;  // service FA or FR with status USE
    long long outside;            // south of the equator or east of Greenwich
    long long errors;             // record lines that could not be read
};

// What is wrong with a line, without the "line N: " before it.
constexpr std::size_t line_error_size = 160;
struct line_error {
    long long line;
    char what[line_error_size];
};

// none: neither a CSV header nor a record line of the text list, as a
// query that matched nothing gives: the file holds no station records.
enum class station_format { text_list, csv, none };

// The rule that judges the records of a file: the full-service rule of
// 73.207 (a full-service site; LPFM records are not protected there), the
// LPFM rule of 73.807 (an LPFM site: every record an LPFM station must
// protect), or both (the audit, where LPFM stations are judged against
// what they must protect, and full-service stations against each other).
enum class judged_by { full_service, lpfm, both };

struct station_list {
    station_format format;
    judged_by rule;
    std::vector<station> stations;  // the judged ones, in file order
    std::vector<line_error> errors;
    station_counts counts;
    // The file cannot be read as stations at all (a CSV header without
    // a needed column): file_error says why, nothing else counts.
    bool unreadable;
    line_error file_error;
};

struct station_options {
    // CSV longitudes are negative west of Greenwich, positive east of it.
    bool west_negative;
    // The rule that judges the records, so the records kept.
    judged_by rule;
};

// The longest line of a station file, its line end not counted; a longer
// one is a line error. CSV records are held to the CSV reader's bounds.
constexpr std::size_t station_line_max = 65536;

// How many lines that are not blank the format test looks at for a
// record line of the text list.
constexpr int format_lines = 200;

// A station file read as it comes, in pieces of any size. Which format
// the file is, in this order: a file whose first line that is not blank
// is a CSV header naming every needed column is CSV; otherwise a file
// with a line among its first format_lines that are not blank beginning
// with '|' (after any blanks) is the text list; otherwise one whose first
// line that is not blank holds a comma, a semicolon or a tab is CSV whose
// header lacks a column; otherwise the file holds no station records.
// LF, CRLF and a lone CR each end a line.
struct station_reader;

// A reader for list, made empty. Throws std::bad_alloc as new does.
station_reader *stations_begin(station_list &list, const station_options &options);
void stations_feed(station_reader &r, const char *data, std::size_t n);
// Ends the input (a last line without a line end counts) and frees r.
void stations_end(station_reader *r);

// Reads a whole station file held in memory.
void read_stations(const char *data, std::size_t n, station_list &list,
                   const station_options &options = station_options{false,
                                                                    judged_by::full_service});

// Reads the station file on fd to its end. Returns 0, or the errno of a
// read that failed (what was read before it is in list).
int read_stations_from(int fd, station_list &list, const station_options &options);

// ---------------------------------------------------------------------------
// The pieces both formats share.

// A field of a record as it stands in the file, not NUL-terminated.
struct field_text {
    const char *text;
    std::size_t len;
};

// The fields of a record that the study uses; coordinates are read by
// each format its own way and handed over as numbers.
struct record_fields {
    long long line;
    field_text call, frequency, service, channel, klass, status, city, state, country, facility_id;
};

// What a format found for a record's position: the decimal degrees and
// whether it lies north of the equator and west of Greenwich. Where a
// record outside north/west is a line error (in CSV), outside_error says
// what is wrong; where it is counted (in the text list), it is empty.
struct record_position {
    double lat;
    double lon;
    bool north_west;
    char outside_error[line_error_size];
};

// Sorts a record whose position was read into its count, keeping it when
// it is judged; a field that cannot be read makes it a line error.
void take_record(const record_fields &f, const record_position &p, station_list &list);

// Records a line error: what, then up to a short piece of the field that
// is wrong (its control characters shown as '?'), when field is not null.
void add_line_error(station_list &list, long long line, const char *what, const field_text *field);

// Up to max bytes of text in double quotes onto out[0..size), control
// characters shown as '?' and ".." after a text cut short; the length
// written. What a line error or the file error shows of the file.
std::size_t put_sample(char *out, std::size_t size, field_text text, std::size_t max);

// A class's place in its table, letters compared without case; -1 when
// the table has no such class.
int class_in_table(fm_table table, field_text klass);

// How an LPFM station protects a record of the given country's table,
// service and class as written and state; lpfm_station tells whether the
// record is itself a U.S. LPFM station (service FL, or class L1, L2 or LP).
lpfm_end lpfm_end_of(fm_table country, field_text service, field_text klass, field_text state,
                     bool &lpfm_station);

// The field without the blanks around it; "-" alone stands for empty.
field_text trimmed(field_text f);

// A number written as an optional minus sign, digits with at most one
// point and at least one digit, nothing else. Reads it as the sheet
// reads numbers; false when the text is not such a number.
bool read_plain_number(field_text f, double &value);

// What the channel readers give besides a channel.
constexpr int channel_unreadable = -1;  // not a number of that form
constexpr int channel_not_fm = -2;      // a number, but no FM channel

// The channel below the band, 87.9 MHz: class D stations and translators.
constexpr int channel_200 = 200;

// A channel 201 to 300 written as digits; a frequency 88.1 to 107.9 MHz in
// odd tenths ("MHz" after it allowed) as its channel, 200 + (MHz - 87.9) /
// 0.2. The field is trimmed first.
int read_channel(field_text f);
int read_frequency(field_text f);

// The same without the range: the number the digits write, and the
// channel of a frequency of 87.9 MHz or more in odd tenths (one past 300
// for any above 107.9).
int channel_number(field_text f);
int frequency_channel(field_text f);

}  // namespace tarvolin

#endif
