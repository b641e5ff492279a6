#!/usr/bin/env bash
# The audit and the far-point batch as a user runs them, on every core
# against one, and the audit's memory: wall-clock times, the best of RUNS
# interleaved runs of each command, all from the same state of the
# machine. Each pair of runs must give the same bytes.
#
# Measured:
#   tarvolin --audit --csv FILE, 30,000 generated records (the tests'
#     generator, spread like the FCC's FM data), --jobs 1 against every
#     core; the aim: at least max(1.5, 0.4 x cores) times faster
#   the audit's most resident memory beyond the records' (that of a
#     --study of the same file), a listed pair; the aim: at most 64 bytes
#   tarvolin --terminal --batch FILE, 400,000 lines, --jobs 1 against every
#     core; the aim: at least max(1.5, 0.5 x cores) times faster
#   bench/study_commands.sh TARVOLIN STATION_FILE
#   RECORDS  records (default 30000)   LINES  far-point lines (default 400000)
#   RUNS     runs each (default 5)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bin=${1:?usage: study_commands.sh TARVOLIN STATION_FILE}
station_file=${2:?usage: study_commands.sh TARVOLIN STATION_FILE}
records=${RECORDS:-30000}
lines=${LINES:-400000}
runs=${RUNS:-5}
cores=$(nproc 2>/dev/null || echo 1)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$station_file" "$records" >"$work/stations.csv"
# Far points from anywhere in the 48 states, any bearing, up to 900 km.
awk -v n="$lines" 'BEGIN {
    srand(1988)
    for (i = 0; i < n; i++)
        printf "%.4f/%.4f %.2f %.3f\n", 25 + 24 * rand(), 67 + 58 * rand(), 360 * rand(), 0.001 + 900 * rand()
}' >"$work/far.txt"

source "$here/interleaved.sh"
add audit_one "\"$bin\" --audit --csv --jobs 1 \"$work/stations.csv\" >\"$work/audit_one\""
add audit_all "\"$bin\" --audit --csv \"$work/stations.csv\" >\"$work/audit_all\""
add far_one "\"$bin\" --terminal --batch --jobs 1 \"$work/far.txt\" >\"$work/far_one\""
add far_all "\"$bin\" --terminal --batch \"$work/far.txt\" >\"$work/far_all\""

time_interleaved "$runs"
cmp -s "$work/audit_one" "$work/audit_all" || { echo "study_commands: the audit's bytes differ" >&2; exit 1; }
cmp -s "$work/far_one" "$work/far_all" || { echo "study_commands: the far points' bytes differ" >&2; exit 1; }

pairs=$(($(wc -l <"$work/audit_one") - 1))
# The most resident memory, KiB.
max_rss() {
    /usr/bin/time -o "$work/rss" -f '%M' "$bin" "$@" >/dev/null
    tail -n 1 "$work/rss"
}
audit_rss=$(max_rss --audit --csv "$work/stations.csv")
audit_rss_one=$(max_rss --audit --csv --jobs 1 "$work/stations.csv")
records_rss=$(max_rss --study 40/74 --channel 250 --class B --csv "$work/stations.csv")

ms() { awk -v t="${best[$1]}" 'BEGIN { printf "%.0f", 1000 * t }'; }
ratio() { awk -v a="${best[$1]}" -v b="${best[$2]}" 'BEGIN { printf "%.2f", a / b }'; }
aim() { awk -v f="$1" -v c="$cores" 'BEGIN { a = f * c; if (a < 1.5) a = 1.5; printf "%.2f", a }'; }
per_pair() { awk -v a="$1" -v r="$records_rss" -v p="$pairs" 'BEGIN { printf "%.1f", (a - r) * 1024 / p }'; }

echo
echo "the study's commands, best of $runs interleaved runs, $cores cores:"
printf '  %-58s %6s ms / %6s ms = %5s   (aim: at least %s)\n' \
    "--audit --csv, $records records ($pairs pairs), one job / every core" \
    "$(ms audit_one)" "$(ms audit_all)" "$(ratio audit_one audit_all)" "$(aim 0.4)"
printf '  %-58s %6s B, one job %s B   (aim: at most 64)\n' \
    "--audit's most memory beyond the records', a pair, every core" \
    "$(per_pair "$audit_rss")" "$(per_pair "$audit_rss_one")"
printf '  %-58s %6s KiB / %s KiB / %s KiB\n' "most memory: the audit, every core / one job / the study" \
    "$audit_rss" "$audit_rss_one" "$records_rss"
printf '  %-58s %6s ms / %6s ms = %5s   (aim: at least %s)\n' \
    "--terminal --batch, $lines lines, one job / every core" \
    "$(ms far_one)" "$(ms far_all)" "$(ratio far_one far_all)" "$(aim 0.5)"
