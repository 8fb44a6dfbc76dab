#!/usr/bin/env bash
# Debian's own checkers on the package that `make package` makes: lintian,
# pedantic and with its information tags, and desktop-file-validate on the
# desktop entry. An error or a warning fails, and so does any other tag that is
# not listed below with the reason it stays (the README keeps the same list).
# Usage: lintian_test.sh PACKAGE_DIR VERSION
set -uo pipefail
source "$(dirname "$0")/checks.sh"
package_dir=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Information and pedantic tags that stay, one per line as "tag: why". None do
# today; a new one must be fixed or justified here and in the README.
accepted_tags=""

find_the_package "$package_dir" "$version"

lintian --pedantic --display-info --display-experimental --tag-display-limit 0 --fail-on none \
  "$deb" >"$work/lintian.out" 2>"$work/lintian.err"
status=$?
((status == 0)) || fail "lintian could not check the package (status $status): $(cat "$work/lintian.err")"
# As root lintian says that it would rather not be root; that is no finding.
grep -v '^running with root privileges is not recommended!$' "$work/lintian.err" >"$work/lintian.notes"
[[ -s "$work/lintian.notes" ]] && fail "lintian complained: $(cat "$work/lintian.notes")"
echo "lintian --pedantic says:"
cat "$work/lintian.out"

while read -r severity _ tag _; do
  case "$severity" in
    E: | W:) fail "lintian: $severity $tag" ;;
    *)
      grep -q "^$tag: " <<<"$accepted_tags" || fail "lintian: $severity $tag, which is not accepted"
      ;;
  esac
done < <(grep -E '^[A-Z]: ' "$work/lintian.out")
grep -vE '^[A-Z]: ' "$work/lintian.out" | grep -q . && fail "lintian wrote lines that are no tags"

dpkg -x "$deb" "$work/root"
entry="$work/root/usr/share/applications/munvelak.desktop"
if [[ -f "$entry" ]]; then
  expect_eq "desktop-file-validate" "" "$(desktop-file-validate "$entry" 2>&1)"
  expect_eq "desktop entry runs in a terminal" "true" "$(sed -n 's/^Terminal=//p' "$entry")"
  expect_contains "desktop entry categories" "$(sed -n 's/^Categories=//p' "$entry")" "Game;"
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  [[ -x "$work/root/usr/games/${exec_line%% *}" ]] ||
    fail "the desktop entry starts [$exec_line], which is not in /usr/games"
else
  fail "the package has no desktop entry at usr/share/applications/munvelak.desktop"
fi

finish
