// Writes a generated station file (the tests' seeded generator, spread
// like FM stations) to standard output: station_file RECORDS [SEED].
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "station_gen.h"

int main(int argc, char **argv) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: station_file RECORDS [SEED]\n", stderr);
        return 2;
    }
    const int records = std::atoi(argv[1]);
    const unsigned long long seed = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 2026;
    std::vector<tarvolin::station> stations;
    tarvolin::generate_stations(seed, records, stations);
    std::string out;
    tarvolin::write_stations_csv(stations, out);
    return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() ? 0 : 1;
}
