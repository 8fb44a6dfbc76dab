"""The outfitting page and the first leg's page in a real terminal.

e2e variants: tmux-256color/C.UTF-8 tmux-256color/C screen/C.UTF-8 screen/C
"""

from game_pages import (HEADER_LINE_2, INCIDENTS, PACKED_LINES, PAGE_TIMEOUT, QUESTIONS,
                        STORE_PARTS_ANSWER_COLUMN, STORE_PARTS_QUESTION, GameTestCase, run)

# (key sent, question index it answers, what the page shows after the question)
ANSWERS = [("y", 0, "y"), ("Y", 1, "Y"), ("k", 2, "k"), ("y", 3, "")]


class OutfitAndFirstLeg(GameTestCase):

    def test_questions_answered_one_by_one_then_first_leg(self):
        self.wait_title()
        screen = self.wait_question(0, timeout=2 * PAGE_TIMEOUT)
        self.assertFramedPage(screen)
        self.assertWhiteOnMagenta(screen, range(1, 24))
        dogs = self.header_dogs(screen)
        self.assertIn(dogs, range(8, 21))
        self.assertShows(screen, 2, 3, HEADER_LINE_2)
        self.assertShows(screen, 2, 5, PACKED_LINES[0])
        self.assertShows(screen, 2, 6, PACKED_LINES[1])
        for row in range(8, 14):
            self.assertEqual(screen.text_at(2, row, 78).strip(), "", "only one question at a time")

        for key, index, shown in ANSWERS:
            row, question, column = QUESTIONS[index]
            self.session.send_keys(key)
            screen = self.wait_question(index + 1)
            self.assertEqual(screen.text_at(2, row, 78).rstrip(), question + shown)
            if column is not None:
                self.assertEqual(column, 2 + len(question))

        # "n" to extra parts brings the follow-up, written over it.
        self.session.send_keys("n")
        screen = self.session.wait_for(STORE_PARTS_QUESTION, PAGE_TIMEOUT, column=2, row=11)
        self.assertEqual(screen.text_at(2, 11, 78).rstrip(), STORE_PARTS_QUESTION)
        self.session.send_keys("N")
        screen = self.wait_question(5)
        self.assertShows(screen, STORE_PARTS_ANSWER_COLUMN, 11, "N ")
        self.session.send_keys("7")
        screen = self.wait_question(6)
        self.assertShows(screen, 44, 12, "7 ")
        self.assertFramedPage(screen)
        self.assertWhiteOnMagenta(screen, range(1, 24))

        self.session.send_keys("Space")
        page, screen = self.wait_leg_or_winners(1)
        self.assertEqual(page, "leg")
        self.assertLegPage(screen, 1, dogs, break_taken=False)
        self.assertTrue(self.menu_waiting(screen))
        self.assertEqual(self.session.cursor_position()[1], 13, "the menu waits on row 13")

        self.session.send_keys("1")
        screen = self.wait_incident()
        self.assertFramedPage(screen)
        for row in (9, 10, 12, 13):
            if row == 12 and screen.text_at(2, 12, 40).strip():
                continue  # the second line of falling asleep or of an ending
            self.assertEqual(screen.text_at(2, row, 78).strip(), "", f"row {row} is blanked")
        self.assertTrue(any(screen.shows_at(2, 11, text) for text in INCIDENTS))

        page, screen = self.wait_leg_or_winners(2)
        if page == "leg":
            self.assertLegPage(screen, 2, self.header_dogs(screen), break_taken=False)


if __name__ == "__main__":
    run(OutfitAndFirstLeg)
