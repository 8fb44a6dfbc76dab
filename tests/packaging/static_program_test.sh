#!/usr/bin/env bash
# The portable program is one file that needs nothing of the system it runs
# on: statically linked (a static-pie, unless its build found that the
# toolchain cannot link one, as its CMake cache records), with no program
# interpreter and no shared library to load, stripped, and its version option
# answering (under an emulator, where one is given).
# Usage: static_program_test.sh PROGRAM MACHINE VERSION [EMULATOR]
#   MACHINE as readelf names it: "Advanced Micro Devices X86-64", "AArch64"
set -uo pipefail
source "$(dirname "$0")/checks.sh"
program=$1
machine=$2
version=$3
emulator=${4:-}

if [[ ! -x $program ]]; then
  fail "no program at $program (make portable builds it)"
  finish
fi
linked="static-pie linked, "
if grep -Eqx 'MUNVELAK_HAS_STATIC_PIE:INTERNAL=(0|)' "$(dirname "$program")/CMakeCache.txt" 2>/dev/null; then
  linked="statically linked, "
fi
expect_contains "what file says" "$(file -b "$program")" "$linked"
expect_contains "what file says" "$(file -b "$program")" ", stripped"
expect_eq "the machine" "$machine" "$(readelf -h "$program" | sed -n 's/^ *Machine: *//p')"
headers=$(readelf -l -d "$program")
[[ $headers == *"INTERP"* ]] && fail "the program names an interpreter"
[[ $headers == *"(NEEDED)"* ]] && fail "the program needs shared libraries: $(grep NEEDED <<<"$headers")"
! readelf -S "$program" | grep -qw '.symtab' || fail "the program keeps its symbol table"
expect_eq "--version" "munvelak $version" "$(${emulator:+"$emulator"} "$program" --version </dev/null)"
finish
