#!/usr/bin/env bash
# Where a station can go, run as a user runs it on the invented station
# lists of examples/ (the same records in both formats): the answer held to
# the study at the nearest point and to the sheet's distance and bearing to
# it, the errors and their statuses, and the maps read back by GDAL's
# ogrinfo and drawn by rsvg-convert.
#   test_where_cli.sh TARVOLIN EXAMPLES
set -u
bin=$(readlink -f "$1")
examples=$(readlink -f "$2")
. "$(dirname "$0")/cli_lib.sh"

txt=$examples/stations.txt
csv=$examples/stations.csv
site=44.5/73.5
where=(--where $site --channel 262 --class B1)
# The line errors of the CSV list, as the study reports them.
env -u TERM "$bin" --study $site --channel 262 --class B1 "$csv" </dev/null >/dev/null 2>"$work/study_err"
line_errors_csv=$(cat "$work/study_err")

for tool in ogrinfo rsvg-convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool missing: run tools/deps.sh"; exit 1; }
done

# --- the answer ---------------------------------------------------------
header=site_lat,site_lon,channel,class,buffer_km,site_verdict,short_count,near_count,nearest_lat,nearest_lon,nearest_dms,restriction_km,restriction_bearing,restriction_compass,bounding_calls
run "${where[@]}" --csv "$csv"
cp "$work/out" "$work/where.csv"
IFS=, read -r _ _ channel klass buffer verdict shorts nears lat lon dms km bearing compass calls \
    < <(sed -n 2p "$work/where.csv")
if [ "$rc" -eq 1 ] && [ "$(head -1 "$work/where.csv")" = "$header" ] &&
    [ "$(wc -l <"$work/where.csv")" -eq 2 ] && [ "$(cat "$work/err")" = "$line_errors_csv" ] &&
    [ "$channel,$klass,$buffer,$verdict,$shorts,$nears" = "262,B1,0,SHORT,4,0" ] &&
    [ -n "$lat" ] && [ "$calls" = "CKQB-FM;WZPL" ]; then ok; else bad "--where --csv"; fi

# The nearest point is fully spaced by the study at its six decimals.
run --study "$lat/$lon" --channel 262 --class B1 "$csv"
if [ "$(tail -1 "$work/out")" = "0 SHORT, 0 NEAR" ]; then ok; else bad "study at $lat/$lon"; fi
# The restriction is the sheet's bearing and distance from the site to it.
one=$(env -u TERM "$bin" $site "$lat/$lon")
if [ "${one% *}" = "$bearing $km" ]; then ok; else
    echo "FAIL: the sheet gives $one, the search $bearing $km"; failed=$((failed + 1)); fi
# The compass word of the bearing, and the point in degrees, minutes and
# seconds as the far point's form writes it.
case $compass in SSW) ok ;; *) echo "FAIL: $bearing degrees is SSW, not $compass"; failed=$((failed + 1)) ;; esac
if [[ $dms =~ ^44-1[0-9]-[0-9.]+\ N\ 73-4[0-9]-[0-9.]+\ W$ ]]; then ok; else
    echo "FAIL: nearest_dms $dms"; failed=$((failed + 1)); fi

# The report for a person: the same answer, the same from both formats
# (the file's name aside) and from standard input, within 80 columns.
run "${where[@]}" "$csv"
# The answer, after the heading.
answer() { sed -n '/^At the site:/,$p' "$work/out"; }
answer >"$work/from_csv"
if [ "$rc" -eq 1 ] && grep -qx "Nearest fully spaced point: $lat N, $lon W" "$work/out" &&
    grep -qx "                  $dms" "$work/out" &&
    grep -qx "Site restriction: $km km at $bearing degrees ($compass)" "$work/out" &&
    grep -q '^261 adj1 CKQB-FM .* 149      0 ' "$work/out" &&
    grep -q '^262 co   WZPL .* 175      0 ' "$work/out" &&
    [ "$(awk '{ if (length($0) > 79) n++ } END { print n + 0 }' "$work/out")" -eq 0 ]; then
    ok; else bad "--where report"; fi
run "${where[@]}" "$txt"
if [ "$rc" -eq 1 ] && [ "$(answer)" = "$(cat "$work/from_csv")" ]; then
    ok; else bad "--where on the text list"; fi
cp "$csv" "$work/in"
run "${where[@]}" -
rm "$work/in"
if [ "$rc" -eq 1 ] && [ "$(answer)" = "$(cat "$work/from_csv")" ] && grep -q '^Stations:  standard input$' "$work/out" &&
    [ "$(cat "$work/err")" = "$line_errors_csv" ]; then ok; else bad "--where from standard input"; fi

# The same list written the GIS way, west longitudes negative, read with
# --west-negative: the same answer.
awk -F, -v OFS=, 'NR > 1 && $12 ~ /^[0-9]/ { $12 = "-" $12 } { print }' "$csv" >"$work/negative.csv"
run "${where[@]}" --csv --west-negative "$work/negative.csv"
if [ "$(sed -n 2p "$work/out")" = "$(sed -n 2p "$work/where.csv")" ]; then ok; else
    bad "--west-negative"; fi

# Options in any order, the site fully spaced, nothing fully spaced.
run --class B1 --channel 262 --where 44.2/73.8 "$csv"
if grep -qx 'At the site:      fully spaced' "$work/out" &&
    grep -qx 'Site restriction: none (0.00 km)' "$work/out"; then ok; else bad "site fully spaced"; fi
run --where $site --channel 260 --class B1 --within 20 "$csv"
if [ "$rc" -eq 1 ] && grep -qx 'Nearest fully spaced point: none within 20 km' "$work/out" &&
    grep -q '^Widest zone:      WQRV (260 B) forbids 100% of the points sampled within 20 km$' \
        "$work/out"; then ok; else bad "nothing fully spaced"; fi
run --where $site --channel 260 --class B1 --within 20 --csv "$csv"
if [ "$(sed -n 2p "$work/out")" = "44.500000,73.500000,260,B1,0,SHORT,5,0,,,,,,," ]; then ok; else
    bad "nothing fully spaced, CSV"; fi

# --- the channel finder -------------------------------------------------
run --channels $site --class B1 --where --csv "$csv"
row=$(grep '^262,' "$work/out")
if [ "$rc" -eq 1 ] &&
    [ "$(head -1 "$work/out")" = "channel,mhz,verdict,short_count,worst_call,worst_relation,worst_margin_km,restriction_km,restriction_bearing,site_lat,site_lon" ] &&
    [ "$(wc -l <"$work/out")" -eq 101 ] && [ "${row#*,*,*,*,*,*,*,}" = "$km,$bearing,$lat,$lon" ] &&
    [ "$(grep -c '^260,99.9,SHORT,5,WQRV,co,-148,,,,$' "$work/out")" -eq 1 ] &&
    [ "$(grep -c '^201,88.1,CLEAR,0,,,,0.00,0.00,44.500000,73.500000$' "$work/out")" -eq 1 ]; then
    ok; else bad "--channels --where --csv"; fi
run --channels $site --class B1 --where "$csv"
if grep -q '^Channels possible with a site restriction (' "$work/out" &&
    grep -q "^262 100.3 *$km *$bearing SSW  $lat N, $lon W\$" "$work/out" &&
    grep -q '^Class:     B1, buffer 0 km, within 50 km$' "$work/out"; then ok; else
    bad "--channels --where report"; fi

# --- errors -------------------------------------------------------------
usage() {
    run "$@" "$csv"
    if [ "$rc" -eq 2 ] && [ ! -s "$work/out" ] && grep -q -e "$want" "$work/err"; then ok; else
        bad "usage: $*"; fi
}
want='--channel wanted for' usage --where $site --class B1
want='--class wanted for' usage --where $site --channel 262
want='--svg belongs to --where' usage --study $site --channel 262 --class B1 --svg
want='one of --csv, --kml, --geojson and --svg at most' usage "${where[@]}" --csv --kml
want='--within wants --where' usage --channels $site --class B1 --within 20
want='--within belongs to' usage --study $site --channel 262 --class B1 --within 20
run --channel 262 --class B1 --where
if [ "$rc" -eq 2 ] && grep -q -e '--where wants a SITE' "$work/err"; then ok; else bad "--where alone"; fi
for within in 0 476 20km -5 ''; do
    run "${where[@]}" --within "$within" "$csv"
    expect "--within '$within'" 1 "" "tarvolin: --within: $within: not a whole number of km, 1 to 475"
done
run "${where[@]}" --within 475 "$csv"
if [ "$rc" -eq 1 ] && grep -q 'within 475 km' "$work/out"; then ok; else bad "--within 475"; fi
run --where 44.5 --channel 262 --class B1 "$csv"
if [ "$rc" -eq 1 ] && [ ! -s "$work/out" ] && [ -s "$work/err" ]; then ok; else bad "bad SITE"; fi
run "${where[@]}" "$work/no such file"
expect "missing file" 1 "" "tarvolin: $work/no such file: No such file or directory"

# --- maps ---------------------------------------------------------------
# ogrinfo lists each feature and its geometry; the kinds of geometry are
# counted.
geometries() { ogrinfo -ro -al -q "$1" | grep -oE '^  (POINT|LINESTRING|POLYGON|MULTIPOLYGON) ' | sort | uniq -c | awk '{ printf "%s %s;", $2, $1 }'; }
run "${where[@]}" --kml "$csv"
cp "$work/out" "$work/where.kml"
run "${where[@]}" --geojson "$csv"
cp "$work/out" "$work/where.geojson"
# Six records reach within 50 km: six zones, six points; the area, the
# line to the point, the site and the point.
want_geometries='LINESTRING 1;POINT 8;POLYGON 7;'
for map in where.kml where.geojson; do
    got=$(geometries "$work/$map" 2>&1)
    if [ "$got" = "$want_geometries" ]; then ok; else
        echo "FAIL: $map read by ogrinfo: $got"; failed=$((failed + 1)); fi
done
if ogrinfo -ro -al -q "$work/where.geojson" | grep -q "^  POINT ($(printf '%.6f' "-$lon" | sed 's/0*$//') $(echo "$lat" | sed 's/0*$//'))\$"; then
    ok; else echo "FAIL: the nearest point in the GeoJSON, longitude east"; failed=$((failed + 1)); fi
if ogrinfo -ro -al -q "$work/where.kml" | grep -q '^  call (String) = CKQB-FM$'; then ok; else
    echo "FAIL: the records' facts in the KML"; failed=$((failed + 1)); fi

# The study draws the site, its rows and a line to each SHORT and NEAR one;
# the audit a line for each pair.
run --study $site --channel 260 --class B1 --kml "$csv"
cp "$work/out" "$work/study.kml"
got=$(geometries "$work/study.kml" 2>&1)
if [ "$rc" -eq 1 ] && [ "$got" = "LINESTRING 5;POINT 9;" ]; then ok; else
    echo "FAIL: study map: $got"; failed=$((failed + 1)); fi
run --audit --csv "$csv"
pairs=$(($(wc -l <"$work/out") - 1))
run --audit --geojson "$csv"
cp "$work/out" "$work/audit.geojson"
lines=$(ogrinfo -ro -al -q "$work/audit.geojson" | grep -c '^  LINESTRING ')
if [ "$pairs" -gt 0 ] && [ "$lines" -eq "$pairs" ]; then ok; else
    echo "FAIL: audit map: $lines lines for $pairs pairs"; failed=$((failed + 1)); fi

# The picture: drawn by rsvg-convert at the page's size, nothing outside it
# referred to.
run "${where[@]}" --svg "$csv"
cp "$work/out" "$work/where.svg"
if rsvg-convert -o "$work/where.png" "$work/where.svg" 2>"$work/err" &&
    [ "$(head -c 8 "$work/where.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] &&
    [ "$(od -An -tu1 -j16 -N8 "$work/where.png" | awk '{ print $3 * 256 + $4, $7 * 256 + $8 }')" = "1056 816" ] &&
    ! grep -qE 'href|url\((["'"'"']?)[^#]|@import|@font-face' "$work/where.svg" &&
    grep -q '<title>Site restriction, 47 CFR 73.207</title>' "$work/where.svg"; then ok; else
    bad "the SVG drawn"; fi

finish where_cli
