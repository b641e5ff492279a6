#!/usr/bin/env bash
# The study's forms under a bound on memory (ulimit -v): a station file is
# read as it comes, so a line far longer than the memory is a line error
# and a file of zeros holds no station records; a result too big for the
# memory ends the run with one line and status 1, never an abort. One
# thread (--jobs 1), so that the bound meets the reading and the result,
# not the starting of threads.
#   test_study_memory.sh TARVOLIN
set -u
bin=$(readlink -f "$1")
. "$(dirname "$0")/cli_lib.sh"

# The most virtual memory, in KiB, for the runs below: far less than the
# inputs they read.
limit=120000

# Runs the program under the limit, its input from the command before it.
limited() {
    (ulimit -v "$limit" && env -u TERM "$bin" "$@") >"$work/out" 2>"$work/err"
    rc=$?
}

# A record line of 200 MB, then a good one.
record='|WAAA|97.9 MHz|FM|250|ND|-|A|-|LIC|TOWN|PA|US|-|-|-|-|-|1001|N|40|30|0|W|75|15|0|-|-|-|-|-|-|-|-|-|-|-|'
limited --audit --jobs 1 < <(
    printf '|'
    head -c 200000000 /dev/zero | tr '\0' x
    printf '\n%s\n' "$record"
)
if [ "$rc" -eq 1 ] && [ "$(cat "$work/err")" = "line 1: line longer than 65536 bytes" ] &&
    grep -q '^           2 records read, 1 judged, 1 line with errors$' "$work/out"; then ok; else
    bad "a line of 200 MB: rc=$rc"; fi

# 200 MB of zeros, no line end: no CSV header, no record line.
limited --study 40/75 --channel 250 --class A < <(head -c 200000000 /dev/zero)
if [ "$rc" -eq 0 ] && [ ! -s "$work/err" ] &&
    grep -q '^The file holds no station records.$' "$work/out"; then ok; else
    bad "a file of zeros: rc=$rc"; fi

# Every pair of 4000 records within a buffer of 99999 km: 8 million pairs,
# far more than the limit holds.
awk 'BEGIN { print "call,channel,class,lat,lon"
    for (i = 0; i < 4000; i++) printf "W%d,250,A,%.2f,%.2f\n", i, 40 + (i % 60) * 0.05, 75 + int(i / 60) * 0.05 }' \
    >"$work/many.csv"
limited --audit --jobs 1 --buffer 99999 "$work/many.csv"
if [ "$rc" -eq 1 ] && [ "$(cat "$work/err")" = "tarvolin: out of memory" ]; then ok; else
    bad "a result too big for the memory: rc=$rc"; fi

finish
