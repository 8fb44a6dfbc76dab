#!/usr/bin/env bash
# The Debian package that `make package` makes (scripts/build-package wrote it
# into PACKAGE_DIR): its control fields, its file list, a hardened and stripped
# game that runs from the unpacked tree, and its documents.
# Usage: debian_package_test.sh PACKAGE_DIR VERSION SOURCE_DIR
set -uo pipefail
source "$(dirname "$0")/checks.sh"
package_dir=$1
version=$2
source_dir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8

find_the_package "$package_dir" "$version"

field() { dpkg-deb --field "$deb" "$1"; }
expect_eq "Package" munvelak "$(field Package)"
expect_eq "Version" "$version" "$(field Version)"
expect_eq "Maintainer" "Munvelak Trail developers <munvelak@users.noreply.example>" "$(field Maintainer)"
expect_eq "Section" games "$(field Section)"
# Counted from the files as dpkg-gencontrol counts them (each file's KiB
# rounded up, 1 for a folder, the top one "./" too, or link), not from what
# the build's file system gives its folders.
expect_eq "Installed-Size" \
  "$(dpkg -c "$deb" | awk '{kib += ($1 ~ /^-/) ? int(($3 + 1023) / 1024) : 1} END {print kib}')" \
  "$(field Installed-Size)"
depends=$(field Depends)
grep -Eq "(^|, )libtinfo6( |,|$)" <<<"$depends" || fail "Depends lacks libtinfo6: [$depends]"
# The terminal backend uses the terminfo library alone, not the screen library.
! grep -Eq "(^|, )libncursesw?6( |,|$)" <<<"$depends" || fail "Depends has ncurses: [$depends]"

# Files only, as mode and path; directories come and go with the tree.
expected_files=$(sort -k2 <<FILES
-rwxr-xr-x ./usr/games/munvelak
-rw-r--r-- ./usr/share/applications/munvelak.desktop
-rw-r--r-- ./usr/share/doc/munvelak/README.md
-rw-r--r-- ./usr/share/doc/munvelak/changelog.gz
-rw-r--r-- ./usr/share/doc/munvelak/copyright
-rw-r--r-- ./usr/share/doc/munvelak/images/arrival.png
-rw-r--r-- ./usr/share/doc/munvelak/images/leg.png
-rw-r--r-- ./usr/share/doc/munvelak/images/outfitting.png
-rw-r--r-- ./usr/share/doc/munvelak/images/title.png
-rw-r--r-- ./usr/share/doc/munvelak/images/winners.png
-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/munvelak.svg
-rw-r--r-- ./usr/share/man/man6/munvelak.6.gz
FILES
)
expect_eq "package files" "$expected_files" "$(dpkg -c "$deb" | awk '$1 !~ /^d/ {print $1, $6}' | sort -k2)"
dpkg -c "$deb" | awk '{print $2}' | grep -qv '^root/root$' && fail "files not owned by root"

dpkg -x "$deb" "$work/root"
game="$work/root/usr/games/munvelak"
expect_eq "unpacked --version" "munvelak $version" "$("$game" --version)"

# Built as Debian builds its packages: hardened, and stripped as its strip does.
dynamic=$(readelf --dynamic "$game")
headers=$(readelf --program-headers --wide "$game")
sections=$(readelf --sections --wide "$game")
symbols=$(readelf --dyn-syms --wide "$game")
expect_contains "ELF type (position-independent)" "$(readelf --file-header "$game")" "DYN (Position-Independent"
expect_contains "dynamic flags (immediate binding)" "$dynamic" "BIND_NOW"
expect_contains "program headers (read-only relocations)" "$headers" "GNU_RELRO"
expect_contains "dynamic symbols (stack protector)" "$symbols" "__stack_chk_fail"
grep -Eq '__[a-z]+_chk@' <<<"$symbols" || fail "no fortified functions among: $symbols"
for section in .symtab .debug_info .comment; do
  grep -qF " $section " <<<"$sections" && fail "the game still has a $section section"
done

# Debian keeps a package's licence in copyright, and the title page says so.
expect_licence_named "$game" "$work/root/usr/share/doc/munvelak" copyright
expect_eq "unpacked man page warnings" "" \
  "$(MANWIDTH=80 man -l --warnings "$work/root/usr/share/man/man6/munvelak.6.gz" 2>&1 >/dev/null)"
expect_readme_links_resolve "$work/root/usr/share/doc/munvelak"
expect_players_guide "$work/root/usr/share/doc/munvelak" "$source_dir" /usr/games/munvelak
expect_eq "changelog's first line" "munvelak ($version) unstable; urgency=medium" \
  "$(zcat "$work/root/usr/share/doc/munvelak/changelog.gz" | head -n 1)"

finish
