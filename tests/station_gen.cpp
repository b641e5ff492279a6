/*
 * Builds seeded lists of made-up stations and writes them out as CSV. A new station gets a cluster
 * drawn by weight, a position scattered around its centre, then channel, class, texts and call
 * sign; about one in twenty is instead a variation of the record before it. The low-power list
 * starts from the same stations and changes some services, classes and states with a second random
 * stream. Draws are taken in a fixed order, so adding, dropping or moving one changes the later
 * stations for the same seed.
 */
#include "station_gen.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>

namespace tarvolin {

namespace {

// Where stations crowd: a centre, how far they spread (degrees) and how
// many of every hundred stations are drawn around it.
struct cluster {
    double lat;
    // Degrees west, counted positive: 118.2 lies farther west than 74.0.
    double lon;
    // A standard deviation, not a limit, used for latitude and longitude alike.
    double spread;
    // Only the share of the sum counts: the weights add up to 101, so 9 means 9 draws in 101.
    int weight;
    fm_table table;
};

const cluster clusters[] = {
    // The east, dense.
    {40.7, 74.0, 1.5, 9, fm_domestic},
    {42.3, 71.1, 1.2, 6, fm_domestic},
    {39.9, 75.2, 1.0, 5, fm_domestic},
    {38.9, 77.0, 1.2, 5, fm_domestic},
    {41.9, 87.7, 1.5, 6, fm_domestic},
    {33.7, 84.4, 2.0, 6, fm_domestic},
    {35.2, 80.8, 2.0, 5, fm_domestic},
    {28.5, 81.4, 2.0, 5, fm_domestic},
    {32.8, 96.8, 2.5, 6, fm_domestic},
    {29.8, 95.4, 1.5, 4, fm_domestic},
    {39.1, 84.5, 2.5, 6, fm_domestic},
    {36.2, 86.8, 2.5, 5, fm_domestic},
    {43.0, 83.0, 2.0, 5, fm_domestic},
    {44.9, 93.2, 2.5, 3, fm_domestic},
    // The west, sparse.
    {39.7, 105.0, 3.0, 3, fm_domestic},
    {34.0, 118.2, 1.5, 3, fm_domestic},
    {37.7, 122.3, 1.5, 2, fm_domestic},
    {47.6, 122.3, 1.5, 2, fm_domestic},
    {41.0, 112.0, 5.0, 2, fm_domestic},
    {44.0, 108.0, 6.0, 2, fm_domestic},
    // Far north and the islands.
    {61.2, 149.9, 3.0, 1, fm_domestic},
    {64.8, 147.7, 4.0, 1, fm_domestic},
    {21.3, 157.8, 1.0, 1, fm_domestic},
    {18.3, 66.3, 0.4, 1, fm_domestic},
    // Canada and Mexico.
    {43.7, 79.4, 1.5, 2, fm_canada},
    {45.5, 73.6, 1.5, 2, fm_canada},
    {49.3, 123.1, 1.5, 1, fm_canada},
    {25.7, 100.3, 1.5, 1, fm_mexico},
    {32.5, 117.0, 1.0, 1, fm_mexico},
};

int class_count(fm_table table) {
    // The bound is tested first, so a table that fills all its slots is not read past its end.
    int n = 0;
    while (n < fm_classes_max && fm_classes[table][n][0] != '\0') ++n;
    return n;
}

void set_text(char *out, std::size_t size, const char *text) {
    std::snprintf(out, size, "%s", text);
}

}  // namespace

void generate_stations(std::uint64_t seed, int n, std::vector<station> &out) {
    std::mt19937_64 random(seed);
    int total_weight = 0;
    for (const cluster &c : clusters) total_weight += c.weight;
    std::uniform_int_distribution<int> pick(0, total_weight - 1);
    std::uniform_int_distribution<int> channel(fm_channel_first, fm_channel_last);
    std::uniform_int_distribution<int> percent(0, 99);
    std::normal_distribution<double> normal(0.0, 1.0);
    out.clear();
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        station s;
        // Text fields not set below stay empty, as the facility ID does for foreign stations.
        std::memset(&s, 0, sizeof s);
        s.index = i;
        s.line = i + 2;
        if (i > 0 && percent(random) < 5) {
            // A second record of the facility before it: an application at
            // a site close by, on the same channel.
            s = out.back();
            // The copy brought the earlier record's numbers along; call sign, facility ID, channel
            // and class stay shared. A copy can be copied again, its position drifting on from
            // there.
            s.index = i;
            s.line = i + 2;
            s.lat += 0.01 * normal(random);
            s.lon += 0.01 * normal(random);
            set_text(s.status, status_size, "APP");
            out.push_back(s);
            continue;
        }
        // Takes off the weight of each cluster passed: w = 10 passes the first (9), leaving 1, and
        // stops at the second (6). As w is below the sum, the walk ends inside the table.
        int w = pick(random);
        const cluster *c = clusters;
        while (w >= c->weight) {
            w -= c->weight;
            ++c;
        }
        s.lat = c->lat + c->spread * normal(random);
        s.lon = c->lon + c->spread * normal(random);
        // The normal draw has no bounds, so the position is held half a degree inside 0 to 90 and
        // 0 to 180.
        s.lat = std::fmin(89.5, std::fmax(0.5, s.lat));
        s.lon = std::fmin(179.5, std::fmax(0.5, s.lon));
        s.channel = channel(random);
        s.table = c->table;
        s.class_id = std::uniform_int_distribution<int>(0, class_count(c->table) - 1)(random);
        set_text(s.klass, class_size, fm_classes[s.table][s.class_id]);
        set_text(s.service, service_size, "FM");
        set_text(s.status, status_size, percent(random) < 90 ? "LIC" : "CP");
        set_text(s.country, country_size,
                 s.table == fm_domestic ? "US" : (s.table == fm_canada ? "CA" : "MX"));
        // Call signs repeat now and then, as they do across the list;
        // foreign records have no facility ID, so that the call sign tells
        // one facility from another there.
        const char first = s.table == fm_domestic ? (s.lon > 100.0 ? 'K' : 'W')
                                                  : (s.table == fm_canada ? 'C' : 'X');
        std::snprintf(s.call, call_size, "%c%03d", first, static_cast<int>(random() % 1000));
        if (s.table == fm_domestic)
            std::snprintf(s.facility_id, facility_id_size, "%d", 100000 + i);
        set_text(s.city, city_size, "GENERATED");
        set_text(s.state, state_size, "ZZ");
        out.push_back(s);
    }
}

void generate_lpfm_records(std::uint64_t seed, int n, std::vector<station> &out) {
    generate_stations(seed, n, out);
    // The changed seed gives this pass its own sequence instead of repeating the draws that made
    // the stations.
    std::mt19937_64 random(seed ^ 0x4c50464dU);
    std::uniform_int_distribution<int> percent(0, 99);
    for (station &s : out) {
        const int p = percent(random);
        if (s.table != fm_domestic) {
            if (p < 20) set_text(s.klass, class_size, "LP");
            continue;
        }
        if (s.lat < 20.0 && s.lon > 64.0 && s.lon < 68.0)
            set_text(s.state, state_size, p % 2 == 0 ? "PR" : "VI");
        const char *kinds[][2] = {{"FL", "L1"}, {"FL", "L2"}, {"FM", "LP"}, {"FX", "D"},
                                  {"FX", "D"},  {"FB", "D"},  {"FM", "D"}};
        if (p < 35) {
            // 35 is five times seven, so each entry gets five values of p: p = 10 gives 10 % 7 =
            // 3, an FX pair.
            const char *const *kind = kinds[p % std::size(kinds)];
            set_text(s.service, service_size, kind[0]);
            // table and class_id keep their old values and may no longer match klass.
            set_text(s.klass, class_size, kind[1]);
        }
    }
}

void write_stations_csv(const std::vector<station> &stations, std::string &out) {
    out = "call,channel,class,service,status,city,state,country,facility_id,lat,lon\n";
    char line[256];
    for (const station &s : stations) {
        // The order must match the header line, and fields go out unquoted, so their texts must
        // hold no comma or quote.
        std::snprintf(line, sizeof line, "%s,%d,%s,%s,%s,%s,%s,%s,%s,%.9f,%.9f\n", s.call,
                      s.channel, s.klass, s.service, s.status, s.city, s.state, s.country,
                      s.facility_id, s.lat, s.lon);
        out += line;
    }
}

}  // namespace tarvolin
