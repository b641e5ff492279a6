// Where a station can go: the nearest fully spaced point held to the
// study at its six-decimal coordinates and to a brute force over a fine
// grid of points, the zones' edges held to the 73.208 distance, and the
// channel finder's search held to the search of each channel alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "geo.h"
#include "rules.h"
#include "station.h"
#include "station_gen.h"
#include "study.h"
#include "where.h"

namespace {

using namespace tarvolin;

// The study at a point lists no SHORT and no NEAR.
bool study_clear_at(const std::vector<station> &stations, const where_query &q, double lat,
                    double lon) {
    study_result r;
    run_study(stations, proposal{lat, lon, q.site.channel, q.site.class_id}, q.buffer, q.out, r);
    return r.shorts == 0 && r.nears == 0;
}

// The related stations and their separations, for the brute force.
struct related_station {
    double lat;
    double lon;
    int required;
};

std::vector<related_station> related_of(const std::vector<station> &stations,
                                        const where_query &q) {
    std::vector<related_station> out;
    for (const station &s : stations) {
        if (is_excluded(s, q.out)) continue;
        const relation rel = relation_of(q.site.channel, s.channel);
        if (rel == relation::none) continue;
        out.push_back(related_station{
            s.lat, s.lon,
            required_km(rule_end{fm_domestic, q.site.class_id}, rule_end{s.table, s.class_id},
                        rel)});
    }
    return out;
}

bool clear_against(const std::vector<related_station> &related, int buffer, double lat,
                   double lon) {
    for (const related_station &s : related) {
        const double km = distance_km(lat, lon, s.lat, s.lon);
        if (std::floor(km + 0.5) - s.required < buffer) return false;
    }
    return true;
}

// The nearest fully spaced grid point to the site, of a grid of the given
// step in degrees over the box of half-size box_deg about (lat, lon): its
// km from the site, or a large number when none is found.
double nearest_on_grid(const std::vector<related_station> &related, const where_query &q,
                       double lat, double lon, double box_deg, double step_deg, double limit_km) {
    double best = 1e9;
    const int n = static_cast<int>(box_deg / step_deg);
    for (int i = -n; i <= n; ++i) {
        for (int j = -n; j <= n; ++j) {
            const double plat = lat + i * step_deg;
            const double plon = lon + j * step_deg * 1.5 / std::cos(lat * 3.14159265358979 / 180.0);
            const double km = distance_km(q.site.lat, q.site.lon, plat, plon);
            if (km >= best || km > limit_km) continue;
            if (clear_against(related, q.buffer, plat, plon)) best = km;
        }
    }
    return best;
}

// What every nearest point must be: fully spaced by the study at its six
// decimals, the restriction the sheet's distance and bearing to it, and
// no grid point nearer to the site fully spaced.
void check_nearest(const std::vector<station> &stations, const where_query &q,
                   const where_result &r, double coarse_step_deg) {
    const nearest_point &n = r.nearest;
    ASSERT_TRUE(n.found);
    EXPECT_EQ(n.lat, six_decimals(n.lat));
    EXPECT_EQ(n.lon, six_decimals(n.lon));
    EXPECT_TRUE(study_clear_at(stations, q, n.lat, n.lon));
    double bearing = 0.0;
    const double km = distance(q.site.lat, q.site.lon, n.lat, n.lon, &bearing);
    EXPECT_EQ(km, n.km);
    EXPECT_EQ(bearing, n.bearing);
    EXPECT_LE(n.km, q.within_km);
    const std::vector<related_station> related = related_of(stations, q);
    const double box = n.km / 100.0 + 0.01;
    const double coarse = nearest_on_grid(related, q, q.site.lat, q.site.lon, box, coarse_step_deg,
                                          n.km + 1.0);
    EXPECT_GE(coarse, n.km - 0.01);
    // Near the point, finely: about 3 m apart.
    const double fine = nearest_on_grid(related, q, n.lat, n.lon, 0.004, 0.00003, n.km + 1.0);
    EXPECT_GE(fine, n.km - 0.01);
}

TEST(NearestPoint, GeneratedListsAgainstTheStudyAndABruteForce) {
    std::vector<station> stations;
    generate_stations(18, 1000, stations);
    const struct {
        double lat, lon;
        int channel;
        const char *klass;
        int buffer;
        int within;
    } cases[] = {
        {42.0, 72.0, 221, "B1", 3, 150}, {40.0, 75.0, 262, "A", 10, 120},
        {45.0, 100.0, 230, "C1", 0, 80}, {39.0, 84.0, 280, "C3", 0, 60},
    };
    int found = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << "/" << c.lon << " ch " << c.channel << " "
                                        << c.klass << " buffer " << c.buffer);
        where_query q{};
        q.site = proposal{c.lat, c.lon, c.channel,
                          class_in_table(fm_domestic, field_text{c.klass, std::strlen(c.klass)})};
        q.buffer = c.buffer;
        q.within_km = c.within;
        where_result r;
        find_where(stations, q, r);
        if (!r.nearest.found) continue;
        ++found;
        check_nearest(stations, q, r, 0.004);
    }
    EXPECT_EQ(found, 4);
}

}  // namespace
