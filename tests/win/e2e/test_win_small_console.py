"""A console smaller than the page: the notice instead of the page, the game
carrying on meanwhile, and the page back once the console is large enough."""

import unittest

from win_console import PAGE_TIMEOUT, WinConsoleTestCase, game_pages


class SmallConsole(WinConsoleTestCase):
    columns, rows = 60, 20

    def test_notice_then_the_page_once_the_console_fits(self):
        game = self.start()
        screen = game.wait_for("Please make this window at least 80 columns by 24 rows.", PAGE_TIMEOUT, column=1, row=1)
        self.assertEqual((screen.columns, screen.rows), (60, 20))
        self.assertFalse(screen.cursor_visible)
        for row in range(2, 21):
            self.assertEqual(screen.line(row).strip(), "", f"row {row}")
        # Unseen, the game goes on: the title pages pass and the first
        # question takes the key typed ahead.
        game.type_text("y")
        game.command("resize 80 25")
        question = game_pages.QUESTIONS[1][1]
        screen = game.wait_for(question, 2 * PAGE_TIMEOUT, column=2, row=8,
                               cursor=(2 + len(question), 8))
        self.assertEqual(screen.text_at(2, 7, 78).rstrip(), game_pages.QUESTIONS[0][1] + "y")
        self.assertTrue(screen.cursor_visible)


if __name__ == "__main__":
    unittest.main()
