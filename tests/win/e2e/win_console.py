"""The game in a Windows console under wine, driven through console_driver.exe.

The driver makes a pseudo console of the given size, starts munvelak.exe in
it, types exact key events and reads every cell back: its character and its
attribute, whose low four bits are the PC's text colour and the next three
its background. Positions are (column, row) counted from 1.

The paths come from the environment that CTest sets: MUNVELAK_RUN_UNDER_WINE,
MUNVELAK_WINE_PREFIX, MUNVELAK_CONSOLE_DRIVER and MUNVELAK_WIN_GAME.
"""

import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))
import game_pages  # noqa: E402  (the page texts the tmux scenarios check, shared)

# What the scenarios take from here: the page texts come along.
__all__ = ["PAGE_TIMEOUT", "WinConsoleTestCase", "game_pages"]

PAGE_TIMEOUT = 15.0

# Virtual key, scan code and character of the keys the scenarios press, as a
# US keyboard gives them.
VK_RETURN, VK_BACK, VK_TAB, VK_ESCAPE = 0x0D, 0x08, 0x09, 0x1B
NAMED_KEYS = {
    "Enter": (VK_RETURN, 0x1C, 13, 0),
    "Backspace": (VK_BACK, 0x0E, 8, 0),
    "Tab": (VK_TAB, 0x0F, 9, 0),
    "Shift+Tab": (VK_TAB, 0x0F, 9, 0x10),
    "Escape": (VK_ESCAPE, 0x01, 27, 0),
    "Space": (0x20, 0x39, 32, 0),
    "ArrowUp": (0x26, 0x48, 0, 0x100),
    "ArrowDown": (0x28, 0x50, 0, 0x100),
    "ArrowLeft": (0x25, 0x4B, 0, 0x100),
    "ArrowRight": (0x27, 0x4D, 0, 0x100),
    "Home": (0x24, 0x47, 0, 0x100),
    "End": (0x23, 0x4F, 0, 0x100),
    "PageUp": (0x21, 0x49, 0, 0x100),
    "PageDown": (0x22, 0x51, 0, 0x100),
    "Insert": (0x2D, 0x52, 0, 0x100),
    "Delete": (0x2E, 0x53, 0, 0x100),
    **{f"F{n}": (0x6F + n, 0x3A + n, 0, 0) for n in range(1, 11)},
    "F11": (0x7A, 0x57, 0, 0),
    "F12": (0x7B, 0x58, 0, 0),
}
LEFT_CTRL_PRESSED = 0x08


def key_event(name):
    """(virtual key, scan code, character, modifiers) of a key named as a browser names it."""
    if name in NAMED_KEYS:
        return NAMED_KEYS[name]
    if name.startswith("Control+") and len(name) == 9:
        letter = name[8].upper()
        return (ord(letter), 0, ord(letter) - 0x40, LEFT_CTRL_PRESSED)
    if len(name) != 1:
        raise ValueError(f"unknown key {name!r}")
    upper = name.upper()
    virtual_key = ord(upper) if upper.isascii() and upper.isalnum() else 0
    return (virtual_key, 0, ord(name), 0x10 if name.isupper() else 0)


def windows_path(path):
    """The path wine gives a Unix file: drive Z is the root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class ConsoleScreen:
    """One look at the console window: text, attributes and the cursor."""

    def __init__(self, header, lines):
        _, columns, rows, cursor_x, cursor_y, visible = header.split()
        self.columns, self.rows = int(columns), int(rows)
        self.cursor = (int(cursor_x), int(cursor_y))
        self.cursor_visible = visible == "1"
        self.text = []
        self.attributes = []
        for line in lines:
            cells = [line[i:i + 6] for i in range(0, len(line), 6)]
            self.text.append("".join(chr(int(cell[:4], 16)) for cell in cells))
            self.attributes.append([int(cell[4:], 16) for cell in cells])

    def line(self, row):
        return self.text[row - 1]

    def text_at(self, column, row, length):
        return self.text[row - 1][column - 1:column - 1 + length]

    def colours_at(self, column, row):
        attribute = self.attributes[row - 1][column - 1]
        return (attribute & 0x0F, (attribute >> 4) & 0x07)

    def page_rows(self):
        """The rows as the native tools give them: text, then colours in hex pairs. Row 25,
        which the game never writes, keeps the console's blank grey on black, as the
        native screen model's untouched row does."""
        colours = ["".join(f"{a & 0x0F:x}{(a >> 4) & 0x07:x}" for a in row)
                   for row in self.attributes]
        return list(self.text), colours


class WinConsoleGame:
    """munvelak.exe running in a pseudo console of its own."""

    def __init__(self, columns=80, rows=25, before=None, env=None, stderr=subprocess.PIPE):
        command = [os.environ["MUNVELAK_RUN_UNDER_WINE"], os.environ["MUNVELAK_WINE_PREFIX"],
                   os.environ["MUNVELAK_CONSOLE_DRIVER"], str(columns), str(rows),
                   windows_path(os.environ["MUNVELAK_WIN_GAME"])]
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=stderr, env={**os.environ, **(env or {})},
                                        text=True, encoding="ascii")
        ready = self._answer()
        if ready != "ready":
            raise RuntimeError(f"the driver made no console: {ready}")
        if before is not None:
            self.command(f"write {before}")
        self.command("run")

    def _answer(self):
        line = self.process.stdout.readline()
        if not line:
            problem = self.process.stderr.read() if self.process.stderr else ""
            raise RuntimeError("the driver ended: " + problem)
        return line.rstrip("\n")

    def command(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = self._answer()
        if answer.startswith("error"):
            raise RuntimeError(answer)
        return answer

    def press(self, *names):
        for name in names:
            virtual_key, scan, character, modifiers = key_event(name)
            self.command(f"key {virtual_key:x} {scan:x} {character:x} {modifiers:x}")

    def interrupt(self):
        """Ctrl+C as a control event sent to the console, as a Ctrl+Break or a script sends it."""
        self.command("ctrlc")

    def type_text(self, text):
        self.press(*text)

    def screen(self):
        header = self.command("screen")
        rows = int(header.split()[2])
        return ConsoleScreen(header, [self._answer() for _ in range(rows)])

    def wait_for(self, text, timeout=PAGE_TIMEOUT, column=None, row=None, cursor=None,
                 cursor_visible=None):
        """The screen once it shows text (at the given place, if one is given),
        the cursor at `cursor` and shown or hidden as `cursor_visible` says, for
        those given: the game writes a page's cells, then moves the cursor and
        shows or hides it, each in a call of its own, and a read can come
        between them."""
        deadline = time.monotonic() + timeout
        while True:
            screen = self.screen()
            if row is not None and row <= screen.rows:
                found = screen.text_at(column, row, len(text)) == text
            else:
                found = any(text in line for line in screen.text)
            if (found and (cursor is None or screen.cursor == cursor) and
                    (cursor_visible is None or screen.cursor_visible == cursor_visible)):
                return screen
            if time.monotonic() > deadline:
                where = "" if cursor is None else \
                    f" with the cursor at {cursor} (it is at {screen.cursor})"
                if cursor_visible is not None:
                    where += f" with the cursor {'shown' if cursor_visible else 'hidden'}" \
                             f" (it is {'shown' if screen.cursor_visible else 'hidden'})"
                raise AssertionError(f"{text!r} not shown{where}; the screen:\n" +
                                     "\n".join(screen.text))
            time.sleep(0.05)

    def wait_until_read(self, timeout=PAGE_TIMEOUT):
        """Returns once the game has taken every key typed so far."""
        deadline = time.monotonic() + timeout
        while self.command("pending") != "pending 0":
            if time.monotonic() > deadline:
                raise AssertionError("the game did not read its keys")
            time.sleep(0.02)

    def cpu_ms(self):
        return int(self.command("cpu").split()[1])

    def wait_exit(self, timeout=10.0):
        answer = self.command(f"wait {int(timeout * 1000)}")
        if answer == "running":
            raise AssertionError(f"the game still runs after {timeout} s")
        return int(answer.split()[1])

    def close(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class WinConsoleTestCase(unittest.TestCase):
    """A scenario with the game started in an 80 x 25 console."""

    columns, rows = 80, 25

    def start(self, **options):
        self.game = WinConsoleGame(self.columns, self.rows, **options)
        self.addCleanup(self.game.close)
        return self.game

    def assertColours(self, screen, column, row, length, colours):
        for offset in range(length):
            self.assertEqual(screen.colours_at(column + offset, row), colours,
                             f"colours at ({column + offset}, {row})")
