#!/usr/bin/env bash
# The keyboard on the real terminal: Tab and control keys in a line, Ctrl-S
# with flow control off, Alt keys, and the page keys under a terminal
# description that lacks them.
set -u
bin=$(readlink -f "$1")
. "$(dirname "$0")/e2e_lib.sh"

# The pane's shell reports whether XON/XOFF flow control is on (ixon).
expect_flow_control() {
    tm send-keys -t e2e "clear; stty -a | tr ' ' '\\n' | grep -xE -- '-?ixon'" Enter
    wait_for '^ixon *$' && ok || bad "$1: flow control not given back"
}

# --- a Tab ends a number; a line that starts with a Tab is an entry ------
start_program
tm send-keys -t e2e "40" Tab "30/75" Enter "41/74" Enter
wait_for 'PRESS' || bad "no result for 40 Tab 30/75"
# 40/75 to 41/74; read as 4030/75 the row would show 101.07 km.
expect_row 7 "     40 30/75           41/74             36.93     139.70      86.81" \
    "Tab between 40 and 30" 69

# --- Ctrl-S at PRESS is a key like any other: Enter then opens a row ----
tm send-keys -t e2e C-s
sleep 0.2
tm send-keys -t e2e Enter
wait_for '[+] ENTER [+]' && ok || bad "Ctrl-S froze the screen"
[ "$(tm display-message -p -t e2e '#{cursor_x},#{cursor_y}')" = "5,7" ] && ok ||
    bad "the cursor is not at the FROM prompt of row 8"

tm send-keys -t e2e Tab "q" Enter
wait_for 'DATA ERROR:  \*\* NO SLASH' && ok || bad "Tab q at FROM is not an entry"
screen_text | grep -q '^rc=' && bad "Tab q ended the run" || ok

# --- the house character typed into the label is code 127, shown as typed -
tm send-keys -t e2e "L" Enter "a⌂b" Enter
wait_for '^Tarvolin:   a'
expect_row 3 "Tarvolin:   a⌂b" "the house character in the label" 62

# --- Alt+Q, Alt+R and Alt+H at PRESS change nothing -----------------------
tm send-keys -t e2e "41/75" Enter "40/76" Enter
wait_for '217\.58' || bad "second row not calculated"
before=$(screen_and_cursor)
for key in M-q M-r M-h; do
    tm send-keys -t e2e "$key"
    sleep 0.3
    [ "$(screen_and_cursor)" = "$before" ] && ok || bad "$key at PRESS changed the screen"
done
tm send-keys -t e2e q
wait_for '^rc=0$' && ok || bad "q after the Alt keys"
expect_flow_control "quit"

# --- Ctrl-\\ is the key 28, no signal: in a line it is kept like Tab (it
# ends the number 40), at PRESS and in the label it does nothing ---------
start_program
tm send-keys -t e2e "40" 'C-\' "30/75" Enter "41/74" Enter
wait_for 'PRESS' || bad "no result for 40 Ctrl-\\ 30/75"
expect_row 7 "     40 30/75           41/74             36.93     139.70      86.81" \
    "Ctrl-\\ between 40 and 30" 69
tm send-keys -t e2e 'C-\' "L" "a" 'C-\' "b" Enter
wait_for '^Tarvolin:   ab' || bad "the label after Ctrl-\\"
expect_row 3 "Tarvolin:   ab" "Ctrl-\\ in the label" 62
expect_row 7 "     40 30/75           41/74             36.93     139.70      86.81" \
    "the row after Ctrl-\\ at PRESS" 69
[ "$(tm display-message -p -t e2e '#{cursor_x},#{cursor_y}')" = "74,8" ] && ok ||
    bad "Ctrl-\\ at PRESS: the cursor left the PRESS box"
tm send-keys -t e2e q
wait_for '^rc=0$' && ok || bad "q after Ctrl-\\"

# --- flow control comes back on Ctrl-Z and goes again on fg --------------
start_program
tm send-keys -t e2e C-z
wait_for 'Stopped' || bad "Ctrl-Z did not suspend"
expect_flow_control "Ctrl-Z"
tm send-keys -t e2e "fg" Enter
wait_for '[+] ENTER [+]' || bad "fg did not bring the sheet back"
tm send-keys -t e2e "40/75" Enter "41/74" Enter
wait_for 'PRESS' || bad "no result after fg"
tm send-keys -t e2e C-s
sleep 0.2
tm send-keys -t e2e Enter
wait_for '[+] ENTER [+]' && ok || bad "Ctrl-S after fg froze the screen"
tm send-keys -t e2e q Enter
wait_for '^rc=0$' && ok || bad "quit after fg"

# --- PgDn in help under vt100, whose description has no page keys --------
program_env=TERM=vt100 start_program
tm send-keys -t e2e "H" Enter
wait_for '^DISTANCE AND BEARING USING THE FCC WAY:' || bad "help under vt100"
tm send-keys -t e2e PageDown
wait_for '^     The improved method' && ok || bad "PgDn under vt100 did not turn the page"
tm send-keys -t e2e M-x
sleep 0.3
screen_text | grep -q '^     The improved method' && ok || bad "Alt+X left the help pages"
tm send-keys -t e2e Escape
wait_for '^TARVOLIN    \+\+\+' && ok || bad "a lone Esc did not leave the help pages"
expect_row 7 "" "nothing typed into the FROM line" 69
tm send-keys -t e2e "q" Enter
wait_for '^rc=0$' && ok || bad "quit under vt100"

finish
