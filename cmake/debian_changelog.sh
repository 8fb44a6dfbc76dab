#!/bin/sh
# Turns CHANGELOG.md into Debian's changelog format, written to OUTPUT or else
# to standard output.
# Usage: debian_changelog.sh CHANGELOG.md PACKAGE VERSION "NAME <ADDRESS>" [OUTPUT]
#
# CHANGELOG.md has a free introduction, then for each version, newest first:
#   ## VERSION (YYYY-MM-DD HH:MM UTC)
#   - an item,
#     its continuation lines indented by two spaces
# Above the versions, a section "## Unreleased" may gather what the next
# version will bring; no version has it yet, so the package leaves it out.
# Anything else after the first heading is refused, and so is a newest version
# other than VERSION, so that the package never ships a changelog that lags
# behind the program. Debian wants every entry later than the one below it:
# two versions of one day differ in their time.
set -eu
changelog=$1
package=$2
version=$3
maintainer=$4
if [ $# -ge 5 ]; then
  exec >"$5"
fi

LC_ALL=C awk -v package="$package" -v version="$version" -v maintainer="$maintainer" '
function fail(message) {
  printf "%s:%d: %s\n", FILENAME, FNR, message > "/dev/stderr"
  failed = 1
  exit 1
}
function close_entry() {
  if (!items) fail("version " entry " has no items")
  printf "\n -- %s  %s\n", maintainer, stamp
}
/^## Unreleased$/ {
  if (entries || unreleased) fail("\"## Unreleased\" comes once, above the first version")
  unreleased = 1
  next
}
/^## / {
  if ($0 !~ /^## [0-9]+(\.[0-9]+)+ \([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9] UTC\)$/)
    fail("a version heading is \"## VERSION (YYYY-MM-DD HH:MM UTC)\"")
  if (entries) { close_entry(); print "" }
  else if ($2 != version) fail("the newest version is " $2 ", the program is " version)
  entry = $2
  when = substr($3, 2) " " $4
  # Debian wants the date as RFC 5322 gives it, with the day of the week.
  command = "date -u -d \"" when " UTC\" \"+%s %a, %d %b %Y %H:%M:%S +0000\""
  if ((command | getline stamp) <= 0) fail("no such time: " when)
  close(command)
  seconds = substr(stamp, 1, index(stamp, " ") - 1) + 0
  stamp = substr(stamp, index(stamp, " ") + 1)
  if (entries && seconds >= previous) fail("version " entry " is not older than the one above it")
  previous = seconds
  printf "%s (%s) unstable; urgency=medium\n\n", package, entry
  entries++
  items = 0
  next
}
!entries { next }
/^$/ { next }
{ gsub(/`/, "") }
/^- / { print "  * " substr($0, 3); items++; next }
/^  [^ ]/ && items { print "    " substr($0, 3); next }
{ fail("an item starts with \"- \" and goes on in lines indented by two spaces") }
END {
  if (failed) exit 1
  if (!entries) { FNR = 0; fail("no version headings") }
  close_entry()
}
' "$changelog"
