// The spacing rule at its edges, in the study, the channel finder and the
// audit: a margin of exactly 0 and exactly the buffer, the reserved band's
// last channel at either end, the ties broken by call sign, the identity
// of a facility, and CSV fields that must be quoted. Every expected value
// follows from the rule and the tables (A to A: co-channel 115 km, first
// adjacent 72 km), not from the program's output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "csv.h"
#include "fm_separations.h"
#include "geo.h"
#include "report.h"
#include "rules.h"
#include "station.h"
#include "study.h"
#include "test_files.h"

namespace {

using namespace tarvolin;

constexpr double site_lat = 40.0;
constexpr double site_lon = 75.0;
constexpr int co_a_a_km = 115;

int class_a() {
    for (int i = 0; i < fm_classes_max; ++i)
        if (std::strcmp(fm_classes[fm_domestic][i], "A") == 0) return i;
    return -1;
}

double km_from_site(double lat) {
    double bearing = 0.0;
    return distance(site_lat, site_lon, lat, site_lon, &bearing);
}

// The latitude due north of the site at which the distance is km.
double lat_at_km(double km) {
    double lo = site_lat;
    double hi = site_lat + 10.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (km_from_site(mid) < km ? lo : hi) = mid;
    }
    return lo;
}

// Where the distance is km + 0.25, which the rule rounds to km
// (floor(km + 0.25 + 1/2)); checked here by that rounding, not by the
// program's.
double lat_at_rounded_km(int km) {
    const double lat = lat_at_km(km + 0.25);
    EXPECT_EQ(std::floor(km_from_site(lat) + 0.5), km);
    return lat;
}

// A class A station of the domestic table.
station a_station(int index, const char *call, int channel, double lat,
                  const char *facility_id = "") {
    station s;
    std::memset(&s, 0, sizeof s);
    s.index = index;
    s.line = index + 2;
    s.channel = channel;
    s.lat = lat;
    s.lon = site_lon;
    s.table = fm_domestic;
    s.class_id = class_a();
    std::snprintf(s.call, call_size, "%s", call);
    std::snprintf(s.klass, class_size, "A");
    std::snprintf(s.facility_id, facility_id_size, "%s", facility_id);
    return s;
}

const exclusions none{nullptr, 0};

study_result study_of(const std::vector<station> &stations, int channel, int buffer) {
    study_result r;
    run_study(stations, proposal{site_lat, site_lon, channel, class_a()}, buffer, none, r);
    return r;
}

const channel_row &channel_of(const channels_result &r, int channel) {
    return r.rows[channel - fm_channel_first];
}

// One co-channel record at a rounded distance from a site, or one pair of
// records that far apart, with a buffer: SHORT below a margin of 0, NEAR
// from 0 up to the buffer (the buffer itself excluded), otherwise clear.
TEST(RuleEdges, MarginsOfZeroAndOfTheBuffer) {
    const struct {
        int km;
        int buffer;
        verdict study;     // the record's row in the study of the site
        verdict channels;  // the site's channel in the channel finder
        bool audit;        // the pair listed by the audit
    } cases[] = {
        {co_a_a_km - 1, 0, verdict::short_spaced, verdict::short_spaced, true},
        {co_a_a_km, 0, verdict::closest, verdict::clear, false},
        {co_a_a_km, 10, verdict::near, verdict::near, true},
        {co_a_a_km + 9, 10, verdict::near, verdict::near, true},
        {co_a_a_km + 10, 10, verdict::closest, verdict::clear, false},
        {co_a_a_km + 10, 11, verdict::near, verdict::near, true},
    };
    for (const auto &c : cases) {
        const std::string what = std::to_string(c.km) + " km, buffer " + std::to_string(c.buffer);
        const double lat = lat_at_rounded_km(c.km);
        const std::vector<station> one{a_station(0, "WREC", 260, lat)};
        const study_result s = study_of(one, 260, c.buffer);
        ASSERT_EQ(s.rows.size(), 1U) << what;
        EXPECT_EQ(s.rows[0].margin_km, c.km - co_a_a_km) << what;
        EXPECT_EQ(s.rows[0].kind, c.study) << what;
        EXPECT_EQ(s.shorts, c.study == verdict::short_spaced ? 1 : 0) << what;
        EXPECT_EQ(s.nears, c.study == verdict::near ? 1 : 0) << what;

        channels_result ch;
        run_channels(one, site_lat, site_lon, class_a(), c.buffer, none, ch);
        EXPECT_EQ(channel_of(ch, 260).kind, c.channels) << what;
        EXPECT_EQ(channel_of(ch, 260).short_count, c.channels == verdict::short_spaced ? 1 : 0)
            << what;

        const std::vector<station> pair{a_station(0, "WSIT", 260, site_lat),
                                        a_station(1, "WREC", 260, lat)};
        for (int jobs : {1, 2}) {
            audit_result grid;
            run_audit(pair, c.buffer, jobs, grid);
            EXPECT_EQ(grid.listed, c.audit ? 1 : 0) << what << ", " << jobs << " jobs";
        }
        audit_result brute;
        audit_every_pair(pair, c.buffer, brute);
        EXPECT_EQ(brute.listed, c.audit ? 1 : 0) << what;
    }
}

// The reserved band's note where either end, the site included, is on a
// channel up to 220.
TEST(RuleEdges, TheReservedBandsLastChannelAtEitherEnd) {
    const struct {
        int site;
        int record;
        bool reserved;
    } cases[] = {
        {220, 221, true},  // the site on the band's last channel
        {221, 220, true},  // the record on it
        {221, 222, false}, {219, 220, true},
        {201, 202, true},  {210, 263, true},  // IF: only the site is in the band
        {263, 210, true},                     // only the record is
        {273, 220, true},  {274, 221, false},
    };
    const double lat = lat_at_rounded_km(400);  // clear of every separation here
    for (const auto &c : cases) {
        const std::string what = std::to_string(c.site) + " against " + std::to_string(c.record);
        const std::vector<station> one{a_station(0, "WREC", c.record, lat)};
        const study_result s = study_of(one, c.site, 0);
        ASSERT_EQ(s.rows.size(), 1U) << what;
        EXPECT_EQ((s.rows[0].notes & note_reserved_bit) != 0, c.reserved) << what;

        channels_result ch;
        run_channels(one, site_lat, site_lon, class_a(), 0, none, ch);
        ASSERT_TRUE(channel_of(ch, c.site).has_worst) << what;
        EXPECT_EQ((channel_of(ch, c.site).worst.notes & note_reserved_bit) != 0, c.reserved)
            << what;

        // In the audit the pair is short: 10 km apart, co-channel A to A
        // needs 115, first adjacent 72, IF 10 (short at 9).
        const int close_km = relation_of(c.site, c.record) == relation::if53 ? 9 : 10;
        const std::vector<station> pair{
            a_station(0, "WSIT", c.site, site_lat),
            a_station(1, "WREC", c.record, lat_at_rounded_km(close_km))};
        audit_result a;
        run_audit(pair, 0, 1, a);
        const std::vector<audit_pair> pairs = audit_pairs_in_order(a);
        ASSERT_EQ(pairs.size(), 1U) << what;
        EXPECT_EQ((pairs[0].notes & note_reserved_bit) != 0, c.reserved) << what;
    }
}

// Of two records at equal margin and distance, the one of the lesser call
// sign is the relation's CLOSEST and the channel's worst, whatever the
// file order; rows at the same rounded km are listed by call sign, not by
// the exact km or the file order.
TEST(RuleEdges, TiesGoByCallSign) {
    const double far = lat_at_rounded_km(200);
    const std::vector<station> twins{a_station(0, "WBBB", 260, far), a_station(1, "WAAA", 260, far),
                                     a_station(2, "WCCC", 260, far)};
    const study_result s = study_of(twins, 260, 0);
    ASSERT_EQ(s.rows.size(), 1U);
    EXPECT_EQ(s.rows[0].kind, verdict::closest);
    EXPECT_STREQ(twins[s.rows[0].station].call, "WAAA");
    channels_result ch;
    run_channels(twins, site_lat, site_lon, class_a(), 0, none, ch);
    EXPECT_STREQ(twins[channel_of(ch, 260).worst.station].call, "WAAA");

    // 50.25 and 50.45 km both round to 50: the farther one, of the lesser
    // call sign, comes first.
    const std::vector<station> shorts{a_station(0, "WBBB", 260, lat_at_rounded_km(50)),
                                      a_station(1, "WAAA", 260, lat_at_km(50.45))};
    ASSERT_EQ(std::floor(km_from_site(shorts[1].lat) + 0.5), 50);
    ASSERT_GT(km_from_site(shorts[1].lat), km_from_site(shorts[0].lat));
    const study_result r = study_of(shorts, 260, 0);
    ASSERT_EQ(r.rows.size(), 2U);
    EXPECT_STREQ(shorts[r.rows[0].station].call, "WAAA");
    EXPECT_STREQ(shorts[r.rows[1].station].call, "WBBB");
}

// Two records 10 km apart on one channel are a short pair unless they are
// one facility: the same facility ID, or, where neither has one, the same
// call sign (an empty one names nothing).
TEST(RuleEdges, OneFacilityByIdThenByCallSign) {
    const struct {
        const char *call_a;
        const char *id_a;
        const char *call_b;
        const char *id_b;
        bool pair;
    } cases[] = {
        {"WAAA", "", "WAAA", "", false},   // one call sign, no IDs
        {"WAAA", "17", "WAAA", "", true},  // an ID on one side only
        {"WAAA", "", "WAAA", "17", true},
        {"WAAA", "17", "WAAA", "18", true},   // two IDs: two facilities
        {"WAAA", "17", "WNEW", "17", false},  // one ID under two calls
        {"WAAA", "", "WBBB", "", true},
        {"", "", "", "", true},  // neither call nor ID
    };
    const double lat = lat_at_rounded_km(10);
    for (const auto &c : cases) {
        const std::string what =
            std::string(c.call_a) + "/" + c.id_a + " " + c.call_b + "/" + c.id_b;
        const std::vector<station> pair{a_station(0, c.call_a, 250, site_lat, c.id_a),
                                        a_station(1, c.call_b, 250, lat, c.id_b)};
        audit_result grid;
        run_audit(pair, 0, 1, grid);
        EXPECT_EQ(grid.listed, c.pair ? 1 : 0) << what;
        audit_result brute;
        audit_every_pair(pair, 0, brute);
        EXPECT_EQ(brute.listed, c.pair ? 1 : 0) << what;
    }
}

// The channels a station relates to: co-channel, 200, 400 and 600 kHz
// either side, and 10.6 and 10.8 MHz (53 and 54 channels) either side.
TEST(RuleEdges, RelatedChannelsAndTheirFrequencies) {
    const channel_offsets &all = related_offsets();
    const channel_offsets &upwards = related_offsets_up();
    std::vector<int> both(all.offset, all.offset + all.count);
    const std::vector<int> up(upwards.offset, upwards.offset + upwards.count);
    std::sort(both.begin(), both.end());
    EXPECT_EQ(both, (std::vector<int>{-54, -53, -3, -2, -1, 0, 1, 2, 3, 53, 54}));
    EXPECT_EQ(up, (std::vector<int>{0, 1, 2, 3, 53, 54}));
    // channel = 200 + (MHz - 87.9) / 0.2, in tenths of a MHz.
    const struct {
        int channel;
        int tenths;
    } pairs[] = {{200, 879}, {201, 881}, {220, 919}, {260, 999}, {300, 1079}};
    for (const auto &p : pairs) {
        EXPECT_EQ(fm_tenths_of_channel(p.channel), p.tenths);
        EXPECT_EQ(fm_channel_of_tenths(p.tenths), p.channel);
    }
    for (long tenths : {878L, 880L, 1000L, 0L, -1L})
        EXPECT_EQ(fm_channel_of_tenths(tenths), 0) << tenths;
}

// A comma, a quote and a line end inside a field come back whole from
// every CSV the study writes.
TEST(RuleEdges, CsvFieldsWithACommaAQuoteAndALineEnd) {
    station_list list{};
    list.stations = {a_station(0, "W\"Q\"", 260, lat_at_rounded_km(50), "1,2"),
                     a_station(1, "WLF\nX", 260, site_lat)};
    std::snprintf(list.stations[0].city, city_size, "ST. JOHN, NL");
    std::snprintf(list.stations[0].status, status_size, "CP\r\nMOD");
    report_heading h{"x", &list, "40/75", site_lat, site_lon, 260, class_a(), 0, 0};

    std::string text;
    format_study(h, study_of({list.stations[0]}, 260, 0), true, text);
    auto rows = csv_rows(text);
    ASSERT_EQ(rows.size(), 2U);
    ASSERT_EQ(rows[1].size(), 20U);
    EXPECT_EQ(rows[1][3], "W\"Q\"");
    EXPECT_EQ(rows[1][6], "CP\r\nMOD");
    EXPECT_EQ(rows[1][7], "ST. JOHN, NL");
    EXPECT_EQ(rows[1][10], "1,2");

    channels_result ch;
    run_channels({list.stations[0]}, site_lat, site_lon, class_a(), 0, none, ch);
    text.clear();
    format_channels(h, ch, true, text);
    rows = csv_rows(text);
    ASSERT_EQ(rows.size(), 101U);
    ASSERT_EQ(rows[260 - 200].size(), 7U);
    EXPECT_EQ(rows[260 - 200][4], "W\"Q\"");

    audit_result a;
    run_audit(list.stations, 0, 1, a);
    text.clear();
    format_audit(h, a, true, text);
    rows = csv_rows(text);
    ASSERT_EQ(rows.size(), 2U);
    ASSERT_EQ(rows[1].size(), 15U);
    EXPECT_EQ(rows[1][0], "W\"Q\"");
    EXPECT_EQ(rows[1][3], "CP\r\nMOD");
    EXPECT_EQ(rows[1][4], "WLF\nX");
}

}  // namespace
