#!/usr/bin/env bash
# The Debian package as an ordinary user builds it: make deb run by a user
# of its own (created here), with an ordinary user's PATH (no /usr/sbin, no
# /sbin), in a clone of this commit in a folder of its own. Its package must
# be byte for byte the one that make deb built here before: two builds of
# one commit, by two users in two folders, give the same package.
#   tools/check_deb_as_user.sh        (as root, after make deb)
set -euo pipefail
cd "$(dirname "$0")/.."
user=tarvolin-build
fail() {
    echo "check_deb_as_user: $*" >&2
    exit 1
}

[ "$(id -u)" -eq 0 ] || fail "run as root: it creates the user $user"
ours=$(ls build/deb/package/tarvolin_*.deb 2>/dev/null) || fail "no package in build/deb/package: run make deb first"
[ -z "$(git status --porcelain --untracked-files=no)" ] ||
    fail "uncommitted changes: the clone would be another tree than the package's"

id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q . "$work/src"
chown -R "$user:" "$work"

runuser -u "$user" -- env -i HOME="$(getent passwd "$user" | cut -d: -f6)" \
    PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 make -C "$work/src" deb ||
    fail "make deb as $user failed"
theirs=$(ls "$work"/src/build/deb/package/tarvolin_*.deb)
cmp "$ours" "$theirs" || fail "the package built as $user differs from $ours"
echo "check_deb_as_user: make deb as $user passes, and its package is byte for byte $(basename "$ours")"
