// Where a station can go on 30,000 generated station records: the search
// at one site beside the study at the same site, the search of every
// channel, and the map of a search with many zones (the zones' edges
// and the fully spaced area formed by GEOS). The records are read once,
// before any of them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "maps.h"
#include "report.h"
#include "station.h"
#include "station_gen.h"
#include "study.h"
#include "where.h"
#include "where_report.h"

namespace {

using namespace tarvolin;

constexpr int records = 30000;

const station_list &stations_read() {
    static const station_list list = [] {
        std::vector<station> stations;
        generate_stations(2026, records, stations);
        std::string text;
        write_stations_csv(stations, text);
        station_list l;
        read_stations(text.data(), text.size(), l);
        return l;
    }();
    return list;
}

// Sites: range(0) picks one. In the crowded east nothing within 50 km is
// fully spaced for a class B on 97.9 MHz; in the plains a point is.
const proposal sites[] = {
    {40.7, 74.0, 250, 2},
    {45.0, 100.0, 230, 5},
};

where_query query_at(int k) { return where_query{sites[k], 0, within_default_km, {nullptr, 0}}; }

void study_at_site(benchmark::State &state) {
    const proposal &p = sites[state.range(0)];
    study_result r;
    for (auto _ : state) {
        static_cast<void>(_);
        run_study(stations_read().stations, p, 0, exclusions{nullptr, 0}, r);
        benchmark::DoNotOptimize(r.rows.data());
    }
    state.counters["zones"] = 0;
}
BENCHMARK(study_at_site)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void where_at_site(benchmark::State &state) {
    const where_query q = query_at(static_cast<int>(state.range(0)));
    where_result r;
    for (auto _ : state) {
        static_cast<void>(_);
        find_where(stations_read().stations, q, r);
        benchmark::DoNotOptimize(r.nearest);
    }
    state.counters["zones"] = static_cast<double>(r.zones.size());
}
BENCHMARK(where_at_site)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void channels_where(benchmark::State &state) {
    const where_query q = query_at(static_cast<int>(state.range(0)));
    static nearest_point rows[fm_channel_count];
    for (auto _ : state) {
        static_cast<void>(_);
        run_channels_where(stations_read().stations, q, rows);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["zones"] = 0;
}
BENCHMARK(channels_where)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The map of the search in the east, its 166 zones' edges, the fully
// spaced area and the picture written as SVG.
void where_map_svg(benchmark::State &state) {
    where_query q = query_at(0);
    q.within_km = 20;
    where_result r;
    find_where(stations_read().stations, q, r);
    report_heading h{};
    h.file_name = "generated";
    h.list = &stations_read();
    h.site_text = "40.7/74.0";
    h.lat = q.site.lat;
    h.lon = q.site.lon;
    h.channel = q.site.channel;
    h.class_id = q.site.class_id;
    h.within_km = q.within_km;
    std::string out;
    for (auto _ : state) {
        static_cast<void>(_);
        map_picture m{};
        where_map(h, q, r, m);
        out.clear();
        write_svg(m, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["zones"] = static_cast<double>(r.zones.size());
}
BENCHMARK(where_map_svg)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
