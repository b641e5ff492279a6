#!/usr/bin/env bash
# The sheet, the help pages and the label line on the real terminal.
set -u
bin=$(readlink -f "$1")
. "$(dirname "$0")/e2e_lib.sh"

# --- start-up screen, one calculation, a bad entry, quit ----------------
start_program
expect_row 1 "TARVOLIN    +++ DISTANCE AND BEARING USING FCC 73.208 +++" "title"
today=$(date +%m/%d/%Y)
expect_row 3 "Tarvolin:$(printf '%58s')  $today" "caption and date"
expect_row 4 "$(printf '%70s')+ ENTER +" "ENTER box"
expect_row 5 "FROM:  <LAT/LNG>     TO:  <LAT/LNG>     N-BRG-E   -- KM --   -- MI -- |<Lt/Lg>|" "header"

tm send-keys -t e2e "40/75" Enter "41/74" Enter
wait_for '139\.70' || bad "no result"
expect_row 7 "     40/75              41/74             36.93     139.70      86.81 |<H>elp |" "result row"
expect_row 9 "$(printf '%70s')+--[ ]--+" "PRESS box"

tm send-keys -t e2e Enter "40.5" Enter
wait_for 'DATA ERROR:  \*\* NO SLASH  separating latitude and longitude!!! \*\*' && ok || bad "no error line"
for _ in $(seq 50); do row 8 | grep -q 'DATA ERROR' || break; sleep 0.1; done
expect_row 8 "" "row cleared after the error" 70

tm send-keys -t e2e "q" Enter
wait_for '^rc=0$' && ok || bad "quit did not give status 0"
expect_sane_terminal "quit"

# --- help from the FROM prompt, and back --------------------------------
start_program
tm send-keys -t e2e "h" Enter
wait_for '^DISTANCE AND BEARING USING THE FCC WAY:' && ok || bad "help page 0 not shown"
expect_row 25 "PRESS: <ENTER> <↓> <Pg Dn> <↑> <Pg Up> <Esc>" "page prompt with the arrow glyphs"
tm send-keys -t e2e PageDown
wait_for '^     The improved method' && ok || bad "PgDn did not turn to the next page"
screen_text | grep -q '^USING IT:' && bad "PgDn went two pages" || ok
tm send-keys -t e2e Escape
wait_for '^TARVOLIN    \+\+\+' && ok || bad "Esc did not bring the sheet back"
expect_row 4 "$(printf '%70s')+ ENTER +" "ENTER box after help"

# --- a label typed at the FROM prompt stays while rows are calculated ---
tm send-keys -t e2e "L" Enter "STUDY 12 WXYZ-FM" Enter
tm send-keys -t e2e "40/75" Enter "41/74" Enter Enter "41/75" Enter "40/76" Enter
wait_for '217\.58' || bad "second row not calculated"
expect_row 3 "Tarvolin:   STUDY 12 WXYZ-FM$(printf '%41s')$today" "label line" 79
# The README's sample sheet is this screen, its date aside.
readme_sheet() {
    awk '/^## The sheet/ { on = 1; next } on && /^[^ ]/ { exit } on' "$(dirname "$0")/../README.md" |
        sed -e 's/^    //' -e "s|[0-9][0-9]/[0-9][0-9]/[0-9]\{4\}\$|$today|" | sed -e '/./,$!d'
}
[ "$(readme_sheet)" = "$(screen_text | head -9 | sed 's/ *$//')" ] && ok ||
    bad "the README's sample sheet is not the screen: $(readme_sheet | diff - <(screen_text | head -9 | sed 's/ *$//'))"
tm send-keys -t e2e "q"
wait_for '^rc=0$' && ok || bad "q at PRESS did not quit"

# --- the results stay in the terminal after quit; R's row is gone -------
start_program
tm send-keys -t e2e "L" Enter "STUDY 7" Enter "40/75" Enter "41/74" Enter Enter
tm send-keys -t e2e "41/75" Enter "40/75" Enter R "40/75" Enter "40/76" Enter q
wait_for '^rc=0$' && ok || bad "quit for the transcript"
row_a="     40/75              41/74             36.93     139.70      86.81"
row_b="     40/75              40/76            270.32      85.40      53.06"
[ "$(screen_text | grep -A3 '^Tarvolin:   STUDY 7$' | head -3)" = "$(printf '%s\n%s\n%s' 'Tarvolin:   STUDY 7' "$row_a" "$row_b")" ] &&
    ok || bad "transcript in the pane after quit"
screen_text | grep -q '180\.00' && bad "the row cleared by R was written" || ok

# --- Ctrl-C writes the results too; a redirected stdout gets only them ---
out=$(mktemp)
stdout_to=$out start_program
tm send-keys -t e2e "40/75" Enter "41/74" Enter
wait_for '139\.70'
tm send-keys -t e2e C-c
wait_for '^rc=130$' && ok || bad "Ctrl-C with stdout redirected"
[ "$(cat "$out")" = "$row_a" ] && ok || bad "redirected transcript is '$(cat "$out")'"
rm -f "$out"

# --- the results in the locale's encoding: é typed is é written ----------
out=$(mktemp)
stdout_to=$out start_program
tm send-keys -t e2e "40/75" Enter "41/74é" Enter
wait_for '139\.70' || bad "no result for an entry with é"
tm send-keys -t e2e q
wait_for '^rc=0$' && ok || bad "quit after an entry with é"
printf '     40/75              41/74\303\251            36.93     139.70      86.81\n' | cmp -s - "$out" &&
    ok || bad "results not in UTF-8: $(od -c "$out" | head -3)"

# --- results that cannot be written fail the run, with one line ----------
stdout_to=/dev/full start_program
tm send-keys -t e2e "40/75" Enter "41/74" Enter
wait_for '139\.70' || bad "no result before quitting into /dev/full"
tm send-keys -t e2e q
wait_for '^rc=1$' && ok || bad "quit with the results to /dev/full did not fail"
[ "$(screen_text | grep -c 'tarvolin: ')" -eq 1 ] &&
    screen_text | grep -qx 'tarvolin: the results could not be written: No space left on device' &&
    ok || bad "no one line on the error output for /dev/full"
rm -f "$out"

# --- standard input not a terminal -------------------------------------
out=$("$bin" </dev/null 2>/tmp/tarvolin-e2e-err.$$)
rc=$?
if [ $rc -eq 1 ] && [ -z "$out" ] && [ "$(wc -l </tmp/tarvolin-e2e-err.$$)" -eq 1 ]; then ok; else
    bad "stdin not a terminal: rc=$rc out='$out'"; fi
rm -f /tmp/tarvolin-e2e-err.$$

finish
