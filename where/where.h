// Where a station can go: the zones the records of a related channel
// forbid, the nearest point to a site that lies in none of them (the site
// restriction), and the same search for every channel at one site.
//
// A point is fully spaced for a channel, a class and a buffer when the
// study at that point lists no SHORT and no NEAR record: for every judged
// record on a related channel, km_rounded(km) - required >= buffer, km the
// 73.208 distance from the point to the record. The zone of a record is
// where its km is below required + buffer - 1/2.
#ifndef TARVOLIN_WHERE_H
#define TARVOLIN_WHERE_H

#include <vector>

#include "station.h"
#include "study.h"

namespace tarvolin {

// The bounds of --within, km, and its default.
constexpr int within_min_km = 1;
constexpr int within_max_km = 475;
constexpr int within_default_km = 50;

// What a search is for: the facility at the site, the buffer, how far from
// the site a point may lie, and the records left out.
struct where_query {
    proposal site;
    int buffer;
    int within_km;
    exclusions out;
};

// The zone a record forbids.
struct zone {
    int station;  // index into the station list
    relation rel;
    int required_km;
    double edge_km;  // required + buffer - 1/2: at this km and beyond, cleared
    double site_km;  // the record's distance from the site
};

// The nearest fully spaced point of a search.
struct nearest_point {
    bool found;      // false: no point within the bound is fully spaced
    double lat;      // degrees north, six decimals
    double lon;      // degrees west, six decimals
    double km;       // from the site: the restriction, 0 at the site itself
    double bearing;  // from the site to the point
};

struct where_result {
    study_result at_site;     // the study at the site itself
    std::vector<zone> zones;  // the zones that reach within the bound
    nearest_point nearest;
    // The records of least margin at the nearest point, in the study's
    // order (channel, km, call).
    std::vector<study_row> bounding;
    // Where nothing is fully spaced: the record whose zone covers the
    // largest share of the points sampled in the bound.
    bool has_widest;
    int widest_station;
    double widest_share;  // 0 to 1
};

// The search at one site for one channel.
void find_where(const std::vector<station> &stations, const where_query &q, where_result &r);

// The nearest fully spaced point of every channel 201 to 300 at one site
// and class (q.site.channel is not used); rows[i] is channel 201 + i.
void run_channels_where(const std::vector<station> &stations, const where_query &q,
                        nearest_point rows[fm_channel_count]);

// The point at the 73.208 distance km from (lat, lon) whose bearing, as
// the sheet gives it, is bearing_deg.
void point_at_bearing(double lat, double lon, double bearing_deg, double km, double &to_lat,
                      double &to_lon);

// The 16 points of the compass rose for a bearing: "N", "NNE", ... "NNW".
const char *compass_word(double bearing_deg);

// Kilometres per degree of latitude and of longitude at a mean latitude,
// degrees: the series of the 73.208 distance.
double km_per_lat_degree(double mean_deg);
double km_per_lon_degree(double mean_deg);

// A coordinate rounded to six decimals.
double six_decimals(double degrees);

}  // namespace tarvolin

#endif
