"""Terminals that can address the cursor but have no line-drawing set (TERM=sun,
TERM=mach), in the C locale: every box is drawn with the plain characters that
terminal libraries use for it, corners '+', lines '-' and '|', none from a
line-drawing set.

e2e variants: sun/C mach/C
"""

from game_pages import TITLE_ROW, GameTestCase, run


def box_rows(width, height):
    """The rows of a plain box, width x height characters with its frame."""
    edge = "+" + "-" * (width - 2) + "+"
    side = "|" + " " * (width - 2) + "|"
    return [edge] + [side] * (height - 2) + [edge]


class PlainFrame(GameTestCase):

    def assertPlainBox(self, screen, column, row, width, height):
        """The frame of a box of plain characters, its inside left as it is."""
        expected = box_rows(width, height)
        for offset, line in enumerate(expected):
            cells = screen.rows[row + offset - 1][column - 1:column - 1 + width]
            shown = "".join(c.char for c in cells)
            if 0 < offset < height - 1:
                shown = shown[0] + " " * (width - 2) + shown[-1]
            self.assertEqual(shown, line, f"row {row + offset}:\n{screen}")
            self.assertFalse(any(c.acs for c in cells), "no cell from a line-drawing set")

    def test_title_box_and_page_frame_in_plain_characters(self):
        screen = self.wait_title()
        self.assertPlainBox(screen, 3, 3, 23, 5)
        self.assertShows(screen, 4, 4, TITLE_ROW[1:-1])
        self.assertPlainBox(screen, 10, 12, 61, 6)

        screen = self.wait_question(0, timeout=24)
        self.assertPlainBox(screen, 1, 1, 80, 23)


if __name__ == "__main__":
    run(PlainFrame)
