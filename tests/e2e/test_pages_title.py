"""The two title pages in a real terminal: boxes, colours, line drawing, the diagonal.

e2e variants: tmux-256color/C.UTF-8 tmux-256color/C screen/C.UTF-8 screen/C
"""

from game_pages import (BLACK, BLACK_ON_GREEN, GOOD_LUCK_COLOURS, PAGE_TIMEOUT, TITLE_ROW,
                        YELLOW_ON_RED, GameTestCase, run)

# What the double lines of the title box look like: the terminal's own set has
# no double lines, so without UTF-8 they are drawn single.
DOUBLE_LINES = {True: "╔═╗║╚╝", False: "┌─┐│└┘"}


class TitlePages(GameTestCase):

    def test_title_and_notice_boxes(self):
        screen = self.wait_title()
        corner, horizontal, right, vertical, bottom_left, bottom_right = DOUBLE_LINES[self.utf8]
        self.assertLineDrawing(screen, 3, 3, corner + horizontal * 21 + right)
        self.assertLineDrawing(screen, 3, 7, bottom_left + horizontal * 21 + bottom_right)
        for row in range(4, 7):
            self.assertLineDrawing(screen, 3, row, vertical)
            self.assertLineDrawing(screen, 25, row, vertical)
        self.assertShows(screen, 4, 4, TITLE_ROW[1:-1])
        for row in range(3, 8):
            self.assertColours(screen, 3, row, 23, YELLOW_ON_RED)
            self.assertBackground(screen, 1, row, 2, BLACK)
            self.assertBackground(screen, 26, row, 55, BLACK)
        # The spare row under each box is cleared back to black.
        self.assertBackground(screen, 1, 8, 80, BLACK)

        self.assertLineDrawing(screen, 10, 12, "┌" + "─" * 59 + "┐")
        self.assertLineDrawing(screen, 10, 17, "└" + "─" * 59 + "┘")
        for row in range(13, 17):
            self.assertLineDrawing(screen, 10, row, "│")
            self.assertLineDrawing(screen, 70, row, "│")
            self.assertNotEqual(screen.text_at(11, row, 59).strip(), "")
        for row in range(12, 18):
            self.assertColours(screen, 10, row, 61, BLACK_ON_GREEN)
        self.assertBackground(screen, 1, 18, 80, BLACK)
        for row in list(range(1, 3)) + list(range(8, 12)) + list(range(18, 26)):
            self.assertEqual(screen.line(row).strip(), "", f"row {row} should be empty")

    def test_good_luck_diagonal(self):
        self.wait_title()
        screen = self.session.wait_for("GOOD LUCK!", PAGE_TIMEOUT, column=45, row=23)
        for i in range(23):
            column, row = 2 * i + 1, i + 1
            expected_line = " " * (column - 1) + "GOOD LUCK!"
            self.assertEqual(screen.line(row).rstrip(), expected_line, f"row {row}")
            self.assertColours(screen, column, row, 10, (GOOD_LUCK_COLOURS[i % 7], BLACK))
            self.assertBackground(screen, 1, row, 80, BLACK)
        for row in (24, 25):
            self.assertEqual(screen.line(row).strip(), "")
            self.assertBackground(screen, 1, row, 80, BLACK)


if __name__ == "__main__":
    run(TitlePages)
