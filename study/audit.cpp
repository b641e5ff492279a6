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
#include <cstdint>
#include <cstring>
#include <iterator>
#include <latch>
#include <new>
#include <thread>
#include <utility>

#include "audit_threads.h"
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
    // By cell, channel and file order at once: one number each, sorted.
    std::vector<std::uint64_t> keys(stations.size());
    for (int i = 0; i < n; ++i)
        keys[i] = static_cast<std::uint64_t>(cell[i]) << 48 |
                  static_cast<std::uint64_t>(stations[i].channel) << 32 |
                  static_cast<std::uint32_t>(i);
    std::sort(keys.begin(), keys.end());
    g.order.resize(stations.size());
    for (int i = 0; i < n; ++i) g.order[i] = static_cast<int>(keys[i] & 0xffffffffU);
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

// Judges one pair, a before b in the file: true, with the pair filled in,
// when it is listed (related channels, a U.S. separation, not one
// facility, margin below the buffer); measured tells whether the distance
// was computed. The distance comes first, without the bearing, which only
// a listed pair needs; the facility test, which compares texts, only for a
// pair that would be listed.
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
    pair.required_km = static_cast<std::int16_t>(required);
    pair.margin_km = static_cast<std::int16_t>(rounded - required);
    pair.notes = static_cast<std::uint16_t>(notes_for(a.table, a.channel, b.table, b.channel, km) |
                                            lpfm_notes);
    return true;
}

// An LPFM station whose short pairs are all second-adjacent, toward
// domestic stations or translators, may ask for the waiver of 73.807(e):
// its pairs carry the note. The note changes no pair's place in the
// report.
void mark_waivers(const std::vector<station> &stations, audit_result &result) {
    // Without an LPFM station there is nothing to mark: the pairs are not
    // gone through.
    if (!holds_lpfm_station(stations)) return;
    std::vector<int> shorts(stations.size(), 0);
    std::vector<int> second_adjacent(stations.size(), 0);
    for (const std::vector<audit_pair> &run : result.runs) {
        for (const audit_pair &p : run) {
            if (p.margin_km >= 0) continue;
            for (int end : {p.a, p.b}) {
                if (!stations[end].lpfm_station) continue;
                const station &other = stations[end == p.a ? p.b : p.a];
                shorts[end]++;
                if (lpfm_short_waivable(other.lpfm, p.rel)) second_adjacent[end]++;
            }
        }
    }
    for (std::vector<audit_pair> &run : result.runs) {
        for (audit_pair &p : run) {
            if (p.margin_km >= 0) continue;
            for (int end : {p.a, p.b}) {
                if (stations[end].lpfm_station &&
                    second_adjacent_waiver(shorts[end], second_adjacent[end])) {
                    p.notes = static_cast<std::uint16_t>(p.notes | note_waiver_bit);
                    result.notes |= note_waiver_bit;
                }
            }
        }
    }
}

// A thread keeps its pairs in runs, each taken at its full size when the
// one before is full: the first of run_first pairs, each next one twice
// the size of the one before, up to run_max. No pair is ever copied into a
// larger buffer, which would hold the pairs twice for a moment and leave
// the old buffer to the allocator: the memory is the pairs'.
constexpr std::size_t run_first = std::size_t{1} << 13;
constexpr std::size_t run_max = std::size_t{1} << 16;

// What one thread finds; aligned to a cache line, so that the threads'
// counts never share one.
struct alignas(64) worker_output {
    std::vector<std::vector<audit_pair>> runs;
    long long measured = 0;  // pairs whose distance was computed
    long long listed = 0;    // pairs listed
    long long shorts = 0;    // of them, short-spaced
    unsigned notes = 0;      // the notes that some pair carries
};

void keep_pair(worker_output &out, const audit_pair &pair) {
    if (out.runs.empty() || out.runs.back().size() == out.runs.back().capacity()) {
        const std::size_t size =
            out.runs.empty() ? run_first : std::min(run_max, 2 * out.runs.back().capacity());
        out.runs.emplace_back();
        out.runs.back().reserve(size);
    }
    out.runs.back().push_back(pair);
    out.listed++;
    out.shorts += pair.margin_km < 0 ? 1 : 0;
    out.notes |= pair.notes;
}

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
            if (judge(a, b, job.buffer, pair, measured)) keep_pair(out, pair);
            out.measured += measured ? 1 : 0;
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

// Whether pair x comes before pair y in the report: the smaller margin,
// then call sign a, call sign b (bytes), then file order.
struct report_order {
    const int *rank;  // each station's place in the order of call signs
    bool operator()(const audit_pair &x, const audit_pair &y) const {
        if (x.margin_km != y.margin_km) return x.margin_km < y.margin_km;
        if (rank[x.a] != rank[y.a]) return rank[x.a] < rank[y.a];
        if (rank[x.b] != rank[y.b]) return rank[x.b] < rank[y.b];
        if (x.a != y.a) return x.a < y.a;
        return x.b < y.b;
    }
};

// The first eight bytes of a call sign as a number that orders as the
// bytes do (a shorter call sign padded with zeros, which come first).
std::uint64_t call_prefix(const char *call) {
    std::uint64_t key = 0;
    for (int i = 0; i < 8; ++i) {
        key <<= 8;
        if (*call != '\0') key |= static_cast<unsigned char>(*call++);
    }
    return key;
}

// The call signs' order (bytes) as numbers, found once, so that the pairs
// sort without comparing texts; equal call signs have one number.
void rank_calls(const std::vector<station> &stations, std::vector<int> &rank) {
    struct by_call {
        std::uint64_t prefix;
        int station;
    };
    std::vector<by_call> order(stations.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = by_call{call_prefix(stations[i].call), static_cast<int>(i)};
    auto same = [&](const by_call &x, const by_call &y) {
        return x.prefix == y.prefix &&
               std::strcmp(stations[x.station].call, stations[y.station].call) == 0;
    };
    std::sort(order.begin(), order.end(), [&](const by_call &x, const by_call &y) {
        if (x.prefix != y.prefix) return x.prefix < y.prefix;
        return std::strcmp(stations[x.station].call, stations[y.station].call) < 0;
    });
    rank.assign(stations.size(), 0);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const bool tie = k > 0 && same(order[k], order[k - 1]);
        rank[order[k].station] = tie ? rank[order[k - 1].station] : static_cast<int>(k);
    }
}

// The bounds between shares. Every q-th pair of each run is a sample,
// standing for the q pairs of the run from it (fewer at the run's end);
// the samples in the report's order, a bound is put where the pairs they
// stand for since the last bound reach share_pairs. A share holds those
// pairs but for the ends of the runs' blocks cut by its two bounds, fewer
// than q a run at each: with q = share_pairs / runs, from no pair to about
// twice share_pairs.
void find_share_bounds(audit_result &result, std::size_t share_pairs) {
    const report_order before{result.call_rank.data()};
    result.share_bounds.clear();
    if (result.runs.empty()) return;
    const std::size_t q = std::max<std::size_t>(1, share_pairs / result.runs.size());
    struct sample {
        audit_pair pair;
        std::size_t pairs;  // the pairs of its run it stands for
    };
    std::vector<sample> samples;
    for (const std::vector<audit_pair> &run : result.runs) {
        for (std::size_t i = 0; i < run.size(); i += q)
            samples.push_back(sample{run[i], std::min(q, run.size() - i)});
    }
    std::sort(samples.begin(), samples.end(),
              [&](const sample &x, const sample &y) { return before(x.pair, y.pair); });
    std::size_t since_bound = 0;
    for (const sample &s : samples) {
        if (since_bound >= share_pairs) {
            result.share_bounds.push_back(s.pair);
            since_bound = 0;
        }
        since_bound += s.pairs;
    }
}

// The sorted runs of the threads' outputs as the result, with its
// counts and the bounds of its shares.
void finish_result(std::vector<worker_output> &outputs, std::size_t share_size,
                   audit_result &result) {
    result.runs.clear();
    result.listed = 0;
    result.shorts = 0;
    result.measured = 0;
    result.notes = 0;
    for (worker_output &out : outputs) {
        result.listed += out.listed;
        result.shorts += out.shorts;
        result.measured += out.measured;
        result.notes |= out.notes;
        for (std::vector<audit_pair> &run : out.runs) {
            if (!run.empty()) result.runs.push_back(std::move(run));
        }
    }
    find_share_bounds(result, std::max<std::size_t>(1, share_size));
}

// Sorts a thread's runs into the order of the report.
void sort_runs(worker_output &out, const std::vector<int> &call_rank) {
    for (std::vector<audit_pair> &run : out.runs)
        std::sort(run.begin(), run.end(), report_order{call_rank.data()});
}

}  // namespace

void run_audit(const std::vector<station> &stations, int buffer, int jobs, audit_result &result,
               std::size_t share_size) {
    if (jobs < 1) jobs = 1;
    result = audit_result{};
    // The call signs' order is wanted only once the threads sort what they
    // found: where a thread starts for it, it is found meanwhile.
    std::latch ranked(1);
    std::atomic<bool> rank_failed{false};
    auto rank = [&](int) {
        try {
            rank_calls(stations, result.call_rank);
        } catch (const std::bad_alloc &) {
            rank_failed = true;
        }
        ranked.count_down();
    };
    std::vector<std::thread> ranker;
    const thread_joiner join_ranker{ranker};
    if (jobs == 1 || start_threads(ranker, 1, rank) == 0) rank(0);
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
    // piece is left for the end. Each thread sorts what it found; the
    // report's order comes from merging the sorted runs as it is written.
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
    std::vector<worker_output> outputs;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> out_of_memory{false};
    auto work = [&](int k) {
        worker_output &out = outputs[static_cast<std::size_t>(k)];
        try {
            for (std::size_t i = next++; i < items.size() && !out_of_memory; i = next++)
                pairs_of_cell_row(job, items[i].cell, items[i].row_b, out);
            ranked.wait();
            if (!rank_failed) sort_runs(out, result.call_rank);
        } catch (const std::bad_alloc &) {
            out_of_memory = true;
        }
    };
    // On as many threads as start; then, where memory ran out with other
    // threads beside this one, once more on this one alone, since their
    // stacks took memory too (an address space under ulimit -v).
    auto audit_on = [&](int wanted) {
        outputs.clear();
        outputs.resize(static_cast<std::size_t>(wanted));
        next = 0;
        out_of_memory = false;
        std::vector<std::thread> threads;
        const int started = start_threads(threads, wanted - 1, work);
        work(0);
        join_threads(threads);
        return started;
    };
    if (audit_on(jobs) > 0 && out_of_memory) audit_on(1);
    join_threads(ranker);
    if (out_of_memory || rank_failed) {
        outputs.clear();
        throw std::bad_alloc();
    }
    finish_result(outputs, share_size, result);
    mark_waivers(stations, result);
}

bool holds_lpfm_station(const std::vector<station> &stations) {
    return std::any_of(stations.begin(), stations.end(),
                       [](const station &s) { return s.lpfm_station; });
}

void audit_every_pair(const std::vector<station> &stations, int buffer, audit_result &result) {
    result = audit_result{};
    rank_calls(stations, result.call_rank);
    std::vector<worker_output> outputs(1);
    for (std::size_t i = 0; i < stations.size(); ++i) {
        for (std::size_t j = i + 1; j < stations.size(); ++j) {
            audit_pair pair;
            bool measured = false;
            if (judge(stations[i], stations[j], buffer, pair, measured))
                keep_pair(outputs[0], pair);
            outputs[0].measured += measured ? 1 : 0;
        }
    }
    sort_runs(outputs[0], result.call_rank);
    finish_result(outputs, audit_share_size, result);
    mark_waivers(stations, result);
}

std::size_t audit_share_count(const audit_result &result) { return result.share_bounds.size() + 1; }

void audit_share_pairs(const audit_result &result, std::size_t share,
                       std::vector<audit_pair> &pairs) {
    const report_order before{result.call_rank.data()};
    const std::size_t last = result.share_bounds.size();
    // Each run's part of the share, and a heap of the runs by their next
    // pair, the least on top.
    struct part {
        const audit_pair *at;
        const audit_pair *end;
    };
    std::vector<part> parts;
    for (const std::vector<audit_pair> &run : result.runs) {
        const audit_pair *begin = run.data();
        const audit_pair *end = begin + run.size();
        const audit_pair *from =
            share == 0 ? begin
                       : std::lower_bound(begin, end, result.share_bounds[share - 1], before);
        const audit_pair *to =
            share >= last ? end : std::lower_bound(from, end, result.share_bounds[share], before);
        if (from != to) parts.push_back(part{from, to});
    }
    auto later = [&](const part &x, const part &y) { return before(*y.at, *x.at); };
    std::make_heap(parts.begin(), parts.end(), later);
    pairs.clear();
    while (!parts.empty()) {
        std::pop_heap(parts.begin(), parts.end(), later);
        part &p = parts.back();
        pairs.push_back(*p.at++);
        if (p.at == p.end)
            parts.pop_back();
        else
            std::push_heap(parts.begin(), parts.end(), later);
    }
}

std::vector<audit_pair> audit_pairs_in_order(const audit_result &result) {
    std::vector<audit_pair> all;
    std::vector<audit_pair> share;
    for (std::size_t k = 0; k < audit_share_count(result); ++k) {
        audit_share_pairs(result, k, share);
        all.insert(all.end(), share.begin(), share.end());
    }
    return all;
}

}  // namespace tarvolin
