#!/usr/bin/env bash
# Checks the project's own C++ sources (not build/) against .clang-format
# and .clang-tidy. The compile commands come from a clang configuration in
# build/lint with the fuzz targets on, so every source file, the fuzzers'
# included, is checked with the flags it is built with. Nothing is built.
#   tools/lint.sh            both checks
#   tools/lint.sh format     only clang-format
#   tools/lint.sh tidy       only clang-tidy
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
what=${1:-all}
build=build/lint
jobs=$(nproc 2>/dev/null || echo 2)

# Tracked files and new ones not yet added, without what .gitignore hides.
mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' |
    grep -v '^build/' | sort -u | while read -r f; do [ -f "$f" ] && echo "$f"; done)
status=0

if [ "$what" = all ] || [ "$what" = format ]; then
    if ! clang-format --dry-run -Werror "${sources[@]}"; then
        echo "lint: clang-format wants changes (clang-format -i FILE shows them)" >&2
        status=1
    fi
fi

if [ "$what" = all ] || [ "$what" = tidy ]; then
    # The benchmarks are configured too when their libraries are there.
    configure() {
        CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
            -DTARVOLIN_FUZZ=ON -DTARVOLIN_BENCH="$1" >/dev/null 2>&1
    }
    configure ON || configure OFF || {
        echo "lint: cmake could not configure $build" >&2
        exit 1
    }
    # Headers are checked through the files that include them. A source
    # this configuration does not compile (an optional dependency missing)
    # has no flags to be checked with; it is named, not failed.
    root=$(pwd)
    mapfile -t compiled < <(grep -o '"file": "[^"]*"' "$build/compile_commands.json" |
        sed -e 's/^"file": "//' -e 's/"$//' -e "s|^$root/||" | sort -u)
    mapfile -t units < <(printf '%s\n' "${sources[@]}" | grep '\.cpp$' |
        grep -Fx -f <(printf '%s\n' "${compiled[@]}"))
    printf '%s\n' "${sources[@]}" | grep '\.cpp$' | grep -vFx -f <(printf '%s\n' "${compiled[@]}") |
        sed 's/^/lint: not in this build, not checked by clang-tidy: /' >&2
    if ! printf '%s\n' "${units[@]}" |
        xargs -P "$jobs" -n 1 clang-tidy -p "$build" --quiet 2>/dev/null; then
        echo "lint: clang-tidy found problems" >&2
        status=1
    fi
fi
exit $status
