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

# same_for_any_jobs WHAT FILE ARGS...: the program with ARGS on FILE
# gives, with --jobs 2, 7 and its default, the bytes and status it gives
# with --jobs 1: its outputs apart, together (2>&1), and with FILE coming
# through a pipe and the output going into one. The references are left in
# $work/one_out, $work/one_err.
same_for_any_jobs() {
    local what=$1 file=$2 rc1 jobs
    shift 2
    env -u TERM "$bin" "$@" --jobs 1 "$file" >"$work/one_out" 2>"$work/one_err" </dev/null
    rc1=$?
    env -u TERM "$bin" "$@" --jobs 1 "$file" >"$work/one_both" 2>&1 </dev/null
    cat "$file" | env -u TERM "$bin" "$@" --jobs 1 2>"$work/one_piped_err" | cat >"$work/one_piped"
    for jobs in 2 7 ""; do
        env -u TERM "$bin" "$@" ${jobs:+--jobs $jobs} "$file" >"$work/out" 2>"$work/err" </dev/null
        rc=$?
        if [ "$rc" -eq "$rc1" ] && cmp -s "$work/out" "$work/one_out" &&
            cmp -s "$work/err" "$work/one_err"; then ok; else
            bad "$what, ${jobs:-default} threads, outputs apart: rc=$rc, want $rc1"; fi
        env -u TERM "$bin" "$@" ${jobs:+--jobs $jobs} "$file" >"$work/out" 2>&1 </dev/null
        if cmp -s "$work/out" "$work/one_both"; then ok; else
            : >"$work/err"; bad "$what, ${jobs:-default} threads, outputs together"; fi
        cat "$file" | env -u TERM "$bin" "$@" ${jobs:+--jobs $jobs} 2>"$work/err" | cat >"$work/out"
        if cmp -s "$work/out" "$work/one_piped" && cmp -s "$work/err" "$work/one_piped_err"; then
            ok
        else bad "$what, ${jobs:-default} threads, through pipes"; fi
    done
    rc=$rc1
}

# finish [NAME]: the closing count line, and the status.
finish() {
    echo "${1:+$1: }$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
