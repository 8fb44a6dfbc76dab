"""Drives the built game in a real terminal: a tmux server of its own.

Each TmuxSession starts one tmux server on a socket of its own name (so that
tests can run side by side and never touch another tmux), runs the program in
a window of a given size, terminal type and locale, and offers what the tests
need: keys in, the screen out (text and colours), the exit code, the terminal
settings before and after, the cursor and alternate-screen flags, and
optionally every byte the program wrote to its terminal.

The program runs under a small shell script in the pane:

    stty -g > stty_before
    program                  (its pid in program_pid)
    echo $? > exit_status
    stty -g > stty_after

so the settings and the exit code are read from files in the session's own
folder. With record_output=True the script runs under `script`, which copies
the program's output bytes to a file. With shell=True the pane runs an
interactive bash with job control, and the script is typed at its prompt, so
that Ctrl+Z stops the program and `fg` brings it back as it does for a player.

The binary is given as the first command-line argument or by MUNVELAK_BIN.
MUNVELAK_E2E_LAUNCHER, where set, is a command that the program is run under
(words split as a shell splits them): an emulator for another architecture's
program, or chroot into a folder.
Run this file directly to see a capture: python3 tmux_driver.py BINARY
"""

import atexit
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from sgr_codes import BACKGROUND, FOREGROUND, OFF, ON, RESET, parse_parameters, sgr_changes

DEFAULT_TIMEOUT = 15.0
POLL_INTERVAL = 0.05
# send-keys -H takes one argument per byte; keep each command line short.
HEX_CHUNK = 256

# The terminal's colour numbers 0 to 7 as PC colours (the order differs).
TERMINAL_TO_PC = [0, 4, 2, 6, 1, 5, 3, 7]

# What the terminal's line-drawing set shows for the letters it redefines.
ACS_CHARACTERS = {
    "j": "┘", "k": "┐", "l": "┌", "m": "└", "n": "┼", "q": "─", "t": "├",
    "u": "┤", "v": "┴", "w": "┬", "x": "│", "a": "▒", "0": "█", "f": "°",
    "g": "±", "~": "·", "y": "≤", "z": "≥", "{": "π", "}": "£", ",": "←",
    "+": "→", ".": "↓", "-": "↑", "`": "◆", "h": "▒",
}

_live_sessions = set()


def _kill_all_sessions():
    for session in list(_live_sessions):
        session.close()


atexit.register(_kill_all_sessions)


def binary_from_args(argv=None):
    """The program to test: the first argument, else $MUNVELAK_BIN."""
    argv = sys.argv if argv is None else argv
    candidates = [a for a in argv[1:] if not a.startswith("-")]
    binary = candidates[0] if candidates else os.environ.get("MUNVELAK_BIN")
    if not binary:
        raise SystemExit("give the game's binary as the first argument or in MUNVELAK_BIN")
    binary = os.path.abspath(binary)
    if not os.access(binary, os.X_OK):
        raise SystemExit(f"not an executable: {binary}")
    return binary


class Cell:
    """One character cell as the terminal shows it.

    fg and bg are the terminal's colour numbers (0-7, 8-15 for the bright
    ones), or None for the terminal's default colour. acs is True when the
    character came from the terminal's line-drawing set.
    """

    __slots__ = ("char", "fg", "bg", "bold", "reverse", "acs")

    def __init__(self, char=" ", fg=None, bg=None, bold=False, reverse=False, acs=False):
        self.char = char
        self.fg = fg
        self.bg = bg
        self.bold = bold
        self.reverse = reverse
        self.acs = acs

    def pc_colours(self):
        """(text colour, background) as PC colours 0-15 and 0-7.

        The default colours count as light grey on black; bold lifts a dark
        text colour to its bright one, as 8-colour terminals show it.
        """
        fg = 7 if self.fg is None else self.fg
        bg = 0 if self.bg is None else self.bg
        if self.reverse:
            fg, bg = bg, fg
        pc_fg = TERMINAL_TO_PC[fg & 7] + (8 if fg >= 8 or self.bold else 0)
        pc_bg = TERMINAL_TO_PC[bg & 7]
        return pc_fg, pc_bg

    def __repr__(self):
        return (f"Cell({self.char!r}, fg={self.fg}, bg={self.bg}, bold={self.bold}, "
                f"acs={self.acs})")


class _Attributes:
    def __init__(self):
        self.reset()

    def reset(self):
        self.fg = None
        self.bg = None
        self.bold = False
        self.reverse = False

    def apply_sgr(self, parameters):
        for kind, value in sgr_changes(parse_parameters(parameters)):
            if kind == RESET:
                self.reset()
            elif kind == FOREGROUND:
                self.fg = value
            elif kind == BACKGROUND:
                self.bg = value
            elif kind in (ON, OFF) and value in (1, 21, 22):
                self.bold = kind == ON
            elif kind in (ON, OFF) and value in (7, 27):
                self.reverse = kind == ON


_SEQUENCE = re.compile(r"\x1b\[([0-9;:]*)m|\x1b\(([0B])|\x0e|\x0f|\x1b\][^\x07]*(?:\x07|\x1b\\)")


class Screen:
    """The pane's cells, parsed from `capture-pane -e -N`. Rows and columns count from 1."""

    def __init__(self, escaped_text, columns):
        self.columns = columns
        self.rows = []
        attributes = _Attributes()
        charset = False
        for line in escaped_text.split("\n"):
            row = []
            position = 0
            for match in _SEQUENCE.finditer(line):
                self._add_text(row, line[position:match.start()], attributes, charset)
                position = match.end()
                token = match.group(0)
                if token == "\x0e":
                    charset = True
                elif token == "\x0f":
                    charset = False
                elif match.group(2) is not None:
                    charset = match.group(2) == "0"
                elif match.group(1) is not None:
                    attributes.apply_sgr(match.group(1))
            self._add_text(row, line[position:], attributes, charset)
            while len(row) < columns:
                row.append(Cell())
            self.rows.append(row[:columns])
        if escaped_text.endswith("\n"):
            self.rows.pop()

    @staticmethod
    def _add_text(row, text, attributes, charset):
        for char in text:
            shown = ACS_CHARACTERS.get(char, char) if charset else char
            row.append(Cell(shown, attributes.fg, attributes.bg, attributes.bold,
                            attributes.reverse, charset))

    def cell(self, column, row):
        return self.rows[row - 1][column - 1]

    def line(self, row):
        """The text of a whole row, trailing blanks included."""
        return "".join(c.char for c in self.rows[row - 1])

    def text_at(self, column, row, length):
        return "".join(c.char for c in self.rows[row - 1][column - 1:column - 1 + length])

    def shows_at(self, column, row, text):
        return self.text_at(column, row, len(text)) == text

    def colours_at(self, column, row, length=1):
        """The set of PC (text, background) pairs over a stretch of a row."""
        return {c.pc_colours() for c in self.rows[row - 1][column - 1:column - 1 + length]}

    def find(self, text):
        """(column, row) of the first place the text is shown, or None."""
        for number, _ in enumerate(self.rows, start=1):
            index = self.line(number).find(text)
            if index >= 0:
                return index + 1, number
        return None

    def contains(self, text):
        return self.find(text) is not None

    def __str__(self):
        return "\n".join(self.line(r) for r in range(1, len(self.rows) + 1))


class TimeoutExpired(AssertionError):
    pass


class TmuxSession:
    """One program run in a tmux window of its own; use it as a context manager."""

    def __init__(self, binary, columns=80, rows=25, term="tmux-256color", locale="C.UTF-8",
                 env=None, args=(), record_output=False, stdin=None, stdout=None,
                 name="munvelak", shell=False, before_program=()):
        self.binary = binary
        self.columns = columns
        self.rows = rows
        self.term = term
        self.locale = locale
        self.env = dict(env or {})
        self.args = list(args)
        self.record_output = record_output
        self.stdin = stdin
        self.stdout = stdout
        self.shell = shell
        # Shell commands run in the pane just before the program.
        self.before_program = list(before_program)
        self.folder = tempfile.mkdtemp(prefix=f"{name}-e2e-")
        self.socket = f"{name}-{os.getpid()}-{os.path.basename(self.folder)}"
        self.pane = None
        self._final = None
        self._watchdog = None
        self._closed = False

    # --- start and stop -------------------------------------------------

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _path(self, name):
        return os.path.join(self.folder, name)

    def _program_script(self):
        lines = ["#!/bin/sh",
                 # Caught (not ignored) so that the program gets the signals
                 # with their default handling, and this script lives on to
                 # record the exit code and the terminal's settings.
                 "trap 'true' INT QUIT TERM HUP",
                 # A crash test must not leave a core file in the source tree.
                 "ulimit -c 0",
                 "unset LANGUAGE LC_CTYPE LC_MESSAGES LC_COLLATE"]
        if self.locale is not None:
            lines.append(f"export LANG={shlex.quote(self.locale)} LC_ALL={shlex.quote(self.locale)}")
        else:
            lines.append("unset LANG LC_ALL")
        for key, value in self.env.items():
            if value is None:
                lines.append(f"unset {key}")
            else:
                lines.append(f"export {key}={shlex.quote(value)}")
        launcher = shlex.split(os.environ.get("MUNVELAK_E2E_LAUNCHER", ""))
        command = " ".join(shlex.quote(a) for a in launcher + [self.binary] + self.args)
        redirections = ""
        if self.stdin is not None:
            redirections += f" < {shlex.quote(self.stdin)}"
        if self.stdout is not None:
            redirections += f" > {shlex.quote(self.stdout)}"
        pid_file = shlex.quote(self._path("program_pid"))
        lines += self.before_program
        lines += [
            f"stty -g > {shlex.quote(self._path('stty_before'))} 2>/dev/null",
            f"sh -c 'echo $$ > {pid_file}; exec \"$@\"' program {command}{redirections}"
            f" 2> {shlex.quote(self._path('stderr'))}",
            f"echo $? > {shlex.quote(self._path('exit_status.tmp'))}",
            f"stty -g > {shlex.quote(self._path('stty_after'))} 2>/dev/null",
            f"mv {shlex.quote(self._path('exit_status.tmp'))} "
            f"{shlex.quote(self._path('exit_status'))}",
            # A dead pane's cursor flag means nothing: stay until the driver
            # has looked at the pane as the program left it.
            "i=0",
            f"while [ ! -e {shlex.quote(self._path('release'))} ] && [ $i -lt 600 ]; do",
            "  sleep 0.05; i=$((i + 1))",
            "done",
        ]
        path = self._path("run.sh")
        with open(path, "w") as script:
            script.write("\n".join(lines) + "\n")
        return path

    def _pane_command(self):
        script = self._program_script()
        if self.shell:
            return "env PS1='$ ' HISTFILE=/dev/null bash --norc --noprofile -i"
        if not self.record_output:
            return f"sh {shlex.quote(script)}"
        return (f"script -q -f -e -c {shlex.quote('sh ' + shlex.quote(script))} "
                f"{shlex.quote(self._path('output.log'))}")

    def _tmux_env(self):
        environment = {k: v for k, v in os.environ.items() if not k.startswith("TMUX")}
        environment["LC_ALL"] = "C.UTF-8"
        return environment

    def tmux(self, *arguments, check=True):
        """Runs one tmux command on this session's server; returns its output."""
        result = subprocess.run(["tmux", "-u", "-L", self.socket, "-f", "/dev/null", *arguments],
                                capture_output=True, env=self._tmux_env(), timeout=30)
        if check and result.returncode != 0:
            raise RuntimeError(f"tmux {' '.join(arguments)}: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode("utf-8", errors="replace")

    def start(self):
        _live_sessions.add(self)
        self._start_watchdog()
        output = self.tmux(
            "start-server", ";",
            "set-option", "-g", "default-terminal", self.term, ";",
            "set-option", "-g", "escape-time", "0", ";",
            "set-option", "-g", "remain-on-exit", "on", ";",
            "set-option", "-g", "history-limit", "0", ";",
            "new-session", "-d", "-P", "-F", "#{pane_id}", "-x", str(self.columns),
            "-y", str(self.rows), "-s", "game", self._pane_command())
        self.pane = output.strip().splitlines()[-1]
        self.tmux("set-option", "-t", "game", "status", "off")
        self.tmux("resize-window", "-t", "game", "-x", str(self.columns), "-y", str(self.rows))
        if self.shell:
            self.shell_command(f"sh {shlex.quote(self._path('run.sh'))}")
        return self

    def shell_command(self, command):
        """Types a command line at the interactive shell's prompt (shell=True)."""
        self.send_text(command)
        self.send_keys("Enter")

    def _start_watchdog(self):
        # A test killed outright (a CTest time-out) runs no cleanup: this
        # process ends the tmux server, and the game in it, once the test is gone.
        tmux = " ".join(shlex.quote(a) for a in ["tmux", "-L", self.socket, "-f", "/dev/null"])
        self._watchdog = subprocess.Popen(
            ["sh", "-c", f"while kill -0 {os.getpid()} 2>/dev/null; do sleep 1; done; "
                         f"{tmux} kill-server 2>/dev/null"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env=self._tmux_env(), start_new_session=True)

    def close(self):
        if self._closed:
            return
        self._closed = True
        _live_sessions.discard(self)
        self.tmux("kill-server", check=False)
        if self._watchdog is not None:
            self._watchdog.kill()
            self._watchdog.wait()
        if os.environ.get("MUNVELAK_E2E_KEEP") is None:
            shutil.rmtree(self.folder, ignore_errors=True)

    # --- keys -------------------------------------------------------------

    def send_keys(self, *keys):
        """Named keys as tmux knows them: "Enter", "Escape", "C-c", "F1", "Up", "y"."""
        self.tmux("send-keys", "-t", self.pane, *keys)

    def send_text(self, text):
        """Types the text literally, character by character."""
        self.tmux("send-keys", "-t", self.pane, "-l", text)

    def send_bytes(self, data):
        """Sends raw bytes, whatever they are (invalid UTF-8 and escapes included)."""
        for start in range(0, len(data), HEX_CHUNK):
            chunk = data[start:start + HEX_CHUNK]
            self.tmux("send-keys", "-t", self.pane, "-H", *[f"{b:02x}" for b in chunk])

    def paste(self, data):
        """Pastes bytes in one go, as a terminal's paste does (no bracketing)."""
        path = self._path("paste.buffer")
        with open(path, "wb") as buffer:
            buffer.write(data if isinstance(data, bytes) else data.encode())
        self.tmux("load-buffer", "-b", "paste", path)
        self.tmux("paste-buffer", "-d", "-r", "-b", "paste", "-t", self.pane)

    def send_bytes_around_a_resize(self, first, rest, columns, rows, gap_seconds=0.003):
        """Sends `first`, resizes the window gap_seconds later and sends `rest`
        as long after that: one tmux command, so that the gaps are the server's
        own timers and not the start-up of tmux clients."""
        def wait():
            return ["run-shell", "-C", "-d", str(gap_seconds), "display-message ''"]
        self.tmux("send-keys", "-t", self.pane, "-H", *[f"{b:02x}" for b in first], ";",
                  *wait(), ";", "resize-window", "-t", "game", "-x", str(columns), "-y", str(rows),
                  ";", *wait(), ";", "send-keys", "-t", self.pane, "-H", *[f"{b:02x}" for b in rest])

    def close_window(self):
        """Closes the program's window, as a player closing the terminal does."""
        self.tmux("kill-pane", "-t", self.pane)

    def resize(self, columns, rows):
        self.tmux("resize-window", "-t", "game", "-x", str(columns), "-y", str(rows))

    # --- screen -----------------------------------------------------------

    def capture(self, colours=False):
        """The pane's text, one line per row; with colours the -e escapes are kept."""
        arguments = ["capture-pane", "-p", "-N", "-t", self.pane]
        if colours:
            arguments.insert(2, "-e")
        return self.tmux(*arguments)

    def screen(self):
        width = int(self.pane_format("#{pane_width}"))
        return Screen(self.capture(colours=True), width)

    def wait_until(self, predicate, timeout=DEFAULT_TIMEOUT, what="the screen to change"):
        """Polls the screen until predicate(screen) is true; returns that screen."""
        deadline = time.monotonic() + timeout
        while True:
            screen = self.screen()
            if predicate(screen):
                return screen
            if time.monotonic() > deadline:
                raise TimeoutExpired(f"timed out after {timeout} s waiting for {what}; "
                                     f"the screen shows:\n{screen}")
            time.sleep(POLL_INTERVAL)

    def wait_for(self, text, timeout=DEFAULT_TIMEOUT, column=None, row=None):
        """Waits until the text is shown (at column, row if given); returns the screen."""
        if column is not None and row is not None:
            return self.wait_until(lambda s: s.shows_at(column, row, text), timeout,
                                   f"{text!r} at column {column}, row {row}")
        return self.wait_until(lambda s: s.contains(text), timeout, repr(text))

    def wait_gone(self, text, timeout=DEFAULT_TIMEOUT):
        return self.wait_until(lambda s: not s.contains(text), timeout, f"{text!r} to go")

    # --- the pane and the process ----------------------------------------

    def pane_format(self, expression):
        return self.tmux("display-message", "-p", "-t", self.pane, expression).strip()

    def cursor_visible(self):
        """Whether the cursor is shown; after wait_exit, as the program left it."""
        if self._final is not None:
            return self._final["cursor_visible"]
        return self.pane_format("#{cursor_flag}") == "1"

    def cursor_position(self):
        """(column, row) of the cursor, from 1."""
        x, y = self.pane_format("#{cursor_x} #{cursor_y}").split()
        return int(x) + 1, int(y) + 1

    def alternate_screen_on(self):
        if self._final is not None:
            return self._final["alternate_on"]
        return self.pane_format("#{alternate_on}") == "1"

    def pane_dead(self):
        return self.pane_format("#{pane_dead}") == "1"

    def program_pid(self, timeout=DEFAULT_TIMEOUT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            text = self._read("program_pid")
            if text:
                return int(text)
            time.sleep(POLL_INTERVAL)
        raise TimeoutExpired("the program never started")

    def signal(self, signal_number):
        os.kill(self.program_pid(), signal_number)

    def running(self):
        return self._read("exit_status") is None

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        """Waits until the program has ended; returns its exit code (128+n for signal n)."""
        deadline = time.monotonic() + timeout
        while True:
            status = self._read("exit_status")
            if status is not None:
                self._take_final_look()
                return int(status)
            if time.monotonic() > deadline:
                raise TimeoutExpired(f"the program did not end within {timeout} s; "
                                     f"the screen shows:\n{self.screen()}")
            time.sleep(POLL_INTERVAL)

    def _take_final_look(self):
        if self._final is not None:
            return
        self._final = {
            "cursor_visible": self.pane_format("#{cursor_flag}") == "1",
            "alternate_on": self.pane_format("#{alternate_on}") == "1",
            "screen": self.screen(),
        }
        open(self._path("release"), "w").close()

    def final_screen(self):
        """The screen as the program left it (after wait_exit)."""
        return self._final["screen"]

    def exit_status(self):
        status = self._read("exit_status")
        return None if status is None else int(status)

    def stty_before(self):
        return self._read("stty_before")

    def stty_after(self):
        return self._read("stty_after")

    def stderr(self):
        return self._read("stderr") or ""

    def output_bytes(self):
        """Every byte the program wrote to its terminal (record_output=True only)."""
        try:
            with open(self._path("output.log"), "rb") as log:
                data = log.read()
        except FileNotFoundError:
            return b""
        # `script` opens and closes its log with a line of its own.
        if data.startswith(b"Script started"):
            data = data[data.find(b"\n") + 1:]
        done = data.rfind(b"\nScript done")
        if done >= 0:
            data = data[:done]
        return data

    def _read(self, name):
        try:
            with open(self._path(name)) as f:
                return f.read().strip()
        except FileNotFoundError:
            return None

    def assert_terminal_restored(self, test_case):
        """The checks every way out must pass: settings back, cursor shown, alternate screen left."""
        before, after = self.stty_before(), self.stty_after()
        test_case.assertTrue(before, "no terminal settings were recorded before the program")
        test_case.assertEqual(before, after, "the terminal settings were not given back")
        test_case.assertTrue(self.cursor_visible(), "the cursor was left hidden")
        test_case.assertFalse(self.alternate_screen_on(), "the alternate screen was not left")


def frame_is_whole(screen):
    """Whether the magenta page's single-line border stands complete on rows 1 to 23."""
    top = "┌" + "─" * 78 + "┐"
    bottom = "└" + "─" * 78 + "┘"
    if screen.line(1)[:80] != top or screen.line(23)[:80] != bottom:
        return False
    return all(screen.cell(1, r).char == "│" and screen.cell(80, r).char == "│"
               for r in range(2, 23))


def main():
    binary = binary_from_args()
    with TmuxSession(binary) as session:
        session.wait_for("Munvelak Trail")
        print(session.capture())
        session.signal(signal.SIGTERM)
        print("exit code", session.wait_exit())


if __name__ == "__main__":
    main()
