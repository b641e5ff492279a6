// The two readers of station files, one for each format, each fed the
// file as it comes; the station reader (station_stream.cpp) tells which
// format a file is and hands its bytes to one of them.
#ifndef TARVOLIN_STATION_FORMATS_H
#define TARVOLIN_STATION_FORMATS_H

#include <cstddef>
#include <string>

#include "csv.h"
#include "station.h"

namespace tarvolin {

// The FCC's text list: records are the lines that begin with '|' after
// any blanks; other lines are headings.
struct text_list_reader {
    station_list *list;
    long long line;    // the number of the line in hand
    std::string text;  // the line in hand, up to one byte past the bound
    bool lf_skipped;   // the last line ended on a CR: a LF next belongs to it
};

// Where the '|' that begins a record line of the text list stands in
// line[0..len), after any blanks; len when the line is no record line.
std::size_t text_record_start(const char *line, std::size_t len);

void text_list_begin(text_list_reader &r, station_list &list, long long first_line);
void text_list_feed(text_list_reader &r, const char *data, std::size_t n);
void text_list_end(text_list_reader &r);

// The columns of a CSV station file, by name; -1 where the header has
// none.
struct csv_columns {
    int call, channel, frequency, klass, lat, lon;
    int service, status, city, state, country, facility_id;
};

// CSV: the first record is the header.
struct csv_station_reader {
    station_list *list;
    bool west_negative;
    bool decimal_comma;  // the separator is not a comma
    bool header_read;
    int header_fields;  // up to the header's last column with a name
    csv_columns columns;
    csv_reader csv;
};

// The separator of a CSV file, from its header line: a comma, else a
// semicolon or a tab where the line holds one.
char csv_separator_of(const char *line, std::size_t n);

// Whether a header line names every column a record needs, read with the
// reader r; when it does not and what is not null, what gets the message
// that says which column is wanted, with its names, and the header as
// read.
bool csv_header_is_complete(const char *line, std::size_t n, csv_reader &r, char *what,
                            std::size_t what_size);

void csv_stations_begin(csv_station_reader &r, station_list &list, const station_options &options,
                        char separator, long long first_line);
void csv_stations_feed(csv_station_reader &r, const char *data, std::size_t n);
void csv_stations_end(csv_station_reader &r);

}  // namespace tarvolin

#endif
