# shellcheck shell=bash
# Helpers shared by the packaging tests: each check reports what it saw and
# the test fails at the end if any check failed.
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

expect_eq() {  # what, expected, actual
  [[ "$2" == "$3" ]] || fail "$1: expected [$2], got [$3]"
}

expect_contains() {  # what, text, part
  [[ "$2" == *"$3"* ]] || fail "$1: [$3] not found in [$2]"
}

finish() {
  if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}

# The title page's notice names the licence by the name that this edition
# ships it under: the program must name NAME, and FOLDER must hold it.
expect_licence_named() {  # program, folder, name
  local named
  named=$(grep -aoE 'share it: see [^ ]+\.' "$1" | head -n 1)
  named=${named#share it: see }
  named=${named%.}
  expect_eq "the licence the title page names" "$3" "$named"
  [[ -f $2/$named ]] || fail "the title page names $named, which is not in $2"
}

# Sets `deb` to the one package of this version that `make package` wrote
# into the folder; without exactly one, the test ends here as failed.
find_the_package() {  # package_dir, version
  local packages=()
  shopt -s nullglob
  packages=("$1"/munvelak_"$2"_*.deb)
  shopt -u nullglob
  if ((${#packages[@]} != 1)); then
    fail "expected one munvelak_$2_*.deb in $1, found: $(ls "$1")"
    finish
  fi
  # shellcheck disable=SC2034 # for the test that sources this
  deb=${packages[0]}
}

# Each tmux session gets a server of its own, so that nothing of the user's is
# touched and a new session never reaches a server that is still shutting down.
tmux_servers=0
tmux_socket=""
tmux_run() { tmux -f /dev/null -L "$tmux_socket" "$@"; }
tmux_start() {  # new-session arguments...
  tmux_servers=$((tmux_servers + 1))
  tmux_socket="munvelak-packaging-$$-$tmux_servers"
  tmux_run new-session -d "$@"
}
tmux_stop() { [[ -z "$tmux_socket" ]] || tmux_run kill-server 2>/dev/null || true; }

# Waits until the pane shows text matching the extended regular expression.
wait_for_screen() {  # pattern, seconds
  local deadline=$((SECONDS + $2))
  while ((SECONDS < deadline)); do
    tmux_run capture-pane -p 2>/dev/null | grep -Eq -- "$1" && return 0
    sleep 0.1
  done
  return 1
}

wait_for_file() {  # path, seconds
  local deadline=$((SECONDS + $2))
  while ((SECONDS < deadline)); do
    [[ -s "$1" ]] && return 0
    sleep 0.1
  done
  return 1
}

# Every relative link of the installed README, and of the documents beside it,
# must name a file beside it.
expect_readme_links_resolve() {  # doc_dir
  local page target links=0
  for page in "$1"/*.md; do
    while read -r target; do
      links=$((links + 1))
      [[ -f "$1/$target" ]] ||
        fail "the installed ${page##*/} links to $target, which is not installed"
    done < <(grep -o '](\([^)]*\))' "$page" | sed 's/^](\(.*\))$/\1/' | grep -Ev '^(#|[a-z]+:)')
  done
  ((links > 0)) || fail "no relative links found in $1/README.md"
}

# Words for players only in a README: nothing of the build, the tests or the
# code; and no picture beside it that it does not show.
expect_for_players() {  # readme
  local developer picture folder
  folder=$(dirname "$1")
  developer=$(grep -nE 'make (play|test|web|package|release|dist|bench|portable)|cmake|ctest|scripts/|src/|tests/|build-' "$1")
  expect_eq "words for developers in ${1##*/}" "" "$developer"
  for picture in "$folder"/images/*.*; do
    [[ -e $picture ]] || continue
    grep -qF "](images/${picture##*/})" "$1" ||
      fail "images/${picture##*/} goes along, but ${1##*/} does not show it"
  done
}

# The installed documents are the player's guide alone, doc/guide.md as the
# README with its links pointing at what is installed beside it: the game, how
# to start it (where this install put it), its keys and the terminal it needs;
# nothing of the build, the tests or the code, and no picture that it does not
# show. The guide is written for the package, the game in /usr/games; an
# install elsewhere names its own path and no /usr/games.
expect_players_guide() {  # doc_dir source_dir installed_game
  local links_blanked='s/](\([^)]*\))/](LINK)/g' start_left_out='/^## Starting the game$/,/^## /{/^## Starting/d;/^## /!d}'
  expect_eq "the installed README is the player's guide" \
    "$(sed "$links_blanked; $start_left_out" "$2/doc/guide.md")" \
    "$(sed "$links_blanked; $start_left_out" "$1/README.md")"
  expect_for_players "$1/README.md"
  local start
  start=$(sed -n '/^## Starting the game$/,/^## /p' "$1/README.md")
  expect_contains "how the installed README starts the game" "$start" "\`$3\`"
  if [[ $3 != /usr/games/munvelak ]]; then
    grep -n "/usr/games" "$1/README.md" && fail "the README of an install in $3 names /usr/games"
  else
    expect_eq "the package's README" "$(sed "$links_blanked" "$2/doc/guide.md")" \
      "$(sed "$links_blanked" "$1/README.md")"
  fi
}
