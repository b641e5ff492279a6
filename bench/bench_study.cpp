// The spacing study's costs on 30,000 generated station records (spread
// like FM stations: crowded in the east, sparse in the west): reading the
// file, a study and a channel finder beside the reading, the audit on one
// thread and on every core beside the brute force over all pairs, and the
// bare distances of the pairs the audit measures.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "geo.h"
#include "job_count.h"
#include "station.h"
#include "station_gen.h"
#include "study.h"

namespace {

using namespace tarvolin;

constexpr int records = 30000;

const std::string &station_file() {
    static const std::string text = [] {
        std::vector<station> stations;
        generate_stations(2026, records, stations);
        std::string out;
        write_stations_csv(stations, out);
        return out;
    }();
    return text;
}

const station_list &stations_read() {
    static const station_list list = [] {
        station_list l;
        read_stations(station_file().data(), station_file().size(), l);
        return l;
    }();
    return list;
}

// The counters every benchmark shows (the same for all, so that the CSV
// output has one set of columns): the pairs listed and measured by an
// audit, its threads.
void set_counters(benchmark::State &state, double pairs, double measured, double jobs) {
    state.counters["pairs"] = pairs;
    state.counters["measured"] = measured;
    state.counters["jobs"] = jobs;
}

// A site in the crowded east, class B on 97.9 MHz.
const proposal site{40.7, 74.0, 250, 2};

void read_only(benchmark::State &state) {
    static station_list list;
    for (auto _ : state) {
        static_cast<void>(_);
        read_stations(station_file().data(), station_file().size(), list);
        benchmark::DoNotOptimize(list.stations.data());
    }
    state.SetItemsProcessed(state.iterations() * records);
    set_counters(state, 0, 0, 1);
}
BENCHMARK(read_only)->Unit(benchmark::kMillisecond);

void study(benchmark::State &state) {
    static station_list list;
    study_result r;
    for (auto _ : state) {
        static_cast<void>(_);
        read_stations(station_file().data(), station_file().size(), list);
        run_study(list.stations, site, 0, exclusions{nullptr, 0}, r);
        benchmark::DoNotOptimize(r.rows.data());
    }
    state.SetItemsProcessed(state.iterations() * records);
    set_counters(state, 0, 0, 1);
}
BENCHMARK(study)->Unit(benchmark::kMillisecond);

void channels(benchmark::State &state) {
    static station_list list;
    static channels_result r;
    for (auto _ : state) {
        static_cast<void>(_);
        read_stations(station_file().data(), station_file().size(), list);
        run_channels(list.stations, site.lat, site.lon, site.class_id, 0, exclusions{nullptr, 0},
                     r);
        benchmark::DoNotOptimize(r.rows);
    }
    state.SetItemsProcessed(state.iterations() * records);
    set_counters(state, 0, 0, 1);
}
BENCHMARK(channels)->Unit(benchmark::kMillisecond);

// The audit on the records already read; range(0) threads, 0 for one a core.
void audit(benchmark::State &state) {
    const int jobs = state.range(0) > 0 ? static_cast<int>(state.range(0)) : jobs_default();
    audit_result r;
    for (auto _ : state) {
        static_cast<void>(_);
        run_audit(stations_read().stations, 0, jobs, r);
        benchmark::DoNotOptimize(r.listed);
    }
    set_counters(state, static_cast<double>(r.listed), static_cast<double>(r.measured), jobs);
}
BENCHMARK(audit)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void audit_brute_force(benchmark::State &state) {
    audit_result r;
    for (auto _ : state) {
        static_cast<void>(_);
        audit_every_pair(stations_read().stations, 0, r);
        benchmark::DoNotOptimize(r.listed);
    }
    set_counters(state, static_cast<double>(r.listed), static_cast<double>(r.measured), 1);
}
BENCHMARK(audit_brute_force)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// distance alone on as many pairs as the audit measures: what computing
// those pairs' distances costs at the least.
void measured_distances(benchmark::State &state) {
    static long long measured = 0;
    if (measured == 0) {
        audit_result r;
        run_audit(stations_read().stations, 0, 1, r);
        measured = r.measured;
    }
    const std::vector<station> &s = stations_read().stations;
    const std::size_t n = s.size();
    for (auto _ : state) {
        static_cast<void>(_);
        double sum = 0.0;
        for (long long k = 0; k < measured; ++k) {
            const station &a = s[static_cast<std::size_t>(k) % n];
            const station &b = s[static_cast<std::size_t>(k * 7919 + 1) % n];
            double bearing = 0.0;
            sum += distance(a.lat, a.lon, b.lat, b.lon, &bearing);
        }
        benchmark::DoNotOptimize(sum);
    }
    set_counters(state, 0, static_cast<double>(measured), 1);
}
BENCHMARK(measured_distances)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
