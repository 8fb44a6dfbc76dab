#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: the binary, the manual page and
# the documents, each where a user looks for it.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR VERSION
set -uo pipefail
source "$(dirname "$0")/checks.sh"
build=$1
source_dir=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
export LC_ALL=C.UTF-8

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$work/install.log")"

expected_files="bin/munvelak
share/doc/munvelak/LICENSE
share/doc/munvelak/README.md
share/doc/munvelak/copyright
share/doc/munvelak/doc/images/leg.png
share/doc/munvelak/doc/images/title.png
share/doc/munvelak/doc/images/web.png
share/man/man6/munvelak.6"
expect_eq "installed files" "$expected_files" "$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)"

# The installed game runs from where it was put, whatever the working directory.
[[ -x "$prefix/bin/munvelak" ]] || fail "bin/munvelak is not executable"
expect_eq "installed --version" "munvelak $version" "$(cd / && "$prefix/bin/munvelak" --version)"

page="$prefix/share/man/man6/munvelak.6"
expect_eq "man page warnings" "" "$(MANWIDTH=80 man -l --warnings "$page" 2>&1 >/dev/null)"
rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null | tr -s " ")
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS "EXIT STATUS" ENVIRONMENT NOTES; do
  grep -qx "$section" <<<"$rendered" || fail "man page has no $section section"
done
expect_contains "man page name line" "$rendered" "munvelak - Munvelak Trail"
for status in 0 1 2 130; do
  grep -Eq "^ $status( |$)" <<<"$rendered" || fail "man page does not list exit status $status"
done
expect_eq "man page version" "munvelak $version" \
  "$(sed -n 's/^\.TH MUNVELAK 6 [^"]*"\([^"]*\)".*/\1/p' "$page")"
expect_eq "man 6 munvelak finds the page" "$page" "$(MANPATH="$prefix/share/man" man -w 6 munvelak)"

cmp -s "$source_dir/README.md" "$prefix/share/doc/munvelak/README.md" || fail "README.md differs"
cmp -s "$source_dir/LICENSE" "$prefix/share/doc/munvelak/LICENSE" || fail "LICENSE differs"
expect_contains "LICENSE" "$(cat "$source_dir/LICENSE")" "Copyright (c) 2026 the Munvelak Trail developers"

finish
