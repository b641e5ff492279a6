// The audit: every pair of stations in the list that is short-spaced (or
// within the buffer of it). Stations are put in a grid of one-degree cells
// so that only pairs that can lie within the largest separation plus the
// buffer are measured.
//
// Why the pruning never drops a pair that is listed. A pair is listed only
// when km_rounded < required + buffer <= S + buffer, S the largest
// separation; km_rounded = floor(km + 1/2) > km - 1, so km < S + buffer + 1
// = reach_km. The flat-earth distance is sqrt(la^2 + lb^2) >= la and >= lb,
// with
//   la = |dlat| (111.13209 - 0.56605 cos 2m + 0.0012 cos 4m)
//      >= |dlat| (111.13209 - 0.56605 - 0.0012) > 110.56 |dlat|,
//   lb = |dlon| (111.41513 cos m - 0.09455 cos 3m + 0.00012 cos 5m)
//      >= |dlon| cos m (111.41513 - 3 * 0.09455 - 5 * 0.00012)
//      > 111.13 |dlon| cos m,
// m the mean latitude, 0 to 90 degrees (|cos km| <= k cos m there for odd
// k). cos m falls as m grows, and m lies below the mean of the upper
// edges of the two cells. So a pair with 110.5 |dlat| >= reach_km, or
// with 111.0 |dlon| cos(m_top) >= reach_km, cannot be listed; the
// factors 110.5 and 111.0 leave room for every rounding of the computed
// distance and cosine.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <thread>

#include "geo.h"
#include "study.h"

namespace tarvolin {

namespace {

constexpr int grid_rows = 90;   // one-degree rows of latitude
constexpr int grid_cols = 180;  // one-degree columns of longitude

// Lower bounds of the kilometres per degree (see above).
constexpr double lat_km_per_degree_min = 110.5;
constexpr double lon_km_per_degree_at_equator_min = 111.0;

constexpr double degrees_per_radian = 57.29577951308232;

// The channel offsets of the five relations: upwards only for two
// stations of one cell, both ways for two cells.
constexpr int offsets_up[] = {0, 1, 2, 3, 53, 54};
constexpr int offsets_both[] = {0, 1, -1, 2, -2, 3, -3, 53, -53, 54, -54};

int row_of(double lat) { return std::min(grid_rows - 1, static_cast<int>(lat)); }
int col_of(double lon) { return std::min(grid_cols - 1, static_cast<int>(lon)); }

// The stations by cell, within a cell by channel, then in file order.
struct station_grid {
    std::vector<int> order;    // station indices
    std::vector<int> channel;  // the channel of order[i]
    std::vector<int> start;    // cell k holds order[start[k]] to order[start[k + 1] - 1]
    std::vector<int> cells;    // the cells that hold a station, in order
};

void build_grid(const std::vector<station> &stations, station_grid &g) {
    const int n = static_cast<int>(stations.size());
    std::vector<int> cell(stations.size());
    for (int i = 0; i < n; ++i)
        cell[i] = row_of(stations[i].lat) * grid_cols + col_of(stations[i].lon);
    g.order.resize(stations.size());
    for (int i = 0; i < n; ++i) g.order[i] = i;
    std::sort(g.order.begin(), g.order.end(), [&](int x, int y) {
        if (cell[x] != cell[y]) return cell[x] < cell[y];
        if (stations[x].channel != stations[y].channel)
            return stations[x].channel < stations[y].channel;
        return x < y;
    });
    g.channel.resize(stations.size());
    for (int i = 0; i < n; ++i) g.channel[i] = stations[g.order[i]].channel;
    g.start.assign(grid_rows * grid_cols + 1, 0);
    for (int i = 0; i < n; ++i) g.start[cell[i] + 1]++;
    for (int k = 0; k < grid_rows * grid_cols; ++k) g.start[k + 1] += g.start[k];
    g.cells.clear();
    for (int k = 0; k < grid_rows * grid_cols; ++k) {
        if (g.start[k + 1] > g.start[k]) g.cells.push_back(k);
    }
}

// The part of a cell's stations [from, to) on one channel.
void channel_range(const station_grid &g, int from, int to, int channel, int &first, int &last) {
    const auto begin = g.channel.begin();
    const auto range = std::equal_range(begin + from, begin + to, channel);
    first = static_cast<int>(range.first - begin);
    last = static_cast<int>(range.second - begin);
}

// Whether two stations are one facility: the same facility ID, or, where
// neither has one, the same call sign.
bool one_facility(const station &a, const station &b) {
    if (a.facility_id[0] != '\0' || b.facility_id[0] != '\0')
        return std::strcmp(a.facility_id, b.facility_id) == 0;
    return std::strcmp(a.call, b.call) == 0;
}

// judge_pair, telling also whether the distance was computed.
bool judge(const station &a, const station &b, int buffer, audit_pair &pair, bool &measured) {
    measured = false;
    const relation rel = relation_of(a.channel, b.channel);
    if (rel == relation::none || one_facility(a, b)) return false;
    const int required =
        required_km(rule_end{a.table, a.class_id}, rule_end{b.table, b.class_id}, rel);
    if (required < 0) return false;
    measured = true;
    double bearing = 0.0;
    const double km = distance(a.lat, a.lon, b.lat, b.lon, &bearing);
    const int rounded = km_rounded(km);
    if (rounded - required >= buffer) return false;
    pair.a = a.index;
    pair.b = b.index;
    pair.rel = rel;
    pair.km = km;
    pair.bearing = bearing;
    pair.km_rounded = rounded;
    pair.required_km = required;
    pair.margin_km = rounded - required;
    pair.notes = notes_for(a.table, a.channel, b.table, b.channel, km);
    return true;
}

struct worker_output {
    std::vector<audit_pair> pairs;
    long long measured = 0;
};

// What the pairs of two rows of cells have in common.
struct row_pair_bounds {
    double lon_km_per_degree_min;
    int col_reach;  // columns beyond which no pair can be listed
};

row_pair_bounds bounds_of_rows(int row_a, int row_b, double reach_km) {
    const double top_mean = (row_a + 1 + row_b + 1) / 2.0;
    row_pair_bounds b;
    b.lon_km_per_degree_min = top_mean >= 90.0 ? 0.0
                                               : lon_km_per_degree_at_equator_min *
                                                     std::cos(top_mean / degrees_per_radian);
    if (b.lon_km_per_degree_min <= 0.0) {
        b.lon_km_per_degree_min = 0.0;
        b.col_reach = grid_cols;
    } else {
        // Columns k apart hold stations more than k - 1 degrees apart.
        const double reach = std::floor(reach_km / b.lon_km_per_degree_min) + 1.0;
        b.col_reach = reach >= grid_cols ? grid_cols : static_cast<int>(reach);
    }
    return b;
}

struct audit_job {
    const std::vector<station> *stations;
    const station_grid *grid;
    int buffer;
    double reach_km;
};

// The pairs of station x (at place i of the grid's order) with the
// stations of another cell, or of its own cell after it, on related
// channels.
void pairs_of_station(const audit_job &job, int i, int from, int to, bool same_cell,
                      const row_pair_bounds &rows, worker_output &out) {
    const std::vector<station> &stations = *job.stations;
    const station &x = stations[job.grid->order[i]];
    const int *offsets = same_cell ? offsets_up : offsets_both;
    const int count = same_cell ? static_cast<int>(std::size(offsets_up))
                                : static_cast<int>(std::size(offsets_both));
    for (int k = 0; k < count; ++k) {
        int first = 0;
        int last = 0;
        channel_range(*job.grid, from, to, x.channel + offsets[k], first, last);
        if (same_cell && offsets[k] == 0) first = std::max(first, i + 1);
        for (int j = first; j < last; ++j) {
            const station &y = stations[job.grid->order[j]];
            if (std::fabs(x.lat - y.lat) * lat_km_per_degree_min >= job.reach_km ||
                std::fabs(x.lon - y.lon) * rows.lon_km_per_degree_min >= job.reach_km)
                continue;
            const station &a = x.index < y.index ? x : y;
            const station &b = x.index < y.index ? y : x;
            audit_pair pair;
            bool measured = false;
            if (judge(a, b, job.buffer, pair, measured)) out.pairs.push_back(pair);
            if (measured) out.measured++;
        }
    }
}

// Every pair with one station in cell, the other in the same cell or a
// cell after it (by row, then column).
void pairs_of_cell(const audit_job &job, int cell, worker_output &out) {
    const station_grid &g = *job.grid;
    const int row = cell / grid_cols;
    const int col = cell % grid_cols;
    for (int row_b = row; row_b < grid_rows; ++row_b) {
        // Rows k apart hold stations more than k - 1 degrees apart.
        if (row_b > row && (row_b - row - 1) * lat_km_per_degree_min >= job.reach_km) break;
        const row_pair_bounds bounds = bounds_of_rows(row, row_b, job.reach_km);
        const int col_from = row_b == row ? col : std::max(0, col - bounds.col_reach);
        const int col_to = std::min(grid_cols - 1, col + bounds.col_reach);
        for (int col_b = col_from; col_b <= col_to; ++col_b) {
            const int other = row_b * grid_cols + col_b;
            const int from = g.start[other];
            const int to = g.start[other + 1];
            if (from == to) continue;
            for (int i = g.start[cell]; i < g.start[cell + 1]; ++i)
                pairs_of_station(job, i, from, to, other == cell, bounds, out);
        }
    }
}

}  // namespace

void sort_pairs(const std::vector<station> &stations, std::vector<audit_pair> &pairs) {
    std::sort(pairs.begin(), pairs.end(), [&](const audit_pair &x, const audit_pair &y) {
        if (x.margin_km != y.margin_km) return x.margin_km < y.margin_km;
        const int calls_a = std::strcmp(stations[x.a].call, stations[y.a].call);
        if (calls_a != 0) return calls_a < 0;
        const int calls_b = std::strcmp(stations[x.b].call, stations[y.b].call);
        if (calls_b != 0) return calls_b < 0;
        if (x.a != y.a) return x.a < y.a;
        return x.b < y.b;
    });
}

bool judge_pair(const station &a, const station &b, int buffer, audit_pair &pair) {
    bool measured = false;
    return judge(a, b, buffer, pair, measured);
}

void run_audit(const std::vector<station> &stations, int buffer, int jobs, audit_result &result) {
    result.pairs.clear();
    result.measured = 0;
    station_grid grid;
    build_grid(stations, grid);
    const audit_job job{&stations, &grid, buffer,
                        static_cast<double>(fm_separation_max_km) + buffer + 1.0};

    // The cells are handed out one at a time to whichever thread is free;
    // the report's order comes from the sort at the end, not from them.
    if (jobs < 1) jobs = 1;
    std::vector<worker_output> outputs(static_cast<std::size_t>(jobs));
    std::atomic<std::size_t> next{0};
    auto work = [&](worker_output &out) {
        for (std::size_t k = next++; k < grid.cells.size(); k = next++)
            pairs_of_cell(job, grid.cells[k], out);
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < jobs; ++t) threads.emplace_back(work, std::ref(outputs[t]));
    work(outputs[0]);
    for (std::thread &t : threads) t.join();

    for (const worker_output &out : outputs) {
        result.pairs.insert(result.pairs.end(), out.pairs.begin(), out.pairs.end());
        result.measured += out.measured;
    }
    sort_pairs(stations, result.pairs);
}

void audit_every_pair(const std::vector<station> &stations, int buffer, audit_result &result) {
    result.pairs.clear();
    result.measured = 0;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        for (std::size_t j = i + 1; j < stations.size(); ++j) {
            audit_pair pair;
            bool measured = false;
            if (judge(stations[i], stations[j], buffer, pair, measured))
                result.pairs.push_back(pair);
            if (measured) result.measured++;
        }
    }
    sort_pairs(stations, result.pairs);
}

}  // namespace tarvolin
