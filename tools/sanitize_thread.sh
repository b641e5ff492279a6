#!/usr/bin/env bash
# The tests of the parts that run on several threads, the batch (pairs and
# far points) and the audit, under ThreadSanitizer, in build/tsan. A data
# race or a lock fault stops the test that shows it and fails the run.
#   extra arguments go to ctest, e.g.  tools/sanitize_thread.sh -R Audit
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/tsan
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B "$build" -DTARVOLIN_SANITIZE_THREAD=ON -DTARVOLIN_WERROR=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"

export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
cd "$build"
# The batch's and the audit's unit tests, and the command-line tests that
# run them with --jobs.
ctest --output-on-failure -j "$jobs" --no-tests=error \
    -R '^(Batch[A-Za-z]*|FarBatch|Audit|JobCount)\.|^(cli|study_cli|farpoint_cli)$' "$@"
