#!/usr/bin/env bash
# Builds the benchmarks optimised into build/bench, runs them and prints the
# two ratios worth keeping: distance to its floor (the mathematical-function
# calls it makes) and GeographicLib's ellipsoidal inverse to distance.
# Arguments go on to the benchmark binary (--benchmark_filter=... and so on).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
build="$root/build/bench"
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S "$root" -B "$build" -DTARVOLIN_BENCH=ON -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target bench_geo -j "$jobs"

csv="$build/bench_geo.csv"
# Medians of five runs each: a ratio of medians shrugs off one disturbed run.
"$build/bench/bench_geo" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$csv" --benchmark_out_format=csv "$@"

# CPU time of a benchmark's median, from the CSV (name in quotes, then
# iterations, real time, CPU time).
median() {
    awk -F, -v want="\"$1_median\"" '$1 == want { print $4; found = 1 }
        END { if (!found) exit 1 }' "$csv"
}

if distance=$(median distance) && floor=$(median floor) &&
    serial=$(median floor_serial) && peer=$(median geodesic_inverse); then
    awk -v d="$distance" -v f="$floor" -v s="$serial" -v p="$peer" 'BEGIN {
        printf "\ndistance / floor            %.2f   (aim: at most 1.30)\n", d / f
        printf "distance / floor_serial     %.2f\n", d / s
        printf "geodesic_inverse / distance %.2f\n", p / d
    }'
else
    echo "(the ratios need the distance, floor, floor_serial and geodesic_inverse benchmarks)"
fi

# The throughput of the command-line batch form, where that script exists.
if [[ -f "$here/batch_throughput.sh" ]]; then
    bash "$here/batch_throughput.sh"
fi
