// Benchmarks of the calculation and of a calculation row on the screen
// model. The figures to read are ratios, not times:
//   - distance against its floor, the mathematical-function calls that
//     distance makes, each once, on the same double arguments: what no
//     writing of the method can do without (and against the same calls
//     made to wait on one another as in distance);
//   - GeographicLib's ellipsoidal inverse, the peer a user might pick
//     instead, against distance.
// bench/run.sh builds this optimised and prints both ratios.
//
// Each timing loop casts its loop variable to void: the static analyzer
// takes the unused variable of the range-for for a dead store.
#include <GeographicLib/Geodesic.hpp>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "batch.h"
#include "console.h"
#include "csv_write.h"
#include "geo.h"
#include "scripted.h"
#include "sheet.h"

using namespace tarvolin;

namespace {

// Latitude north and longitude west, degrees, as distance takes them.
struct Pair {
    double d1, d2, d3, d4;
};

// A power of two, so that the index wraps with a mask.
constexpr int pair_count = 4096;

// Pairs of the kind allocation studies meet: FROM anywhere over the
// contiguous United States (25 to 49 N, 67 to 125 W), TO within 4 degrees
// of latitude and 5 of longitude of it, so mostly a few hundred kilometres
// away. Seeded; the same set for every benchmark that uses pairs.
const Pair *realistic_pairs() {
    static Pair pairs[pair_count];
    static bool made = false;
    if (!made) {
        std::mt19937_64 engine(19881109);
        auto between = [&engine](double lo, double hi) {
            return lo + (hi - lo) * (static_cast<double>(engine() >> 11) * 0x1p-53);
        };
        for (Pair &p : pairs) {
            p.d1 = between(25.0, 49.0);
            p.d2 = between(67.0, 125.0);
            p.d3 = p.d1 + between(-4.0, 4.0);
            p.d4 = p.d2 + between(-5.0, 5.0);
        }
        made = true;
    }
    return pairs;
}

// The double arguments of every mathematical-function call that distance
// makes for one pair, worked out the way distance works them (extended
// intermediates, rounded to double at the call).
struct Calls {
    double m1, m2, m3, m4, m5;  // multiples of the mean latitude, for cos
    double squares;             // for sqrt: the distance
    double lb, la;              // for atan2: the plane bearing
    double a, b, l;             // sin a, cos a, sin b, cos b, cos l
    double central_arg;         // for sqrt: the central angle's root
    double central_quot;        // for atan: the central angle
    double central;             // sin and cos of the central angle
    double azimuth_arg;         // for sqrt: the azimuth's root
    double azimuth_quot;        // for atan: the azimuth
};

// A double function result joining extended arithmetic, as in distance.
long double cos_x(double v) { return std::cos(v); }
long double sin_x(double v) { return std::sin(v); }

Calls calls_of(const Pair &p) {
    const long double pi = 4.0L * static_cast<long double>(std::atan(1.0));
    const long double rd = 180.0L / pi;
    const long double d6 = std::fabs(static_cast<long double>(p.d3) - p.d1);
    const long double d7 = std::fabs(static_cast<long double>(p.d4) - p.d2);
    const long double d = ((static_cast<long double>(p.d1) + p.d3) / 2.0L) / rd;
    Calls k{};
    k.m1 = static_cast<double>(d);
    k.m2 = static_cast<double>(2.0L * d);
    k.m3 = static_cast<double>(3.0L * d);
    k.m4 = static_cast<double>(4.0L * d);
    k.m5 = static_cast<double>(5.0L * d);
    const long double la = (111.13209 - 0.56605 * cos_x(k.m2) + 0.0012 * cos_x(k.m4)) * d6;
    const long double lb =
        (111.41513 * cos_x(k.m1) - 0.09455 * cos_x(k.m3) + 0.00012 * cos_x(k.m5)) * d7;
    k.squares = static_cast<double>(la * la + lb * lb);
    k.la = static_cast<double>(la);
    k.lb = static_cast<double>(lb);
    const long double a = p.d1 / rd;
    const long double b = p.d3 / rd;
    const long double l = (static_cast<long double>(p.d2) - p.d4) / rd;
    k.a = static_cast<double>(a);
    k.b = static_cast<double>(b);
    k.l = static_cast<double>(l);
    const long double sa = sin_x(k.a);
    const long double sb = sin_x(k.b);
    const long double ca = cos_x(k.a);
    const long double cosine = sa * sb + ca * cos_x(k.b) * cos_x(k.l);
    k.central_arg = static_cast<double>(1.0L - cosine * cosine);
    k.central_quot = static_cast<double>(cosine / std::sqrt(k.central_arg));
    k.central = static_cast<double>(pi / 2.0L - std::atan(k.central_quot));
    const long double c = (sb - sa * cos_x(k.central)) / (ca * sin_x(k.central));
    k.azimuth_arg = static_cast<double>(1.0L - c * c);
    k.azimuth_quot = static_cast<double>(c / std::sqrt(k.azimuth_arg));
    return k;
}

const Calls *realistic_calls() {
    static Calls calls[pair_count];
    static bool made = false;
    if (!made) {
        const Pair *pairs = realistic_pairs();
        for (int i = 0; i < pair_count; ++i) {
            calls[i] = calls_of(pairs[i]);
        }
        made = true;
    }
    return calls;
}

void bench_distance(benchmark::State &state) {
    const Pair *pairs = realistic_pairs();
    int i = 0;
    for (auto _ : state) {
        static_cast<void>(_);
        const Pair &p = pairs[i];
        i = (i + 1) & (pair_count - 1);
        double brg = 0.0;
        double km = distance(p.d1, p.d2, p.d3, p.d4, &brg);
        benchmark::DoNotOptimize(km);
        benchmark::DoNotOptimize(brg);
    }
}

// Both ways in one pass, as the batch form computes each row: the
// distance and the bearings from FROM to TO and back.
void bench_distance_both(benchmark::State &state) {
    const Pair *pairs = realistic_pairs();
    int i = 0;
    for (auto _ : state) {
        static_cast<void>(_);
        const Pair &p = pairs[i];
        i = (i + 1) & (pair_count - 1);
        double brg = 0.0;
        double reverse_brg = 0.0;
        double km = distance_both(p.d1, p.d2, p.d3, p.d4, &brg, &reverse_brg);
        benchmark::DoNotOptimize(km);
        benchmark::DoNotOptimize(brg);
        benchmark::DoNotOptimize(reverse_brg);
    }
}

// The floor: the calls of geo/distance.cpp, each distinct call once, on
// the arguments distance would hand them. atan(1.0) is written as distance
// writes it, so that the compiler treats it alike (it folds it into a
// constant in both); a sine and a cosine of one argument may become one
// sincos call here as there. The arguments are ready beforehand, so the
// calls need not wait on one another as distance's must.
void bench_floor(benchmark::State &state) {
    const Calls *calls = realistic_calls();
    int i = 0;
    for (auto _ : state) {
        static_cast<void>(_);
        const Calls &k = calls[i];
        i = (i + 1) & (pair_count - 1);
        double s = std::atan(1.0);
        s += std::cos(k.m2) + std::cos(k.m4) + std::cos(k.m1) + std::cos(k.m3) + std::cos(k.m5);
        s += std::sqrt(k.squares);
        s += std::atan2(k.lb, k.la);
        s += std::sin(k.a) + std::sin(k.b) + std::cos(k.a) + std::cos(k.b) + std::cos(k.l);
        s += std::sqrt(k.central_arg) + std::atan(k.central_quot);
        s += std::cos(k.central) + std::sin(k.central);
        s += std::sqrt(k.azimuth_arg) + std::atan(k.azimuth_quot);
        benchmark::DoNotOptimize(s);
    }
}

// An argument made to wait for an earlier result without changing its
// value: 0 times a finite number is 0, and x + 0 is x.
double after(double argument, double earlier) { return argument + 0.0 * earlier; }

// The same calls, each made to wait for the results it waits for in
// distance: the series and the plane bearing on the cosines of the mean
// latitude, the central angle on the sines and cosines of the latitudes,
// the azimuth on the central angle. What remains between this and
// distance is the extended arithmetic around the calls.
void bench_floor_serial(benchmark::State &state) {
    const Calls *calls = realistic_calls();
    int i = 0;
    for (auto _ : state) {
        static_cast<void>(_);
        const Calls &k = calls[i];
        i = (i + 1) & (pair_count - 1);
        double s = std::atan(1.0);
        const double per_lat = std::cos(k.m2) + std::cos(k.m4);
        const double per_lng = std::cos(k.m1) + std::cos(k.m3) + std::cos(k.m5);
        s += std::sqrt(after(k.squares, per_lat + per_lng));
        s += std::atan2(after(k.lb, per_lng), after(k.la, per_lat));
        const double cosine =
            std::sin(k.a) + std::sin(k.b) + std::cos(k.a) + std::cos(k.b) + std::cos(k.l);
        const double root = std::sqrt(after(k.central_arg, cosine));
        const double central = std::atan(after(k.central_quot, root));
        const double cos_d = std::cos(after(k.central, central));
        const double sin_d = std::sin(after(k.central, central));
        const double root_c = std::sqrt(after(k.azimuth_arg, cos_d + sin_d));
        s += std::atan(after(k.azimuth_quot, root_c)) + cosine;
        benchmark::DoNotOptimize(s);
    }
}

// GeographicLib's inverse problem on WGS84 for the same pairs, distance
// and azimuths, as a user of that library would call it. Its longitudes
// are east-positive.
void bench_geodesic_inverse(benchmark::State &state) {
    const GeographicLib::Geodesic &wgs84 = GeographicLib::Geodesic::WGS84();
    const Pair *pairs = realistic_pairs();
    int i = 0;
    for (auto _ : state) {
        static_cast<void>(_);
        const Pair &p = pairs[i];
        i = (i + 1) & (pair_count - 1);
        double metres = 0.0;
        double azimuth = 0.0;
        double azimuth_at_to = 0.0;
        wgs84.Inverse(p.d1, -p.d2, p.d3, -p.d4, metres, azimuth, azimuth_at_to);
        benchmark::DoNotOptimize(metres);
        benchmark::DoNotOptimize(azimuth);
    }
}

// One typical entry in each of the three number forms.
const char *const typical_entries[] = {
    "40.5/75.25",       // decimal degrees
    "4030.5/7515",      // degrees and minutes
    "403030/751515.5",  // degrees, minutes and seconds
};

void bench_conv_entry(benchmark::State &state) {
    const char *entry = typical_entries[state.range(0)];
    state.SetLabel(entry);
    for (auto _ : state) {
        static_cast<void>(_);
        double lat = 0.0;
        double lng = 0.0;
        int err = conv_entry(entry, lat, lng);
        benchmark::DoNotOptimize(err);
        benchmark::DoNotOptimize(lat);
        benchmark::DoNotOptimize(lng);
    }
}

// The batch's three parts per row, on lines made of the same pairs:
// reading a line and converting its two entries, computing the pair both
// ways, and writing its CSV row. Argument 0: every number in decimal
// degrees with four decimals (as bench/batch_throughput.sh makes them);
// 1: mixed forms, FROM as DDMM.mmm and TO as DDMMSS.s.

// One number of a typed entry in the form wanted.
std::string typed_number(double degrees, bool mixed, bool seconds) {
    char text[32];
    if (!mixed) {
        std::snprintf(text, sizeof text, "%.4f", degrees);
        return text;
    }
    const int whole = static_cast<int>(degrees);
    const double minutes = (degrees - whole) * 60.0;
    if (!seconds) {
        std::snprintf(text, sizeof text, "%d%06.3f", whole, minutes);
    } else {
        const int m = static_cast<int>(minutes);
        std::snprintf(text, sizeof text, "%d%02d%04.1f", whole, m, (minutes - m) * 60.0);
    }
    return text;
}

// The pairs as batch lines, "FROM TO" and a line end each.
const std::vector<std::string> &batch_lines_of(bool mixed) {
    static std::vector<std::string> lines[2];
    std::vector<std::string> &made = lines[mixed ? 1 : 0];
    if (made.empty()) {
        const Pair *pairs = realistic_pairs();
        for (int i = 0; i < pair_count; ++i) {
            const Pair &p = pairs[i];
            made.push_back(
                typed_number(p.d1, mixed, false) + "/" + typed_number(p.d2, mixed, false) + " " +
                typed_number(p.d3, mixed, true) + "/" + typed_number(p.d4, mixed, true) + "\n");
        }
    }
    return made;
}

// A line read by the batch's reader, its entries held.
struct read_line_result {
    line_reader in;
    pair_result pair;
};

// The lines read and converted, and computed, once, for the benchmarks
// of the later parts.
const std::vector<read_line_result> &batch_rows_of(bool mixed) {
    static std::vector<read_line_result> rows[2];
    std::vector<read_line_result> &made = rows[mixed ? 1 : 0];
    if (made.empty()) {
        for (const std::string &line : batch_lines_of(mixed)) {
            read_line_result r{};
            line_reader_start(r.in);
            bool ended = false;
            read_line(r.in, line.data(), line.size(), ended);
            close_line(r.in);
            read_pair(r.in.from, static_cast<std::size_t>(r.in.from_len), r.in.to,
                      static_cast<std::size_t>(r.in.to_len), r.pair);
            compute_pair(r.pair);
            made.push_back(r);
        }
    }
    return made;
}

void bench_batch_parse(benchmark::State &state) {
    const std::vector<std::string> &lines = batch_lines_of(state.range(0) == 1);
    static line_reader in;
    line_reader_start(in);
    int i = 0;
    for (auto _ : state) {
        static_cast<void>(_);
        const std::string &line = lines[static_cast<std::size_t>(i)];
        i = (i + 1) & (pair_count - 1);
        bool ended = false;
        read_line(in, line.data(), line.size(), ended);
        close_line(in);
        pair_result r;
        int code = read_pair(in.from, static_cast<std::size_t>(in.from_len), in.to,
                             static_cast<std::size_t>(in.to_len), r);
        next_line(in);
        benchmark::DoNotOptimize(code);
        benchmark::DoNotOptimize(r);
    }
}

void bench_batch_compute(benchmark::State &state) {
    const std::vector<read_line_result> &rows = batch_rows_of(state.range(0) == 1);
    int i = 0;
    for (auto _ : state) {
        static_cast<void>(_);
        pair_result r = rows[static_cast<std::size_t>(i)].pair;
        i = (i + 1) & (pair_count - 1);
        compute_pair(r);
        benchmark::DoNotOptimize(r);
    }
}

void bench_batch_format(benchmark::State &state) {
    const std::vector<read_line_result> &rows = batch_rows_of(state.range(0) == 1);
    static char out[batch_row_max];
    int i = 0;
    for (auto _ : state) {
        static_cast<void>(_);
        const read_line_result &r = rows[static_cast<std::size_t>(i)];
        i = (i + 1) & (pair_count - 1);
        std::size_t n = put_csv_row(out, r.in.from, r.in.from_len, r.in.to, r.in.to_len, r.pair);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
}

// Calculation rows through the screen model: a fresh scripted device, the
// sheet drawn, and for each row a FROM and a TO entry typed with Enter, a
// result printed and, between rows, Enter at the PRESS prompt; sheet_main
// returns when the keys run out at the last PRESS prompt. The argument is
// the number of rows; the time per row is the time divided by it.
void bench_row(benchmark::State &state) {
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        static_cast<void>(_);
        scripted_device dev;
        for (int row = 0; row < rows; ++row) {
            if (row > 0) {
                dev.key('\r');
            }
            dev.type("4030.5/7515");
            dev.key('\r');
            dev.type("41.75/73.5");
            dev.key('\r');
        }
        console_open(dev);
        sheet_end end = sheet_main();
        benchmark::DoNotOptimize(end);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

}  // namespace

BENCHMARK(bench_distance)->Name("distance");
BENCHMARK(bench_distance_both)->Name("distance_both");
BENCHMARK(bench_floor)->Name("floor");
BENCHMARK(bench_floor_serial)->Name("floor_serial");
BENCHMARK(bench_geodesic_inverse)->Name("geodesic_inverse");
BENCHMARK(bench_conv_entry)->Name("conv_entry")->DenseRange(0, 2);
BENCHMARK(bench_row)->Name("row")->Arg(1)->Arg(15);
BENCHMARK(bench_batch_parse)->Name("batch_parse")->DenseRange(0, 1);
BENCHMARK(bench_batch_compute)->Name("batch_compute")->DenseRange(0, 1);
BENCHMARK(bench_batch_format)->Name("batch_format")->DenseRange(0, 1);

BENCHMARK_MAIN();
