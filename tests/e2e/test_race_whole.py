"""A whole race played with keys in a real terminal, to the replay question and "n".

Every leg page, the arrival page, the name line of a top-ten finish, the
winners page and the yellow replay question are checked on the way; at the end
the program must exit with 0 and give the terminal back as it found it. A race
that ends early (too few dogs) is followed by another one, with "y".

e2e variants: screen/C
e2e cost: 95
"""

from game_pages import (NAME_PROMPT, PAGE_TIMEOUT, REPLAY_QUESTION, WINNERS_TITLE,
                        YELLOW_ON_MAGENTA, GameTestCase, run)

MOST_RACES = 3
PLAYER_NAME = "Tessa Trailbreaker"
NO_TO_EVERYTHING = ["x"] * 7


class WholeRace(GameTestCase):

    def continue_at_menu(self, checkpoint, screen):
        self.assertTrue(self.menu_waiting(screen), f"the menu waits at check point {checkpoint}")
        self.session.send_keys("1")

    def test_race_to_the_end_then_no(self):
        self.wait_title()
        # The equipment answers go in as typeahead while the title shows.
        self.session.send_keys(*NO_TO_EVERYTHING)
        for race in range(1, MOST_RACES + 1):
            outcome, detail = self.play_race(self.continue_at_menu)
            if outcome == "finished":
                break
            self.assertWinnersPage(detail)
            self.wait_replay_question()
            self.assertLess(race, MOST_RACES, "every race ended early")
            self.session.send_keys("y")
            self.wait_question(0)
            self.session.send_keys(*NO_TO_EVERYTHING)

        screen = self.session.screen()
        place = self.assertArrivalPage(screen, detail)
        print(f"finished in race {race}, place {place}")
        name = ""
        if place <= 10:
            screen = self.session.wait_for(NAME_PROMPT, PAGE_TIMEOUT, column=4, row=13)
            self.assertEqual(self.session.cursor_position(), (22, 13))
            self.session.send_text(PLAYER_NAME)
            self.session.wait_for(PLAYER_NAME + "..", column=22, row=13)
            self.session.send_keys("Enter")
            name = PLAYER_NAME
        else:
            self.assertEqual(screen.text_at(4, 13, 40).strip(), "", "no name line after place 10")

        screen = self.session.wait_for(WINNERS_TITLE, PAGE_TIMEOUT, column=5, row=3)
        self.assertWinnersPage(screen, place, name)
        screen = self.wait_replay_question()
        self.assertWinnersPage(screen, place, name)

        # Any other key is shown and the question asked again.
        self.session.send_keys("q")
        screen = self.session.wait_for("q", column=62, row=19)
        self.assertColours(screen, 62, 19, 1, YELLOW_ON_MAGENTA)
        self.assertShows(screen, 30, 19, REPLAY_QUESTION)

        self.session.send_keys("n")
        self.assertEqual(self.session.wait_exit(timeout=10), 0)
        self.session.assert_terminal_restored(self)
        final = self.session.final_screen()
        self.assertEqual(str(final).strip(), "", "the game ends on a cleared screen")
        self.assertEqual(self.session.stderr(), "")


if __name__ == "__main__":
    run(WholeRace)
