#!/usr/bin/env bash
# The release artefacts are reproducible: `make dist` run twice on the same
# commit, each time in a fresh clone, gives the same bytes. The second build
# differs in all that a build must not depend on: the folder (another name,
# deeper down, on another file system: a tmpfs, which lists a folder's files
# newest first where a disk's file system has an order of its own), the
# clock (days later, through libfaketime), the time zone, the locale (one
# that sorts otherwise than C) and the umask. A difference is shown by diffoscope.
#
# The commit built is the source tree's HEAD: changes not committed are not
# part of it.
# Usage: reproducible_test.sh SOURCE_DIR
set -uo pipefail
source "$(dirname "$0")/checks.sh"
source_dir=$1
jobs=${JOBS:-4}
work=$(mktemp -d)
# The second build on a tmpfs where there is one (TMPFS_DIR, else /dev/shm).
tmpfs=${TMPFS_DIR:-/dev/shm}
if [[ -d "$tmpfs" && -w "$tmpfs" && "$(stat -f -c %T "$tmpfs")" == tmpfs ]]; then
  elsewhere=$(mktemp -d -p "$tmpfs")
else
  elsewhere=$(mktemp -d)
fi
trap 'rm -rf "$work" "$elsewhere"' EXIT

commit=$(git -C "$source_dir" rev-parse HEAD) || { fail "$source_dir is no git checkout"; finish; }
echo "Building commit $commit twice; changes not committed are not built."

# Clones the commit into the folder and runs make dist there with the given
# environment and command prefix; the log is kept beside the clone.
build_dist() {  # folder, umask, command...
  local folder=$1 mask=$2
  shift 2
  git clone --quiet --no-checkout "$source_dir" "$folder" &&
    git -C "$folder" checkout --quiet --detach "$commit" || return 1
  (cd "$folder" && umask "$mask" &&
    env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL -u SOURCE_DATE_EPOCH "$@" \
      make --no-print-directory JOBS="$jobs" dist) </dev/null >"$folder.log" 2>&1
}

first=$work/first/munvelak
second=$elsewhere/second/a-longer-folder-name/munvelak-again
mkdir -p "$(dirname "$first")" "$(dirname "$second")"
first_fs=$(stat -f -c %T "$work") second_fs=$(stat -f -c %T "$elsewhere")
if [[ "$first_fs" == "$second_fs" ]]; then
  echo "note: both builds on a $first_fs file system (no tmpfs at $tmpfs, or the temporary folder is one):" \
    "an archive that takes its files in the order the file system lists them is not caught here"
else
  echo "first build on $first_fs, the second on $second_fs"
fi
started=$SECONDS
if ! build_dist "$first" 022 TZ=UTC LC_ALL=C; then
  tail -n 40 "$first.log"
  fail "the first make dist failed (its log above)"
  finish
fi
echo "first build: $((SECONDS - started)) s"
# A locale that does not sort as C does (en_US orders "-" and "_" alike),
# made here so that no system locale is needed.
locales=$work/locales
mkdir -p "$locales"
localedef -i en_US -f UTF-8 "$locales/en_US.UTF-8" >/dev/null 2>&1
[[ -d "$locales/en_US.UTF-8" ]] || { fail "localedef could not make en_US.UTF-8"; finish; }
started=$SECONDS
if ! build_dist "$second" 002 TZ=Pacific/Kiritimati LOCPATH="$locales" LC_ALL=en_US.UTF-8 faketime -f +3d; then
  tail -n 40 "$second.log"
  fail "the second make dist, under faketime, failed (its log above)"
  finish
fi
echo "second build: $((SECONDS - started)) s"

# What make dist must make: the package, the web page, the source, the tools
# that made them and the sums.
version=$(sed -n 's/^project(munvelak VERSION \([0-9.]*\).*/\1/p' "$first/CMakeLists.txt")
artefacts=$(cd "$first/dist" && LC_ALL=C ls)
for expected in "munvelak_${version}_*.deb" "munvelak-$version-web.zip" "munvelak-$version.tar.gz" BUILT-WITH \
    SHA256SUMS; do
  found=no
  while read -r name; do
    # shellcheck disable=SC2053 # expected is a pattern
    [[ "$name" == $expected ]] && found=yes
  done <<<"$artefacts"
  [[ $found == yes ]] || fail "make dist made no $expected"
done
if grep -Eq '^windows[[:space:]]*:' "$first/Makefile"; then
  grep -qx "munvelak-$version-windows-x86_64.zip" <<<"$artefacts" || fail "make dist made no Windows zip"
fi
if grep -Eq '^portable[[:space:]]*:' "$first/Makefile"; then
  for arch in x86_64 arm64; do
    grep -qx "munvelak-$version-linux-$arch.tar.gz" <<<"$artefacts" ||
      fail "make dist made no portable tarball for $arch"
  done
fi
# BUILT-WITH names what went into the programs, down to the libraries.
built_with=$(cat "$first/dist/BUILT-WITH")
for package in libc6-dev 'libstdc\+\+-[0-9]+-dev' libncurses-dev mingw-w64-x86-64-dev emscripten fonts-pc librsvg2-bin; do
  grep -Eq "^  $package(:[a-z0-9]+)? " <<<"$built_with" || fail "BUILT-WITH names no $package"
done
expect_eq "the artefacts of both builds" "$artefacts" "$(cd "$second/dist" && LC_ALL=C ls)"
(cd "$first/dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the artefacts"
expect_eq "files that SHA256SUMS covers" "$(grep -vx SHA256SUMS <<<"$artefacts")" \
  "$(awk '{print $2}' "$first/dist/SHA256SUMS" | LC_ALL=C sort)"

while read -r name; do
  [[ -f "$second/dist/$name" ]] || continue
  if cmp -s "$first/dist/$name" "$second/dist/$name"; then
    echo "same bytes: $name"
  else
    fail "$name differs between the two builds; diffoscope says:"
    (cd "$work" && diffoscope --no-progress --text - "first/munvelak/dist/$name" \
      "$second/dist/$name" 2>&1 | head -n 200)
  fi
done <<<"$artefacts"

finish
