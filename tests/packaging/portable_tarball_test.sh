#!/usr/bin/env bash
# The portable program's tarball as a player unpacks it: one folder named as
# the tarball, munvelak-VERSION-linux-ARCH/, with the program, its manual page, the player's guide as
# the README (started from this folder, the pictures it shows beside it), the
# license and the changelog; and the program in it runs (under an emulator,
# where one is given).
# Usage: portable_tarball_test.sh TARBALL SOURCE_DIR VERSION [EMULATOR]
set -uo pipefail
source "$(dirname "$0")/checks.sh"
tarball=$1
source_dir=$2
version=$3
emulator=${4:-}
top=$(basename "$tarball" .tar.gz)

if [[ ! -f $tarball ]]; then
  fail "no tarball at $tarball (make portable makes it)"
  finish
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[[ $top =~ ^munvelak-$version-linux-(x86_64|arm64)$ ]] || fail "the tarball's name is $top.tar.gz"
pictures=$(grep -o '](images/[^)]*)' "$source_dir/doc/guide.md" | sed "s|^](\(.*\))$|$top/\1|")
# shellcheck disable=SC2086 # one picture a word
expect_eq "what the tarball holds" \
  "$(printf '%s\n' "$top/" "$top/"{CHANGELOG.md,LICENSE,README.md,images/,munvelak,munvelak.6} $pictures |
    LC_ALL=C sort)" \
  "$(tar tzf "$tarball" | LC_ALL=C sort)"
tar xzf "$tarball" -C "$work" || fail "tar could not unpack $tarball"
folder=$work/$top
expect_eq "the program's mode" 755 "$(stat -c %a "$folder/munvelak")"
for document in LICENSE CHANGELOG.md doc/munvelak.6; do
  cmp -s "$source_dir/$document" "$folder/${document#doc/}" || fail "${document#doc/} is not $document"
done

# The README is the guide but for how the game is started, which is from here.
but_the_start() {  # markdown file
  sed '/^## Starting the game$/,/^## /{/^## Starting the game$/d; /^## /!d}; s/](\([^)]*\))/](LINK)/g' "$1"
}
expect_licence_named "$folder/munvelak" "$folder" LICENSE
expect_eq "the README but for its start" "$(but_the_start "$source_dir/doc/guide.md")" \
  "$(but_the_start "$folder/README.md")"
start=$(sed -n '/^## Starting the game$/,/^## /p' "$folder/README.md")
# From one folder throughout: the one it unpacks into.
expect_contains "how the README starts the game" "$start" $'    cd '"$top"$'\n    ./munvelak\n'
expect_contains "how the README starts the game" "$start" "man ./munvelak.6"
[[ $start != *"./$top/"* ]] || fail "the README starts the game from outside its folder"
[[ $start != *"/usr/games"* ]] || fail "the README starts the game from /usr/games, which is the package's"
expect_readme_links_resolve "$folder"
expect_for_players "$folder/README.md"

expect_eq "--version of the unpacked program" "munvelak $version" \
  "$(cd "$folder" && ${emulator:+"$emulator"} ./munvelak --version </dev/null)"
finish
