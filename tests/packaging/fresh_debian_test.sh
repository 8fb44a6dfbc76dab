#!/usr/bin/env bash
# The README's two commands on a machine where nothing was installed before
# them: a minimal Debian system (debootstrap's minbase variant, from Debian's
# packages) with git and make alone, in which a clean clone of the source's
# HEAD runs `make play` to its title page (in tmux) and then `make test` to
# its closing line with 0 failed. Both install what they need as they go.
#
# It takes long (make test installs every tool of every suite, then runs them
# all), and so it is a make target of its own, not part of make test.
#
# What the new system takes from this machine is this machine's network, not
# the project's: the name servers, the Debian mirror that apt uses here and
# apt's settings for reaching it, the local certificate authorities of the
# system's trust store, and NODE_EXTRA_CA_CERTS as the environment has it.
#
# Usage: fresh_debian_test.sh SOURCE_DIR [WORK_DIR]
#   WORK_DIR (default SOURCE_DIR/build-fresh-debian) is emptied first; the
#   system is made in WORK_DIR/root and the logs are kept in WORK_DIR.
set -uo pipefail
source "$(dirname "$0")/checks.sh"
source_dir=$(cd "$1" && pwd -P)
work=$(realpath -m "${2:-$source_dir/build-fresh-debian}")
root=$work/root
# The longest the title page may take to show: make play installs the build
# tools and builds the game first.
play_wait_s=1200
# How long another program holds the package manager's lock as make test starts.
lock_held_s=60

[[ $(id -u) -eq 0 ]] || { fail "debootstrap and chroot need root"; finish; }
commit=$(git -C "$source_dir" rev-parse HEAD) || { fail "$source_dir is no git checkout"; finish; }

# Everything mounted under the new system, deepest first.
unmount_all() {
  local point
  [[ -d "$root" ]] || return 0
  findmnt -rn -o TARGET | grep -F "$root/" | sort -r | while read -r point; do
    umount "$point" 2>/dev/null || umount -l "$point"
  done
}
cleanup() {
  tmux -L munvelak-fresh-debian kill-server 2>/dev/null
  unmount_all
}
trap cleanup EXIT

# A system left by an earlier run goes first. Nothing under it may still be
# mounted (/dev is), and the removal stays on this file system all the same.
unmount_all
if findmnt -rn -o TARGET | grep -qF "$root/"; then
  fail "something is still mounted under $root: it is left as it is"
  finish
fi
rm -rf --one-file-system "$work"
mkdir -p "$work"

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
# The Debian mirror that apt uses here (deb822 or one-line sources).
mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list 2>/dev/null |
  grep -Eo 'https?://[^ ]*/debian/?( |$)' | head -n 1 | tr -d ' ')
mirror=${mirror:-http://deb.debian.org/debian}
mirror=${mirror%/}
security=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list 2>/dev/null |
  grep -Eo 'https?://[^ ]*/debian-security/?' | head -n 1)
security=${security:-http://deb.debian.org/debian-security}

echo "Making a minimal Debian $codename system from $mirror in $root"
started=$SECONDS
if ! debootstrap --variant=minbase "$codename" "$root" "$mirror" >"$work/debootstrap.log" 2>&1; then
  tail -n 30 "$work/debootstrap.log"
  fail "debootstrap failed (its log: $work/debootstrap.log)"
  finish
fi
echo "made in $((SECONDS - started)) s"

# This machine's network.
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $codename main
deb $mirror $codename-updates main
deb ${security%/} $codename-security main
EOF
for key in Acquire::Check-Valid-Until Acquire::Check-Date Acquire::http::Proxy Acquire::https::Proxy; do
  apt-config dump "$key" | grep -E "^$key " || true
done | sed 's/$/;/' >"$root/etc/apt/apt.conf.d/50this-machines-network"
mkdir -p "$root/usr/local/share/ca-certificates"
cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/" 2>/dev/null || true
# No service of a package installed in there is started.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

if ! { mount -t proc proc "$root/proc" && mount -t sysfs sysfs "$root/sys" &&
       mount --bind /dev "$root/dev" && mount --bind /dev/pts "$root/dev/pts" &&
       mount -t tmpfs -o mode=1777 shm "$root/dev/shm"; }; then
  fail "could not mount /proc, /sys and /dev"
  finish
fi

# A command in the new system as root with a clean environment, as after a
# login; NODE_EXTRA_CA_CERTS passed on where it is set.
inside() {  # command...
  local environment=(HOME=/root TERM="${TERM:-xterm}" LANG=C.UTF-8
                     PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
  [[ -n ${NODE_EXTRA_CA_CERTS:-} ]] && environment+=(NODE_EXTRA_CA_CERTS="$NODE_EXTRA_CA_CERTS")
  chroot "$root" /usr/bin/env -i "${environment[@]}" "$@"
}

echo "Installing git and make, as a user would"
if ! inside sh -c 'apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y git make &&
                   update-ca-certificates' </dev/null >"$work/git-and-make.log" 2>&1; then
  tail -n 30 "$work/git-and-make.log"
  fail "could not install git and make (log: $work/git-and-make.log)"
  finish
fi

clone=/root/munvelak
if ! { git clone --quiet --no-checkout "$source_dir" "$root$clone" &&
       git -C "$root$clone" checkout --quiet --detach "$commit"; }; then
  fail "could not clone $commit"
  finish
fi
echo "A clean clone of $commit in $clone"

# make play in tmux, to its title page.
echo "make play, to its title page..."
started=$SECONDS
tmux -L munvelak-fresh-debian -f /dev/null new-session -d -s play -x 80 -y 25 \
  "chroot '$root' /usr/bin/env -i HOME=/root TERM=screen LANG=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin \
   sh -c 'cd $clone && make play; echo make play ended: \$?; sleep 3600'"
shown=false
while ((SECONDS - started < play_wait_s)); do
  screen=$(tmux -L munvelak-fresh-debian capture-pane -p -t play 2>/dev/null)
  # The title page's credit line, which no line of the build shows.
  if grep -q "Munvelak developers" <<<"$screen"; then
    shown=true
    break
  fi
  grep -q "make play ended" <<<"$screen" && break
  sleep 2
done
# The window as the test saw it, each line marked.
show_window() { while IFS= read -r line; do echo "  | $line"; done <<<"$screen"; }
if $shown; then
  echo "make play showed the title page after $((SECONDS - started)) s:"
  show_window | head -n 12
else
  show_window
  fail "make play showed no title page in $((SECONDS - started)) s (its window above)"
fi
tmux -L munvelak-fresh-debian send-keys -t play C-c
sleep 1
tmux -L munvelak-fresh-debian kill-server 2>/dev/null

# make test, with no standard input, as CI runs it, while another program
# (a system update, say) holds the package manager's lock for its first
# minute: make test waits for it, and says so.
echo "make test, the package manager's lock held for its first $lock_held_s s (its log: $work/make-test.log)..."
python3 -c 'import fcntl, sys, time
locks = [open(path, "a") for path in sys.argv[2:]]
for lock in locks:
    fcntl.lockf(lock, fcntl.LOCK_EX)
time.sleep(float(sys.argv[1]))' "$lock_held_s" "$root/var/lib/dpkg/lock-frontend" "$root/var/lib/dpkg/lock" &
holder=$!
started=$SECONDS
inside sh -c "cd $clone && make test" </dev/null >"$work/make-test.log" 2>&1
status=$?
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
echo "make test ended with $status after $((SECONDS - started)) s:"
sed -n '/^Test suites:/,$p' "$work/make-test.log" | sed 's/^/  /'
expect_eq "make test's exit status" 0 "$status"
grep -Eq '^Total: .*\b0 failed' "$work/make-test.log" || fail "make test's closing line is missing or counts failures"
grep -q "holds the package manager's lock; waiting" "$work/make-test.log" ||
  fail "make test did not say that it waited for the package manager's lock"

finish
