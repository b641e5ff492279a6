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

// n records as a station file would hold them for an LPFM study: the
// stations of generate_stations, a share of them turned into LPFM
// stations (service FL, class L1, L2 or LP), FM translators (FX, class
// D), boosters (FB), Class D stations, Canadian and Mexican low-power
// stations, and those near Puerto Rico given the state PR or VI. Only
// the written fields (call, channel, class, service, status, state,
// country, facility ID, position) mean anything: write them out with
// write_stations_csv and read them back to judge them.
void generate_lpfm_records(std::uint64_t seed, int n, std::vector<station> &out);

// The stations as a CSV station file (coordinates in decimal degrees with
// nine decimals).
void write_stations_csv(const std::vector<station> &stations, std::string &out);

}  // namespace tarvolin

#endif
