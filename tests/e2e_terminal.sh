#!/usr/bin/env bash
# The terminal as users meet it: signals at every prompt, suspend and
# resume, a window too small, an over-long line, no terminal at all.
set -u
bin=$(readlink -f "$1")
. "$(dirname "$0")/e2e_lib.sh"

# Keys that bring the program to each of its prompts.
to_prompt() {
    case $1 in
    from) ;;
    to) tm send-keys -t e2e "40/75" Enter ;;
    press) tm send-keys -t e2e "40/75" Enter "41/74" Enter; wait_for 'PRESS' ;;
    label) tm send-keys -t e2e "L" Enter "half a lab" ;;
    help) tm send-keys -t e2e "H" Enter; wait_for '^DISTANCE AND BEARING USING THE FCC WAY' ;;
    pause) tm send-keys -t e2e "40.5" Enter; wait_for 'DATA ERROR' ;;
    esac
    sleep 0.2
}

expect_status() {
    wait_for "^rc=$1\$" && ok || bad "$2: exit status not $1"
    screen_text | grep -q 'DISTANCE AND BEARING USING FCC' && bad "$2: the sheet is still on the screen" || ok
    expect_sane_terminal "$2"
}

# --- Ctrl-C at every prompt ends the run, status 130 ---------------------
for prompt in from to press label help pause; do
    start_program
    to_prompt "$prompt"
    tm send-keys -t e2e C-c
    expect_status 130 "Ctrl-C at $prompt"
done

# --- SIGTERM, SIGHUP and SIGQUIT, at different prompts -------------------
for case in "TERM from 143" "HUP help 129" "QUIT label 131" "TERM pause 143" "HUP press 129"; do
    set -- $case
    start_program
    to_prompt "$2"
    kill -s "$1" "$(program_pid)"
    expect_status "$3" "SIG$1 at $2"
done
start_program
to_prompt to
tm send-keys -t e2e 'C-\'
expect_status 131 "Ctrl-\\ at to"

# --- Ctrl-Z gives the terminal back; fg brings the screen back ------------
start_program
tm send-keys -t e2e "40/75" Enter "41/74" Enter Enter "4030"
sleep 0.3
before=$(screen_text; tm display-message -p -t e2e '#{cursor_x},#{cursor_y}')
tm send-keys -t e2e C-z
wait_for 'Stopped' && ok || bad "Ctrl-Z did not suspend"
expect_sane_terminal "Ctrl-Z"
tm send-keys -t e2e "fg" Enter
sleep 0.5
after=$(screen_text; tm display-message -p -t e2e '#{cursor_x},#{cursor_y}')
[ "$before" = "$after" ] && ok || bad "fg did not bring back the screen and cursor exactly"
tm send-keys -t e2e "/7530" Enter "41/75" Enter
wait_for '^     4030/7530 ' && ok || bad "the run did not go on after fg"
tm send-keys -t e2e q
wait_for '^rc=0$' && ok || bad "quit after fg"

# --- a window smaller than 80 x 25, and back -----------------------------
start_program
tm send-keys -t e2e "40/75" Enter "41/74" Enter
wait_for 'PRESS'
before=$(screen_text; tm display-message -p -t e2e '#{cursor_x},#{cursor_y}')
tm resize-window -t e2e -x 60 -y 20
wait_for '80 x 25' && ok || bad "no notice in a small window"
tm send-keys -t e2e "r"      # ignored while the window is too small
sleep 0.3
tm resize-window -t e2e -x 80 -y 25
sleep 0.5
after=$(screen_text; tm display-message -p -t e2e '#{cursor_x},#{cursor_y}')
[ "$before" = "$after" ] && ok || bad "the sheet did not come back intact after the resize"
tm resize-window -t e2e -x 100 -y 30
sleep 0.5
expect_row 7 "     40/75              41/74             36.93     139.70      86.81 |<H>elp |" "larger window, top left"
tm send-keys -t e2e C-c
wait_for '^rc=130$' && ok || bad "Ctrl-C in a resized window"

# --- a 200-character line at the FROM prompt -----------------------------
start_program
tm send-keys -t e2e "$(printf '9%.0s' $(seq 200))"
sleep 0.3
expect_row 1 "TARVOLIN    +++ DISTANCE AND BEARING USING FCC 73.208 +++" "no scroll after a long line"
expect_row 8 "$(printf '9%.0s' $(seq 54))" "129 characters kept" 54
# Esc and a key sent together would be Alt and that key: the Esc goes alone.
tm send-keys -t e2e Escape
sleep 0.2
tm send-keys -t e2e "40/75" Enter "41/74" Enter
wait_for '139\.70' && ok || bad "the row does not work after the long line"
tm send-keys -t e2e q
wait_for '^rc=0$' && ok || bad "quit after the long line"

# --- bytes the terminal receives ----------------------------------------
# Only the changed cells are sent: a calculated row and the step to the next
# row stay far below a redraw of the screen.
bytes_of() {  # keys..., then waits for the pattern in $pattern
    local log
    log=$(mktemp)
    tm pipe-pane -t e2e -o "cat > '$log'"
    tm send-keys -t e2e "$@"
    wait_for "$pattern"
    sleep 0.3
    tm pipe-pane -t e2e
    sleep 0.1
    wc -c <"$log"
    rm -f "$log"
}
start_program
tm send-keys -t e2e "40/75" Enter "41/74"
sleep 0.3
pattern='139\.70' row_bytes=$(bytes_of Enter)
pattern='[+] ENTER [+]' step_bytes=$(bytes_of Enter)
tm send-keys -t e2e "H" Enter
wait_for '^DISTANCE AND BEARING USING THE FCC WAY'
pattern='^     The improved method' page_bytes=$(bytes_of Enter)
echo "bytes sent: calculated row $row_bytes, step to the next row $step_bytes, help page turn $page_bytes"
[ "$row_bytes" -le 200 ] && ok || bad "a calculated row sent $row_bytes bytes"
[ "$step_bytes" -le 150 ] && ok || bad "the step to the next row sent $step_bytes bytes"
tm send-keys -t e2e Escape
wait_for '^TARVOLIN    \+\+\+' || bad "Esc did not leave the help pages"
tm send-keys -t e2e q Enter
wait_for '^rc=0$' && ok || bad "quit after the byte counts"

# --- no terminal, unknown terminal type ----------------------------------
err=$(mktemp)
for case in "stdin" "term"; do
    if [ "$case" = stdin ]; then out=$("$bin" </dev/null 2>"$err"); rc=$?
    else out=$(script -qc "TERM=no-such-terminal '$bin'" /dev/null 2>"$err" </dev/null); rc=$?; fi
    if [ "$case" = stdin ] && [ $rc -eq 1 ] && [ -z "$out" ] && [ "$(wc -l <"$err")" -eq 1 ]; then ok
    elif [ "$case" = term ] && echo "$out" | grep -q 'no-such-terminal' && ! echo "$out" | grep -q $'\e'; then ok
    else bad "$case: rc=$rc out='$out' err='$(cat "$err")'"; fi
done
rm -f "$err"

finish
