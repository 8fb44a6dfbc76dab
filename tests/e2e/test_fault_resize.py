"""Window sizes: a burst of resizes during a page, a window shrunk below 80 x 24
(one line asking for more room, then the page again, whole, once enlarged), and
a game that goes on underneath while the window is too small.
"""

import time

from fault_support import FaultTestCase
from game_pages import PAGE_TIMEOUT, QUESTIONS, run

LONG_MESSAGE = "Please make this window at least 80 columns by 24 rows."
# (columns, rows) of a window too small, and the message it shows on row 1.
TOO_SMALL = [
    (79, 25, LONG_MESSAGE),
    (80, 23, LONG_MESSAGE),
    (60, 20, LONG_MESSAGE),
    (40, 12, "Window too small: need 80 x 24."),
    (20, 5, "Need 80 x 24"),
]
BURST = [(100, 30), (81, 25), (60, 20), (120, 40), (79, 24), (80, 24), (30, 8), (90, 26)] * 3


class WindowSizes(FaultTestCase):

    def assertOnlyTheMessage(self, screen, message):
        self.assertEqual(screen.line(1).rstrip(), message)
        for row in range(2, len(screen.rows) + 1):
            self.assertEqual(screen.line(row).strip(), "", f"row {row} of a too-small window")
        self.assertFalse(self.session.cursor_visible(), "no cursor blinks beside the message")

    def assertQuestionStillWaits(self, page):
        self.assertFramedPage(page)
        self.assertEqual(page.text_at(2, 7, 78).rstrip(), QUESTIONS[0][1], "no key was taken")
        self.assertEqual(self.session.cursor_position(), (2 + len(QUESTIONS[0][1]), 7))
        self.assertTrue(self.session.cursor_visible())

    def test_burst_of_resizes_during_a_page(self):
        self.start()
        before = self.wait_first_question()
        for columns, rows in BURST:
            self.session.resize(columns, rows)
        self.session.resize(80, 25)
        after = self.session.wait_until(lambda s: str(s) == str(before), PAGE_TIMEOUT,
                                        "the page as it was before the resizes")
        self.assertSameScreen(before, after)
        self.assertQuestionStillWaits(after)
        self.assertAnswerGoesOn()

    def assertAnswerGoesOn(self):
        self.session.send_keys("y")
        self.session.wait_for(QUESTIONS[0][1] + "y", column=2, row=7)
        self.wait_question(1)
        self.session.send_keys("C-c")
        self.assertEndedAndRestored(130, timeout=2)

    def test_too_small_windows_show_the_message_then_the_page(self):
        self.start()
        before = self.wait_first_question()
        for columns, rows, message in TOO_SMALL:
            with self.subTest(size=f"{columns}x{rows}"):
                self.session.resize(columns, rows)
                screen = self.session.wait_until(lambda s: s.line(1).rstrip() == message,
                                                 PAGE_TIMEOUT, f"the message in {columns}x{rows}")
                self.assertOnlyTheMessage(screen, message)
                self.session.resize(80, 25)
                after = self.session.wait_until(lambda s: str(s) == str(before), PAGE_TIMEOUT,
                                                "the page back, whole")
                self.assertSameScreen(before, after)
                self.assertQuestionStillWaits(after)
        self.assertAnswerGoesOn()

    def test_the_game_goes_on_underneath_a_too_small_window(self):
        self.start()
        self.wait_title()
        self.session.resize(60, 20)
        shrunk_at = time.monotonic()
        self.session.wait_until(lambda s: s.line(1).rstrip() == LONG_MESSAGE, PAGE_TIMEOUT,
                                "the message")
        # Both title pages run out while only the message shows.
        while time.monotonic() - shrunk_at < 6.5:
            self.assertOnlyTheMessage(self.session.screen(), LONG_MESSAGE)
            time.sleep(0.25)
        self.session.resize(80, 24)
        page = self.wait_first_question()
        self.assertTrue(self.session.cursor_visible())
        self.assertWhiteOnMagenta(page, range(1, 25))
        self.session.send_keys("C-c")
        self.assertEndedAndRestored(130, timeout=2)


if __name__ == "__main__":
    run(WindowSizes)
