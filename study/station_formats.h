// The two readers of station files, one for each format; read_stations
// chooses between them.
#ifndef TARVOLIN_STATION_FORMATS_H
#define TARVOLIN_STATION_FORMATS_H

#include <cstddef>

#include "station.h"

namespace tarvolin {

// The FCC's text list: records are the lines that begin with '|'.
void read_text_list(const char *data, std::size_t n, station_list &list);

// CSV: the first line that is not blank is the header.
void read_csv_stations(const char *data, std::size_t n, station_list &list);

}  // namespace tarvolin

#endif
