#!/usr/bin/env bash
# The terminal as users meet it: signals at every prompt, suspend and
# resume, a window too small, an over-long line, no terminal at all.
set -u
bin=$(readlink -f "$1")
. "$(dirname "$0")/e2e_lib.sh"

# Waits up to 5 s for the cursor to stand at column, row (from 1).
wait_for_cursor() {
    for _ in $(seq 50); do
        [ "$(tm display-message -p -t e2e '#{cursor_x},#{cursor_y}')" = "$(($1 - 1)),$(($2 - 1))" ] &&
            return 0
        sleep 0.1
    done
    return 1
}

# Keys that bring the program to each of its prompts on row $at (7 unless
# set), and a wait until it stands there: a signal key would flush keys
# the program has not read yet.
to_prompt() {
    local r=${at:-7}
    case $1 in
    from) wait_for_cursor 6 "$r" ;;
    to) tm send-keys -t e2e "40/75" Enter; wait_for_cursor 25 "$r" ;;
    press) tm send-keys -t e2e "40/75" Enter "41/74" Enter; wait_for 'PRESS' ;;
    label) tm send-keys -t e2e "L" Enter "half a lab"; wait_for '^Tarvolin:   half a lab' ;;
    help) tm send-keys -t e2e "H" Enter; wait_for '^DISTANCE AND BEARING USING THE FCC WAY' ;;
    pause) tm send-keys -t e2e "40.5" Enter; wait_for 'DATA ERROR' ;;
    esac || bad "did not reach the $1 prompt"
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

# --- the results on Ctrl-C come from the sheet, whatever the screen shows --
row_a="     40/75              41/74             36.93     139.70      86.81"
out=$(mktemp)
for prompt in help label pause; do
    stdout_to=$out start_program
    tm send-keys -t e2e "40/75" Enter "41/74" Enter Enter
    wait_for_cursor 6 8 || bad "no second row"
    at=8 to_prompt "$prompt"
    tm send-keys -t e2e C-c
    expect_status 130 "Ctrl-C with results at $prompt"
    want=$row_a
    [ "$prompt" = label ] && want="Tarvolin:   half a lab
$row_a"
    [ "$(cat "$out")" = "$want" ] && ok || bad "Ctrl-C at $prompt wrote '$(cat "$out")'"
done

# --- SIGTERM, SIGQUIT and SIGHUP write the results where standard output
# is no terminal; where it is the terminal, nothing is written ------------
for case in "TERM 143 file" "HUP 129 file" "QUIT 131 file" "TERM 143 tty" "HUP 129 tty" \
    "QUIT 131 tty"; do
    set -- $case
    : >"$out"
    if [ "$3" = file ]; then stdout_to=$out start_program; else start_program; fi
    to_prompt press
    kill -s "$1" "$(program_pid)"
    expect_status "$2" "SIG$1 with results to a $3"
    if [ "$3" = file ]; then
        [ "$(cat "$out")" = "$row_a" ] && ok || bad "SIG$1 wrote '$(cat "$out")' to the file"
    else
        screen_text | grep -q '139\.70' && bad "SIG$1 wrote the results to the terminal" || ok
    fi
done
rm -f "$out"

# --- terminals without an alternate screen end blank too: after Q and after
# Ctrl-C at a help page the pane holds the results at its top, the status
# and the prompt, and nothing of the sheet or the help page ---------------
for case in "linux press q 0" "vt220 help C-c 130" "linux label C-c 130"; do
    set -- $case
    program_env=TERM=$1 start_program
    to_prompt press
    [ "$2" = help ] && tm send-keys -t e2e "H"
    [ "$2" = label ] && tm send-keys -t e2e "L" "half"
    [ "$2" = press ] || wait_for "^(DISTANCE AND BEARING USING THE FCC WAY|Tarvolin:   half)" ||
        bad "TERM=$1: the $2 screen did not show"
    tm send-keys -t e2e "$3"
    wait_for "^rc=$4\$" || bad "TERM=$1, $3 at $2: exit status not $4"
    want="$row_a
rc=$4
\$"
    [ "$2" = label ] && want="Tarvolin:   half
$want"
    got=$(screen_text | sed 's/ *$//' | sed '/^$/d')
    [ "$got" = "$want" ] && ok || bad "TERM=$1, $3 at $2: the pane is not the results alone"
    expect_sane_terminal "TERM=$1, $3 at $2"
done

# --- Ctrl-Z gives the terminal back; fg brings the screen back ------------
start_program
tm send-keys -t e2e "40/75" Enter "41/74" Enter Enter "4030"
wait_for '^     4030 +[|]<L>abel[|]' || bad "4030 not typed"
before=$(screen_and_cursor)
tm send-keys -t e2e C-z
wait_for 'Stopped' && ok || bad "Ctrl-Z did not suspend"
expect_sane_terminal "Ctrl-Z"
clear_pane
tm send-keys -t e2e "fg" Enter
wait_for_screen "$before" && ok || bad "fg did not bring back the screen and cursor exactly"
tm send-keys -t e2e "/7530" Enter "41/75" Enter
wait_for '^     4030/7530 ' && ok || bad "the run did not go on after fg"
tm send-keys -t e2e q
wait_for '^rc=0$' && ok || bad "quit after fg"

# --- kill -STOP from outside: fg, or kill -CONT in the background and fg
# later, brings back the program's modes and the whole screen -------------
for how in fg bg; do
    start_program
    tm send-keys -t e2e "40/75" Enter "41/74" Enter Enter "4030"
    wait_for '^     4030 +[|]<L>abel[|]' || bad "4030 not typed"
    before=$(screen_and_cursor)
    kill -s STOP "$(program_pid)"
    wait_for 'Stopped' && ok || bad "kill -STOP ($how): the shell saw no stop"
    clear_pane
    if [ $how = bg ]; then
        kill -s CONT "$(program_pid)"
        # In the background the program leaves the terminal to the shell.
        tm send-keys -t e2e "echo still the shell" Enter
        wait_for '^still the shell$' && ok || bad "kill -CONT in the background: the shell lost the terminal"
        expect_sane_terminal "kill -CONT in the background"
        clear_pane
    fi
    tm send-keys -t e2e "fg" Enter
    wait_for_screen "$before" && ok || bad "kill -STOP, $how, fg: screen and cursor not back"
    tm send-keys -t e2e "/7530" Enter "41/75" Enter
    wait_for '^     4030/7530          41/75 +[0-9]+[.][0-9]{2} ' && ok || bad "kill -STOP, $how, fg: Enter does not work"
    tm send-keys -t e2e q
    wait_for '^rc=0$' && ok || bad "quit after kill -STOP, $how, fg"
done

# --- LINES and COLUMNS in the environment do not override the window ------
program_env="LINES=10 COLUMNS=40" start_program
expect_row 4 "$(printf '%70s')+ ENTER +" "sheet shown with LINES=10 COLUMNS=40"
tm send-keys -t e2e q Enter
wait_for '^rc=0$' && ok || bad "quit with LINES and COLUMNS set"

# --- a window smaller than 80 x 25, and back -----------------------------
start_program
tm send-keys -t e2e "40/75" Enter "41/74" Enter
wait_for 'PRESS'
before=$(screen_and_cursor)
tm resize-window -t e2e -x 60 -y 20
wait_for '80 x 25' && ok || bad "no notice in a small window"
# Ignored while the window is too small. No sign shows that the key has
# been read, so the resize back waits a while for it.
tm send-keys -t e2e "r"
sleep 0.5
tm resize-window -t e2e -x 80 -y 25
wait_for_screen "$before" && ok || bad "the sheet did not come back intact after the resize"
tm resize-window -t e2e -x 100 -y 30
wait_for '^     40/75   '
expect_row 7 "     40/75              41/74             36.93     139.70      86.81 |<H>elp |" "larger window, top left"
tm send-keys -t e2e C-c
wait_for '^rc=130$' && ok || bad "Ctrl-C in a resized window"

# --- a 200-character line at the FROM prompt -----------------------------
start_program
tm send-keys -t e2e "$(printf '9%.0s' $(seq 200))"
wait_for '^9{54}' || bad "the long line did not show"
expect_row 1 "TARVOLIN    +++ DISTANCE AND BEARING USING FCC 73.208 +++" "no scroll after a long line"
expect_row 8 "$(printf '9%.0s' $(seq 54))" "129 characters kept" 54
# Esc and a key sent together would be Alt and that key: the Esc goes alone.
tm send-keys -t e2e Escape
wait_for_cursor 6 7 || bad "Esc did not take back the long line"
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
    sleep 0.3  # the bytes after the pattern's own
    tm pipe-pane -t e2e
    sleep 0.1
    wc -c <"$log"
    rm -f "$log"
}
start_program
tm send-keys -t e2e "40/75" Enter "41/74"
wait_for_cursor 30 7 || bad "41/74 not typed"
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

# --- no terminal, unknown terminal type, a terminal type that holds an
# escape sequence (shown with its control characters as question marks) --
err=$(mktemp)
for case in "stdin" "term" "escape"; do
    if [ "$case" = stdin ]; then out=$("$bin" </dev/null 2>"$err"); rc=$?
    elif [ "$case" = term ]; then
        out=$(script -qc "TERM=no-such-terminal '$bin'" /dev/null 2>"$err" </dev/null); rc=$?
    else out=$(TERM=$'x\e[2J\ay' script -qc "'$bin'" /dev/null 2>"$err" </dev/null); rc=$?; fi
    if [ "$case" = stdin ] && [ $rc -eq 1 ] && [ -z "$out" ] && [ "$(wc -l <"$err")" -eq 1 ]; then ok
    elif [ "$case" = term ] && echo "$out" | grep -q 'no-such-terminal' && ! echo "$out" | grep -q $'\e'; then ok
    elif [ "$case" = escape ] && [ "$(echo "$out" | tr -d '\r')" = 'tarvolin: unknown terminal type "x?[2J?y"' ]; then ok
    else bad "$case: rc=$rc out='$out' err='$(cat "$err")'"; fi
done
rm -f "$err"

# --- standard output closed: one line before the sheet, status 1 ----------
start_shell
tm send-keys -t e2e "clear; '$bin' >&-" Enter
wait_for '^rc=1$' && ok || bad "standard output closed: status not 1"
[ "$(screen_text | sed 's/ *$//' | sed '/^$/d')" = "tarvolin: standard output is closed: the results would have nowhere to go
rc=1
\$" ] && ok || bad "standard output closed: not one line and the status"
screen_text | grep -q 'DISTANCE AND BEARING' && bad "standard output closed: the sheet was drawn" || ok

# --- results into a pipe whose reader has gone: no death by SIGPIPE, one
# line and status 1 --------------------------------------------------------
start_program '| true; echo "pipe=${PIPESTATUS[0]}"'
to_prompt press
tm send-keys -t e2e q
wait_for '^pipe=1$' && ok || bad "results into a closed pipe: status not 1"
[ "$(screen_text | grep -c '^tarvolin: ')" -eq 1 ] &&
    screen_text | grep -qx 'tarvolin: the results could not be written: Broken pipe' && ok ||
    bad "results into a closed pipe: not one line on standard error"

finish
