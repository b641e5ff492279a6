#!/usr/bin/env bash
# Installs the project into a temporary prefix and checks what a user and
# another project get from it: the program runs, the manual page passes
# groff's warnings, and the consumer project in tests/consumer finds the
# package with find_package(tarvolin), links tarvolin::geo and computes
# one pair right.
#   tools/check_install.sh [BUILD_DIR]
# With BUILD_DIR (an already configured build) that build is installed;
# without, a fresh optimised build is made in the temporary directory.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "check_install: $*" >&2
    exit 1
}

build=${1:-}
if [ -z "$build" ]; then
    build=$work/build
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$build" -j "$jobs" >/dev/null
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/tarvolin share/man/man1/tarvolin.1 include/tarvolin/geo.h; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
[ -n "$(find "$prefix" -name libtarvolin_geo.a)" ] || fail "not installed: libtarvolin_geo.a"
config=$(find "$prefix" -name tarvolinConfig.cmake)
[ -n "$config" ] || fail "no tarvolinConfig.cmake installed"
[ -f "$(dirname "$config")/tarvolinConfigVersion.cmake" ] || fail "no tarvolinConfigVersion.cmake"

# The installed program, without a terminal.
got=$(env -u TERM "$prefix/bin/tarvolin" 40/75 41/74 </dev/null) || fail "installed tarvolin failed"
[ "$got" = "36.93 139.70 86.81" ] || fail "installed tarvolin gives '$got'"

# The manual page: no warning of any kind.
groff -man -z -ww "$prefix/share/man/man1/tarvolin.1" 2>"$work/groff.err" || fail "groff failed"
if [ -s "$work/groff.err" ]; then
    cat "$work/groff.err" >&2
    fail "groff warns about tarvolin.1"
fi

# The consumer, built against the installed tree only.
cmake -S tests/consumer -B "$work/consumer" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null ||
    fail "the consumer project does not configure against the installed package"
cmake --build "$work/consumer" >/dev/null || fail "the consumer project does not build"
got=$("$work/consumer/consumer") || fail "the consumer failed"
[ "$got" = "36.93 139.70 86.81" ] || fail "the consumer gives '$got', want '36.93 139.70 86.81'"

echo "check_install: installed program, manual page and package config are good"
