"""Reads a log of `strace -f -y -xx -ttt -e trace=write,poll,...` into events.

Two kinds of event matter: a write() to the terminal, with its bytes, and a
blocking point, a poll() or select() that may wait (a timeout other than 0).
The writes between two blocking points make up one terminal update.
"""

import re

STRACE_OPTIONS = ["-f", "-qq", "-y", "-xx", "-ttt", "-s", "1000000",
                  "-e", "trace=write,poll,ppoll,select,pselect6,nanosleep,clock_nanosleep",
                  "-e", "signal=none"]

_LINE = re.compile(r"^(?:(\d+)\s+)?(\d+\.\d+)\s+(\w+)\((.*)$")
_HEX_ESCAPE = re.compile(r"\\x([0-9a-f]{2})")


def _unhex(text):
    return bytes(int(h, 16) for h in _HEX_ESCAPE.findall(text))


class Write:
    def __init__(self, time, data):
        self.time = time
        self.data = data


class Block:
    def __init__(self, time, call, timeout_ms):
        self.time = time
        self.call = call
        self.timeout_ms = timeout_ms  # -1 for no timeout


def _fd_path(arguments):
    """The path that -y shows for the first argument, decoded."""
    match = re.match(r"\d+<((?:\\x[0-9a-f]{2})*)>", arguments)
    return _unhex(match.group(1)).decode("utf-8", "replace") if match else ""


def _poll_timeout(call, arguments):
    """The timeout of a waiting call in ms (-1 for none), or None for other calls."""
    if call == "poll":
        match = re.search(r",\s*(-?\d+)\)\s*=", arguments)
        return int(match.group(1)) if match else None
    if call in ("ppoll", "pselect6", "select"):
        match = re.search(r"\{tv_sec=(\d+), tv_(n|u)sec=(\d+)\}", arguments)
        if not match:
            return -1
        divisor = 1000000 if match.group(2) == "n" else 1000
        return int(match.group(1)) * 1000 + int(match.group(3)) // divisor
    if call in ("nanosleep", "clock_nanosleep"):
        return 1
    return None


def parse(path):
    """Returns the events of the log in order: Write and Block objects."""
    events = []
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            match = _LINE.match(line.rstrip("\n"))
            if not match:
                continue
            _, stamp, call, arguments = match.groups()
            time = float(stamp)
            if call == "write":
                if not _fd_path(arguments).startswith("/dev/pts/"):
                    continue
                data = re.match(r"\d+<(?:\\x[0-9a-f]{2})*>,\s*\"((?:\\x[0-9a-f]{2})*)\"", arguments)
                if data:
                    events.append(Write(time, _unhex(data.group(1))))
                continue
            timeout = _poll_timeout(call, arguments)
            if timeout is not None and timeout != 0:
                events.append(Block(time, call, timeout))
    return events


def updates(events):
    """Groups the writes into updates: lists of Write between blocking points.
    Each item is (writes, block) where block is the blocking point that ends it
    (None after the last one)."""
    grouped = []
    current = []
    for event in events:
        if isinstance(event, Write):
            current.append(event)
        else:
            grouped.append((current, event))
            current = []
    grouped.append((current, None))
    return grouped
