#!/usr/bin/env bash
# The batch's memory does not grow with its input: the most resident
# memory of a run over ten million pairs against that of one over a
# million, both on every core, the pairs coming through a pipe.
#   test_batch_memory.sh TARVOLIN
set -u
bin=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Kilobytes of the most resident memory of a run over $1 pairs.
max_rss() {
    yes '40/75 41/74' | head -n "$1" |
        /usr/bin/time -o "$work/rss" -f '%M' env -u TERM "$bin" --batch >"$work/out" 2>"$work/err"
    local rows
    rows=$(wc -l <"$work/out")
    if [ "$rows" -ne $(($1 + 1)) ] || [ -s "$work/err" ]; then
        echo "FAIL: $1 pairs gave $rows lines" >&2
        exit 1
    fi
    tail -n 1 "$work/rss"
}

small=$(max_rss 1000000)
large=$(max_rss 10000000)
echo "most resident memory: $small KiB for a million pairs, $large KiB for ten million"
# The ring of chunks is the same for both; allow the allocator some slack.
if [ "$large" -le $((small + 4096)) ]; then
    echo "1 passed, 0 failed"
else
    echo "FAIL: the memory grows with the input"
    echo "0 passed, 1 failed"
    exit 1
fi
