#!/usr/bin/env bash
# The game's options and exit codes, from the real binary.
# Usage: command_line_test.sh GAME_BINARY VERSION
set -uo pipefail
source "$(dirname "$0")/checks.sh"
game=$1
version=$2
work=$(mktemp -d)
trap 'tmux_stop; rm -rf "$work"' EXIT

# Runs the game with no terminal at all: the options must not need one.
run() {
  "$game" "$@" >"$work/out" 2>"$work/err" </dev/null
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

for option in --version -V; do
  run "$option"
  expect_eq "$option exit code" 0 "$status"
  expect_eq "$option output" "munvelak $version" "$out"
  expect_eq "$option errors" "" "$err"
done

for option in --help -h; do
  run "$option"
  expect_eq "$option exit code" 0 "$status"
  expect_eq "$option first line" "Usage: munvelak [-h | --help | -V | --version]" \
    "$(head -n 1 "$work/out")"
  expect_contains "$option" "$out" 'answer n when asked to play again, or press Ctrl+C'
  expect_contains "$option" "$out" '1, 2, 3'
  expect_eq "$option errors" "" "$err"
  grep -q $'\e' "$work/out" && fail "$option wrote terminal control sequences"
done

# A refusal is two lines on standard error: what was wrong, and where to look.
try_help="Try 'munvelak --help' for more information."
while IFS='|' read -r first_line arguments; do
  eval "set -- $arguments"
  run "$@"
  expect_eq "exit code for [$arguments]" 2 "$status"
  expect_eq "standard output for [$arguments]" "" "$out"
  expect_eq "standard error for [$arguments]" "$first_line"$'\n'"$try_help" "$err"
done <<'CASES'
munvelak: unrecognized option '--bogus'|--bogus
munvelak: unrecognized option '--HELP'|--HELP
munvelak: unrecognized option '--version=1'|--version=1
munvelak: unrecognized option '-x'|-x
munvelak: unexpected argument ''|""
munvelak: unexpected argument 'play'|play
munvelak: unexpected argument '--version'|--help --version
munvelak: unexpected argument '--help'|-- --help
munvelak: unexpected argument '?[31mred'|$'\e[31mred'
CASES

# "--" ends the options: the game starts, and without a terminal says so.
for arguments in "" "--"; do
  run $arguments
  expect_eq "exit code without a terminal [$arguments]" 1 "$status"
  expect_eq "standard output without a terminal [$arguments]" "" "$out"
  expect_contains "message without a terminal [$arguments]" "$err" "is not a terminal"
done

# Ctrl+C during the game ends it by SIGINT, which a shell reports as 130. The
# wrapping shell has a trap of its own so that it outlives the signal.
# shellcheck disable=SC2016 # expanded by the inner shell
tmux_start -x 80 -y 25 \
  bash -c 'trap : INT; "$0"; echo "$?" >"$1"; sleep 60' "$game" "$work/status"
if wait_for_screen "Munvelak Trail" 15; then
  tmux_run send-keys C-c
  wait_for_file "$work/status" 10 || fail "the game did not end on Ctrl+C"
  expect_eq "exit code after Ctrl+C" 130 "$(cat "$work/status" 2>/dev/null)"
else
  fail "the title page never showed"
fi
tmux_stop

# A window below 80 x 24 shows a message until it is made large enough.
tmux_start -x 60 -y 20 "$game"
wait_for_screen "Please make this window at least 80 columns by 24 rows\." 15 ||
  fail "no message in a 60 x 20 window"
tmux_run resize-window -x 80 -y 25
wait_for_screen "Munvelak Trail|Do you want to take along" 15 ||
  fail "the game did not come back after the window was enlarged"
tmux_stop

finish
