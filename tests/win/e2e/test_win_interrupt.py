"""Ctrl+C in a Windows console: the game ends with 130 at once, whether it waits
for a key or pauses, and the console shows again what it showed before."""

import unittest

from win_console import PAGE_TIMEOUT, WinConsoleTestCase, game_pages

BEFORE = "C:\\games> munvelak"


class Interrupt(WinConsoleTestCase):

    def assertConsoleGivenBack(self, game):
        screen = game.screen()
        self.assertEqual(screen.line(1).rstrip(), BEFORE)
        self.assertEqual(screen.cursor, (1, 2), "the cursor where the game found it")
        self.assertTrue(screen.cursor_visible)
        for row in range(2, 26):
            self.assertEqual(screen.line(row).strip(), "", f"row {row} as it was")

    def test_ctrl_c_during_a_title_pause(self):
        game = self.start(before=BEFORE)
        game.wait_for(game_pages.TITLE_ROW, PAGE_TIMEOUT, column=3, row=4)
        game.press("Control+C")
        self.assertEqual(game.wait_exit(), 130)
        self.assertConsoleGivenBack(game)

    def test_ctrl_c_at_a_question(self):
        game = self.start(before=BEFORE)
        game.wait_for(game_pages.QUESTIONS[0][1], 2 * PAGE_TIMEOUT, column=2, row=7)
        game.interrupt()
        self.assertEqual(game.wait_exit(), 130)
        self.assertConsoleGivenBack(game)


if __name__ == "__main__":
    unittest.main()
