#!/usr/bin/env bash
# A batch writing to files, stopped by a signal at a random moment: the
# rows file and the reports file each end on a line end, with every line
# whole, and the run ends by the signal (status 128 + 15). A run waiting
# for input ends at once; a signal the run was started ignoring stays
# ignored.
#   test_batch_signals.sh TARVOLIN
set -u
bin=$(readlink -f "$1")
. "$(dirname "$0")/cli_lib.sh"
export -n TERM

# Whether FILE ends on a line end with every line one of the given
# lines (or the header, or a report line "line N: TEXT" for the TEXT
# given); an empty file passes too, for a run stopped before its first
# write.
all_whole() {
    local file=$1
    shift
    [ -s "$file" ] || return 0
    [ "$(tail -c 1 "$file" | od -An -tx1 | tr -d ' ')" = 0a ] || return 1
    sed 's/^line [0-9]*: /line N: /' "$file" | sort -u >"$work/kinds"
    printf '%s\n' "$@" | sort -u >"$work/allowed"
    [ -z "$(comm -23 "$work/kinds" "$work/allowed")" ]
}

header="from,to,from_lat,from_lon,to_lat,to_lon,bearing,km,miles,reverse_bearing,fm_km,tv_km,note"
row="40/75,41/74,40.000000,75.000000,41.000000,74.000000,36.93,139.70,86.81,217.58,140,139.7,"
far_header="from,bearing,km,to_lat,to_lon,to_dms,fcc_km,fcc_bearing,note"
far_row="40/75,45,100,40.633801,74.164172,40-38-01.7 N 74-09-51.0 W,100.00,44.89,"
report="line N: DATA ERROR:  ** NO SLASH  separating latitude and longitude!!! **"

# stopped WHAT JOBS LINES... : the lines, repeated without end, into the
# batch (the far-point batch when WHAT begins with "far"), stopped by
# SIGTERM after 30 to 150 ms, ten times.
stopped() {
    local what=$1 jobs=$2
    shift 2
    local form=(--batch --jobs "$jobs") rows=("$header" "$row")
    if [ "${what#far}" != "$what" ]; then
        form=(--terminal --batch)
        rows=("$far_header" "$far_row")
    fi
    local i pid status
    for i in 1 2 3 4 5 6 7 8 9 10; do
        yes "$(printf '%s\n' "$@")" | "$bin" "${form[@]}" >"$work/out" 2>"$work/err" &
        pid=$!
        sleep "0.$(printf '%03d' $((30 + RANDOM % 120)))"
        kill -TERM "$pid"
        wait "$pid"
        status=$?
        if [ "$status" -ne 143 ]; then
            failed=$((failed + 1))
            echo "FAIL: $what, run $i: status $status"
            return
        fi
        if ! all_whole "$work/out" "${rows[@]}" || ! all_whole "$work/err" "$report"; then
            failed=$((failed + 1))
            echo "FAIL: $what, run $i: a line cut; the ends of the files:"
            tail -c 120 "$work/out" | od -c | tail -n 4
            tail -c 120 "$work/err" | od -c | tail -n 4
            return
        fi
    done
    ok
}

stopped "pairs, one thread" 1 "40/75 41/74"
stopped "pairs, four threads" 4 "40/75 41/74"
stopped "pairs and bad lines, one thread" 1 "40/75 41/74" "4075 41/74"
stopped "pairs and bad lines, four threads" 4 "40/75 41/74" "4075 41/74"
stopped "far points" 1 "40/75 45 100"

# Waiting for input: the signal ends the run at once.
mkfifo "$work/fifo"
"$bin" --batch <"$work/fifo" >"$work/out" 2>"$work/err" &
pid=$!
exec 3>"$work/fifo"
sleep 0.1
kill -TERM "$pid"
wait "$pid"
status=$?
exec 3>&-
[ "$status" -eq 143 ] && ok || bad "waiting for input: status $status"

# Started with SIGINT ignored, as a background job or nohup starts it.
(
    trap '' INT
    exec "$bin" --batch <"$work/fifo" >"$work/out" 2>"$work/err"
) &
pid=$!
exec 3>"$work/fifo"
sleep 0.1
kill -INT "$pid"
sleep 0.1
if kill -0 "$pid" 2>/dev/null; then ok; else bad "an ignored SIGINT ended the run"; fi
kill -TERM "$pid"
wait "$pid"
exec 3>&-

finish test_batch_signals
