# Shared by the end-to-end scripts: the real binary in an 80 x 25 tmux
# window on a private server. Keys are sent, the pane is read, the exit
# status and the terminal modes are read back through the pane's shell.
# The sourcing script sets bin and calls finish at its end.
sock=
runs=0
passed=0
failed=0

tm() { tmux -L "$sock" -f /dev/null "$@"; }
stop_server() { [ -n "$sock" ] && tm kill-server 2>/dev/null; }
trap 'stop_server; rm -f "$pidfile"' EXIT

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
# still shutting down would die with it.
start_shell() {
    stop_server
    runs=$((runs + 1))
    sock=tarvolin-e2e-$$-$runs
    tm new-session -d -s e2e -x 80 -y 25 -e LANG=C.UTF-8 "env -u TMUX bash --norc --noprofile"
    tm set-option -g escape-time 0
    tm send-keys -t e2e "PS1='$ '; stty sane; clear" Enter
}

# Starts the program under a small shell that echoes its exit status as
# rc=N. That shell catches SIGINT and SIGQUIT (a handler, not an ignore, so the program
# starts with the default action), so that Ctrl-C and Ctrl-\ end only the program and
# the status is still echoed. Its own process id lands in $pidfile. With
# stdout_to set, the program's standard output goes to that file.
pidfile=$(mktemp)
start_program() {
    start_shell
    local to=${stdout_to:+ >$stdout_to}
    tm send-keys -t e2e "sh -c 'echo \$\$ > $pidfile; trap : INT QUIT; \"\$0\" \"\$@\"$to; echo rc=\$?' '$bin' $*" Enter
    wait_for 'DISTANCE AND BEARING' || bad "program did not start"
}
program_pid() { pgrep -P "$(cat "$pidfile")"; }

# The pane's shell reports whether the terminal is back in line mode with echo.
expect_sane_terminal() {
    tm send-keys -t e2e "clear; stty -a | tr ' ' '\\n' | grep -xE -- '-?(icanon|echo)' | tr '\\n' ' '; echo" Enter
    wait_for '^icanon echo *$' && ok || bad "$1: terminal not given back in line mode with echo"
}

finish() {
    rm -f "$pidfile"
    echo "$(basename "$0"): $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

