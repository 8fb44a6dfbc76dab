"""A window of 80 x 24, the size most terminals open at: the whole game shows,
nothing missing, since no page writes row 25. One race is played to the end:
title pages, outfitting, every leg, the arrival, the name line, the winners page
with the name, the replay question, "n", exit 0 and the terminal given back.

The program's time of day is frozen so that the race always finishes first and
reaches the name line; the pauses are real, about 95 s.

e2e seconds: 100
"""

from fault_support import FIRST_PLACE_LINE, FaultTestCase, frozen_clock_environment
from game_pages import (NAME_PROMPT, PAGE_TIMEOUT, REPLAY_QUESTION, WHITE_ON_MAGENTA,
                        WINNERS_TITLE, run)
from tmux_driver import frame_is_whole

ROWS = 24
PLAYER_NAME = "Tessa Trailbreaker"


class WindowOf80By24(FaultTestCase):

    def assertFramedPage(self, screen):
        """The magenta page as a 24-row window shows it: all of it."""
        self.assertEqual(len(screen.rows), ROWS)
        self.assertTrue(frame_is_whole(screen), f"the frame is broken:\n{screen}")
        self.assertColours(screen, 1, ROWS, 80, WHITE_ON_MAGENTA)

    def continue_at_menu(self, checkpoint, screen):
        self.assertTrue(self.menu_waiting(screen), f"the menu waits at check point {checkpoint}")
        self.assertEqual(self.session.cursor_position()[1], 13)
        self.session.send_keys("1")

    def test_whole_game_in_80_by_24(self):
        self.start(rows=ROWS, env=frozen_clock_environment())
        screen = self.wait_title()
        self.assertEqual(len(screen.rows), ROWS)
        self.assertShows(screen, 3, 7, "╚" + "═" * 21 + "╝")
        self.assertShows(screen, 10, 17, "└" + "─" * 59 + "┘")
        screen = self.session.wait_for("GOOD LUCK!", PAGE_TIMEOUT, column=45, row=23)
        self.assertEqual(screen.line(ROWS).strip(), "")
        self.session.send_keys(*["y"] * 7)

        outcome, elapsed = self.play_race(self.continue_at_menu)
        self.assertEqual(outcome, "finished")
        screen = self.session.screen()
        self.assertEqual(self.assertArrivalPage(screen, elapsed), 1)
        self.assertShows(screen, 4, 12, FIRST_PLACE_LINE)

        self.session.wait_for(NAME_PROMPT, PAGE_TIMEOUT, column=4, row=13)
        self.assertEqual(self.session.cursor_position(), (22, 13))
        self.session.send_text(PLAYER_NAME)
        self.session.wait_for(PLAYER_NAME + "..", column=22, row=13)
        self.session.send_keys("Enter")

        self.session.wait_for(WINNERS_TITLE, PAGE_TIMEOUT, column=5, row=3)
        screen = self.wait_replay_question()
        self.assertWinnersPage(screen, 1, PLAYER_NAME)
        self.assertShows(screen, 30, 19, REPLAY_QUESTION)
        self.session.send_keys("n")
        self.assertEndedAndRestored(0)
        self.assertEqual(str(self.session.final_screen()).strip(), "")
        self.assertEqual(self.session.stderr(), "")


if __name__ == "__main__":
    run(WindowOf80By24)
