#!/usr/bin/env bash
# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# in build/asan, with the compiler cmake finds (g++ here; CXX=clang++ works
# too). Any report stops the test that makes it and fails the run. Plain
# char is unsigned in this build, as on ARM, so that the suite shows both
# signs: make test builds it signed.
#   extra arguments go to ctest, e.g.  tools/sanitize.sh -E e2e_tmux
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/asan
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B "$build" -DTARVOLIN_SANITIZE=ON -DTARVOLIN_UNSIGNED_CHAR=ON -DTARVOLIN_WERROR=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"

# Leaks are reported too; UBSan prints where it stopped.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
ctest --output-on-failure -j "$jobs" "$@"
