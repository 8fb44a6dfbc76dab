#!/usr/bin/env bash
# The Debian package that `make package` makes, built here by CPack in a
# temporary directory: its control fields, its file list and a game that runs
# from the unpacked tree.
# Usage: debian_package_test.sh BUILD_DIR VERSION
set -uo pipefail
source "$(dirname "$0")/checks.sh"
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
shopt -s nullglob
packages=("$work"/munvelak_"$version"_*.deb)
if ((${#packages[@]} != 1)); then
  fail "expected one munvelak_${version}_*.deb, found: $(ls "$work")"
  finish
fi
deb=${packages[0]}

field() { dpkg-deb --field "$deb" "$1"; }
expect_eq "Package" munvelak "$(field Package)"
expect_eq "Version" "$version" "$(field Version)"
expect_eq "Maintainer" "Munvelak Trail developers" "$(field Maintainer)"
expect_eq "Section" games "$(field Section)"
depends=$(field Depends)
grep -Eq "(^|, )libtinfo6( |,|$)" <<<"$depends" || fail "Depends lacks libtinfo6: [$depends]"
# The terminal backend uses the terminfo library alone, not the screen library.
! grep -Eq "(^|, )libncursesw?6( |,|$)" <<<"$depends" || fail "Depends has ncurses: [$depends]"

# Files only, as path and mode; directories come and go with the tree.
expected_files="-rw-r--r-- ./usr/share/doc/munvelak/LICENSE
-rw-r--r-- ./usr/share/doc/munvelak/README.md
-rw-r--r-- ./usr/share/doc/munvelak/copyright
-rw-r--r-- ./usr/share/doc/munvelak/doc/images/leg.png
-rw-r--r-- ./usr/share/doc/munvelak/doc/images/title.png
-rw-r--r-- ./usr/share/man/man6/munvelak.6
-rwxr-xr-x ./usr/bin/munvelak"
expect_eq "package files" "$expected_files" \
  "$(dpkg -c "$deb" | awk '$1 !~ /^d/ {print $1, $6}' | sort -k2 | sort)"
dpkg -c "$deb" | awk '{print $2}' | grep -qv '^root/root$' && fail "files not owned by root"

dpkg -x "$deb" "$work/root"
expect_eq "unpacked --version" "munvelak $version" "$("$work/root/usr/bin/munvelak" --version)"
expect_eq "unpacked man page warnings" "" \
  "$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l --warnings "$work/root/usr/share/man/man6/munvelak.6" 2>&1 >/dev/null)"

finish
