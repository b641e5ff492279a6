// The search for the nearest fully spaced point.
//
// The fully spaced points are those in no zone, so the nearest one to the
// site is the site itself, or a point on the edge of a zone that holds the
// site where that edge comes nearest the site, or a point where two edges
// cross. Each such candidate is put on its edges exactly, pushed half a
// metre outward so that six decimals of a degree cannot carry it back
// inside, rounded to six decimals and judged with the study's arithmetic
// against every zone; the nearest one judged fully spaced is the answer.
//
// The edges are worked in the plane of the 73.208 distance seen from one
// point: a point's components north and east are the kilometres per degree
// at the mean latitude times the differences, so that their Pythagorean
// sum is the distance. From the site this plane keeps every distance from
// the site exact; a crossing of two edges is first found between circles
// fitted there through three points of each edge, then put on the edges
// by a secant search along one of them.
#include "where.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <queue>

#include "geo.h"
#include "rules.h"

namespace tarvolin {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double radians_per_degree = pi / 180.0;

// How far outside its edges a candidate is put, km.
constexpr double outside_km = 0.0005;

// How far the site's plane may be off the 73.208 distance between two
// points other than the site, as a share of that distance, for a site at
// the latitude given (degrees): measured, with room, it grows with the
// tangent of the latitude, 4 per cent at 40 degrees, 13 at 70.
double plane_error(double lat_deg) {
    const double lat = std::min(std::fabs(lat_deg) + 7.0, 80.0);
    return 0.05 * (std::tan(lat * radians_per_degree) + 0.3);
}

// The candidates of crossings are found between fitted circles: one whose
// fitted distance is more than this beyond the best found is not tried.
constexpr double fit_error_km = 1.0;

// Whether a point km from the zone's record lies in the zone: the study
// there would list the record SHORT or NEAR.
bool in_zone(const zone &z, double km, int buffer) {
    return km_rounded(km) - z.required_km < buffer;
}

struct plane_point {
    double x;  // east, km
    double y;  // north, km
};

// The point whose components from (lat, lon) are p; the mean latitude
// is found by fixed-point steps, which settle in a few.
void point_of(double lat, double lon, plane_point p, double &to_lat, double &to_lon) {
    double dlat = p.y / km_per_lat_degree(lat);
    for (int i = 0; i < 8; ++i) {
        const double next = p.y / km_per_lat_degree(lat + dlat / 2.0);
        if (next == dlat) break;
        dlat = next;
    }
    to_lat = lat + dlat;
    to_lon = lon - p.x / km_per_lon_degree(lat + dlat / 2.0);
}

// The components of (to_lat, to_lon) from (lat, lon).
plane_point components_of(double lat, double lon, double to_lat, double to_lon) {
    const double m = (lat + to_lat) / 2.0;
    return plane_point{km_per_lon_degree(m) * (lon - to_lon),
                       km_per_lat_degree(m) * (to_lat - lat)};
}

// The point at km from (lat, lon) in the direction alpha of its plane,
// radians clockwise from north.
void point_toward(double lat, double lon, double alpha, double km, double &to_lat, double &to_lon) {
    point_of(lat, lon, plane_point{km * std::sin(alpha), km * std::cos(alpha)}, to_lat, to_lon);
}

struct geo_point {
    double lat;
    double lon;
};

geo_point rounded(geo_point p) { return geo_point{six_decimals(p.lat), six_decimals(p.lon)}; }

// A zone as the search works it.
struct search_zone {
    double lat;  // the record
    double lon;
    double radius;  // the edge and the half metre outside it
    double toward;  // the direction from the record to the site
    bool fitted;    // a circle through three points of the edge, site plane
    plane_point centre;
    double fitted_radius;
};

bool circle_through(plane_point a, plane_point b, plane_point c, plane_point &centre,
                    double &radius) {
    const double d = 2.0 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (std::fabs(d) < 1e-9) return false;
    const double a2 = a.x * a.x + a.y * a.y;
    const double b2 = b.x * b.x + b.y * b.y;
    const double c2 = c.x * c.x + c.y * c.y;
    centre.x = (a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d;
    centre.y = (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d;
    radius = std::hypot(a.x - centre.x, a.y - centre.y);
    return true;
}

// The crossings of two circles: 0 or 2 points.
int circle_crossings(plane_point c1, double r1, plane_point c2, double r2, plane_point out[2]) {
    const double dx = c2.x - c1.x;
    const double dy = c2.y - c1.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d == 0.0 || d >= r1 + r2 || d <= std::fabs(r1 - r2)) return 0;
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2.0 * d);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    const double mx = c1.x + a * dx / d;
    const double my = c1.y + a * dy / d;
    out[0] = plane_point{mx + h * dy / d, my - h * dx / d};
    out[1] = plane_point{mx - h * dy / d, my + h * dx / d};
    return 2;
}

struct candidate {
    // km from the site; of a candidate not yet put on its edges, the km
    // by the fitted circles
    double key;
    bool exact;
    int i;           // the zone whose edge it is on
    int j;           // the other zone of a crossing, -1 for the point nearest the site
    plane_point xy;  // where it is in the site's plane, before it is exact
    geo_point at;
};

struct farther {
    bool operator()(const candidate &a, const candidate &b) const { return a.key > b.key; }
};

class searcher {
public:
    searcher(const std::vector<station> &stations, const std::vector<zone> &zones, int buffer,
             double site_lat, double site_lon, double within_km)
        : stations_(stations),
          zones_(zones),
          buffer_(buffer),
          site_{site_lat, site_lon},
          within_(within_km) {
        for (const zone &z : zones) {
            const station &s = stations[z.station];
            search_zone w{};
            w.lat = s.lat;
            w.lon = s.lon;
            w.radius = z.edge_km + outside_km;
            const plane_point to_site = components_of(s.lat, s.lon, site_lat, site_lon);
            w.toward = std::atan2(to_site.x, to_site.y);
            work_.push_back(w);
            plane_order_.push_back(static_cast<int>(order_.size()));
            order_.push_back(static_cast<int>(order_.size()));
            centres_.push_back(components_of(site_lat, site_lon, s.lat, s.lon));
        }
    }

    nearest_point run() {
        nearest_point n{};
        if (fully_spaced(site_, -1, -1, 0.0)) {
            n.found = true;
            n.lat = site_.lat;
            n.lon = site_.lon;
            return n;
        }
        std::priority_queue<candidate, std::vector<candidate>, farther> queue;
        fit_circles();
        add_nearest_on_edges(queue);
        add_crossings(queue);
        double best = 0.0;
        while (!queue.empty()) {
            candidate c = queue.top();
            queue.pop();
            if (n.found && c.key > best + (c.exact ? 0.0 : fit_error_km)) break;
            if (c.exact) {
                if (c.key > within_ || (n.found && c.key >= best)) continue;
                if (!fully_spaced(c.at, -1, -1, 0.0)) continue;
                n.found = true;
                best = c.key;
                n.lat = c.at.lat;
                n.lon = c.at.lon;
                continue;
            }
            // Well inside another zone, the candidate is not worth putting
            // on its edges: told first in the site's plane, then by the
            // distance.
            if (well_inside_by_plane(c)) continue;
            point_of(site_.lat, site_.lon, c.xy, c.at.lat, c.at.lon);
            if (!fully_spaced(c.at, c.i, c.j, fit_error_km)) continue;
            candidate e;
            if (c.j < 0)
                queue.push(nearest_on_edge(c.i));
            else if (put_on_edges(c, e))
                queue.push(e);
        }
        if (n.found) n.km = distance(site_.lat, site_.lon, n.lat, n.lon, &n.bearing);
        return n;
    }

private:
    geo_point edge_point(int i, double alpha) const {
        geo_point p;
        point_toward(work_[i].lat, work_[i].lon, alpha, work_[i].radius, p.lat, p.lon);
        return p;
    }

    double site_km_of(geo_point p) const { return distance_km(site_.lat, site_.lon, p.lat, p.lon); }

    // Whether p is fully spaced: against every zone but skip_a and skip_b,
    // and, with slack above 0, only where it lies more than slack km
    // inside. The zone that last held a point is tried first.
    bool fully_spaced(geo_point p, int skip_a, int skip_b, double slack) {
        for (std::size_t k = 0; k < order_.size(); ++k) {
            const int z = order_[k];
            if (z == skip_a || z == skip_b) continue;
            const station &s = stations_[zones_[z].station];
            const double km = distance_km(p.lat, p.lon, s.lat, s.lon);
            const bool inside =
                slack > 0.0 ? km < zones_[z].edge_km - slack : in_zone(zones_[z], km, buffer_);
            if (inside) {
                std::rotate(order_.begin(), order_.begin() + static_cast<long>(k),
                            order_.begin() + static_cast<long>(k) + 1);
                return false;
            }
        }
        return true;
    }

    // Whether the candidate lies well inside a zone other than its own by
    // the distance in the site's plane, which is the 73.208 distance from
    // the site and within a few per cent of it between other points.
    bool well_inside_by_plane(const candidate &c) {
        for (std::size_t k = 0; k < plane_order_.size(); ++k) {
            const int z = plane_order_[k];
            if (z == c.i || z == c.j) continue;
            const double dx = c.xy.x - centres_[z].x;
            const double dy = c.xy.y - centres_[z].y;
            const double edge = zones_[z].edge_km;
            const double inner = edge - plane_error_ * edge - 2.0;
            if (inner > 0.0 && dx * dx + dy * dy < inner * inner) {
                std::rotate(plane_order_.begin(), plane_order_.begin() + static_cast<long>(k),
                            plane_order_.begin() + static_cast<long>(k) + 1);
                return true;
            }
        }
        return false;
    }

    // The point of zone i's edge nearest the site: a scan of directions
    // about the one toward the site, then a golden-section search.
    candidate nearest_on_edge(int i) const {
        const search_zone &w = work_[i];
        const bool deep = zones_[i].site_km < 0.25 * w.radius;
        const double span = deep ? pi : 0.2;
        constexpr int steps = 24;
        const double step = 2.0 * span / steps;
        double best_alpha = w.toward;
        double best_km = site_km_of(edge_point(i, w.toward));
        for (int k = 0; k <= steps; ++k) {
            const double alpha = w.toward - span + k * step;
            const double km = site_km_of(edge_point(i, alpha));
            if (km < best_km) {
                best_km = km;
                best_alpha = alpha;
            }
        }
        const double golden = (std::sqrt(5.0) - 1.0) / 2.0;
        double lo = best_alpha - step;
        double hi = best_alpha + step;
        double a = hi - golden * (hi - lo);
        double b = lo + golden * (hi - lo);
        double fa = site_km_of(edge_point(i, a));
        double fb = site_km_of(edge_point(i, b));
        for (int k = 0; k < 60; ++k) {
            if (fa < fb) {
                hi = b;
                b = a;
                fb = fa;
                a = hi - golden * (hi - lo);
                fa = site_km_of(edge_point(i, a));
            } else {
                lo = a;
                a = b;
                fa = fb;
                b = lo + golden * (hi - lo);
                fb = site_km_of(edge_point(i, b));
            }
        }
        candidate c{};
        c.exact = true;
        c.i = i;
        c.j = -1;
        c.at = rounded(edge_point(i, (lo + hi) / 2.0));
        c.key = site_km_of(c.at);
        return c;
    }

    // For each zone, a circle in the site's plane through three points of
    // its edge about the direction of the site, spread over the part of
    // the edge that can lie within the bound.
    void fit_circles() {
        for (int i = 0; i < static_cast<int>(work_.size()); ++i) {
            search_zone &w = work_[i];
            const double d = zones_[i].site_km;
            double spread = 2.0 * pi / 3.0;
            if (d > 1e-6 && d + w.radius > within_) {
                const double c =
                    (d * d + w.radius * w.radius - within_ * within_) / (2.0 * d * w.radius);
                const double half = std::acos(std::clamp(c, -1.0, 1.0));
                spread = std::clamp(0.6 * half, 2.0 / w.radius, 2.0 * pi / 3.0);
            }
            plane_point p[3];
            for (int k = 0; k < 3; ++k) {
                const geo_point e = edge_point(i, w.toward + (k - 1) * spread);
                p[k] = components_of(site_.lat, site_.lon, e.lat, e.lon);
            }
            w.fitted = circle_through(p[0], p[1], p[2], w.centre, w.fitted_radius);
        }
    }

    // For each zone that holds the site, the point of its fitted circle
    // nearest the site, which lies on the line from the circle's centre
    // through the site.
    void add_nearest_on_edges(
        std::priority_queue<candidate, std::vector<candidate>, farther> &queue) const {
        for (int i = 0; i < static_cast<int>(zones_.size()); ++i) {
            if (!in_zone(zones_[i], zones_[i].site_km, buffer_)) continue;
            const search_zone &w = work_[i];
            const double off = std::hypot(w.centre.x, w.centre.y);
            if (!w.fitted || off < 1e-9) {
                queue.push(nearest_on_edge(i));
                continue;
            }
            candidate c{};
            c.key = std::max(0.0, w.fitted_radius - off);
            c.exact = false;
            c.i = i;
            c.j = -1;
            const double scale = -c.key / off;
            c.xy = plane_point{w.centre.x * scale, w.centre.y * scale};
            queue.push(c);
        }
    }

    void add_crossings(std::priority_queue<candidate, std::vector<candidate>, farther> &queue) {
        const int n = static_cast<int>(work_.size());
        for (int i = 0; i < n; ++i) {
            if (!work_[i].fitted) continue;
            for (int j = i + 1; j < n; ++j) {
                if (!work_[j].fitted) continue;
                plane_point x[2];
                const int count = circle_crossings(work_[i].centre, work_[i].fitted_radius,
                                                   work_[j].centre, work_[j].fitted_radius, x);
                for (int k = 0; k < count; ++k) {
                    const double key = std::sqrt(x[k].x * x[k].x + x[k].y * x[k].y);
                    if (key > within_ + fit_error_km) continue;
                    candidate c{};
                    c.key = key;
                    c.exact = false;
                    c.i = i;
                    c.j = j;
                    c.xy = x[k];
                    queue.push(c);
                }
            }
        }
    }

    // A crossing put on both edges: along zone i's edge, by secant steps,
    // to where the distance from zone j's record is j's radius.
    bool put_on_edges(const candidate &c, candidate &out) const {
        const search_zone &wi = work_[c.i];
        const search_zone &wj = work_[c.j];
        const plane_point from_i = components_of(wi.lat, wi.lon, c.at.lat, c.at.lon);
        const double start = std::atan2(from_i.x, from_i.y);
        auto miss = [&](double alpha) {
            const geo_point p = edge_point(c.i, alpha);
            return distance_km(p.lat, p.lon, wj.lat, wj.lon) - wj.radius;
        };
        double a0 = start;
        double a1 = start + 1e-4;
        double h0 = miss(a0);
        double h1 = miss(a1);
        for (int k = 0; k < 40 && std::fabs(h1) > 1e-9; ++k) {
            if (h1 == h0) return false;
            const double a2 = a1 - h1 * (a1 - a0) / (h1 - h0);
            a0 = a1;
            h0 = h1;
            a1 = a2;
            h1 = miss(a1);
            if (std::fabs(a1 - start) > 0.3) return false;
        }
        if (std::fabs(h1) > 1e-6) return false;
        out = c;
        out.exact = true;
        out.at = rounded(edge_point(c.i, a1));
        out.key = site_km_of(out.at);
        return true;
    }

    const std::vector<station> &stations_;
    const std::vector<zone> &zones_;
    int buffer_;
    geo_point site_;
    double within_;
    std::vector<search_zone> work_;
    std::vector<int> order_;  // the zones in the order they are tried
    std::vector<int> plane_order_;
    std::vector<plane_point> centres_;  // the records in the site's plane
    double plane_error_ = plane_error(site_.lat);
};

// The separation a record on a channel of relation rel asks of a site of
// the class, or -1 where it forbids no point: no related channel, no
// separation, or a spacing the rule does not require (an LPFM site's
// third-adjacent ones toward domestic stations).
int forbidding_km(const station &s, int class_id, relation rel) {
    if (rel == relation::none) return -1;
    const int required = site_required_km(s, class_id, rel);
    if (required < 0 || !site_spacing_required(s, class_id, rel)) return -1;
    return required;
}

// The zone of a station related to the channel, when it can reach within
// the bound of the site. The 73.208 distance is not quite a metric of the
// plane: the reach is taken generously.
bool add_zone(const station &s, int channel, int class_id, int buffer, double within_km,
              double site_km, std::vector<zone> &zones) {
    const relation rel = relation_of(channel, s.channel);
    const int required = forbidding_km(s, class_id, rel);
    if (required < 0) return false;
    const double edge = required + buffer - 0.5;
    if (site_km >= edge + within_km + 2.0 + 0.08 * edge) return false;
    zones.push_back(zone{s.index, rel, required, edge, site_km});
    return true;
}

// The records of least margin at a point, in the study's order.
void least_margins(const std::vector<station> &stations, const where_query &q, double lat,
                   double lon, std::vector<study_row> &rows) {
    rows.clear();
    int least = 0;
    for (const station &s : stations) {
        if (is_excluded(s, q.out)) continue;
        const relation rel = relation_of(q.site.channel, s.channel);
        const int required = forbidding_km(s, q.site.class_id, rel);
        if (required < 0) continue;
        double bearing = 0.0;
        const double km = distance(lat, lon, s.lat, s.lon, &bearing);
        const study_row row = measure_station(s, q.site.channel, q.site.class_id, rel, km,
                                              km_rounded(km), required, bearing, q.buffer);
        if (!rows.empty() && row.margin_km > least) continue;
        if (!rows.empty() && row.margin_km < least) rows.clear();
        least = row.margin_km;
        rows.push_back(row);
    }
    sort_study_rows(stations, rows);
}

// Where nothing is fully spaced: the zone that holds the most points of a
// square grid over the bound. In the site's plane a point well inside or
// well outside a zone is told at once; only those near its edge are
// measured.
void find_widest(const std::vector<station> &stations, const where_query &q, where_result &r) {
    constexpr int half = 15;
    const double step = q.within_km / static_cast<double>(half);
    std::vector<int> held(r.zones.size(), 0);
    std::vector<plane_point> centres;
    for (const zone &z : r.zones) {
        const station &s = stations[z.station];
        centres.push_back(components_of(q.site.lat, q.site.lon, s.lat, s.lon));
    }
    const double error = plane_error(q.site.lat);
    int points = 0;
    for (int row = -half; row <= half; ++row) {
        for (int col = -half; col <= half; ++col) {
            const plane_point p{col * step, row * step};
            if (std::hypot(p.x, p.y) > q.within_km) continue;
            double lat = 0.0;
            double lon = 0.0;
            point_of(q.site.lat, q.site.lon, p, lat, lon);
            ++points;
            for (std::size_t z = 0; z < r.zones.size(); ++z) {
                const double dx = p.x - centres[z].x;
                const double dy = p.y - centres[z].y;
                const double plane_squared = dx * dx + dy * dy;
                const double edge = r.zones[z].edge_km;
                const double band = error * edge + 2.0;
                if (edge > band && plane_squared < (edge - band) * (edge - band)) {
                    held[z]++;
                    continue;
                }
                if (plane_squared > (edge + band) * (edge + band)) continue;
                const station &s = stations[r.zones[z].station];
                const double km = distance_km(lat, lon, s.lat, s.lon);
                if (in_zone(r.zones[z], km, q.buffer)) held[z]++;
            }
        }
    }
    r.has_widest = false;
    int most = 0;
    for (std::size_t z = 0; z < r.zones.size(); ++z) {
        if (held[z] > most) {
            most = held[z];
            r.has_widest = true;
            r.widest_station = r.zones[z].station;
        }
    }
    r.widest_share = points > 0 ? static_cast<double>(most) / points : 0.0;
}

}  // namespace

double km_per_lat_degree(double mean_deg) {
    const double m = mean_deg * radians_per_degree;
    return 111.13209 - 0.56605 * std::cos(2.0 * m) + 0.0012 * std::cos(4.0 * m);
}

double km_per_lon_degree(double mean_deg) {
    const double m = mean_deg * radians_per_degree;
    return 111.41513 * std::cos(m) - 0.09455 * std::cos(3.0 * m) + 0.00012 * std::cos(5.0 * m);
}

double six_decimals(double degrees) { return std::round(degrees * 1e6) / 1e6; }

const char *compass_word(double bearing_deg) {
    static const char *const words[16] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                          "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    const int k = static_cast<int>(std::floor(bearing_deg / 22.5 + 0.5)) % 16;
    return words[k < 0 ? k + 16 : k];
}

void point_at_bearing(double lat, double lon, double bearing_deg, double km, double &to_lat,
                      double &to_lon) {
    // The sheet's bearing is the great-circle azimuth, a little off the
    // plane's direction: the direction is corrected by the difference
    // until the two agree.
    double alpha = bearing_deg * radians_per_degree;
    for (int k = 0; k < 8; ++k) {
        point_toward(lat, lon, alpha, km, to_lat, to_lon);
        double got = 0.0;
        distance(lat, lon, to_lat, to_lon, &got);
        double off = bearing_deg - got;
        if (off > 180.0) off -= 360.0;
        if (off < -180.0) off += 360.0;
        if (std::fabs(off) < 1e-10) break;
        alpha += off * radians_per_degree;
    }
}

void find_where(const std::vector<station> &stations, const where_query &q, where_result &r) {
    run_study(stations, q.site, q.buffer, q.out, r.at_site);
    r.zones.clear();
    for (const station &s : stations) {
        if (is_excluded(s, q.out) || relation_of(q.site.channel, s.channel) == relation::none)
            continue;
        const double km = distance_km(q.site.lat, q.site.lon, s.lat, s.lon);
        add_zone(s, q.site.channel, q.site.class_id, q.buffer, q.within_km, km, r.zones);
    }
    searcher search(stations, r.zones, q.buffer, q.site.lat, q.site.lon, q.within_km);
    r.nearest = search.run();
    r.has_widest = false;
    r.widest_station = -1;
    r.widest_share = 0.0;
    r.bounding.clear();
    if (r.nearest.found)
        least_margins(stations, q, r.nearest.lat, r.nearest.lon, r.bounding);
    else
        find_widest(stations, q, r);
}

void run_channels_where(const std::vector<station> &stations, const where_query &q,
                        nearest_point rows[fm_channel_count]) {
    const channel_offsets &offsets = related_offsets();
    std::vector<std::vector<zone>> zones(fm_channel_count);
    for (const station &s : stations) {
        if (is_excluded(s, q.out)) continue;
        const double km = distance_km(q.site.lat, q.site.lon, s.lat, s.lon);
        for (int k = 0; k < offsets.count; ++k) {
            const int channel = s.channel + offsets.offset[k];
            if (channel < fm_channel_first || channel > fm_channel_last) continue;
            add_zone(s, channel, q.site.class_id, q.buffer, q.within_km, km,
                     zones[channel - fm_channel_first]);
        }
    }
    for (int c = 0; c < fm_channel_count; ++c) {
        searcher search(stations, zones[c], q.buffer, q.site.lat, q.site.lon, q.within_km);
        rows[c] = search.run();
    }
}

}  // namespace tarvolin
