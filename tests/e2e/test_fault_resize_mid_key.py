"""A window resized while a cursor key's sequence is half read: the key still
arrives as the cursor key (0, then its scan code), not as Esc and two
characters. The resize's signal must not cut the wait for the rest of the
sequence short; the whole sequence takes a few milliseconds, well within it.
"""

from fault_support import FaultTestCase
from game_pages import PAGE_TIMEOUT, QUESTIONS, run

CURSOR_UP = b"\x1b[A"
# Code 0, then the scan code of Up, 72: an "H".
UP_SCAN_CODE = "H"


class ResizeInAKey(FaultTestCase):

    def test_cursor_key_split_by_a_resize(self):
        self.start()
        self.wait_first_question()
        # Question 1 shows its answer at column 45, question 2 at column 43.
        self.session.send_bytes_around_a_resize(CURSOR_UP[:1], CURSOR_UP[1:], 100, 30)
        self.session.resize(80, 25)
        row, question, _ = QUESTIONS[2]
        screen = self.session.wait_for(question, PAGE_TIMEOUT, column=2, row=row)
        self.assertFramedPage(screen)
        self.assertEqual(screen.text_at(2, 7, 78).rstrip(), QUESTIONS[0][1],
                         "the first question takes the 0 and shows it as a blank")
        self.assertEqual(screen.text_at(2, 8, 78).rstrip(), QUESTIONS[1][1] + UP_SCAN_CODE,
                         "the second question takes the scan code")
        self.assertEqual(self.session.cursor_position(), (2 + len(question), row),
                         "the third question still waits: no third key came")
        self.session.send_keys("C-c")
        self.assertEndedAndRestored(130, timeout=2)


if __name__ == "__main__":
    run(ResizeInAKey)
