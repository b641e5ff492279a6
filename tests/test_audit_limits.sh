#!/usr/bin/env bash
# The audit where the system gives fewer threads or less memory than
# asked: under ulimit -s (each thread's stack as large as the limit) and
# ulimit -v (the address space) only a few threads, or none, can start
# beside the first; the audit goes on with those it has and gives the
# bytes of one thread. Pairs that cannot fit end the run with one line
# and status 1, on several threads as on one.
#   test_audit_limits.sh TARVOLIN
set -u
bin=$(readlink -f "$1")
. "$(dirname "$0")/cli_lib.sh"

# 1,500 records crowded on a few channels (tens of thousands of pairs
# within 20 km of short), and two bad lines.
awk 'BEGIN {
    srand(7)
    print "call,channel,class,status,lat,lon,country"
    split("A B1 B C3 C2 C1 C0 C", classes, " ")
    for (i = 0; i < 1500; i++)
        printf "W%05d,%d,%s,%s,%.5f,%.5f,%s\n", i, 240 + int(8 * rand()), classes[1 + int(8 * rand())],
            rand() < 0.5 ? "LIC" : "CP", 36 + 8 * rand(), 72 + 12 * rand(), rand() < 0.05 ? "CA" : ""
    print "WBAD1,350,A,LIC,40,75,"
    print "WBAD2,250,A,LIC,x,75,"
}' >"$work/many.csv"

env -u TERM "$bin" --audit --buffer 20 --csv --jobs 1 "$work/many.csv" >"$work/out1" 2>"$work/err1" </dev/null
rc1=$?
if [ "$rc1" -eq 1 ] && [ "$(wc -l <"$work/err1")" -eq 2 ] && [ "$(wc -l <"$work/out1")" -gt 20000 ]; then
    ok
else bad "one thread, no limit: rc=$rc1"; fi

# Stacks of 64 MiB: under 400 MB a few threads start, under 100 MB and
# 70 MB none or one, and the memory left is tight.
for space in 400000 100000 70000; do
    (ulimit -s 65536 && ulimit -v "$space" &&
        env -u TERM "$bin" --audit --buffer 20 --csv --jobs 64 "$work/many.csv") \
        >"$work/out" 2>"$work/err" </dev/null
    rc=$?
    if [ "$rc" -eq "$rc1" ] && cmp -s "$work/out" "$work/out1" && cmp -s "$work/err" "$work/err1"; then
        ok
    else bad "64 threads asked for under ulimit -v $space: rc=$rc"; fi
done
# The stacks the system gives by default, 64 threads asked for in 512 MB.
(ulimit -v 524288 && env -u TERM "$bin" --audit --buffer 20 --csv --jobs 64 "$work/many.csv") \
    >"$work/out" 2>"$work/err" </dev/null
rc=$?
if [ "$rc" -eq "$rc1" ] && cmp -s "$work/out" "$work/out1" && cmp -s "$work/err" "$work/err1"; then
    ok
else bad "64 threads asked for under ulimit -v 512M: rc=$rc"; fi

# Every pair of 4000 records within a buffer of 99999 km: 8 million
# pairs, far more than 120 MB holds, on eight threads.
awk 'BEGIN { print "call,channel,class,lat,lon"
    for (i = 0; i < 4000; i++) printf "W%d,250,A,%.2f,%.2f\n", i, 40 + (i % 60) * 0.05, 75 + int(i / 60) * 0.05 }' \
    >"$work/all.csv"
(ulimit -v 120000 && env -u TERM "$bin" --audit --buffer 99999 --jobs 8 "$work/all.csv") \
    >"$work/out" 2>"$work/err" </dev/null
rc=$?
if [ "$rc" -eq 1 ] && [ "$(cat "$work/err")" = "tarvolin: out of memory" ]; then ok; else
    bad "a result too big for the memory on eight threads: rc=$rc"; fi

finish "audit under limits"
