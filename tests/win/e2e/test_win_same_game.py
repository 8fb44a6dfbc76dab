"""A whole race in a Windows console on a held time of day, screen for screen
the same as the native headless terminal's for the same keys.

libfaketime holds wine's time of day (NO_FAKE_STAT keeps wine from taking its
prefix for new; the monotonic clock, which times the pauses, runs on), and the
native tool is told to hold its clock at the same time.
"""

import json
import os
import subprocess
import time
import unittest

from win_console import PAGE_TIMEOUT, WinConsoleTestCase

HELD_TIME = "2026-01-01 02:00:00"
HELD_MS_SINCE_MIDNIGHT = 2 * 3600 * 1000
PLAN = {"menu": ["2", "3", "ArrowUp", "1"], "name": ["W", "x", "Backspace", "n", "Enter"],
        "replay": ["q", "n"]}
FAKETIME_LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"


def native_game():
    command = [os.environ["MUNVELAK_NATIVE_SCREENS"], str(HELD_MS_SINCE_MIDNIGHT),
               "--clock", "held", "--licence", "LICENSE.txt"]
    for kind, keys in PLAN.items():
        command += [f"--{kind}", " ".join(keys)]
    return json.loads(subprocess.run(command, check=True, capture_output=True, text=True).stdout)


class SameGame(WinConsoleTestCase):

    def wait_for_screen(self, game, wait, where):
        deadline = time.monotonic() + PAGE_TIMEOUT
        while True:
            screen = game.screen()
            rows, colours = screen.page_rows()
            # The cursor moves just after the cells are written: at a question
            # the page is complete once both are there.
            cursor_ready = wait["kind"] != "key" or screen.cursor == tuple(wait["cursor"])
            if rows == wait["rows"] and colours == wait["colours"] and cursor_ready:
                return screen
            if time.monotonic() > deadline:
                self.assertEqual(rows, wait["rows"], f"{where}: the text")
                self.assertEqual(colours, wait["colours"], f"{where}: the colours")
            time.sleep(0.03)

    def test_whole_race_screen_for_screen(self):
        native = native_game()
        self.assertTrue(native["ended"], "the native game runs to the answer n")
        self.assertGreater(len(native["waits"]), 40, "a race to its end, leg by leg")
        game = self.start(env={"LD_PRELOAD": FAKETIME_LIBRARY, "FAKETIME": HELD_TIME,
                               "FAKETIME_DONT_FAKE_MONOTONIC": "1", "NO_FAKE_STAT": "1",
                               "TZ": "UTC"})
        pause_seen_at = None
        pause_ms = 0
        for index, wait in enumerate(native["waits"]):
            if wait["kind"] == "end":
                # The run's last page, the cleared screen, goes with the game's
                # buffer: the console shows the player's own again.
                break
            where = f"wait {index} ({wait['kind']}{' before ' + wait['key'] if wait['key'] else ''})"
            screen = self.wait_for_screen(game, wait, where)
            if wait["kind"] == "pause":
                pause_seen_at, pause_ms = time.monotonic(), wait["ms"]
            elif wait["kind"] == "key":
                self.assertEqual(screen.cursor, tuple(wait["cursor"]), f"{where}: the cursor")
                # A key pressed while a pause still shows the same page would
                # be typed ahead, not answer the question: let the pause end.
                if pause_seen_at is not None:
                    time.sleep(max(0.0, pause_seen_at + pause_ms / 1000 + 0.2 - time.monotonic()))
                    pause_seen_at = None
                game.press(wait["key"])
                game.wait_until_read()
        self.assertEqual(game.wait_exit(), 0)
        screen = game.screen()
        self.assertEqual(set(screen.attributes[0]), {0x07}, "the player's console, grey on black")


if __name__ == "__main__":
    unittest.main()
