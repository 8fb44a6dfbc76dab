"""Runs the game on a pseudo-terminal of its own and records what it sends.

Every chunk read from the terminal's master side is kept with the monotonic
time at which it arrived, so that the caller can rebuild the screens and time
the updates.
"""

import fcntl
import os
import select
import signal
import struct
import termios
import time

COLUMNS = 80
ROWS = 25


class PtySession:
    """The game (or any command) on an 80 x 25 pseudo-terminal."""

    def __init__(self, argv, env_extra=None):
        self.argv = list(argv)
        self.chunks = []  # (monotonic seconds, bytes)
        self.env = dict(os.environ)
        self.env.update({"TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        self.env.update(env_extra or {})
        self.pid = None
        self.master = None
        self.exit_status = None
        self.exec_time = None

    def start(self):
        """Starts the program with the terminal as its controlling terminal.
        `exec_time` is taken just before the spawn, which (as a vfork) costs
        the parent next to nothing."""
        master, slave = os.openpty()
        fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        slave_path = os.ttyname(slave)
        actions = [(os.POSIX_SPAWN_CLOSE, 0), (os.POSIX_SPAWN_OPEN, 0, slave_path, os.O_RDWR, 0),
                   (os.POSIX_SPAWN_DUP2, 0, 1), (os.POSIX_SPAWN_DUP2, 0, 2)]
        self.exec_time = time.monotonic()
        self.pid = os.posix_spawn(self.argv[0], self.argv, self.env, file_actions=actions,
                                  setsid=True)
        os.close(slave)
        self.master = master
        return self

    def read_for(self, seconds):
        """Reads whatever arrives within the given time; returns the new chunks."""
        deadline = time.monotonic() + seconds
        new = []
        while True:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return new
            chunk = self._read_once(remaining)
            if chunk is None:
                return new
            if chunk:
                new.append(chunk)

    def read_update(self, first_timeout, quiet=0.03):
        """Waits up to first_timeout for output, then reads until it has been
        quiet for `quiet` seconds. Returns the chunks read (may be empty)."""
        new = []
        chunk = self._read_once(first_timeout)
        if not chunk:
            return new
        new.append(chunk)
        while True:
            chunk = self._read_once(quiet)
            if not chunk:
                return new
            new.append(chunk)

    def _read_once(self, timeout):
        """One read; returns (time, bytes), b'' on a timeout, None at the end."""
        if self.master is None:
            return None
        ready, _, _ = select.select([self.master], [], [], max(timeout, 0))
        if not ready:
            return b""
        try:
            data = os.read(self.master, 1 << 16)
        except OSError:
            data = b""
        now = time.monotonic()
        if not data:
            self._close_master()
            return None
        chunk = (now, data)
        self.chunks.append(chunk)
        return chunk

    def send(self, data):
        """Types bytes into the terminal; returns the time they were written."""
        now = time.monotonic()
        os.write(self.master, data)
        return now

    def output(self):
        return b"".join(data for _, data in self.chunks)

    def wait(self, timeout=5.0):
        """Reads until the program ends; returns its wait status (None if it did not end)."""
        deadline = time.monotonic() + timeout
        while self.exit_status is None and time.monotonic() < deadline:
            self.read_for(0.05)
            done, status = os.waitpid(self.pid, os.WNOHANG)
            if done:
                self.exit_status = status
        self.read_for(0.01)
        return self.exit_status

    def kill(self):
        if self.pid is not None and self.exit_status is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            _, self.exit_status = os.waitpid(self.pid, 0)
        self._close_master()

    def _close_master(self):
        if self.master is not None:
            os.close(self.master)
            self.master = None


def proc_field(pid, name):
    """A numeric field of /proc/<pid>/status (e.g. VmHWM in kB)."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    return None


def cpu_ns(pid):
    """CPU time of the process in nanoseconds, from the scheduler's own accounting."""
    with open(f"/proc/{pid}/schedstat") as schedstat:
        return int(schedstat.read().split()[0])


def cpu_ticks(pid):
    """utime + stime of /proc/<pid>/stat, in clock ticks."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def context_switches(pid):
    return proc_field(pid, "voluntary_ctxt_switches") + proc_field(
        pid, "nonvoluntary_ctxt_switches")


def ticks_per_second():
    return os.sysconf("SC_CLK_TCK")
