#!/usr/bin/env bash
# Rows per second of `tarvolin --batch` beside two peers on the same
# random pairs: PROJ's `geod -I` (Debian proj-bin) and GeographicLib's
# `GeodSolve -i` (Debian geographiclib-tools), both on the WGS84 ellipsoid.
# Every command reads the pairs from a file; the runs are interleaved and
# the best of RUNS wall-clock times counts, so that all figures come from
# the same state of the machine. A peer that is not installed is left out.
#
# Measured: the batch on every core and on one (--jobs 1, on decimal
# degrees and on the run-together forms) into /dev/null,
# into a file and into a pipe beside what the same sink takes from cat;
# a million bad lines beside a million good ones; the most resident memory
# over one and ten million pairs.
#   bench/batch_throughput.sh [TARVOLIN]
#   PAIRS     number of pairs (default 1000000)    RUNS  runs each (default 5)
#   BASELINE  another tarvolin binary (an older build) measured beside --jobs 1
# Without TARVOLIN an optimised build is made in build/release.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
pairs=${PAIRS:-1000000}
runs=${RUNS:-5}
baseline=${BASELINE:-}

bin=${1:-}
if [[ -z "$bin" ]]; then
    cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$root/build/release" --target tarvolin -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
    bin=$root/build/release/tarvolin
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same points for everyone: tarvolin takes LAT/LNG with west positive,
# the peers "lat1 lon1 lat2 lon2" with east positive. Points anywhere in
# the 48 states, four decimals. The same points in the run-together forms,
# FROM as degrees and minutes (DDMM.mmm) and TO as degrees, minutes and
# seconds (DDMMSS.s), for tarvolin alone. The bad lines are the same pairs
# with the slash of FROM left out: each is read and converted, then
# reported.
awk -v n="$pairs" -v t="$work/tarvolin.txt" -v m="$work/mixed.txt" -v g="$work/peers.txt" \
    -v bad="$work/bad.txt" '
function minutes(x) { return sprintf("%d%06.3f", int(x), (x - int(x)) * 60) }
function seconds(x,   mm) {
    mm = (x - int(x)) * 60
    return sprintf("%d%02d%04.1f", int(x), int(mm), (mm - int(mm)) * 60)
}
BEGIN {
    srand(1988)
    for (i = 0; i < n; i++) {
        a = 25 + 24 * rand(); b = 67 + 58 * rand()
        c = 25 + 24 * rand(); d = 67 + 58 * rand()
        printf "%.4f/%.4f %.4f/%.4f\n", a, b, c, d > t
        printf "%s/%s %s/%s\n", minutes(a), minutes(b), seconds(c), seconds(d) > m
        printf "%.4f -%.4f %.4f -%.4f\n", a, b, c, d > g
        printf "%.4f%.4f %.4f/%.4f\n", a, b, c, d > bad
    }
}'

# Every pair must be a row, every bad line a report: a benchmark of the
# wrong path would mean nothing.
rows=$("$bin" --batch "$work/tarvolin.txt" | wc -l)
mixed_rows=$("$bin" --batch "$work/mixed.txt" 2>/dev/null | wc -l)
reports=$({ "$bin" --batch "$work/bad.txt" 2>&1 >/dev/null || true; } | wc -l)
[[ $rows -eq $((pairs + 1)) && $mixed_rows -eq $((pairs + 1)) && $reports -eq $pairs ]] || {
    echo "batch_throughput: tarvolin wrote $rows rows ($mixed_rows for mixed forms) and" \
        "$reports reports for $pairs pairs" >&2
    exit 1
}
"$bin" --batch "$work/tarvolin.txt" >"$work/rows.csv"
out_bytes=$(wc -c <"$work/rows.csv")

# The measured commands, by name. Each reads standard input; its output
# goes where the name says.
source "$here/interleaved.sh"
add all_null "\"$bin\" --batch <\"$work/tarvolin.txt\" >/dev/null"
add one_null "\"$bin\" --batch --jobs 1 <\"$work/tarvolin.txt\" >/dev/null"
add one_mixed "\"$bin\" --batch --jobs 1 <\"$work/mixed.txt\" >/dev/null"
add all_file "\"$bin\" --batch <\"$work/tarvolin.txt\" >\"$work/sink\""
add cat_file "cat \"$work/rows.csv\" >\"$work/sink\""
add all_pipe "\"$bin\" --batch <\"$work/tarvolin.txt\" | cat >/dev/null"
add cat_pipe "cat \"$work/rows.csv\" | cat >/dev/null"
add all_good "\"$bin\" --batch <\"$work/tarvolin.txt\" >/dev/null 2>\"$work/errors\""
add all_bad "\"$bin\" --batch <\"$work/bad.txt\" >/dev/null 2>\"$work/errors\""
add one_good "\"$bin\" --batch --jobs 1 <\"$work/tarvolin.txt\" >/dev/null 2>\"$work/errors\""
add one_bad "\"$bin\" --batch --jobs 1 <\"$work/bad.txt\" >/dev/null 2>\"$work/errors\""
if [[ -n "$baseline" ]]; then
    add base_null "\"$baseline\" --batch <\"$work/tarvolin.txt\" >/dev/null"
fi
if command -v geod >/dev/null; then
    add geod "geod -I +ellps=WGS84 +units=km -f %.6f <\"$work/peers.txt\" >/dev/null"
fi
if command -v GeodSolve >/dev/null; then
    add GeodSolve "GeodSolve -i -e 6378137 1/298.257223563 <\"$work/peers.txt\" >/dev/null"
fi

time_interleaved "$runs" any-status  # the bad lines end with status 1

rate() { awk -v n="$pairs" -v t="${best[$1]}" 'BEGIN { printf "%.0f", n / t }'; }
ratio() { awk -v a="${best[$2]}" -v b="${best[$1]}" 'BEGIN { printf "%.2f", a / b }'; }
megabytes() { awk -v n="$out_bytes" -v t="${best[$1]}" 'BEGIN { printf "%.0f", n / t / 1e6 }'; }

echo
echo "batch throughput, $pairs pairs, best of $runs interleaved runs, $(nproc) cores:"
printf '  %-40s %10s rows/s\n' "tarvolin --batch, every core" "$(rate all_null)"
printf '  %-40s %10s rows/s\n' "tarvolin --batch --jobs 1" "$(rate one_null)"
printf '  %-40s %10s rows/s\n' "tarvolin --batch --jobs 1, mixed forms" "$(rate one_mixed)"
[[ -n "$baseline" ]] &&
    printf '  %-40s %10s rows/s   --jobs 1 / it = %s\n' "baseline --batch" "$(rate base_null)" \
        "$(ratio one_null base_null)"
for peer in geod GeodSolve; do
    if [[ -z "${best[$peer]:-}" ]]; then
        printf '  %-40s %10s\n' "$peer" "(not installed)"
        continue
    fi
    printf '  %-40s %10s rows/s   every core / it = %s, one core / it = %s, mixed forms %s\n' \
        "$peer -I/-i, WGS84" "$(rate "$peer")" "$(ratio all_null "$peer")" \
        "$(ratio one_null "$peer")" "$(ratio one_mixed "$peer")"
done
echo "into a file and into a pipe ($((out_bytes / 1000000)) MB of CSV), beside cat of the same CSV:"
printf '  %-40s %10s rows/s  %5s MB/s   cat: %5s MB/s\n' "into a file" "$(rate all_file)" \
    "$(megabytes all_file)" "$(megabytes cat_file)"
printf '  %-40s %10s rows/s  %5s MB/s   cat: %5s MB/s\n' "into a pipe (| cat)" "$(rate all_pipe)" \
    "$(megabytes all_pipe)" "$(megabytes cat_pipe)"
echo "a million bad lines (each reported on standard error, into a file) beside good ones:"
printf '  %-40s bad / good time = %s\n' "every core" "$(ratio all_good all_bad)"
printf '  %-40s bad / good time = %s\n' "--jobs 1" "$(ratio one_good one_bad)"

# The most resident memory, the pairs coming through a pipe: it must not
# grow with the input.
max_rss() {
    for ((k = 0; k < $1; k++)); do cat "$work/tarvolin.txt"; done |
        /usr/bin/time -o "$work/rss" -f '%M' "$bin" --batch >/dev/null
    tail -n 1 "$work/rss"
}
echo "most resident memory, every core: $(max_rss 1) KiB for $pairs pairs," \
    "$(max_rss 10) KiB for ten times as many"
