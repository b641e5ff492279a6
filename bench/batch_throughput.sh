#!/usr/bin/env bash
# Rows per second of `tarvolin --batch` beside two peers on the same
# random pairs: PROJ's `geod -I` (Debian proj-bin) and GeographicLib's
# `GeodSolve -i` (Debian geographiclib-tools), both on the WGS84 ellipsoid.
# Each program reads the pairs from a file and writes to /dev/null; the
# best of RUNS wall-clock times counts. A peer that is not installed is
# left out.
#   bench/batch_throughput.sh [TARVOLIN]
#   PAIRS  number of pairs (default 1000000)    RUNS  runs each (default 3)
# Without TARVOLIN an optimised build is made in build/release.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
pairs=${PAIRS:-1000000}
runs=${RUNS:-3}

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
# the 48 states, four decimals.
awk -v n="$pairs" -v t="$work/tarvolin.txt" -v g="$work/peers.txt" 'BEGIN {
    srand(1988)
    for (i = 0; i < n; i++) {
        a = 25 + 24 * rand(); b = 67 + 58 * rand()
        c = 25 + 24 * rand(); d = 67 + 58 * rand()
        printf "%.4f/%.4f %.4f/%.4f\n", a, b, c, d > t
        printf "%.4f -%.4f %.4f -%.4f\n", a, b, c, d > g
    }
}'

# Best wall-clock seconds of RUNS runs of the command, reading file $1.
best_time() {
    local input=$1
    shift
    local best=""
    for ((r = 0; r < runs; r++)); do
        local start=$EPOCHREALTIME
        "$@" <"$input" >/dev/null
        local end=$EPOCHREALTIME
        best=$(awk -v s="$start" -v e="$end" -v b="$best" \
            'BEGIN { t = e - s; if (b == "" || t < b) b = t; printf "%.6f", b }')
    done
    echo "$best"
}

# Every pair must be a row: a benchmark of error lines would mean nothing.
rows=$("$bin" --batch "$work/tarvolin.txt" | wc -l)
[[ $rows -eq $((pairs + 1)) ]] || {
    echo "batch_throughput: tarvolin wrote $rows lines for $pairs pairs" >&2
    exit 1
}

t_tarvolin=$(best_time "$work/tarvolin.txt" "$bin" --batch)
rate() { awk -v n="$pairs" -v t="$1" 'BEGIN { printf "%.0f", n / t }'; }
r_tarvolin=$(rate "$t_tarvolin")

echo
echo "batch throughput, $pairs pairs, best of $runs runs:"
printf '  %-34s %10s rows/s\n' "tarvolin --batch" "$r_tarvolin"
for peer in geod GeodSolve; do
    if ! command -v "$peer" >/dev/null; then
        printf '  %-34s %10s\n' "$peer" "(not installed)"
        continue
    fi
    if [[ $peer == geod ]]; then
        t=$(best_time "$work/peers.txt" geod -I +ellps=WGS84 +units=km -f %.6f)
        label="geod -I +ellps=WGS84"
    else
        t=$(best_time "$work/peers.txt" GeodSolve -i -e 6378137 1/298.257223563)
        label="GeodSolve -i (WGS84)"
    fi
    r=$(rate "$t")
    printf '  %-34s %10s rows/s   tarvolin / %s = %s\n' "$label" "$r" "$peer" \
        "$(awk -v a="$r_tarvolin" -v b="$r" 'BEGIN { printf "%.2f", a / b }')"
done
