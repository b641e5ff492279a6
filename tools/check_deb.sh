#!/usr/bin/env bash
# Checks the Debian package: lintian finds no error in it; it holds the
# program, the compressed manual page and the documents and nothing for
# developers; its dependencies, read from the binary, are met by this
# machine; dpkg installs it into an empty root of its own (this machine's
# package database is not touched); and the program installed there runs:
# its hardening, --version, one pair, the manual page, and the sheet on a
# terminal.
#   tools/check_deb.sh PACKAGE.deb
set -euo pipefail
deb=$(readlink -f "$1")
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "check_deb: $*" >&2
    exit 1
}

# Errors fail; warnings and the rest are shown.
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"

dpkg-deb --contents "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/files"
for f in /usr/bin/tarvolin /usr/share/man/man1/tarvolin.1.gz /usr/share/doc/tarvolin/README.md \
    /usr/share/doc/tarvolin/copyright /usr/share/doc/tarvolin/changelog.gz \
    /usr/share/doc/tarvolin/examples/stations.csv /usr/share/doc/tarvolin/examples/stations.txt; do
    grep -qx "$f" "$work/files" || fail "not in the package: $f"
done
! grep -E '^/usr/(include|lib)/' "$work/files" || fail "development files in the package"

# Every dependency is one package, at a version this machine has.
depends=$(dpkg-deb --field "$deb" Depends)
echo "$depends" | grep -q libncursesw || fail "no ncurses in Depends: $depends"
echo "$depends" | grep -q libgeographiclib || fail "no GeographicLib in Depends: $depends"
IFS=',' read -ra wanted <<<"$depends"
for dep in "${wanted[@]}"; do
    dep=$(echo "$dep" | sed 's/^ *//; s/ *$//')
    name=${dep%% *}
    have=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null) || fail "dependency not installed: $dep"
    if [[ $dep =~ \((\>=|\<=|=|\>\>|\<\<)\ (.*)\) ]]; then
        op=${BASH_REMATCH[1]}
        version=${BASH_REMATCH[2]}
        case $op in '>=') op=ge ;; '<=') op=le ;; '=') op=eq ;; '>>') op=gt ;; '<<') op=lt ;; esac
        dpkg --compare-versions "$have" "$op" "$version" || fail "$name $have does not meet $dep"
    fi
done

# dpkg itself installs it, into an empty root with a database of its own;
# the dependencies it does not know there are checked above.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
PATH=$PATH:/usr/sbin:/sbin dpkg --root="$root" --force-not-root --force-depends --force-script-chrootless \
    --log=/dev/null -i "$deb" >"$work/dpkg.out" 2>&1 || {
    cat "$work/dpkg.out" >&2
    fail "dpkg -i into $root failed"
}
bin=$root/usr/bin/tarvolin

# Debian's hardening, read from the installed program as hardening-check
# reads it: position-independent, read-only relocations bound at start
# (relro and bind-now), the stack protector and fortified calls.
readelf -hW "$bin" | grep -q 'Type: *DYN' || fail "the program is not position-independent"
readelf -lW "$bin" | grep -q GNU_RELRO || fail "no relro"
readelf -dW "$bin" | grep -qE 'FLAGS.*(BIND_NOW|NOW)' || fail "no bind-now"
symbols=$(readelf --dyn-syms -W "$bin")
grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protector"
grep -qE '__[a-z]+_chk\b' <<<"$symbols" || fail "no fortified calls"
version=$(sed -n 's/^project(tarvolin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$(env -u TERM "$bin" --version </dev/null)" = "tarvolin $version" ] || fail "--version"
[ "$(env -u TERM "$bin" 40/75 41/74 </dev/null)" = "36.93 139.70 86.81" ] || fail "one pair"
got=$(env -u TERM "$bin" --terminal 40.5/75.25 45 1 </dev/null | tail -1)
[ "$got" = "44.89 1.00 0.62" ] || fail "far point: $got"

# The licence in Debian's machine-readable copyright format; the example
# lists where the manual page and --help say they are.
copyright=$root/usr/share/doc/tarvolin/copyright
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright is not in the machine-readable format"
grep -qx 'License: Expat' "$copyright" && grep -q 'Permission is hereby granted' "$copyright" ||
    fail "no MIT (Expat) licence in copyright"
examples=/usr/share/doc/tarvolin/examples/
env -u TERM "$bin" --help | grep -q "$examples" || fail "--help does not name $examples"
zcat "$root/usr/share/man/man1/tarvolin.1.gz" | grep -q "$examples" || fail "the manual page does not name $examples"

# The manual page as man reads it, with no warning from groff.
zcat "$root/usr/share/man/man1/tarvolin.1.gz" | groff -man -z -ww 2>"$work/groff.err" ||
    fail "groff failed on the manual page"
[ ! -s "$work/groff.err" ] || fail "groff warns: $(cat "$work/groff.err")"
MANPAGER=cat MANWIDTH=80 man -l "$root/usr/share/man/man1/tarvolin.1.gz" 2>/dev/null |
    grep -q 'FAR POINTS' || fail "man does not show the manual page"

# The sheet, driven on a terminal as the end-to-end checks drive it.
bash tests/e2e.sh "$bin" >"$work/e2e.out" 2>&1 || {
    cat "$work/e2e.out" >&2
    fail "the sheet of the installed program"
}
echo "check_deb: $(basename "$deb"): lintian, contents, dependencies, dpkg -i, hardening, licence, the program, the manual page and the sheet are good"
