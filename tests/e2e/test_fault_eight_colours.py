"""Terminals of 8 colours (TERM=xterm, TERM=linux): every page keeps its colours,
the bright text colours shown as their dark ones in bold, and the terminal is
never sent a colour it does not have.

e2e variants: xterm/C.UTF-8 linux/C.UTF-8
"""

from fault_support import FaultTestCase
from game_pages import GOOD_LUCK_COLOURS, PAGE_TIMEOUT, run
from tmux_driver import frame_is_whole

# The terminal's colour numbers for the PC colours 0 to 7.
PC_TO_TERMINAL = [0, 4, 2, 6, 1, 5, 3, 7]


def shown_as(pc_colour):
    """(terminal colour, bold) that shows a PC text colour on 8 colours."""
    return PC_TO_TERMINAL[pc_colour & 7], pc_colour >= 8


class EightColours(FaultTestCase):
    """A capture shows no colour for cells the terminal cleared (the library
    clears with the background colour set): the colours are checked on text."""

    def assertTextColours(self, screen, column, row, length, pc_colour, pc_background):
        cells = [c for c in screen.rows[row - 1][column - 1:column - 1 + length] if c.char != " "]
        self.assertTrue(cells, f"no text at column {column}, row {row}")
        expected = (*shown_as(pc_colour), PC_TO_TERMINAL[pc_background])
        self.assertEqual({(c.fg, c.bold, c.bg) for c in cells}, {expected},
                         f"(text colour, bold, background) of columns {column}-"
                         f"{column + length - 1}, row {row}")

    def assertOnlyEightColours(self, screen):
        for row in screen.rows:
            for cell in row:
                self.assertIn(cell.fg, [None] + list(range(8)), repr(cell))
                self.assertIn(cell.bg, [None] + list(range(8)), repr(cell))

    def test_title_pages_and_outfitting_page(self):
        self.start()
        screen = self.wait_title()
        self.assertOnlyEightColours(screen)
        for row in range(3, 8):
            self.assertTextColours(screen, 3, row, 23, 14, 4)
        for row in range(12, 18):
            self.assertTextColours(screen, 10, row, 61, 0, 2)

        screen = self.session.wait_for("GOOD LUCK!", PAGE_TIMEOUT, column=45, row=23)
        self.assertOnlyEightColours(screen)
        for i in range(23):
            self.assertTextColours(screen, 2 * i + 1, i + 1, 10, GOOD_LUCK_COLOURS[i % 7], 0)

        screen = self.wait_first_question()
        self.assertOnlyEightColours(screen)
        self.assertTrue(frame_is_whole(screen), str(screen))
        for row in range(1, 24):
            self.assertTextColours(screen, 1, row, 80, 15, 5)

        self.session.send_keys("C-c")
        self.assertEndedAndRestored(130, timeout=2)


if __name__ == "__main__":
    run(EightColours)
