"""Ctrl+C while the name line of a top-ten finish is being typed: exit status 130,
the terminal given back.

The race is a real one, played to Nome with keys; only the program's time of
day is frozen, so that every draw comes out the same and the race ends in first
place. It takes the real pauses, about 90 s.

e2e seconds: 95
"""

from fault_support import FIRST_PLACE_LINE, FaultTestCase, frozen_clock_environment
from game_pages import NAME_PROMPT, run

# Yes to every equipment question, then "1. Continue" at the 25 menus before Nome.
RACE_KEYS = ["y"] * 7 + ["1"] * 25
RACE_TIMEOUT = 120


class CtrlCOnTheNameLine(FaultTestCase):

    def test_ctrl_c_while_the_name_is_typed(self):
        self.start(env=frozen_clock_environment())
        self.wait_title()
        self.session.send_keys(*RACE_KEYS)
        screen = self.session.wait_for(NAME_PROMPT, RACE_TIMEOUT, column=4, row=13)
        self.assertShows(screen, 4, 12, FIRST_PLACE_LINE)
        self.assertEqual(self.session.cursor_position(), (22, 13))

        self.session.send_text("Tess")
        self.session.wait_for("Tess....", column=22, row=13)
        self.session.send_keys("C-c")
        self.assertEndedAndRestored(130, timeout=2)
        self.assertEqual(self.session.stderr(), "")


if __name__ == "__main__":
    run(CtrlCOnTheNameLine)
