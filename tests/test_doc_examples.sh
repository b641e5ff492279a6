#!/usr/bin/env bash
# The examples in the README, the manual page and the --help text, run on
# the files in the source tree: each command must print what its example
# shows under it.
#
# In the README an example is an indented line "    $ COMMAND" and the
# indented lines under it, to the next command or the end of the block;
# blank lines inside the block belong to it. In the manual page the
# examples are the "$ COMMAND" lines of EXAMPLES (after the man escapes
# are undone), and a line "..." stands for any lines of output.
# The README's commands run in the source folder, the manual page's and
# --help's in examples/, whose files they name. Both outputs go to one file, as on a
# terminal.
#   usage: test_doc_examples.sh TARVOLIN SOURCE_DIR
set -u
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
src=$2
source "$(dirname "$0")/cli_lib.sh"

# The program under the name the examples use.
mkdir -p "$work/bin"
ln -s "$bin" "$work/bin/tarvolin"

# check WHAT DIR COMMAND WANTED: runs COMMAND in DIR and compares its
# output with WANTED (lines; "..." for any lines, in the manual page).
check() {
    local what=$1 dir=$2 command=$3 wanted=$4
    (cd "$dir" && PATH="$work/bin:$PATH" env -u TERM bash -c "$command" </dev/null >"$work/out" 2>&1)
    : >"$work/err"
    if matches "$wanted" "$work/out"; then
        ok
    else
        bad "$what: $command"
        printf '%s\n' "$wanted" | sed 's/^/ want| /'
    fi
}

# matches WANTED FILE: whether the lines of FILE are those of WANTED, a
# line "..." in WANTED matching any run of lines.
matches() {
    local -a want got
    mapfile -t want <<<"$1"
    mapfile -t got <"$2"
    local w=0 g=0 skipping=0
    while [ "$w" -lt "${#want[@]}" ]; do
        if [ "${want[$w]}" = "..." ]; then
            skipping=1
            w=$((w + 1))
            continue
        fi
        if [ "$g" -lt "${#got[@]}" ] && [ "${got[$g]}" = "${want[$w]}" ]; then
            skipping=0
            w=$((w + 1))
            g=$((g + 1))
        elif [ "$skipping" -eq 1 ] && [ "$g" -lt "${#got[@]}" ]; then
            g=$((g + 1))
        else
            return 1
        fi
    done
    [ "$skipping" -eq 1 ] || [ "$g" -eq "${#got[@]}" ]
}

# The examples found: their commands, and the output each shows.
commands=()
outputs=()
command=""
lines=()
# Ends the example being read, if any.
take() {
    if [ -n "$command" ]; then
        commands+=("$command")
        local IFS=$'\n'
        outputs+=("${lines[*]}")
    fi
    command=""
    lines=()
}

# --- the README -------------------------------------------------------------
blanks=0
while IFS= read -r line || [ -n "$line" ]; do
    if [[ $line == '    $ '* ]]; then
        take
        command=${line#'    $ '}
        blanks=0
    elif [ -z "$command" ]; then
        continue
    elif [ -z "$line" ]; then
        # A blank line belongs to the block when an indented line follows.
        blanks=$((blanks + 1))
    elif [[ $line == '    '* ]]; then
        for ((; blanks > 0; blanks--)); do lines+=(""); done
        lines+=("${line#    }")
    else
        take
    fi
done <"$src/README.md"
take
readme_count=${#commands[@]}

# --- the manual page --------------------------------------------------------
in_examples=0
filled=0
while IFS= read -r line || [ -n "$line" ]; do
    case $line in
    .SH\ EXAMPLES) in_examples=1 ;;
    .SH*) in_examples=0 ;;
    .nf) filled=0 ;;
    .fi) filled=1 ;;
    esac
    [ "$in_examples" -eq 1 ] && [ "$filled" -eq 0 ] && [[ $line != .* ]] || continue
    line=${line//\\-/-}
    line=${line//\\e/\\}
    line=${line//\\&/}
    if [[ $line == '$ '* ]]; then
        take
        command=${line#'$ '}
    elif [ -n "$command" ]; then
        lines+=("$line")
    fi
done <"$src/tarvolin.1"
take

man_count=${#commands[@]}

# --- the --help text ----------------------------------------------------------
# Its examples are the lines "  $ COMMAND" and the lines indented by two under
# each; a command that ends in | goes on in the next line, indented by four.
in_example=0
while IFS= read -r line || [ -n "$line" ]; do
    if [[ $line == '  $ '* ]]; then
        take
        command=${line#'  $ '}
        in_example=1
    elif [ "$in_example" -eq 0 ]; then
        continue
    elif [[ $command == *'|' ]] && [[ $line == '    '* ]]; then
        command+=$'\n'"${line#    }"
    elif [[ $line == '  '* ]]; then
        lines+=("${line#  }")
    else
        take
        in_example=0
    fi
done < <(env -u TERM "$bin" --help)
take

[ "$readme_count" -gt 0 ] && ok || bad "no example found in README.md"
[ "$man_count" -gt "$readme_count" ] && ok || bad "no example found in tarvolin.1"
[ "${#commands[@]}" -gt "$man_count" ] && ok || bad "no example found in --help"
for ((i = 0; i < ${#commands[@]}; i++)); do
    if [ "$i" -lt "$readme_count" ]; then
        check README.md "$src" "${commands[$i]}" "${outputs[$i]}"
    elif [ "$i" -lt "$man_count" ]; then
        check tarvolin.1 "$src/examples" "${commands[$i]}" "${outputs[$i]}"
    else
        check --help "$src/examples" "${commands[$i]}" "${outputs[$i]}"
    fi
done

finish doc_examples
