#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: the binary, the manual page, the
# documents and the desktop entry, each where a user looks for it.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR VERSION
set -uo pipefail
source "$(dirname "$0")/checks.sh"
build=$1
source_dir=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
docs="$prefix/share/doc/munvelak"
export LC_ALL=C.UTF-8

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$work/install.log")"

# The pictures the player's guide shows go along, beside it.
pictures=$(grep -o '](images/[^)]*)' "$source_dir/doc/guide.md" | sed 's|^](\(.*\))$|share/doc/munvelak/\1|')
expected_files=$(sort <<FILES
bin/munvelak
share/applications/munvelak.desktop
share/doc/munvelak/README.md
share/doc/munvelak/changelog.gz
share/doc/munvelak/LICENSE
share/doc/munvelak/copyright
share/icons/hicolor/scalable/apps/munvelak.svg
share/man/man6/munvelak.6.gz
$pictures
FILES
)
expect_eq "installed files" "$expected_files" "$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)"

# The installed game runs from where it was put, whatever the working directory.
[[ -x "$prefix/bin/munvelak" ]] || fail "bin/munvelak is not executable"
expect_eq "installed --version" "munvelak $version" "$(cd / && "$prefix/bin/munvelak" --version)"

page="$prefix/share/man/man6/munvelak.6.gz"
expect_eq "man page warnings" "" "$(MANWIDTH=80 man -l --warnings "$page" 2>&1 >/dev/null)"
rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null | tr -s " ")
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS "EXIT STATUS" ENVIRONMENT NOTES; do
  grep -qx "$section" <<<"$rendered" || fail "man page has no $section section"
done
expect_contains "man page name line" "$rendered" "munvelak - Munvelak Trail"
for status in 0 1 2 130 "129, 131, 143"; do
  grep -Eq "^ $status( |$)" <<<"$rendered" || fail "man page does not list exit status $status"
done
expect_eq "man page version" "munvelak $version" \
  "$(zcat "$page" | sed -n 's/^\.TH MUNVELAK 6 [^"]*"\([^"]*\)".*/\1/p')"
expect_eq "man 6 munvelak finds the page" "$page" "$(MANPATH="$prefix/share/man" man -w 6 munvelak)"

expect_readme_links_resolve "$docs"
expect_players_guide "$docs" "$source_dir" "$prefix/bin/munvelak"
# An install that is not the package's has the licence as the title page
# names it, besides Debian's copyright file.
expect_licence_named "$prefix/bin/munvelak" "$docs" LICENSE
cmp -s "$source_dir/LICENSE" "$docs/LICENSE" || fail "the installed LICENSE is not the project's"
# The manual page sends the reader to the license where this install put it.
copyright_named=$(MANWIDTH=200 man -l "$page" 2>/dev/null | sed -n '/^COPYRIGHT/,$p' | tr -s ' \n' '  ')
expect_contains "the manual page's COPYRIGHT" "$copyright_named" "$docs/copyright"
# The guide's table of the kit is the README's, word for word. (Their tables
# of the keys are doc/keys.txt's: tests/docs/keys_help_test.py.)
section_table() { awk -v heading="$2" '/^## / { on = ($0 == heading) } on && /^\|/' "$1"; }
heading="## What you pack, and what the trail does"
table=$(section_table "$source_dir/README.md" "$heading")
[[ -n $table ]] || fail "the README has no table under $heading"
expect_eq "the guide's table under $heading" "$table" "$(section_table "$source_dir/doc/guide.md" "$heading")"

# The copyright file in Debian's format holds the license's own terms, word for word.
copyright=$(cat "$docs/copyright")
expect_eq "copyright format line" "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
  "$(head -n 1 "$docs/copyright")"
expect_contains "copyright" "$copyright" $'Files: *\nCopyright: 2026 the Munvelak Trail developers\nLicense: Expat'
expect_eq "license terms in copyright" "$(tail -n +5 "$source_dir/LICENSE")" \
  "$(awk 'terms { sub(/^ /, ""); if ($0 == ".") $0 = ""; print }
          /^License: Expat$/ && ++seen == 2 { terms = 1 }' "$docs/copyright")"

expect_eq "changelog's first line" "munvelak ($version) unstable; urgency=medium" \
  "$(zcat "$docs/changelog.gz" | head -n 1)"
expect_eq "desktop-file-validate" "" \
  "$(desktop-file-validate "$prefix/share/applications/munvelak.desktop" 2>&1)"

finish
