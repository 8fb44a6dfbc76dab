"""Keys typed during the title pages stay queued and answer the first equipment questions.

e2e variants: tmux-256color/C.UTF-8 screen/C
"""

from game_pages import (PAGE_TIMEOUT, QUESTIONS, STORE_PARTS_ANSWER_COLUMN, STORE_PARTS_QUESTION,
                        TITLE_ROW, GameTestCase, run)


class Typeahead(GameTestCase):

    def test_keys_typed_on_the_title_pages_answer_the_questions(self):
        screen = self.wait_title()
        self.session.send_keys("y", "Y", "q")
        screen = self.session.wait_for("GOOD LUCK!", PAGE_TIMEOUT, column=45, row=23)
        # The title pages read no key and show none.
        self.assertEqual(screen.line(24).strip() + screen.line(25).strip(), "")
        self.session.send_keys("x", "N", "y", "Z")

        # The page comes up with every queued key already taken, and waits at the tent.
        screen = self.wait_question(6, timeout=PAGE_TIMEOUT)
        expected = {
            7: QUESTIONS[0][1] + "y",
            8: QUESTIONS[1][1] + "Y",
            9: QUESTIONS[2][1] + "q",
            10: QUESTIONS[3][1],
            11: STORE_PARTS_QUESTION + "y",
            12: QUESTIONS[5][1] + "Z",
            13: QUESTIONS[6][1],
        }
        for row, text in expected.items():
            self.assertEqual(screen.text_at(2, row, 78).rstrip(), text, f"row {row}")
        self.assertEqual(STORE_PARTS_ANSWER_COLUMN, 2 + len(STORE_PARTS_QUESTION))
        self.assertEqual(self.session.cursor_position(), (2 + len(QUESTIONS[6][1]), 13))
        self.assertFramedPage(screen)
        self.assertNotIn(TITLE_ROW[1:-1], str(screen))

        self.session.send_keys("n")
        page, _ = self.wait_leg_or_winners(1)
        self.assertEqual(page, "leg")


if __name__ == "__main__":
    run(Typeahead)
