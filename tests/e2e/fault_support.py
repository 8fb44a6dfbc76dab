"""What the fault scenarios share: sessions started on demand, the checks of a
terminal given back, and a frozen time of day for a race that always ends the same.
"""

import glob
import os
import time

from game_pages import PAGE_TIMEOUT, GameTestCase, is_utf8, variant
from tmux_driver import TmuxSession

# The first equipment question comes after the two 3-second title pages.
FIRST_QUESTION_TIMEOUT = 2 * PAGE_TIMEOUT

# Every draw of the game seeds from the time of day. Frozen at this moment,
# each draw gives the same value: a team of 20 dogs, and good travelling
# conditions at every checkpoint, which finishes the race in first place.
FROZEN_TIME_OF_DAY = "2026-01-01 00:06:36"
FIRST_PLACE_LINE = "You came in  1 place, with $50000.00"


def frozen_clock_environment(time_of_day=FROZEN_TIME_OF_DAY):
    """Environment that freezes the program's time of day; its pauses still run on time."""
    libraries = glob.glob("/usr/lib/*/faketime/libfaketime.so.1")
    if not libraries:
        raise AssertionError("libfaketime is missing: run scripts/ensure-deps test")
    return {"LD_PRELOAD": libraries[0], "FAKETIME": time_of_day, "TZ": "UTC",
            "FAKETIME_DONT_FAKE_MONOTONIC": "1"}


def process_alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    return True


def wait_until_gone(pid, timeout):
    deadline = time.monotonic() + timeout
    while process_alive(pid):
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    return True


def wait_recorded_status(session, timeout):
    """The exit status the pane's script wrote, for a pane that is gone."""
    deadline = time.monotonic() + timeout
    while session.exit_status() is None and time.monotonic() < deadline:
        time.sleep(0.05)
    return session.exit_status()


class FaultTestCase(GameTestCase):
    """A scenario that starts its own sessions, each with the size, shell and
    environment its fault needs."""

    def setUp(self):
        self.term, self.locale = variant()
        self.utf8 = is_utf8(self.locale)
        self.session = None

    def start(self, **options):
        options.setdefault("term", self.term)
        options.setdefault("locale", self.locale)
        self.session = TmuxSession(self.binary, **options)
        self.addCleanup(self.session.close)
        self.session.start()
        return self.session

    def wait_first_question(self):
        return self.wait_question(0, timeout=FIRST_QUESTION_TIMEOUT)

    def assertEndedAndRestored(self, expected_status, timeout=10):
        """The program ended with the status and gave the terminal back."""
        self.assertEqual(self.session.wait_exit(timeout=timeout), expected_status,
                         f"stderr: {self.session.stderr()!r}")
        self.session.assert_terminal_restored(self)

    def assertSameScreen(self, before, after):
        """Text and colours of every cell alike."""
        self.assertEqual(str(after), str(before), "the page did not come back as it was")
        for row in range(1, len(before.rows) + 1):
            self.assertEqual([c.pc_colours() for c in after.rows[row - 1]],
                             [c.pc_colours() for c in before.rows[row - 1]],
                             f"the colours of row {row} did not come back")

    def settings_at_the_prompt(self, name):
        """stty -g typed at the shell's prompt (shell=True sessions), read from its file."""
        path = os.path.join(self.session.folder, name)
        self.session.shell_command(f"stty -g > {path}")

        def written(_):
            if not os.path.exists(path):
                return ""
            with open(path) as settings:
                return settings.read().strip()

        self.session.wait_until(written, PAGE_TIMEOUT, "the settings read at the prompt")
        return written(None)


__all__ = ["FIRST_PLACE_LINE", "FaultTestCase", "frozen_clock_environment", "process_alive",
           "wait_recorded_status", "wait_until_gone"]
