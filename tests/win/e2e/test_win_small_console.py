"""A console smaller than the page: the notice instead of the page, the game
carrying on meanwhile, and the page back once the console is large enough."""

import unittest

from win_console import PAGE_TIMEOUT, WinConsoleTestCase, game_pages

NOTICE = "Please make this window at least 80 columns by 24 rows."


class SmallConsole(WinConsoleTestCase):
    columns, rows = 60, 20

    def test_notice_then_the_page_once_the_console_fits(self):
        game = self.start()
        screen = game.wait_for(NOTICE, PAGE_TIMEOUT, column=1, row=1, cursor_visible=False)
        self.assertEqual((screen.columns, screen.rows), (60, 20))
        for row in range(2, 21):
            self.assertEqual(screen.line(row).strip(), "", f"row {row}")
        # Unseen, the game goes on: the title pages pass and the first
        # question takes the key typed ahead.
        game.type_text("y")
        game.command("resize 80 25")
        question = game_pages.QUESTIONS[1][1]
        screen = game.wait_for(question, 2 * PAGE_TIMEOUT, column=2, row=8,
                               cursor=(2 + len(question), 8), cursor_visible=True)
        self.assertEqual(screen.text_at(2, 7, 78).rstrip(), game_pages.QUESTIONS[0][1] + "y")


class ConsoleShrunkDuringTheGame(WinConsoleTestCase):

    def test_notice_while_small_then_the_whole_page_with_the_key_typed(self):
        game = self.start()
        first, second = game_pages.QUESTIONS[0][1], game_pages.QUESTIONS[1][1]
        page = game.wait_for(first, 2 * PAGE_TIMEOUT, column=2, row=7, cursor=(2 + len(first), 7))
        game.command("resize 70 20")
        screen = game.wait_for(NOTICE, PAGE_TIMEOUT, column=1, row=1)
        self.assertEqual(game.command("buffer"), "buffer 70 20", "no scroll bars")
        for row in range(2, 21):
            self.assertEqual(screen.line(row).strip(), "", f"row {row}")
        game.type_text("y")
        game.command("resize 80 25")
        screen = game.wait_for(second, PAGE_TIMEOUT, column=2, row=8, cursor=(2 + len(second), 8))
        self.assertEqual(screen.text_at(2, 7, 78).rstrip(), first + "y")
        for row in range(9, 25):
            self.assertEqual(screen.line(row), page.line(row), f"row {row}")


if __name__ == "__main__":
    unittest.main()
