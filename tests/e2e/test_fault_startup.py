"""Start-ups the game refuses: standard input or output that is not a terminal,
a terminal type that is missing, unknown or cannot address the cursor, and a
terminal that will not give its settings or take the game's modes. Each
ends at once with exit code 1 and a clear message on standard error, and leaves
the terminal untouched: not one byte written to it, its settings as they were.

These need no tmux: a pseudo-terminal of the test's own stands in for the window.
"""

import fcntl
import os
import pty
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest

from tmux_driver import binary_from_args

START_TIMEOUT = 2.0
NOT_A_TERMINAL_HINT = "run the game in a terminal window"


class Terminal:
    """A pseudo-terminal of 80 x 25; `side` is what the program opens as its terminal."""

    def __init__(self):
        self.master, self.side = pty.openpty()
        fcntl.ioctl(self.side, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.settings = termios.tcgetattr(self.side)

    def written(self):
        """Every byte the program wrote to the terminal."""
        os.set_blocking(self.master, False)
        data = b""
        try:
            while chunk := os.read(self.master, 4096):
                data += chunk
        except (BlockingIOError, OSError):
            pass
        return data

    def close(self):
        os.close(self.master)
        os.close(self.side)


class RefusedStartUps(unittest.TestCase):

    binary = None

    def setUp(self):
        self.terminal = Terminal()
        self.addCleanup(self.terminal.close)

    def run_game(self, stdin, stdout, term="xterm-256color", extra_environment=None):
        environment = {k: v for k, v in os.environ.items() if k != "TERM"}
        if term is not None:
            environment["TERM"] = term
        environment.update(extra_environment or {})
        started = time.monotonic()
        result = subprocess.run([self.binary], stdin=stdin, stdout=stdout, stderr=subprocess.PIPE,
                                env=environment, timeout=10)
        return result, time.monotonic() - started

    def assertRefused(self, result, seconds, *message_parts):
        message = result.stderr.decode()
        self.assertEqual(result.returncode, 1, f"stderr: {message!r}")
        self.assertLess(seconds, START_TIMEOUT, "the refusal must come at once")
        self.assertTrue(message.startswith("munvelak: ") and message.endswith("\n"), message)
        self.assertEqual(message.count("\n"), 1, "one line of explanation")
        for part in message_parts:
            self.assertIn(part, message)
        self.assertEqual(self.terminal.written(), b"", "nothing may reach the terminal")
        self.assertEqual(termios.tcgetattr(self.terminal.side), self.terminal.settings)

    def test_standard_input_not_a_terminal(self):
        with open(os.devnull, "rb") as null:
            result, seconds = self.run_game(null, self.terminal.side)
        self.assertRefused(result, seconds, "standard input is not a terminal", NOT_A_TERMINAL_HINT)

    def test_standard_input_from_a_pipe(self):
        reader, writer = os.pipe()
        os.write(writer, b"yyyyyyy1111\r")
        os.close(writer)
        try:
            result, seconds = self.run_game(reader, self.terminal.side)
        finally:
            os.close(reader)
        self.assertRefused(result, seconds, "standard input is not a terminal")

    def test_standard_output_to_a_file(self):
        with tempfile.TemporaryFile() as output:
            result, seconds = self.run_game(self.terminal.side, output)
            output.seek(0)
            self.assertEqual(output.read(), b"", "nothing is written to the file")
        self.assertRefused(result, seconds, "standard output is not a terminal",
                           NOT_A_TERMINAL_HINT)

    def test_terminal_types_that_cannot_run_the_game(self):
        # (TERM, what the message must say)
        cases = [
            (None, "TERM is not set"),
            ("", "TERM is not set"),
            ("dumb", "'dumb' cannot move the cursor"),
            ("no-such-terminal-9000", "'no-such-terminal-9000' is not known"),
        ]
        for term, expected in cases:
            with self.subTest(term=term):
                result, seconds = self.run_game(self.terminal.side, self.terminal.side, term=term)
                self.assertRefused(result, seconds, expected)

    def test_terminal_that_refuses_its_settings(self):
        # (the call the terminal refuses, what the message must say)
        cases = [
            ("tcgetattr", "cannot read the terminal's settings"),
            ("tcsetattr", "cannot set the terminal's modes"),
        ]
        refusing_terminal = os.environ["MUNVELAK_E2E_REFUSING_TERMINAL"]
        for call, expected in cases:
            with self.subTest(refused=call):
                # Under the sanitizers their runtime need not come first for so small a library.
                asan_options = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"),
                                                      "verify_asan_link_order=0"]))
                refusal = {"LD_PRELOAD": refusing_terminal, "MUNVELAK_TEST_REFUSE": call,
                           "ASAN_OPTIONS": asan_options}
                result, seconds = self.run_game(self.terminal.side, self.terminal.side,
                                                extra_environment=refusal)
                self.assertRefused(result, seconds, expected, "Input/output error")


if __name__ == "__main__":
    RefusedStartUps.binary = binary_from_args()
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(RefusedStartUps)
    outcome = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    sys.exit(0 if outcome.wasSuccessful() else 1)
