// Station lists made up for the tests and the benchmarks, seeded, spread
// the way FM stations are: crowded in the east, sparse in the west, a few
// far north, in Canada and in Mexico, some facilities with a second
// record (an application beside the licence).
#ifndef TARVOLIN_STATION_GEN_H
#define TARVOLIN_STATION_GEN_H

#include <cstdint>
#include <string>
#include <vector>

#include "station.h"

namespace tarvolin {

// n judged stations, in file order (index 0 to n - 1).
void generate_stations(std::uint64_t seed, int n, std::vector<station> &out);

// The stations as a CSV station file (coordinates in decimal degrees with
// nine decimals).
void write_stations_csv(const std::vector<station> &stations, std::string &out);

}  // namespace tarvolin

#endif
