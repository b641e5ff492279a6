// Where a station can go: the nearest fully spaced point held to the
// study at its six-decimal coordinates and to a brute force over a fine
// grid of points, the zones' edges held to the 73.208 distance, and the
// channel finder's search held to the search of each channel alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "area.h"
#include "geo.h"
#include "maps.h"
#include "rules.h"
#include "station.h"
#include "station_gen.h"
#include "study.h"
#include "where.h"
#include "where_report.h"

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
        // No separation reaches 800 km past the bound.
        if (is_excluded(s, q.out) ||
            distance_km(q.site.lat, q.site.lon, s.lat, s.lon) > q.within_km + 800.0)
            continue;
        const relation rel = relation_of(q.site.channel, s.channel);
        if (rel == relation::none) continue;
        out.push_back(related_station{s.lat, s.lon,
                                      required_km(rule_end{fm_domestic, q.site.class_id},
                                                  rule_end{s.table, s.class_id}, rel)});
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
    const double coarse =
        nearest_on_grid(related, q, q.site.lat, q.site.lon, box, coarse_step_deg, n.km + 1.0);
    EXPECT_GE(coarse, n.km - 0.01);
    // Near the point, finely: about 3 m apart.
    const double fine = nearest_on_grid(related, q, n.lat, n.lon, 0.004, 0.00003, n.km + 1.0);
    EXPECT_GE(fine, n.km - 0.01);
}

// Sites in the crowded east and the plains on a list of 1000 records, and
// in Alaska, where the plane of the search strays most from the rule's
// distance, on 30,000.
TEST(NearestPoint, GeneratedListsAgainstTheStudyAndABruteForce) {
    std::vector<station> some;
    generate_stations(18, 1000, some);
    std::vector<station> many;
    generate_stations(18, 30000, many);
    const struct {
        const std::vector<station> &stations;
        double lat, lon;
        int channel;
        const char *klass;
        int buffer;
        int within;
    } cases[] = {
        {some, 42.0, 72.0, 221, "B1", 3, 150}, {some, 40.0, 75.0, 262, "A", 10, 120},
        {some, 45.0, 100.0, 230, "C1", 0, 80}, {some, 39.0, 84.0, 280, "C3", 0, 60},
        {many, 61.2, 149.9, 250, "A", 0, 100}, {many, 64.8, 147.7, 230, "C2", 0, 100},
        {many, 61.5, 149.0, 240, "B", 0, 100}, {many, 64.0, 147.0, 215, "C1", 4, 120},
    };
    int found = 0;
    for (const auto &c : cases) {
        const std::vector<station> &stations = c.stations;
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
    EXPECT_EQ(found, 8);
}

where_query query_for(double lat, double lon, int channel, const char *klass, int buffer,
                      int within) {
    where_query q{};
    q.site = proposal{lat, lon, channel,
                      class_in_table(fm_domestic, field_text{klass, std::strlen(klass)})};
    q.buffer = buffer;
    q.within_km = within;
    return q;
}

std::string file_text(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The invented list of examples/: the channels of class B1 near 44.5/73.5
// that need a restriction, one of them with a record left out.
TEST(NearestPoint, ExampleListAgainstTheStudyAndABruteForce) {
    static station_list list;
    const std::string text = file_text(TARVOLIN_EXAMPLES "/stations.csv");
    read_stations(text.data(), text.size(), list);
    ASSERT_EQ(list.stations.size(), 11U);
    const char *const left_out[] = {"CKQB-FM"};
    const struct {
        int channel;
        int buffer;
        bool exclude;
    } cases[] = {{257, 0, false}, {262, 0, false}, {262, 0, true},
                 {203, 0, false}, {227, 5, false}, {229, 0, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << c.channel << " buffer " << c.buffer
                                        << (c.exclude ? " CKQB-FM left out" : ""));
        where_query q = query_for(44.5, 73.5, c.channel, "B1", c.buffer, 100);
        if (c.exclude) q.out = exclusions{left_out, 1};
        where_result r;
        find_where(list.stations, q, r);
        ASSERT_GT(r.at_site.shorts + r.at_site.nears, 0);
        check_nearest(list.stations, q, r, 0.003);
        // The records that bound the point are cleared by exactly the
        // buffer there: the point is on their edges.
        ASSERT_FALSE(r.bounding.empty());
        for (const study_row &row : r.bounding) EXPECT_EQ(row.margin_km, c.buffer);
    }
}

// The records that bound the nearest point are the study's rows for them
// there, notes included: for an LPFM site, the translator's note.
TEST(NearestPoint, BoundingRowsCarryTheStudysNotes) {
    const std::string text =
        "call,channel,class,service,state,country,facility_id,lat,lon\n"
        "W262X,262,D,FX,PA,US,3,40.1,75\n";
    station_list list;
    read_stations(text.data(), text.size(), list, station_options{false, judged_by::lpfm});
    ASSERT_EQ(list.stations.size(), 1U);
    where_query q{};
    q.site = proposal{40.0, 75.0, 262, site_class_of("LP")};
    q.within_km = 100;
    where_result r;
    find_where(list.stations, q, r);
    ASSERT_EQ(r.at_site.shorts, 1);
    ASSERT_TRUE(r.nearest.found);
    EXPECT_TRUE(study_clear_at(list.stations, q, r.nearest.lat, r.nearest.lon));
    ASSERT_EQ(r.bounding.size(), 1U);
    EXPECT_EQ(r.bounding[0].kind, verdict::closest);
    EXPECT_EQ(r.bounding[0].notes & note_translator_bit, note_translator_bit);
}

TEST(NearestPoint, SiteFullySpacedAndNothingFullySpaced) {
    // One class A record on the channel: required 115 km co-channel.
    std::vector<station> one(1);
    one[0] = station{};
    one[0].channel = 250;
    one[0].lat = 40.0;
    one[0].lon = 80.0;
    one[0].table = fm_domestic;
    one[0].class_id = class_in_table(fm_domestic, field_text{"A", 1});
    std::strcpy(one[0].call, "WAAA");
    const int required = required_km(rule_end{fm_domestic, one[0].class_id},
                                     rule_end{fm_domestic, one[0].class_id}, relation::co);

    // Far enough: the site itself, no restriction.
    where_result r;
    find_where(one, query_for(41.5, 80.0, 250, "A", 0, 50), r);
    ASSERT_TRUE(r.nearest.found);
    EXPECT_EQ(r.nearest.km, 0.0);
    EXPECT_EQ(r.nearest.lat, 41.5);

    // On the record: the edge lies at required - 1/2 km all round, beyond a
    // bound of 50 km. Nothing is found and the record forbids all of it.
    find_where(one, query_for(40.0, 80.0, 250, "A", 0, 50), r);
    EXPECT_FALSE(r.nearest.found);
    ASSERT_TRUE(r.has_widest);
    EXPECT_EQ(r.widest_station, 0);
    EXPECT_EQ(r.widest_share, 1.0);

    // With the bound past the edge, the restriction is the edge's distance
    // to within the half metre put outside it.
    find_where(one, query_for(40.0, 80.0, 250, "A", 0, required + 10), r);
    ASSERT_TRUE(r.nearest.found);
    EXPECT_NEAR(r.nearest.km, required - 0.5, 0.002);
    EXPECT_GE(r.nearest.km, required - 0.5);
}

// A record farther from the site than its separation and the bound still
// forbids the edge of the bound where its zone reaches in: a record 30 km
// north of the site leaves the nearest point some 84.5 km south, near the
// bound of 88 km; a second record 198 km away in that direction covers it
// from 83.5 km out, and the nearest point moves aside.
TEST(NearestPoint, ZoneReachingInFromBeyondTheBound) {
    std::vector<station> two(2);
    for (int i = 0; i < 2; ++i) {
        two[i] = station{};
        two[i].index = i;
        two[i].channel = 250;
        two[i].table = fm_domestic;
        two[i].class_id = class_in_table(fm_domestic, field_text{"A", 1});
        std::snprintf(two[i].call, sizeof two[i].call, "W%c", 'A' + i);
    }
    point_at_bearing(40.0, 80.0, 0.0, 30.0, two[0].lat, two[0].lon);
    const where_query q = query_for(40.0, 80.0, 250, "A", 0, 88);
    where_result alone;
    std::vector<station> one(two.begin(), two.begin() + 1);
    find_where(one, q, alone);
    ASSERT_TRUE(alone.nearest.found);
    ASSERT_NEAR(alone.nearest.km, 84.5, 0.1);
    point_at_bearing(40.0, 80.0, alone.nearest.bearing, 198.0, two[1].lat, two[1].lon);
    where_result r;
    find_where(two, q, r);
    check_nearest(two, q, r, 0.002);
    EXPECT_GT(r.nearest.km, alone.nearest.km + 0.01);
}

// The channel finder's search for every channel is each channel's own.
TEST(NearestPoint, EveryChannelAsEachAlone) {
    std::vector<station> stations;
    generate_stations(21, 1500, stations);
    where_query q = query_for(44.0, 100.0, 0, "C2", 2, 90);
    static nearest_point rows[fm_channel_count];
    run_channels_where(stations, q, rows);
    int found = 0;
    for (int c = 0; c < fm_channel_count; ++c) {
        q.site.channel = fm_channel_first + c;
        where_result r;
        find_where(stations, q, r);
        SCOPED_TRACE(q.site.channel);
        ASSERT_EQ(rows[c].found, r.nearest.found);
        if (!rows[c].found) continue;
        found += rows[c].km > 0.0 ? 1 : 0;
        EXPECT_EQ(rows[c].lat, r.nearest.lat);
        EXPECT_EQ(rows[c].lon, r.nearest.lon);
        EXPECT_EQ(rows[c].km, r.nearest.km);
    }
    EXPECT_GT(found, 3);
}

// A zone's edge: a vertex at each whole degree of the sheet's bearing
// from the record, each within a metre of required + buffer - 1/2 by the
// 73.208 distance, closed and counter-clockwise.
TEST(Zones, EdgeVerticesOnTheRulesDistance) {
    const struct {
        double lat, lon, km;
    } cases[] = {{44.5, 73.5, 174.5}, {30.0, 97.0, 31.5}, {61.0, 150.0, 290.5}, {25.0, 81.0, 8.5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << "/" << c.lon << " " << c.km << " km");
        ring r;
        ring_around(c.lat, c.lon, c.km, r);
        ASSERT_EQ(r.size(), 361U);
        EXPECT_EQ(r.front().lon, r.back().lon);
        EXPECT_EQ(r.front().lat, r.back().lat);
        double twice_area = 0.0;
        for (std::size_t i = 0; i + 1 < r.size(); ++i) {
            double bearing = 0.0;
            const double km = distance(c.lat, c.lon, r[i].lat, -r[i].lon, &bearing);
            EXPECT_NEAR(km, c.km, 0.001);
            // From 360 down: vertex i at the bearing 360 - i.
            const double want = static_cast<double>((360 - static_cast<int>(i)) % 360);
            EXPECT_NEAR(std::remainder(bearing - want, 360.0), 0.0, 0.001);
            twice_area += r[i].lon * r[i + 1].lat - r[i + 1].lon * r[i].lat;
        }
        EXPECT_GT(twice_area, 0.0);
    }
}

// Counter-clockwise: a positive area by the shoelace sum.
double twice_signed_area(const ring &r) {
    double a = 0.0;
    for (std::size_t i = 0; i + 1 < r.size(); ++i)
        a += r[i].lon * r[i + 1].lat - r[i + 1].lon * r[i].lat;
    return a;
}

// The bound less the zones: one zone cutting the bound's edge and one
// inside it, which leaves a hole. Every vertex of the area lies outside
// both zones and inside the bound, to the metre and the chords between
// the vertices.
TEST(Zones, FullySpacedAreaIsTheBoundLessTheZones) {
    ring bound;
    ring_around(40.0, 80.0, 50.0, bound);
    std::vector<ring> zones(2);
    ring_around(40.3, 80.3, 30.0, zones[0]);
    ring_around(40.0, 79.9, 10.0, zones[1]);
    std::vector<polygon> area;
    ASSERT_TRUE(fully_spaced_area(bound, zones, area));
    ASSERT_EQ(area.size(), 1U);
    ASSERT_EQ(area[0].holes.size(), 1U);
    EXPECT_GT(twice_signed_area(area[0].outer), 0.0);
    EXPECT_LT(twice_signed_area(area[0].holes[0]), 0.0);
    auto check = [](const ring &r) {
        EXPECT_EQ(r.front().lon, r.back().lon);
        EXPECT_EQ(r.front().lat, r.back().lat);
        for (const lon_lat &v : r) {
            EXPECT_LE(distance_km(40.0, 80.0, v.lat, -v.lon), 50.001);
            EXPECT_GE(distance_km(40.3, 80.3, v.lat, -v.lon), 30.0 - 0.05);
            EXPECT_GE(distance_km(40.0, 79.9, v.lat, -v.lon), 10.0 - 0.05);
        }
    };
    check(area[0].outer);
    check(area[0].holes[0]);
    // The hole is the inner zone's edge.
    EXPECT_NEAR(distance_km(40.0, 79.9, area[0].holes[0][0].lat, -area[0].holes[0][0].lon), 10.0,
                0.05);

    // Zones that cover the bound leave nothing.
    std::vector<ring> all(1);
    ring_around(40.0, 80.0, 60.0, all[0]);
    ASSERT_TRUE(fully_spaced_area(bound, all, area));
    EXPECT_TRUE(area.empty());
}

TEST(Where, CompassWords) {
    const struct {
        double bearing;
        const char *word;
    } cases[] = {{0.0, "N"},      {11.24, "N"},  {11.25, "NNE"}, {45.0, "NE"}, {90.0, "E"},
                 {168.75, "S"},   {180.0, "S"},  {202.5, "SSW"}, {270.0, "W"}, {326.0, "NW"},
                 {348.74, "NNW"}, {348.75, "N"}, {359.99, "N"},  {360.0, "N"}};
    for (const auto &c : cases) EXPECT_STREQ(compass_word(c.bearing), c.word) << c.bearing;
}

TEST(Maps, TextsMadeFitForXmlAndJson) {
    EXPECT_EQ(printable_text("STE-ODILE"), "STE-ODILE");
    EXPECT_EQ(printable_text("Qu\xc3\xa9"
                             "bec"),
              "Qu\xc3\xa9"
              "bec");  // UTF-8 kept
    EXPECT_EQ(printable_text("Qu\xe9"
                             "bec"),
              "Qu?bec");  // Latin-1 is not UTF-8
    EXPECT_EQ(printable_text("a\x1b[2Jb\x7f"), "a?[2Jb?");
    EXPECT_EQ(printable_text("\xc0\xaf\xed\xa0\x80"), "?????");  // overlong, surrogate
}

// The map of a search: the zones, the area, the route, the records, the
// site and the point; KML and GeoJSON escape what the station file says.
TEST(Maps, WhereMapFeaturesAndEscapes) {
    static station_list list;
    const std::string text = file_text(TARVOLIN_EXAMPLES "/stations.csv") +
                             "W<&>X,262,100.3,FM,A,LIC,\"A \"\"B\"\"\",NY,US,1,433000,753000\n";
    read_stations(text.data(), text.size(), list);
    const where_query q = query_for(44.5, 73.5, 262, "B1", 0, 100);
    where_result r;
    find_where(list.stations, q, r);
    report_heading h{};
    h.file_name = "stations.csv";
    h.list = &list;
    h.site_text = "44.5/73.5";
    h.lat = 44.5;
    h.lon = 73.5;
    h.class_id = q.site.class_id;
    h.within_km = 100;
    map_picture m{};
    ASSERT_TRUE(where_map(h, q, r, m));
    int counts[9] = {};
    for (const map_feature &f : m.features) counts[static_cast<int>(f.style)]++;
    EXPECT_EQ(counts[static_cast<int>(map_style::zone)], static_cast<int>(r.zones.size()));
    EXPECT_EQ(counts[static_cast<int>(map_style::spaced)], 1);
    EXPECT_EQ(counts[static_cast<int>(map_style::route)], 1);
    EXPECT_EQ(counts[static_cast<int>(map_style::site)], 1);
    EXPECT_EQ(counts[static_cast<int>(map_style::nearest)], 1);
    for (const map_feature &f : m.features) {
        for (const polygon &p : f.polygons) {
            EXPECT_GT(twice_signed_area(p.outer), 0.0) << f.name;
            for (const ring &hole : p.holes) EXPECT_LT(twice_signed_area(hole), 0.0) << f.name;
        }
    }
    std::string kml;
    write_kml(m, kml);
    ASSERT_STREQ(list.stations.back().call, "W<&>X");
    EXPECT_NE(kml.find("<name>W&lt;&amp;&gt;X</name>"), std::string::npos);
    EXPECT_EQ(kml.find("W<&"), std::string::npos);
    std::string json;
    write_geojson(m, json);
    EXPECT_NE(json.find("\"city\":\"A \\\"B\\\"\""), std::string::npos);
    // West longitudes negative, longitude first.
    EXPECT_NE(json.find("\"coordinates\":[-73.500000,44.500000]"), std::string::npos);
}

}  // namespace
