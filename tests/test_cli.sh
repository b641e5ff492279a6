#!/usr/bin/env bash
# The program's command-line forms, run as a user runs them: no terminal
# (standard input from /dev/null, TERM unset), output read back from files.
#   test_cli.sh TARVOLIN VERSION
set -u
bin=$(readlink -f "$1")
version=$2
. "$(dirname "$0")/cli_lib.sh"

no_slash='DATA ERROR:  ** NO SLASH  separating latitude and longitude!!! **'
header='from,to,from_lat,from_lon,to_lat,to_lon,bearing,km,miles,reverse_bearing,fm_km,tv_km,note'

# --- one pair -----------------------------------------------------------
# The worked pairs, in each of the three number forms.
while read -r from to want; do
    run "$from" "$to"
    expect "one pair $from $to" 0 "${want//_/ }" ""
done <<'EOF'
40/75 41/74 36.93_139.70_86.81
4000/7500 4100/7400 36.93_139.70_86.81
400000/750000 410000/740000 36.93_139.70_86.81
41/75 40/76 217.58_139.70_86.81
40/74 40/75 270.32_85.40_53.06
40/75 34/118 273.91_3885.08_2414.07
40/75 40/75 0.00_0.00_0.00
EOF
# (the table above writes the blanks of the expected line as _)

run 40/75 41
expect "bad TO entry" 1 "" "$no_slash"
run 90/75 41/74
expect "bad FROM entry" 1 "" "DATA ERROR:  ** latitude value out of range **"
run 40/75 41/180
expect "TO longitude out of range" 1 "" "DATA ERROR:  ** longitude value out of range **"
run -5/75 41/74
expect "an entry starting with a minus sign is an entry" 1 "" "DATA ERROR:  ** latitude value out of range **"
run -- -h/75 41/74
expect "-- ends the options" 1 "" "DATA ERROR:  ** latitude value out of range **"
run "40.5 / 75.25" 41/74
[ "$rc" -eq 0 ] && [ -s "$work/out" ] && ok || bad "blanks around the numbers of one entry"
run "40/75.$(printf '%0126d' 0)" 41/74
expect "an entry of 130 characters" 1 "" "entry longer than 129 characters"

# --- usage, help, version -------------------------------------------------
for args in "--bogus" "-x" "40/75" "40/75 41/74 42/73" "--batch a b" "--help x" "--version x" "--" \
    "--batch --jobs" "--batch --jobs 2 a b" "--batch --jobs 2 --jobs 3" "--batch -x" \
    "--terminal --batch --jobs" "--terminal --batch --csv" "--batch --audit"; do
    # shellcheck disable=SC2086
    run $args
    if [ "$rc" -eq 2 ] && [ ! -s "$work/out" ] && grep -q '^usage: tarvolin' "$work/err"; then ok; else
        bad "usage error for '$args': rc=$rc"; fi
done
run --version
expect "--version" 0 "tarvolin $version" ""
run --help
if [ "$rc" -eq 0 ] && [ ! -s "$work/err" ] && grep -q -- '--batch' "$work/out" &&
    grep -q 'Exit status' "$work/out"; then ok; else bad "--help: rc=$rc"; fi
cp "$work/out" "$work/help"
run -h
if [ "$rc" -eq 0 ] && [ ! -s "$work/err" ] && cmp -s "$work/out" "$work/help"; then ok; else
    bad "-h is --help: rc=$rc"; fi

# Output that cannot be written fails the run with one line on stderr, the
# same in every form.
printf 'call,channel,class,lat,lon\nWAAA,260,A,44.1,73.2\n' >"$work/stations.csv"
for args in --help --version "40/75 41/74" "--batch" "--terminal 40/75 45 10" "--terminal --batch" \
    "--study 44.5/73.5 --channel 260 --class B1 $work/stations.csv" "--audit $work/stations.csv"; do
    case $args in
    --batch) line="40/75 41/74" ;;
    *) line="40/75 45 10" ;;
    esac
    for out in full closed; do
        if [ $out = full ]; then echo "$line" | env -u TERM "$bin" $args >/dev/full 2>"$work/err"
        else echo "$line" | env -u TERM "$bin" $args >&- 2>"$work/err"; fi
        rc=$?
        case $out in
        full) want="tarvolin: write error: No space left on device" ;;
        closed) want="tarvolin: write error: Bad file descriptor" ;;
        esac
        : >"$work/out"
        [ "$rc" -eq 1 ] && [ "$(cat "$work/err")" = "$want" ] && ok || bad "$args to a $out output: rc=$rc"
    done
done

# --- batch ----------------------------------------------------------------
cat >"$work/in" <<'EOF'
# FROM TO
40/75,41/74
40/75
41/75;40/76

4075 41/74
40/74	40/75
40/75 34/118 1/1
EOF
printf '40/75 , 34/118\r\n40/75 40.75/75.75' >>"$work/in"
want_out="$header
40/75,41/74,40.000000,75.000000,41.000000,74.000000,36.93,139.70,86.81,217.58,140,139.7,
41/75,40/76,41.000000,75.000000,40.000000,76.000000,217.58,139.70,86.81,36.93,140,139.7,
40/74,40/75,40.000000,74.000000,40.000000,75.000000,270.32,85.40,53.06,89.68,85,85.4,
40/75,34/118,40.000000,75.000000,34.000000,118.000000,273.91,3885.08,2414.07,67.20,3885,3885.1,beyond 475 km"
want_err="line 3: no TO entry
line 6: $no_slash
line 8: more than two entries"
# The last line, 40/75 to 40.75/75.75 (104.85 km), is checked by field:
# its TV rounding is not told by two decimals.
for source in file stdin dash; do
    case $source in
    file) run --batch "$work/in" ;;
    stdin) run --batch ;;
    dash) run --batch - ;;
    esac
    got_head=$(head -n 5 "$work/out")
    last=$(tail -n 1 "$work/out")
    if [ "$rc" -eq 1 ] && [ "$got_head" = "$want_out" ] && [ "$(cat "$work/err")" = "$want_err" ] &&
        [ "$(wc -l <"$work/out")" -eq 6 ] &&
        [[ $last == 40/75,40.75/75.75,40.000000,75.000000,40.750000,75.750000,322.94,104.85,65.15,*,105,104.?, ]]; then
        ok
    else
        bad "batch from $source: rc=$rc"
    fi
done
rm -f "$work/in"

printf '40/75 41/74\n' >"$work/good"
run --batch "$work/good"
expect "a batch without bad lines" 0 "$header
40/75,41/74,40.000000,75.000000,41.000000,74.000000,36.93,139.70,86.81,217.58,140,139.7," ""

# A byte order mark at the start of the input, as some editors write one,
# is skipped, before an entry line and before a comment; on one thread and
# on several, from a file and from a pipe.
printf '\xef\xbb\xbf40/75,41/74\n' >"$work/marked"
printf '\xef\xbb\xbf# FROM TO\n40/75 41/74\n' >"$work/marked_comment"
for input in marked marked_comment; do
    for jobs in 1 4; do
        run --batch --jobs $jobs "$work/$input"
        expect "$input batch, $jobs jobs" 0 "$header
40/75,41/74,40.000000,75.000000,41.000000,74.000000,36.93,139.70,86.81,217.58,140,139.7," ""
        env -u TERM "$bin" --batch --jobs $jobs <"$work/$input" 2>"$work/err" | cat >"$work/out"
        rc=${PIPESTATUS[0]}
        expect "$input batch through a pipe, $jobs jobs" 0 "$header
40/75,41/74,40.000000,75.000000,41.000000,74.000000,36.93,139.70,86.81,217.58,140,139.7," ""
    done
done

# The form's word and --jobs in any order; a usage error names the option
# missing its value or given twice.
for args in "--jobs 4 --batch" "--batch $work/good --jobs 4" "$work/good --batch" "--jobs 1025 --batch"; do
    # shellcheck disable=SC2086
    case $args in *good*) run $args ;; *) run $args "$work/good" ;; esac
    expect "batch as '$args'" 0 "$header
40/75,41/74,40.000000,75.000000,41.000000,74.000000,36.93,139.70,86.81,217.58,140,139.7," ""
done
run --batch --terminal /dev/null
expect "--batch --terminal is the far-point batch" 0 \
    "from,bearing,km,to_lat,to_lon,to_dms,fcc_km,fcc_bearing,note" ""
run --batch "$work/good" --jobs
[ "$rc" -eq 2 ] && [ "$(head -n 1 "$work/err")" = "tarvolin: --jobs wants a value" ] && ok ||
    bad "--jobs after FILE without its value: rc=$rc"
run --batch --jobs 2 "$work/good" --jobs 3
[ "$rc" -eq 2 ] && [ "$(head -n 1 "$work/err")" = "tarvolin: --jobs given twice" ] && ok ||
    bad "--jobs twice: rc=$rc"
# A --jobs value that is no number of threads: the same error and status
# in the batch and the audit.
for form in --batch --audit; do
    for n in 0 4x -1 ""; do
        run $form --jobs "$n" "$work/good"
        expect "$form --jobs '$n'" 1 "" "tarvolin: --jobs: $n: not a whole number of threads from 1"
    done
done

run --batch "$work/missing"
if [ "$rc" -eq 1 ] && [ ! -s "$work/out" ] && grep -q "missing" "$work/err"; then ok; else
    bad "batch of a missing file: rc=$rc"; fi
# A directory is refused before anything is written, from a name or on
# standard input.
run --batch "$work"
expect "batch of a directory" 1 "" "tarvolin: $work: Is a directory"
out=$(env -u TERM "$bin" --batch <"$work" 2>"$work/err"); rc=$?
[ "$rc" -eq 1 ] && [ -z "$out" ] && [ "$(cat "$work/err")" = "tarvolin: standard input: Is a directory" ] &&
    ok || bad "batch of a directory on standard input: rc=$rc out='$out'"

# --- the batch's own output read back ----------------------------------------
printf '40/75 41/74\n40/75" 41/74\n41/75;40/76\n' >"$work/pairs"
env -u TERM "$bin" --batch "$work/pairs" >"$work/result.csv" 2>/dev/null </dev/null
for jobs in 1 4; do
    run --batch --jobs $jobs "$work/result.csv"
    if [ "$rc" -eq 0 ] && [ ! -s "$work/err" ] && cmp -s "$work/out" "$work/result.csv" &&
        [ "$(wc -l <"$work/out")" -eq 4 ]; then ok; else bad "batch output read back, $jobs jobs"; fi
done

# --- a reader that closes the pipe early -----------------------------------
awk 'BEGIN { for (i = 0; i < 300000; i++) print "40/75 41/74" }' >"$work/big"
first=$(env -u TERM "$bin" --batch "$work/big" 2>"$work/err" </dev/null | head -n 1; echo "rc=${PIPESTATUS[0]}")
if [ "$first" = "$header
rc=0" ] && [ ! -s "$work/err" ]; then ok; else
    : >"$work/out"
    bad "closed pipe: got '$first'"
fi
printf '40/75\n' >>"$work/big"  # a failed line far beyond the close
first=$(env -u TERM "$bin" --batch "$work/big" 2>"$work/err" </dev/null | head -n 2 | wc -l; echo "rc=${PIPESTATUS[0]}")
if [ "$first" = "2
rc=0" ] && [ ! -s "$work/err" ]; then ok; else
    : >"$work/out"
    bad "closed pipe, bad line after it: got '$first'"
fi
first=$(env -u TERM "$bin" 40/75 41/74 2>"$work/err" </dev/null | true; echo "rc=${PIPESTATUS[0]}")
if [ "$first" = "rc=0" ] && [ ! -s "$work/err" ]; then ok; else
    : >"$work/out"
    bad "one pair into a closed pipe: got '$first'"
fi

# --- the batch on several threads ------------------------------------------
# A million pairs with bad lines of every kind sprinkled in, blank and
# comment lines, CRLF ends, and lines far longer than a chunk: every
# number of threads gives the bytes of one, on both outputs, apart and
# together, from a file and from a pipe.
awk 'BEGIN {
    srand(13)
    long = " "
    while (length(long) < 200000) long = long long
    for (i = 0; i < 1000000; i++) {
        r = rand()
        if (r < 0.001) print "40/75"
        else if (r < 0.002) print "4075 41/74"
        else if (r < 0.003) print "40/75 41/74 42/73"
        else if (r < 0.004) print "# a comment"
        else if (r < 0.005) print ""
        else if (r < 0.006) printf "40/75 41/74\r\n"
        else if (r < 0.0061) print "40/75" long "41/74" long
        else if (r < 0.0062) print "40/75 " long "x"
        else printf "%.4f/%.4f %.4f/%.4f\n", 25 + 24 * rand(), 67 + 58 * rand(), 25 + 24 * rand(), 67 + 58 * rand()
    }
    printf "40/75 41/74"
}' >"$work/mixed"
env -u TERM "$bin" --batch --jobs 1 "$work/mixed" >"$work/out1" 2>"$work/err1" </dev/null
rc1=$?
env -u TERM "$bin" --batch --jobs 1 "$work/mixed" >"$work/both1" 2>&1 </dev/null
if [ "$rc1" -eq 1 ] && [ "$(wc -l <"$work/err1")" -gt 2000 ] &&
    [ "$(wc -l <"$work/out1")" -gt 990000 ]; then ok; else bad "one thread on the mixed pairs: rc=$rc1"; fi
for jobs in 2 7 ""; do
    env -u TERM "$bin" --batch ${jobs:+--jobs $jobs} "$work/mixed" >"$work/out" 2>"$work/err" </dev/null
    rc=$?
    if [ "$rc" -eq "$rc1" ] && cmp -s "$work/out" "$work/out1" && cmp -s "$work/err" "$work/err1"; then ok; else
        bad "${jobs:-default} threads, outputs apart: rc=$rc"; fi
    env -u TERM "$bin" --batch ${jobs:+--jobs $jobs} "$work/mixed" >"$work/out" 2>&1 </dev/null
    if cmp -s "$work/out" "$work/both1"; then ok; else : >"$work/err"; bad "${jobs:-default} threads, outputs together"; fi
    env -u TERM "$bin" --batch ${jobs:+--jobs $jobs} <"$work/mixed" 2>"$work/err" | cat >"$work/out"
    if cmp -s "$work/out" "$work/out1" && cmp -s "$work/err" "$work/err1"; then ok; else
        bad "${jobs:-default} threads, from a pipe"; fi
done

# Lines typed one at a time: each row comes out before the next line is
# read, on several threads too.
coproc feed { env -u TERM "$bin" --batch --jobs 4 2>&1; }
printf '40/75 41/74\n' >&"${feed[1]}"
IFS= read -r -t 10 first <&"${feed[0]}"
IFS= read -r -t 10 row <&"${feed[0]}"
printf '40/75\n' >&"${feed[1]}"
IFS= read -r -t 10 report <&"${feed[0]}"
exec {feed[1]}>&-
wait "$feed_PID"
rc=$?
if [ "$first" = "$header" ] && [ "${row:0:12}" = "40/75,41/74," ] && [ "$report" = "line 2: no TO entry" ] &&
    [ "$rc" -eq 1 ]; then ok; else
    : >"$work/out"; : >"$work/err"
    bad "lines typed one at a time: '$first' '$row' '$report' rc=$rc"
fi

# A reader that closes early, on several threads: quiet, status 0.
first=$(env -u TERM "$bin" --batch --jobs 4 "$work/big" 2>"$work/err" </dev/null | head -n 1; echo "rc=${PIPESTATUS[0]}")
if [ "$first" = "$header
rc=0" ] && [ ! -s "$work/err" ]; then ok; else
    : >"$work/out"
    bad "closed pipe, four threads: got '$first'"
fi

finish
