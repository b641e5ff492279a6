#!/usr/bin/env bash
# The far-point forms run as a user runs them: no terminal, output read
# back from files. The far points are GeodSolve's direct answers on GRS80
# (GeodSolve -e 6378137 1/298.257222101), their degrees, minutes and
# seconds and the 73.208 distances and bearings worked by hand.
#   test_farpoint_cli.sh TARVOLIN
set -u
bin=$(readlink -f "$1")
. "$(dirname "$0")/cli_lib.sh"

nl=$'\n'
off_sheet="outside the sheet's ranges (north 0 to 90 and west 0 to 180)"

# --- one point ------------------------------------------------------------
# 40.506367487886052 75.241657516747466: 30' 22.923", 14' 29.967"; the
# sheet gives 44.8886 degrees, 1.0000050 km, 0.62137 miles.
short="40.506367/75.241658 40-30-22.9 N 75-14-30.0 W${nl}44.89 1.00 0.62"
run --terminal 40.5/75.25 45 1
expect "short" 0 "$short" ""
run --terminal 403000/751500 45 1
expect "FROM in degrees, minutes and seconds" 0 "$short" ""
run --terminal 40.5/75.25 45.0 1.
expect "numbers with a point" 0 "$short" ""
# 34.361229323326206 169.549442532873343: 21' 40.426", 32' 57.993"
# (carried to 58.0); 8419.549 km, 5231.655 miles, 299.966 degrees.
run --terminal 40/75 300 8000
expect "long" 0 "34.361229/169.549443 34-21-40.4 N 169-32-58.0 W${nl}299.97 8419.55 5231.66" ""
# Due north along 75 W: 499.993 km; the bearing is the one-pair form's
# own for the same two points.
want_bearing=$(env -u TERM "$bin" 40/75 44.501332755572349/75 </dev/null)
run --terminal 40/75 0 500
expect "due north, as the one-pair form prints the pair" 0 \
    "44.501333/75.000000 44-30-04.8 N 75-00-00.0 W${nl}${want_bearing}" ""
[ "${want_bearing#* }" = "499.99 310.68" ] && ok || bad "due north: $want_bearing"
# -4.043500166419967: 2' 36.601" S.
run --terminal 5/75 180 1000
expect "south of the equator" 0 "-4.043500/75.000000 4-02-36.6 S 75-00-00.0 W${nl}note: $off_sheet" ""

# --- bad arguments --------------------------------------------------------
while IFS='|' read -r what from bearing km want; do
    run --terminal "$from" "$bearing" "$km"
    expect "$what" 1 "" "$want"
done <<'EOF_CASES'
bad FROM|90/75|45|1|DATA ERROR:  ** latitude value out of range **
FROM without a slash, BEARING bad too|4075|x|1|DATA ERROR:  ** NO SLASH  separating latitude and longitude!!! **
BEARING above 360|40/75|360.5|1|BEARING not a number from 0 to 360
BEARING negative|40/75|-1|1|BEARING not a number from 0 to 360
BEARING with a letter|40/75|45N|1|BEARING not a number from 0 to 360
BEARING with an exponent|40/75|1e2|100|BEARING not a number from 0 to 360
KM with an exponent|40/75|45|1e2|KM not a number above 0 and up to 20000
KM zero|40/75|45|0|KM not a number above 0 and up to 20000
KM above 20000|40/75|45|20000.5|KM not a number above 0 and up to 20000
KM empty|40/75|45||KM not a number above 0 and up to 20000
EOF_CASES
run --terminal "40/75.$(printf '%0126d' 0)" 45 1
expect "FROM of 130 characters" 1 "" "entry longer than 129 characters"
run --terminal 40/75 360 20000
[ "$rc" -eq 0 ] && [ -s "$work/out" ] && ok || bad "the bounds 360 and 20000 are accepted"

for args in "--terminal" "--terminal 40/75 45" "--terminal 40/75 45 1 2" "--terminal --bogus" \
    "--terminal --batch a b"; do
    # shellcheck disable=SC2086
    run $args
    if [ "$rc" -eq 2 ] && [ ! -s "$work/out" ] && grep -q '^usage: tarvolin' "$work/err"; then
        ok
    else
        bad "usage error for '$args': rc=$rc"
    fi
done

# --- batch ----------------------------------------------------------------
header="from,bearing,km,to_lat,to_lon,to_dms,fcc_km,fcc_bearing,note"
# Separators as the pair batch takes them, a comment, a blank line, CRLF;
# a quote in FROM is quoted in the CSV. Across the 180th meridian:
# 59.987845905790635 -178.708323461689929 is 59' 16.245" N, 42' 29.964"
# E; over the pole 89.870939317057065 -105 is 52' 15.382" N. 4"0/75 is
# read as 4/75: 4.009041874537813 74.999842840366242, 32.551" N and
# 59' 59.434" W, 0.99994 km at 0.9933 degrees.
printf '%s\n' "40.5/75.25 45 1" "# a comment" "" "60/179.5;270;100" "89.95/75,0,20" \
    '4"0/75	1	1' "40/75 300 8000"$'\r' >"$work/in"
run --terminal --batch
expect "batch rows" 0 "$header
40.5/75.25,45,1,40.506367,75.241658,40-30-22.9 N 75-14-30.0 W,1.00,44.89,
60/179.5,270,100,59.987846,-178.708323,59-59-16.2 N 178-42-30.0 E,,,$off_sheet
89.95/75,0,20,89.870939,-105.000000,89-52-15.4 N 105-00-00.0 E,,,$off_sheet
\"4\"\"0/75\",1,1,4.009042,74.999843,4-00-32.6 N 74-59-59.4 W,1.00,0.99,
40/75,300,8000,34.361229,169.549443,34-21-40.4 N 169-32-58.0 W,8419.55,299.97,beyond 475 km" ""

# Every row has the header's nine fields: with the quoted fields taken
# out, eight commas.
if sed -E 's/"([^"]|"")*"//g' "$work/out" | awk -F, 'NF != 9 { bad = 1 } END { exit bad }'; then
    ok
else
    bad "a batch row without its nine fields"
fi

# Bad lines: each named by its line number, blank and comment lines
# counted; the good lines around them still give their rows.
printf '%s\n' "40/75 45" "40/75,,1" "" "40/75 1 2 3" "90/75 1 1" "40/75 400 1" "#" \
    "40/75 1 0" "40.5/75.25 45 1" "40/75.$(printf '%0126d' 0) 1 1" >"$work/in"
run --terminal --batch -
expect "batch faults" 1 "$header
40.5/75.25,45,1,40.506367,75.241658,40-30-22.9 N 75-14-30.0 W,1.00,44.89," "line 1: FROM, BEARING and KM wanted
line 2: FROM, BEARING and KM wanted
line 4: more than three fields
line 5: DATA ERROR:  ** latitude value out of range **
line 6: BEARING not a number from 0 to 360
line 8: KM not a number above 0 and up to 20000
line 10: entry longer than 129 characters"

rm -f "$work/in"
printf '40.5/75.25 45 1\n' >"$work/lines"
run --terminal --batch "$work/lines"
expect "batch from a file" 0 "$header
40.5/75.25,45,1,40.506367,75.241658,40-30-22.9 N 75-14-30.0 W,1.00,44.89," ""
# A byte order mark at the start of the input is skipped, from a file and
# from a pipe.
printf '\xef\xbb\xbf40.5/75.25 45 1\n' >"$work/marked"
run --terminal --batch "$work/marked"
expect "batch after a byte order mark" 0 "$header
40.5/75.25,45,1,40.506367,75.241658,40-30-22.9 N 75-14-30.0 W,1.00,44.89," ""
env -u TERM "$bin" --terminal --batch <"$work/marked" 2>"$work/err" | cat >"$work/out"
rc=${PIPESTATUS[0]}
expect "batch after a byte order mark through a pipe" 0 "$header
40.5/75.25,45,1,40.506367,75.241658,40-30-22.9 N 75-14-30.0 W,1.00,44.89," ""
run --terminal --batch "$work/missing"
expect "batch from a missing file" 1 "" "tarvolin: $work/missing: No such file or directory"

# On several threads: 200,000 lines with bad lines of every kind, blank
# and comment lines, CRLF ends and lines far longer than a chunk; every
# number of threads gives the bytes of one, on both outputs, apart and
# together, from a file and from a pipe.
awk 'BEGIN {
    srand(29)
    long = " "
    while (length(long) < 100000) long = long long
    for (i = 0; i < 200000; i++) {
        r = rand()
        if (r < 0.002) print "40/75 45"
        else if (r < 0.004) print "40/75 400 1"
        else if (r < 0.006) print "90/75 1 1"
        else if (r < 0.008) print "# a comment"
        else if (r < 0.010) print ""
        else if (r < 0.012) printf "40/75 45 100\r\n"
        else if (r < 0.0122) print "40/75" long "45" long "1"
        else if (r < 0.0124) print "40/75 45 " long "x"
        else printf "%.4f/%.4f %.2f %.3f\n", 25 + 24 * rand(), 67 + 58 * rand(), 360 * rand(), 0.001 + 900 * rand()
    }
    printf "40/75 45 100"
}' >"$work/mixed"
same_for_any_jobs "far-point batch" "$work/mixed" --terminal --batch
if [ "$rc" -eq 1 ] && [ "$(wc -l <"$work/one_err")" -gt 1000 ] &&
    [ "$(wc -l <"$work/one_out")" -gt 195000 ]; then ok; else bad "one thread on the mixed lines: rc=$rc"; fi
# The form's words and --jobs in another order.
env -u TERM "$bin" --jobs 3 --terminal "$work/mixed" --batch >"$work/out" 2>&1 </dev/null
if cmp -s "$work/out" "$work/one_both"; then ok; else : >"$work/err"; bad "--jobs before the form's words"; fi
rm -f "$work/mixed"
run --terminal --batch --jobs 0 "$work/lines"
expect "--jobs 0" 1 "" "tarvolin: --jobs: 0: not a whole number of threads from 1"

# The pair batch is unchanged by the far-point form beside it.
printf '40/75 41/74 42/73\n' >"$work/in"
run --batch
expect "pair batch: three entries are still too many" 1 \
    "from,to,from_lat,from_lon,to_lat,to_lon,bearing,km,miles,reverse_bearing,fm_km,tv_km,note" \
    "line 1: more than two entries"
rm -f "$work/in"

run --help
grep -q -- '--terminal FROM BEARING KM' "$work/out" && ok || bad "--help names --terminal"

finish "far-point command line"
