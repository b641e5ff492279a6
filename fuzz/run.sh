#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build/fuzz and runs each for
# a bounded time on a working copy of the seed corpus, so the repository's
# seeds stay as they are. Exit status non-zero when a target crashes,
# fails a check or does not build; the crashing input is kept under
# build/fuzz/artifacts.
#   FUZZ_SECONDS  time per target (default 30)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
seconds=${FUZZ_SECONDS:-30}
build=build/fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -DTARVOLIN_FUZZ=ON -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target fuzz_entry fuzz_sheet fuzz_batch fuzz_keys fuzz_stations || exit 1

mkdir -p "$build/artifacts"
status=0
# target, longest input: an entry is at most 129 bytes; a key script of
# 2048 keys goes through about a hundred rows, which keeps each run short;
# a batch input of 4096 bytes holds dozens of lines; 512 terminal bytes
# hold dozens of key sequences; 8192 bytes of a station file hold a few
# dozen records.
for target in entry:129 sheet:2048 batch:4096 keys:512 stations:8192; do
    name=${target%%:*}
    max_len=${target##*:}
    work=$build/corpus/$name
    mkdir -p "$work"
    cp fuzz/corpus/"$name"/* "$work"/
    echo "fuzz_$name: $seconds s"
    if ! "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" "$work" \
        >"$build/fuzz_$name.log" 2>&1; then
        echo "fuzz_$name FAILED; the log's end:" >&2
        tail -n 40 "$build/fuzz_$name.log" >&2
        status=1
    else
        grep -E '^stat::(number_of_executed_units|new_units_added)' "$build/fuzz_$name.log"
    fi
done
exit $status
