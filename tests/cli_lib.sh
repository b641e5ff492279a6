# Shared by the command-line scripts: the program run as a user runs it,
# with no terminal (standard input from a file or /dev/null, TERM unset),
# its outputs read back from files in a work folder of its own. The
# sourcing script sets bin and calls finish at its end.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

ok() { passed=$((passed + 1)); }
bad() {
    failed=$((failed + 1))
    echo "FAIL: $1"
    sed 's/^/  out| /' "$work/out"
    sed 's/^/  err| /' "$work/err"
}

# Runs the program with the given arguments; input from $work/in when it
# exists, else /dev/null. Sets rc; the outputs land in $work/out, $work/err.
run() {
    local in=/dev/null
    [ -f "$work/in" ] && in=$work/in
    env -u TERM "$bin" "$@" <"$in" >"$work/out" 2>"$work/err"
    rc=$?
}

# expect WHAT RC STDOUT STDERR: exact status and exact outputs.
expect() {
    if [ "$rc" -eq "$2" ] && [ "$(cat "$work/out")" = "$3" ] && [ "$(cat "$work/err")" = "$4" ]; then
        ok
    else
        bad "$1: rc=$rc, want $2"
    fi
}

# finish [NAME]: the closing count line, and the status.
finish() {
    echo "${1:+$1: }$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
