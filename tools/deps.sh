#!/usr/bin/env bash
# Checks for the Debian packages the build and the tests need. Run as root,
# it installs what is missing; otherwise it prints the one line to run.
set -u
packages=(g++ cmake make pkg-config libncurses-dev libgtest-dev tmux libgeographiclib-dev groff-base time locales bsdutils libgeos-dev gdal-bin librsvg2-bin)
[ $# -gt 0 ] && packages+=("$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >/dev/null && apt-get install -y -q "${missing[@]}" >/dev/null || {
        echo "apt-get could not install: ${missing[*]}" >&2
        exit 1
    }
    exit 0
fi
echo "missing packages; run:  sudo apt-get install ${missing[*]}" >&2
exit 1
