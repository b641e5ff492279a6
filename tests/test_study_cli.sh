#!/usr/bin/env bash
# The spacing study's three forms run as a user runs them, on the invented
# station lists of examples/ (the same records in both formats) with no
# terminal. The distances below were checked by hand with the 73.208(c)
# formula; the separations are those of the tables.
#   test_study_cli.sh TARVOLIN EXAMPLES
set -u
bin=$(readlink -f "$1")
examples=$(readlink -f "$2")
. "$(dirname "$0")/cli_lib.sh"

txt=$examples/stations.txt
csv=$examples/stations.csv
site=44.5/73.5

# --- the study ------------------------------------------------------------
study_rows='CH  REL  CALL       SV CL  STATUS CITY    ST       KM REQ MARGIN    BRG VERDICT
206 if54 WRVS       FM A   LIC    TOLLARD VT    26.34  12     14 114.92 CLOSEST
      reserved band: noncommercial stations there may be protected by contours
      instead
258 adj2 WBYK       FM B   APP    PORT EL NY   168.40  71     97 188.32 CLOSEST
259 adj1 WNLX       FM C2  LIC    NORTH L NY    68.72 134    -65 285.98 SHORT
259 adj1 KVXA       FM A   LIC    DUNMORE NY    93.83  96     -2 249.51 SHORT
260 co   WQRV       FM B   APP    HARLAN  VT    63.38 211   -148  41.54 SHORT
260 co   WQRV       FM B   LIC    HARLAN  VT    68.99 211   -142  43.24 SHORT
261 adj1 CKQB-FM    FM B   LIC    STE-ODI QC   110.19 149    -39  16.45 SHORT
      agreement distance method applies
263 adj3 XHQR-FM    FM B   LIC    SAN ISM NL  3214.07  71   3143 237.66 CLOSEST
      agreement distance method applies; beyond 475 km

5 SHORT, 0 NEAR'
# The counts not zero: in the text list Guam (E) is outside north/west; in
# CSV its negative longitude is a line error.
study_head() {
    echo 'Spacing study, 47 CFR 73.207'
    echo "Site:      $site (44.500000 N, 73.500000 W)"
    echo 'Channel:   260 (99.9 MHz), class B1, buffer 0 km'
    echo "Stations:  $1"
    case $1 in
    *.txt)
        echo '           16 records read, 11 judged, 2 other classes, 1 outside north/west,'
        echo '           2 lines with errors'
        ;;
    *) echo '           16 records read, 11 judged, 2 other classes, 3 lines with errors' ;;
    esac
}
csv_errors='line 11: channel outside 201 to 300: "350"
line 12: cannot read the latitude
line 16: longitude -1444500 is east of Greenwich; if west longitudes are negative in this file, give --west-negative'
run --study $site --channel 260 --class B1 "$txt"
expect "study of the text list" 1 "$(study_head "$txt")

$study_rows" 'line 13: channel outside 201 to 300: "350"
line 14: fewer than 37 fields'
run --study $site --channel 99.9 --class b1 "$csv"
expect "study of the CSV list, the channel as a frequency" 1 "$(study_head "$csv")

$study_rows" "$csv_errors"

# Each row's km and bearing are what the sheet shows for the site as FROM
# and the record's coordinates, as the station file gives them, as TO.
run --study $site --channel 260 --class B1 --csv "$csv"
tail -n +2 "$work/out" | while IFS=, read -r _ _ _ call _ _ status _ _ _ _ _ _ km _ _ _ bearing _; do
    to=$(awk -F, -v c="$call" -v s="$status" '$1 == c && $6 == s { print $11 "/" $12 }' "$csv")
    one=$(env -u TERM "$bin" $site "$to")
    [ "${one% *}" = "$bearing $(printf '%.2f' "$km")" ] ||
        echo "row $call $status: the sheet gives $one, the study $bearing $km"
done >"$work/mismatch"
if [ "$rc" -eq 1 ] && [ "$(wc -l <"$work/out")" -eq 9 ] && [ ! -s "$work/mismatch" ] &&
    [ "$(head -n 1 "$work/out")" = "channel,mhz,relation,call,class,service,status,city,state,country,facility_id,lat,lon,km,km_rounded,required_km,margin_km,bearing,verdict,note" ]; then
    ok
else
    cat "$work/mismatch"
    bad "study as CSV, rows as the sheet computes them"
fi

# The station's own record left out; the buffer makes NEAR rows.
run --study $site --channel 260 --class B1 --exclude 90001 --exclude wbyk --buffer 100 --csv "$csv"
if [ "$rc" -eq 1 ] && ! grep -q -e '^260,99.9,co,WQRV,' -e WBYK "$work/out" &&
    grep -q '^260,99.9,co,WKLD,C0,FM,LIC,GRESHAM HOLLOW,NY,US,90002,42.600000,76.900000,346.48[0-9]*,346,248,98,[0-9.]*,NEAR,$' "$work/out" &&
    grep -q '^206,89.1,if54,WRVS,.*,26,12,14,114.92,NEAR,reserved band' "$work/out"; then ok; else
    bad "--exclude and --buffer"; fi

# Standard input, with - or without a file.
cp "$csv" "$work/in"
for args in "-" ""; do
    # shellcheck disable=SC2086
    run --study $site --channel 260 --class B1 $args
    if [ "$rc" -eq 1 ] && grep -q '^Stations:  standard input$' "$work/out" &&
        grep -q '^5 SHORT, 0 NEAR$' "$work/out"; then ok; else bad "study of standard input '$args'"; fi
done
rm -f "$work/in"

# --- the channel finder ---------------------------------------------------
run --channels $site --class B1 "$txt"
if [ "$rc" -eq 1 ] && grep -q '^Clear channels (79):$' "$work/out" &&
    grep -q '^Short or near channels (21):$' "$work/out" &&
    grep -q '^260  99.9 SHORT       5 WQRV       co   B     APP       63.38  211   -148$' "$work/out" &&
    grep -q '^261 100.1 SHORT       3 CKQB-FM    co   B     LIC      110.19  223   -113$' "$work/out" &&
    awk 'length > 79 { exit 1 }' "$work/out"; then ok; else bad "channel finder"; fi
run --channels $site --class B1 --csv "$csv"
if [ "$rc" -eq 1 ] && [ "$(wc -l <"$work/out")" -eq 101 ] &&
    grep -q '^256,99.1,CLEAR,0,WNLX,adj3,13$' "$work/out" &&
    grep -q '^201,88.1,CLEAR,0,,,$' "$work/out" &&
    grep -q '^259,99.7,SHORT,4,WNLX,co,-131$' "$work/out"; then ok; else bad "channel finder as CSV"; fi

# --- a low-power FM applicant (73.807) -------------------------------------
# From 44.3/72.9: WRVS (A, channel 206) 26.38 km, so 26 against the A
# row's 29 on second- and third-adjacent channels; WQRV (B, 260) 69.65 and
# 72.23 km against the B row's 112 co-channel and 97 first-adjacent, and
# within its no-interference distance of 97 km (first-adjacent).
lp_site=44.3/72.9
run --channels $lp_site --class LP100 "$txt"
if [ "$rc" -eq 1 ] && grep -q '^Channel finder, 47 CFR 73.807$' "$work/out" &&
    grep -q '^Class:     LP, buffer 0 km$' "$work/out" &&
    grep -q '^TV channel 6: channels 201 to 220 not checked (47 CFR 73.825 needs TV records)$' "$work/out" &&
    grep -q '^           16 records read, 13 judged, 1 outside north/west,$' "$work/out" &&
    grep -A1 '^204  88.7 SHORT       1 WRVS       adj2 A     LIC       26.38   29     -3$' "$work/out" |
    grep -q '^      second-adjacent waiver under 73.807(e) possible$' &&
    grep -q '^203  88.5 THIRD       0 WRVS       adj3 A     LIC       26.38   29     -3$' "$work/out" &&
    grep -q '^260  99.9 SHORT       2 WQRV       co   B     APP       69.65  112    -42$' "$work/out" &&
    awk 'length > 79 { exit 1 }' "$work/out"; then ok; else bad "LPFM channel finder"; fi
run --channels $lp_site --class lp --csv "$csv"
if [ "$rc" -eq 1 ] && [ "$(wc -l <"$work/out")" -eq 101 ] &&
    [ "$(head -n 1 "$work/out")" = "channel,mhz,verdict,short_count,worst_call,worst_relation,worst_margin_km,note" ] &&
    grep -q '^204,88.7,SHORT,1,WRVS,adj2,-3,second-adjacent waiver under 73.807(e) possible$' "$work/out" &&
    grep -q '^209,89.7,THIRD,0,WRVS,adj3,-3,$' "$work/out"; then ok; else bad "LPFM channel finder as CSV"; fi
run --study $lp_site --channel 99.7 --class l1 "$csv"
if [ "$rc" -eq 1 ] && grep -q '^Spacing study, 47 CFR 73.807$' "$work/out" &&
    grep -q '^260 adj1 WQRV       FM B   APP    HARLAN  VT    69.65  97    -27 355.68 SHORT$' "$work/out" &&
    grep -q '^260 adj1 WQRV       70 km: receives interference from a maximum class facility$' "$work/out" &&
    grep -q '^2 SHORT, 0 NEAR, 0 THIRD$' "$work/out" && ! grep -q 'TV channel 6' "$work/out"; then
    ok
else bad "LPFM study"; fi

# Where an LPFM station can go: on 88.7 MHz WRVS is 26.38 km away and
# needs 29 (28.5 before rounding), so the nearest fully spaced point lies
# 2.12 km straight away from it (its bearing 295.10 turned round); on 88.5
# WRVS is third-adjacent, which forbids no point, so the site itself is
# fully spaced.
run --where $lp_site --channel 88.7 --class LP100 --csv "$csv"
if [ "$rc" -eq 1 ] &&
    grep -q '^44.300000,72.900000,204,LP,0,SHORT,1,0,44.291909,72.875875,44-17-30.9 N 72-52-33.1 W,2.12,115.10,ESE,WRVS$' "$work/out"; then
    ok
else bad "LPFM site restriction"; fi
run --study 44.291909/72.875875 --channel 88.7 --class LP100 "$csv"
if grep -q '^0 SHORT, 0 NEAR, 0 THIRD$' "$work/out"; then ok; else bad "LPFM: the nearest point is fully spaced"; fi
run --where $lp_site --channel 88.7 --class LP100 "$csv"
if grep -q '^Site restriction, 47 CFR 73.807$' "$work/out" &&
    grep -q '^TV channel 6: not checked (47 CFR 73.825 needs TV records, not in an FM list)$' "$work/out"; then
    ok
else bad "LPFM site restriction for a person"; fi
run --where $lp_site --channel 88.5 --class LP100 --csv "$csv"
if [ "$rc" -eq 1 ] && grep -q '^44.300000,72.900000,203,LP,0,CLEAR,0,0,44.300000,72.900000,.*,0.00,' "$work/out"; then
    ok
else bad "LPFM site restriction: third-adjacent forbids nothing"; fi

# --- the audit ------------------------------------------------------------
# The LPFM station WQLP-LP against what it must protect (73.807): the B
# station WQRV co-channel (112 km), the translator W260XY co-channel (the
# translator table's first row, 39 km) and the C2 station WNLX first-
# adjacent (80 km); the translator and the full-service stations are no
# pair to each other.
audit_csv='call_a,channel_a,class_a,status_a,call_b,channel_b,class_b,status_b,relation,km,km_rounded,required_km,margin_km,bearing,note
KVXA,259,A,LIC,WNLX,259,C2,LIC,co,56.034415,56,166,-110,22.10,
WQRV,260,B,LIC,CKQB-FM,261,B,LIC,adj1,57.746823,58,164,-106,344.33,agreement distance method applies
WQRV,260,B,APP,CKQB-FM,261,B,LIC,adj1,59.279197,59,164,-105,349.90,agreement distance method applies
WQRV,260,B,APP,WNLX,259,C2,LIC,adj1,111.888077,112,169,-57,255.57,
WQRV,260,B,APP,WQLP-LP,260,L1,LIC,co,56.588290,57,112,-55,222.65,
WQRV,260,B,LIC,WNLX,259,C2,LIC,adj1,117.683498,118,169,-51,254.94,
WQRV,260,B,LIC,WQLP-LP,260,L1,LIC,co,62.232567,62,112,-50,224.51,
W260XY,260,D,LIC,WQLP-LP,260,L1,LIC,co,7.237074,7,39,-32,39.73,translator contour not computed: the largest separation applies
WQLP-LP,260,L1,LIC,WNLX,259,C2,LIC,adj1,71.311317,71,80,-9,280.82,'
for jobs in 1 4; do
    run --audit --jobs $jobs --csv "$txt"
    expect "audit as CSV, $jobs jobs" 1 "$audit_csv" 'line 13: channel outside 201 to 300: "350"
line 14: fewer than 37 fields'
done
run --audit "$csv"
if [ "$rc" -eq 1 ] && grep -q '^9 short-spaced pairs$' "$work/out" &&
    grep -q '^Station audit, 47 CFR 73.207 and 73.807$' "$work/out" &&
    grep -q '^W260XY    260 D   LIC WQLP-LP   260 L1  LIC co       7.24  39    -32  39.73 t$' "$work/out" &&
    grep -q '^  t: translator contour not computed: the largest separation applies$' "$work/out" &&
    grep -q '^KVXA      259 A   LIC WNLX      259 C2  LIC co      56.03 166   -110  22.10$' "$work/out" &&
    grep -q '^WQRV      260 B   LIC CKQB-FM   261 B   LIC adj1    57.75 164   -106 344.33 a$' "$work/out" &&
    grep -q '^  a: agreement distance method applies$' "$work/out"; then
    ok
else bad "audit for a person"; fi

# On several threads: 1,500 records crowded on few channels, so that tens
# of thousands of pairs are listed (many shares of the report), with bad
# lines among them. Every number of threads gives the bytes of one, for a
# person and as CSV, on both outputs, apart and together, into a file and
# into a pipe.
awk 'BEGIN {
    srand(7)
    print "call,channel,class,status,lat,lon,country"
    split("A B1 B C3 C2 C1 C0 C", classes, " ")
    for (i = 0; i < 1500; i++) {
        r = rand()
        if (r < 0.006) print "WBAD" i ",350,A,LIC,40,75,"
        else if (r < 0.012) print "WBAD" i ",250,A,LIC,x,75,"
        else printf "W%05d,%d,%s,%s,%.5f,%.5f,%s\n", i, 240 + int(8 * rand()), classes[1 + int(8 * rand())],
            rand() < 0.5 ? "LIC" : "CP", 36 + 8 * rand(), 72 + 12 * rand(), rand() < 0.05 ? "CA" : ""
    }
}' >"$work/many.csv"
for form in "--csv" ""; do
    # shellcheck disable=SC2086
    same_for_any_jobs "audit ${form:-for a person}" "$work/many.csv" --audit --buffer 20 $form
    if [ "$rc" -eq 1 ] && [ "$(wc -l <"$work/one_err")" -gt 10 ] &&
        [ "$(wc -l <"$work/one_out")" -gt 20000 ]; then ok; else
        bad "audit on one thread ${form:-for a person}: rc=$rc"; fi
done
# A reader that closes the pipe early ends the audit quietly.
first=$(env -u TERM "$bin" --audit --buffer 20 --csv --jobs 4 "$work/many.csv" 2>/dev/null </dev/null | head -n 1
    echo "rc=${PIPESTATUS[0]}")
if [ "$first" = "${audit_csv%%$'\n'*}
rc=1" ]; then ok; else bad "audit into a pipe closed early: got '$first'"; fi
rm -f "$work/many.csv"

# --- files that say nothing, files that cannot be read ----------------------
: >"$work/empty"
run --audit "$work/empty"
if [ "$rc" -eq 0 ] && grep -q '^The file holds no station records.$' "$work/out" && [ ! -s "$work/err" ]; then
    ok
else bad "an empty file"; fi
run --study $site --channel 260 --class B1 --csv "$work/empty"
expect "an empty file as CSV" 0 "channel,mhz,relation,call,class,service,status,city,state,country,facility_id,lat,lon,km,km_rounded,required_km,margin_km,bearing,verdict,note" ""
printf 'call,channel,class,lat,lon\nW260X,260,D,44,73\n' >"$work/others"
run --channels $site --class A "$work/others"
if [ "$rc" -eq 0 ] && grep -q '^No record in the file could be judged.$' "$work/out"; then ok; else
    bad "no judged record"; fi
run --audit "$work/missing"
if [ "$rc" -eq 1 ] && [ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" -eq 1 ] &&
    grep -q "missing: No such file or directory" "$work/err"; then ok; else bad "a missing file"; fi
run --audit "$work"
if [ "$rc" -eq 1 ] && [ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" -eq 1 ]; then ok; else
    bad "a directory"; fi
printf 'call,channel,class,lat\nW,260,A,40\n' >"$work/nolon"
run --audit "$work/nolon"
expect "a header without lon" 1 "" 'line 1: the header "call,channel,class,lat" has no column for the longitude (lon, long, lng or longitude)'

# --- bad values (exit 1) and usage errors (exit 2) --------------------------
run --study 44.5 --channel 260 --class B1 "$csv"
expect "a SITE without a slash" 1 "" "DATA ERROR:  ** NO SLASH  separating latitude and longitude!!! **"
run --study $site --channel 199 --class B1 "$csv"
expect "a channel out of range" 1 "" "tarvolin: --channel: 199: not an FM channel 201 to 300 or a frequency 88.1 to 107.9 MHz"
run --study $site --channel 98.0 --class B1 "$csv"
[ "$rc" -eq 1 ] && [ ! -s "$work/out" ] && ok || bad "an even tenth"
run --channels $site --class D "$csv"
expect "a class of no table" 1 "" "tarvolin: --class: D: not one of A, B1, B, C3, C2, C1, C0, C, LP (LP100, LP10, L1, L2)"
run --channels $site --class LP1 "$csv"
expect "a class near LPFM's" 1 "" "tarvolin: --class: LP1: not one of A, B1, B, C3, C2, C1, C0, C, LP (LP100, LP10, L1, L2)"
run --audit --buffer -5 "$csv"
expect "a negative buffer" 1 "" "tarvolin: --buffer: -5: not a whole number of km, 0 to 99999"
run --audit --buffer 1.5 "$csv"
expect "a buffer that is not whole" 1 "" "tarvolin: --buffer: 1.5: not a whole number of km, 0 to 99999"
run --audit --jobs 0 "$csv"
[ "$rc" -eq 1 ] && [ ! -s "$work/out" ] && ok || bad "--jobs 0: rc=$rc"
for args in "--study $site --class B1" "--study $site --channel 260" "--channels $site" "--study" \
    "--audit --channel 260" "--audit --exclude X" "--channels $site --class A --jobs 2" \
    "--audit a b" "--audit --buffer" "--audit --bogus" "--channels $site --class A --class B"; do
    # shellcheck disable=SC2086
    run $args
    if [ "$rc" -eq 2 ] && [ ! -s "$work/out" ] && grep -q '^usage: tarvolin' "$work/err"; then ok; else
        bad "usage error for '$args': rc=$rc"; fi
done

# The form's word and its options in any order: the same study.
run --class B1 "$csv" --channel 260 --study $site
expect "the study with its words in another order" 1 "$(study_head "$csv")

$study_rows" "$csv_errors"
# A usage error names the option and what it lacks, or the form it
# belongs to.
usage_first_line() {
    if [ "$rc" -eq 2 ] && [ ! -s "$work/out" ] && [ "$(head -n 1 "$work/err")" = "tarvolin: $1" ] &&
        grep -q '^usage: tarvolin' "$work/err"; then ok; else bad "usage error '$1': rc=$rc"; fi
}
run --study $site --channel --class A "$csv"
usage_first_line "--channel wants a value"
run --study --channel 260 --class B "$csv"
usage_first_line "--study wants a SITE"
run --audit --channel 260 "$csv"
usage_first_line "--channel belongs to --study and --where, not to --audit"
run --study $site --channel 260 --class B "$csv" "$csv"
usage_first_line "one station FILE at most: $csv"
run --study $site --channel 260 --class B --exclude '' "$csv"
usage_first_line "--exclude wants a call sign or a facility ID, not an empty word"
# Beyond the most threads, the audit takes the most, as the batch does.
run --audit --jobs 1025 --csv "$txt"
expect "audit with --jobs 1025" 1 "$audit_csv" 'line 13: channel outside 201 to 300: "350"
line 14: fewer than 37 fields'

# Records with neither call sign nor facility ID are each a facility of
# their own: two of them 31 km apart on one channel are a short pair (A to
# A co-channel needs 115 km; 0.28 degrees of latitude at 44.14 N are
# 0.28 x 111.114 = 31.11 km).
printf 'call,channel,class,lat,lon\n,260,A,44,73\n,260,A,44.28,73\n' >"$work/nocall"
run --audit --csv "$work/nocall"
if [ "$rc" -eq 0 ] && [ "$(sed -n 2p "$work/out")" = ",260,A,,,260,A,,co,31.111893,31,115,-84,360.00," ]; then
    ok
else bad "records without call sign or facility ID"; fi

# Station records typed at a terminal: one line says how to end them.
hint="tarvolin: reading station records from the terminal; end them with Ctrl-D at the start of a line"
script -qec "env -u TERM '$bin' --audit 2>'$work/err' >'$work/out'" /dev/null </dev/null >/dev/null 2>&1
rc=$?
if [ "$rc" -eq 0 ] && [ "$(cat "$work/err")" = "$hint" ] && grep -q '^Stations:  standard input$' "$work/out"; then
    ok
else bad "records read from a terminal: rc=$rc"; fi
cp "$csv" "$work/in"
run --audit -
if ! grep -q Ctrl-D "$work/err"; then ok; else bad "no terminal, no word of it"; fi
rm -f "$work/in"

# The reports stay within 80 columns however long the file's path and the
# typed SITE: the path is broken into lines under its label, whole; the
# SITE's decimal degrees go on a line of their own.
long=$work/a-folder-of-station-lists-with-a-rather-long-name/and-another-one-inside-it-for-2026
mkdir -p "$long"
cp "$csv" "$long/stations.csv"
long_site=44.5000000000000000000000/73.5000000000000000000000
for form in "--study $long_site --channel 260 --class B1" "--channels $long_site --class B1" "--audit"; do
    # shellcheck disable=SC2086
    run $form "$long/stations.csv"
    path=$(sed -n '/^Stations:  /,/^ *[0-9]* records\? read/p' "$work/out" | sed '$d' |
        sed 's/^Stations:  //; s/^           //' | tr -d '\n')
    if [ "$rc" -eq 1 ] && awk 'length > 79 { exit 1 }' "$work/out" && [ "$path" = "$long/stations.csv" ]; then
        ok
    else bad "a long path and SITE within 80 columns, $form"; fi
done
run --study $long_site --channel 260 --class B1 "$csv"
if sed -n 2,3p "$work/out" | tr -d '\n' | grep -qx "Site:      $long_site *(44.500000 N, 73.500000 W)"; then ok; else
    bad "the long SITE and its degrees"; fi

# --- records the rule does not protect, line ends, files of no records -----
# From the example list: the licence of WQRV and a modification of it are
# judged; WKLD deleted, as an auxiliary and as an allotment in use, and a
# class D record on 87.9 MHz (channel 200) are each counted, not judged.
wqrv=$(grep '^|WQRV .*|LIC ' "$txt")
wkld=$(grep '^|WKLD ' "$txt")
{
    echo 'FM Query Results'
    echo "$wqrv"
    echo "${wqrv/|LIC       |/|CP MOD    |}"
    echo "${wkld/|LIC       |/|DEL       |}"
    echo "${wkld/|FM        |/|FS        |}"
    echo "${wkld/|FM        |/|FA        |}" | sed 's/|LIC       |/|USE       |/'
    grep '^|W260XY ' "$txt" | sed 's/|99.9  MHz |FX        |260       |/|87.9  MHz |FX        |-         |/'
} >"$work/kinds.txt"
kinds_rows='CH  REL  CALL       SV CL  STATUS CITY    ST       KM REQ MARGIN    BRG VERDICT
260 co   WQRV       FM B   LIC    HARLAN  VT    68.99 211   -142  43.24 SHORT
260 co   WQRV       FM B   CP MOD HARLAN  VT    68.99 211   -142  43.24 SHORT

2 SHORT, 0 NEAR'
kinds_counts='           6 records read, 2 judged, 1 other class, 1 deleted, 1 auxiliary,
           1 allotment in use'
run --study $site --channel 260 --class B1 "$work/kinds.txt"
expect "records not judged, each counted" 0 "$(study_head "$work/kinds.txt" | head -n 4)
$kinds_counts

$kinds_rows" ""
# The same list with lone CRs for line ends.
tr '\n' '\r' <"$work/kinds.txt" >"$work/kinds_cr.txt"
run --study $site --channel 260 --class B1 "$work/kinds_cr.txt"
expect "a text list with CR line ends" 0 "$(study_head "$work/kinds_cr.txt" | head -n 4)
$kinds_counts

$kinds_rows" ""

# An FCC query that matched nothing: headings only.
printf 'FM Query Results\n\nNo records were found matching your criteria.\n' >"$work/none.txt"
run --study $site --channel 260 --class B1 "$work/none.txt"
if [ "$rc" -eq 0 ] && [ ! -s "$work/err" ] && grep -q '^The file holds no station records.$' "$work/out"; then
    ok
else bad "a query list without records"; fi

# --- west-negative CSV ------------------------------------------------------
awk -F, -v OFS=, 'NR > 1 && $12 != "" { $12 = -$12 } { print }' "$csv" >"$work/gis.csv"
# Read as west positive, no study may say "clear": each U.S. record east
# of Greenwich is a line error with the hint.
run --channels $site --class B1 "$work/gis.csv"
if [ "$rc" -eq 1 ] && [ "$(grep -c 'is east of Greenwich; if west longitudes are negative in this file, give --west-negative$' "$work/err")" -eq 11 ] &&
    grep -q ' 13 lines with errors$' "$work/out"; then ok; else bad "a west-negative file read as west positive"; fi
gis_errors='line 11: channel outside 201 to 300: "350"
line 12: cannot read the latitude
line 16: longitude 1444500 is east of Greenwich'
run --study $site --channel 260 --class B1 --west-negative "$work/gis.csv"
expect "--west-negative, the study" 1 "$(study_head "$work/gis.csv")

$study_rows" "$gis_errors"
run --audit --west-negative --csv "$work/gis.csv"
expect "--west-negative, the audit" 1 "$audit_csv" "$gis_errors"
run --channels $site --west-negative --class B1 --csv "$work/gis.csv"
if [ "$rc" -eq 1 ] && grep -q '^260,99.9,SHORT,5,WQRV,co,-148$' "$work/out"; then ok; else
    bad "--west-negative, the channel finder"; fi

# --- the examples of --help are what the program prints ---------------------
env -u TERM "$bin" --help >"$work/help"
checked=0
command=""
while IFS= read -r line; do
    case $line in
    '  $ '*) command=${line#  $ } ;;
    '    '*) [[ $command == *'|' ]] && command+=$'\n'"${line#    }" ;;
    '  ...' | '') ;;
    '  '*)
        if [ -n "$command" ]; then
            got=$(cd "$examples" && PATH="$(dirname "$bin"):$PATH" bash -c "$command" 2>/dev/null)
            if grep -qxF -- "${line#  }" <<<"$got"; then ok; else
                : >"$work/out"
                bad "--help shows '${line#  }' for '$command'"
            fi
            checked=$((checked + 1))
        fi
        ;;
    *) command="" ;;
    esac
done < <(sed -n '/^Station files:/,/^Exit status:/p' "$work/help")
[ "$checked" -ge 4 ] && ok || bad "--help: only $checked example lines found"

finish
