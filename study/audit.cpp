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

int row_of(double lat) { return std::min(grid_rows - 1, static_cast<int>(lat)); }
int col_of(double lon) { return std::min(grid_cols - 1, static_cast<int>(lon)); }

// The stations by cell, within a cell by channel, then in file order.
struct station_grid {
    std::vector<int> order;   // station indices
    std::vector<double> lat;  // the latitude of order[i]
    std::vector<double> lon;  // the longitude of order[i]
    std::vector<int> start;   // cell k holds order[start[k]] to order[start[k + 1] - 1]
    std::vector<int> cells;   // the cells that hold a station, in order
    // For the k-th cell of cells, where each channel's stations begin in
    // order: channel_start[k * (fm_channel_count + 1) + channel - 201],
    // the end of the last channel after it.
    std::vector<int> slot;  // the place of each cell in cells, -1 for an empty one
    std::vector<int> channel_start;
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
    g.lat.resize(stations.size());
    g.lon.resize(stations.size());
    for (int i = 0; i < n; ++i) {
        g.lat[i] = stations[g.order[i]].lat;
        g.lon[i] = stations[g.order[i]].lon;
    }
    g.start.assign(grid_rows * grid_cols + 1, 0);
    for (int i = 0; i < n; ++i) g.start[cell[i] + 1]++;
    for (int k = 0; k < grid_rows * grid_cols; ++k) g.start[k + 1] += g.start[k];
    g.cells.clear();
    g.slot.assign(grid_rows * grid_cols, -1);
    for (int k = 0; k < grid_rows * grid_cols; ++k) {
        if (g.start[k + 1] == g.start[k]) continue;
        g.slot[k] = static_cast<int>(g.cells.size());
        g.cells.push_back(k);
    }
    constexpr int per_cell = fm_channel_count + 1;
    g.channel_start.assign(g.cells.size() * per_cell, 0);
    for (std::size_t k = 0; k < g.cells.size(); ++k) {
        int *starts = &g.channel_start[k * per_cell];
        int i = g.start[g.cells[k]];
        for (int ch = fm_channel_first; ch <= fm_channel_last + 1; ++ch) {
            while (i < g.start[g.cells[k] + 1] && stations[g.order[i]].channel < ch) ++i;
            starts[ch - fm_channel_first] = i;
        }
    }
}

// The stations of a cell that holds some [first, last) on one channel.
void channel_range(const station_grid &g, int cell, int channel, int &first, int &last) {
    first = last = 0;
    if (channel < fm_channel_first || channel > fm_channel_last) return;
    const int *starts =
        &g.channel_start[static_cast<std::size_t>(g.slot[cell]) * (fm_channel_count + 1)];
    first = starts[channel - fm_channel_first];
    last = starts[channel - fm_channel_first + 1];
}

// Whether two stations are one facility: the same facility ID, or, where
// neither has one, the same call sign. An empty call sign names nothing:
// records with neither are each a facility of their own.
bool one_facility(const station &a, const station &b) {
    if (a.facility_id[0] != '\0' || b.facility_id[0] != '\0')
        return std::strcmp(a.facility_id, b.facility_id) == 0;
    return a.call[0] != '\0' && std::strcmp(a.call, b.call) == 0;
}

// The separation a pair needs: between two full-service stations, the
// full-service rule's; where one is a U.S. LPFM station, what it must keep
// from the other under 73.807 (none where the LPFM rule does not protect
// the other, and none on third-adjacent channels where the rule sets no
// requirement); -1 where no rule applies.
int pair_required_km(const station &a, const station &b, relation rel, unsigned &notes) {
    notes = 0;
    if (a.lpfm_station || b.lpfm_station) {
        const station &kept = a.lpfm_station ? b : a;
        if (kept.lpfm.row < 0) return -1;
        if (rel == relation::adj3 && !lpfm_third_adjacent_required(kept.lpfm)) return -1;
        if (lpfm_table_of(kept.lpfm) == lpfm_translator) notes = note_translator_bit;
        return lpfm_required_km(kept.lpfm, rel);
    }
    if (a.class_id < 0 || b.class_id < 0) return -1;
    return required_km(rule_end{a.table, a.class_id}, rule_end{b.table, b.class_id}, rel);
}

// judge_pair, telling also whether the distance was computed. The
// distance comes first, without the bearing, which only a listed pair
// needs; the facility test, which compares texts, only for a pair that
// would be listed.
bool judge(const station &a, const station &b, int buffer, audit_pair &pair, bool &measured) {
    measured = false;
    const relation rel = relation_of(a.channel, b.channel);
    if (rel == relation::none) return false;
    unsigned lpfm_notes = 0;
    const int required = pair_required_km(a, b, rel, lpfm_notes);
    if (required < 0) return false;
    measured = true;
    const double km = distance_km(a.lat, a.lon, b.lat, b.lon);
    const int rounded = km_rounded(km);
    if (rounded - required >= buffer || one_facility(a, b)) return false;
    pair.a = a.index;
    pair.b = b.index;
    pair.rel = rel;
    pair.km = distance(a.lat, a.lon, b.lat, b.lon, &pair.bearing);
    pair.km_rounded = rounded;
    pair.required_km = required;
    pair.margin_km = rounded - required;
    pair.notes = notes_for(a.table, a.channel, b.table, b.channel, km) | lpfm_notes;
    return true;
}

// An LPFM station whose short pairs are all second-adjacent, toward
// domestic stations or translators, may ask for the waiver of 73.807(e):
// its pairs carry the note.
void mark_waivers(const std::vector<station> &stations, std::vector<audit_pair> &pairs) {
    std::vector<int> shorts(stations.size(), 0);
    std::vector<int> second_adjacent(stations.size(), 0);
    for (const audit_pair &p : pairs) {
        if (p.margin_km >= 0) continue;
        for (int end : {p.a, p.b}) {
            if (!stations[end].lpfm_station) continue;
            const station &other = stations[end == p.a ? p.b : p.a];
            shorts[end]++;
            if (p.rel == relation::adj2 && lpfm_second_adjacent_waivable(other.lpfm))
                second_adjacent[end]++;
        }
    }
    for (audit_pair &p : pairs) {
        if (p.margin_km >= 0) continue;
        for (int end : {p.a, p.b}) {
            if (stations[end].lpfm_station &&
                second_adjacent_waiver(shorts[end], second_adjacent[end]))
                p.notes |= note_waiver_bit;
        }
    }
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
    const channel_offsets *offsets_up;
    const channel_offsets *offsets_both;
};

// The pairs of station x (at place i of the grid's order) with the
// stations of another cell, or of its own cell after it, on related
// channels.
void pairs_of_station(const audit_job &job, int i, int other, bool same_cell,
                      const row_pair_bounds &rows, worker_output &out) {
    const std::vector<station> &stations = *job.stations;
    const station_grid &g = *job.grid;
    const station &x = stations[g.order[i]];
    // Upwards only for two stations of one cell, both ways for two cells.
    const channel_offsets &offsets = same_cell ? *job.offsets_up : *job.offsets_both;
    for (int k = 0; k < offsets.count; ++k) {
        int first = 0;
        int last = 0;
        channel_range(g, other, x.channel + offsets.offset[k], first, last);
        if (same_cell && offsets.offset[k] == 0) first = std::max(first, i + 1);
        for (int j = first; j < last; ++j) {
            if (std::fabs(x.lat - g.lat[j]) * lat_km_per_degree_min >= job.reach_km ||
                std::fabs(x.lon - g.lon[j]) * rows.lon_km_per_degree_min >= job.reach_km)
                continue;
            const station &y = stations[g.order[j]];
            const station &a = x.index < y.index ? x : y;
            const station &b = x.index < y.index ? y : x;
            audit_pair pair;
            bool measured = false;
            if (judge(a, b, job.buffer, pair, measured)) out.pairs.push_back(pair);
            if (measured) out.measured++;
        }
    }
}

// The rows of cells after a row (itself included) that can hold a station
// close enough to one in it: rows k apart hold stations more than k - 1
// degrees apart.
int row_reach(double reach_km) {
    int k = 1;
    while (k * lat_km_per_degree_min < reach_km) ++k;
    return k;
}

// Every pair with one station in cell, the other in the same cell or a
// cell after it in row row_b (at or after the cell's own row; in its own
// row, at or after its column).
void pairs_of_cell_row(const audit_job &job, int cell, int row_b, worker_output &out) {
    const station_grid &g = *job.grid;
    const int row = cell / grid_cols;
    const int col = cell % grid_cols;
    const row_pair_bounds bounds = bounds_of_rows(row, row_b, job.reach_km);
    const int col_from = row_b == row ? col : std::max(0, col - bounds.col_reach);
    const int col_to = std::min(grid_cols - 1, col + bounds.col_reach);
    for (int col_b = col_from; col_b <= col_to; ++col_b) {
        const int other = row_b * grid_cols + col_b;
        if (g.slot[other] < 0) continue;
        for (int i = g.start[cell]; i < g.start[cell + 1]; ++i)
            pairs_of_station(job, i, other, other == cell, bounds, out);
    }
}

// A piece of the audit's work: one cell against one row of cells.
struct work_item {
    int cell;
    int row_b;
    int stations;  // in the cell: the crowded cells go first
};

}  // namespace

void sort_pairs(const std::vector<station> &stations, std::vector<audit_pair> &pairs) {
    // The call signs' order (bytes) as numbers, found once, so that the
    // pairs sort without comparing texts.
    std::vector<int> by_call(stations.size());
    for (std::size_t i = 0; i < by_call.size(); ++i) by_call[i] = static_cast<int>(i);
    std::sort(by_call.begin(), by_call.end(),
              [&](int x, int y) { return std::strcmp(stations[x].call, stations[y].call) < 0; });
    std::vector<int> rank(stations.size());
    for (std::size_t k = 0; k < by_call.size(); ++k) {
        const bool same =
            k > 0 && std::strcmp(stations[by_call[k]].call, stations[by_call[k - 1]].call) == 0;
        rank[by_call[k]] = same ? rank[by_call[k - 1]] : static_cast<int>(k);
    }
    std::sort(pairs.begin(), pairs.end(), [&](const audit_pair &x, const audit_pair &y) {
        if (x.margin_km != y.margin_km) return x.margin_km < y.margin_km;
        if (rank[x.a] != rank[y.a]) return rank[x.a] < rank[y.a];
        if (rank[x.b] != rank[y.b]) return rank[x.b] < rank[y.b];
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
    const audit_job job{&stations,
                        &grid,
                        buffer,
                        static_cast<double>(fm_separation_max_km) + buffer + 1.0,
                        &related_offsets_up(),
                        &related_offsets()};

    // Each cell against each row of cells near it is handed out to
    // whichever thread is free, the crowded cells first, so that no long
    // piece is left for the end; the report's order comes from the sort at
    // the end, not from them.
    const int rows = row_reach(job.reach_km);
    std::vector<work_item> items;
    for (int cell : grid.cells) {
        for (int row_b = cell / grid_cols;
             row_b <= std::min(grid_rows - 1, cell / grid_cols + rows); ++row_b)
            items.push_back(work_item{cell, row_b, grid.start[cell + 1] - grid.start[cell]});
    }
    std::stable_sort(items.begin(), items.end(), [](const work_item &x, const work_item &y) {
        return x.stations > y.stations;
    });
    if (jobs < 1) jobs = 1;
    std::vector<worker_output> outputs(static_cast<std::size_t>(jobs));
    std::atomic<std::size_t> next{0};
    auto work = [&](worker_output &out) {
        for (std::size_t k = next++; k < items.size(); k = next++)
            pairs_of_cell_row(job, items[k].cell, items[k].row_b, out);
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < jobs; ++t) threads.emplace_back(work, std::ref(outputs[t]));
    work(outputs[0]);
    for (std::thread &t : threads) t.join();

    for (const worker_output &out : outputs) {
        result.pairs.insert(result.pairs.end(), out.pairs.begin(), out.pairs.end());
        result.measured += out.measured;
    }
    mark_waivers(stations, result.pairs);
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
    mark_waivers(stations, result.pairs);
    sort_pairs(stations, result.pairs);
}

}  // namespace tarvolin
