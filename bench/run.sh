#!/usr/bin/env bash
# Builds the benchmarks optimised into build/bench, runs them and prints the
# ratios worth keeping: distance to its floor (the mathematical-function
# calls it makes), GeographicLib's ellipsoidal inverse to distance, and the
# batch's parsing and formatting to its arithmetic, per row.
# Arguments go on to the benchmark binary (--benchmark_filter=... and so on).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
build="$root/build/bench"
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S "$root" -B "$build" -DTARVOLIN_BENCH=ON -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target bench_geo bench_study bench_where station_file tarvolin -j "$jobs"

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

# The batch's three parts per row, in decimal degrees and in the mixed
# run-together forms: reading a line and its two entries, computing the
# pair both ways, writing its CSV row.
for form in 0 1; do
    if parse=$(median "batch_parse/$form") && compute=$(median "batch_compute/$form") &&
        format=$(median "batch_format/$form"); then
        awk -v p="$parse" -v c="$compute" -v f="$format" -v form="$form" 'BEGIN {
            name = form == 0 ? "decimal degrees" : "mixed forms"
            printf "batch per row, %-16s parse %4.0f ns, compute %4.0f ns, format %4.0f ns;", name ":", p, c, f
            printf " (parse + format) / compute %.2f (aim: at most 1)\n", (p + f) / c
        }'
    fi
done

# The spacing study on 30,000 generated records: medians of three runs
# (the brute force once each), wall-clock times.
study_csv="$build/bench_study.csv"
"$build/bench/bench_study" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$study_csv" --benchmark_out_format=csv
study_median() {
    awk -F, -v want="\"$1_median\"" '$1 == want { print $3; found = 1 }
        END { if (!found) exit 1 }' "$study_csv"
}
if read_ms=$(study_median read_only) && study_ms=$(study_median study) &&
    channels_ms=$(study_median channels) && audit1=$(study_median "audit/1/real_time") &&
    audit_all=$(study_median "audit/0/real_time") &&
    brute=$(study_median "audit_brute_force/iterations:1/real_time") &&
    bare=$(study_median measured_distances); then
    awk -v r="$read_ms" -v s="$study_ms" -v c="$channels_ms" -v a1="$audit1" -v an="$audit_all" \
        -v b="$brute" -v d="$bare" 'BEGIN {
        printf "\n30,000 records: read %.1f ms, study %.1f ms (%.2f x reading), channels %.1f ms (%.2f x reading)\n", r, s, s / r, c, c / r
        printf "audit: 1 job %.0f ms, all cores %.0f ms (%.1f x faster), brute force %.0f ms (%.0f x the audit on 1 job)\n", a1, an, a1 / an, b, b / a1
        printf "audit on 1 job / distance alone on the pairs it measures: %.2f\n", a1 / d
    }'
fi

# Where a station can go on the same 30,000 records: medians of three runs.
where_csv="$build/bench_where.csv"
"$build/bench/bench_where" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$where_csv" --benchmark_out_format=csv
where_median() {
    local study_csv=$where_csv
    study_median "$1"
}
if east_study=$(where_median study_at_site/0) && east=$(where_median where_at_site/0) &&
    plains_study=$(where_median study_at_site/1) && plains=$(where_median where_at_site/1) &&
    east_all=$(where_median channels_where/0) && plains_all=$(where_median channels_where/1) &&
    map=$(where_median where_map_svg); then
    awk -v es="$east_study" -v e="$east" -v ps="$plains_study" -v p="$plains" -v ea="$east_all" \
        -v pa="$plains_all" -v m="$map" 'BEGIN {
        printf "\n--where: east %.1f ms (%.1f x the study there), plains %.1f ms (%.1f x the study there)\n", e, e / es, p, p / ps
        printf "--channels --where: east %.0f ms, plains %.0f ms (aim: well under 1000)\n", ea, pa
        printf "a map of the east (166 zones) as SVG: %.0f ms (aim for 50 zones: well under 1000)\n", m
    }'
fi

# The audit and the far-point batch as a user runs them.
bash "$here/study_commands.sh" "$build/tarvolin" "$build/bench/station_file"

# The throughput of the command-line batch form, where that script exists.
if [[ -f "$here/batch_throughput.sh" ]]; then
    bash "$here/batch_throughput.sh"
fi
