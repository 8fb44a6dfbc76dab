"""The two title pages in a Windows console: the boxes in their PC colours, the
diagonal, row 25 left alone; keys typed during them answer the first questions."""

import unittest

from win_console import PAGE_TIMEOUT, WinConsoleTestCase, game_pages

YELLOW_ON_RED = 0x4E
BLANK_GREY_ON_BLACK = (" ", 0x07)


class TitlePages(WinConsoleTestCase):

    def test_title_pages_in_their_colours(self):
        game = self.start()
        screen = game.wait_for(game_pages.TITLE_ROW, PAGE_TIMEOUT, column=3, row=4)
        self.assertEqual(screen.text_at(3, 3, 23), "╔" + "═" * 21 + "╗")
        self.assertEqual(screen.text_at(3, 7, 23), "╚" + "═" * 21 + "╝")
        for row in range(3, 8):
            self.assertEqual(screen.attributes[row - 1][2:25], [YELLOW_ON_RED] * 23, f"row {row}")
            self.assertEqual(screen.colours_at(1, row), (15, 0))
        self.assertEqual(screen.text_at(10, 12, 61), "┌" + "─" * 59 + "┐")
        self.assertColours(screen, 10, 12, 61, game_pages.BLACK_ON_GREEN)
        # Row 25 is never written: it keeps the console's own blank cells.
        self.assertEqual(list(zip(screen.line(25), screen.attributes[24])),
                         [BLANK_GREY_ON_BLACK] * 80)

        screen = game.wait_for("GOOD LUCK!", PAGE_TIMEOUT, column=45, row=23)
        for i in range(23):
            column, row = 2 * i + 1, i + 1
            self.assertEqual(screen.line(row).rstrip(), " " * (column - 1) + "GOOD LUCK!")
            self.assertColours(screen, column, row, 10,
                               (game_pages.GOOD_LUCK_COLOURS[i % 7], game_pages.BLACK))
        self.assertEqual(list(zip(screen.line(25), screen.attributes[24])),
                         [BLANK_GREY_ON_BLACK] * 80)

    def test_keys_typed_on_the_title_pages_answer_the_questions(self):
        game = self.start()
        game.wait_for(game_pages.TITLE_ROW, PAGE_TIMEOUT, column=3, row=4)
        game.type_text("yYq")
        screen = game.wait_for("GOOD LUCK!", PAGE_TIMEOUT, column=45, row=23)
        self.assertEqual(screen.line(24).strip(), "", "the title pages show no key")
        game.type_text("xNyZ")

        questions = game_pages.QUESTIONS
        screen = game.wait_for(questions[6][1], PAGE_TIMEOUT, column=2, row=13,
                               cursor=(2 + len(questions[6][1]), 13))
        expected = {
            7: questions[0][1] + "y",
            8: questions[1][1] + "Y",
            9: questions[2][1] + "q",
            10: questions[3][1],
            11: game_pages.STORE_PARTS_QUESTION + "y",
            12: questions[5][1] + "Z",
            13: questions[6][1],
        }
        for row, text in expected.items():
            self.assertEqual(screen.text_at(2, row, 78).rstrip(), text, f"row {row}")
        self.assertTrue(screen.cursor_visible)
        self.assertColours(screen, 2, 7, 10, game_pages.WHITE_ON_MAGENTA)


if __name__ == "__main__":
    unittest.main()
