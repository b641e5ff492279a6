# Shared by the end-to-end scripts: the real binary in an 80 x 25 tmux
# window on a private server. Keys are sent, the pane is read, the exit
# status and the terminal modes are read back through the pane's shell.
# The sourcing script sets bin and calls finish at its end.
sock=
runs=0
passed=0
failed=0

# The servers' sockets go into a folder of this run's own, removed at the end.
TMUX_TMPDIR=$(mktemp -d)
export TMUX_TMPDIR
tm() { tmux -L "$sock" -f /dev/null "$@"; }
stop_server() { [ -n "$sock" ] && tm kill-server 2>/dev/null; }
trap 'stop_server; rm -rf "$TMUX_TMPDIR"' EXIT

screen_text() { tm capture-pane -p -t e2e; }
row() { screen_text | sed -n "${1}p"; }

# Waits up to 5 s for the pane to match an extended regular expression.
wait_for() {
    for _ in $(seq 50); do
        screen_text | grep -Eq -- "$1" && return 0
        sleep 0.1
    done
    return 1
}

ok() { passed=$((passed + 1)); }
bad() {
    failed=$((failed + 1))
    echo "FAIL: $1"
    screen_text | sed 's/^/  | /'
}
expect_row() {  # row, expected text (trailing blanks ignored), what[, last column]
    local got
    got=$(row "$1" | cut -c "1-${4:-80}" | sed 's/ *$//')
    if [ "$got" = "$2" ]; then ok; else bad "$3: row $1 is '$got', want '$2'"; fi
}

# Each start gets a server of its own: a new session on a server that is
# still shutting down would die with it. The pane's shell is an interactive
# bash with job control, as a user's is; before each prompt it prints the
# exit status of the command before as rc=N.
start_shell() {
    stop_server
    runs=$((runs + 1))
    sock=tarvolin-e2e-$runs
    tm new-session -d -s e2e -x 80 -y 25 -e LANG=C.UTF-8 "env -u TMUX bash --norc --noprofile"
    tm set-option -g escape-time 0
    tm send-keys -t e2e "PS1='$ '; stty sane; PROMPT_COMMAND='echo rc=\$?'; clear" Enter
    wait_for '^rc=0$' || bad "the pane's shell did not start"
}

# Clears the pane and waits for the shell's prompt on its first row.
clear_pane() {
    tm send-keys -t e2e "clear" Enter
    wait_for '^rc=0$' || bad "the pane was not cleared"
}

# Starts the program as the shell's own child, the way a user starts it,
# so that the shell's job control sees the program itself stop and go on.
# With stdout_to set, the program's standard output goes to that file;
# environment words in $program_env come before the program.
start_program() {
    start_shell
    local to=${stdout_to:+ >$stdout_to}
    tm send-keys -t e2e "clear; ${program_env:-} '$bin' $*$to" Enter
    wait_for 'DISTANCE AND BEARING' || bad "program did not start"
}
shell_pid() { tm display-message -p -t e2e '#{pane_pid}'; }
program_pid() { pgrep -P "$(shell_pid)"; }

# Waits up to 5 s for the pane and its cursor to equal a capture taken with
# screen_and_cursor.
screen_and_cursor() { screen_text; tm display-message -p -t e2e '#{cursor_x},#{cursor_y}'; }
wait_for_screen() {
    for _ in $(seq 50); do
        [ "$(screen_and_cursor)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# The pane's shell reports whether the terminal is back in line mode with echo.
expect_sane_terminal() {
    tm send-keys -t e2e "clear; stty -a | tr ' ' '\\n' | grep -xE -- '-?(icanon|echo)' | tr '\\n' ' '; echo" Enter
    wait_for '^icanon echo *$' && ok || bad "$1: terminal not given back in line mode with echo"
}

finish() {
    echo "$(basename "$0"): $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

