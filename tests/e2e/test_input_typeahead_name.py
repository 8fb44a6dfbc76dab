"""Keys typed ahead of the name line of a top-ten finish never reach the name:
the half of an arrow key that a menu left unread, keys pressed while the last
pages pause, and a sequence cut short all go, in the terminal and in the game's
own queue, and the name is what is typed after the prompt.

The race is a real one, played to Nome with keys; only the program's time of
day is frozen, so that every draw comes out the same and the race ends in first
place. It takes the real pauses, about 90 s.

e2e seconds: 95
"""

from fault_support import FIRST_PLACE_LINE, FaultTestCase, frozen_clock_environment
from game_pages import NAME_PROMPT, PAGE_TIMEOUT, WINNERS_TITLE, run

# Yes to every equipment question, "1. Continue" at the 24 menus before
# Safety, and at Safety's menu a cursor key: its first code goes on, and its
# second is left waiting in the game's queue.
RACE_KEYS = ["y"] * 7 + ["1"] * 24 + ["Up"]
RACE_TIMEOUT = 120
NOME = 26
NAME = "Tess"
NAME_LABEL = NAME_PROMPT[:NAME_PROMPT.index(".")]
NAME_DOTS = NAME_PROMPT.count(".")


class TypeaheadBeforeTheName(FaultTestCase):

    def test_keys_typed_before_the_name_line_are_dropped(self):
        self.start(env=frozen_clock_environment())
        self.wait_title()
        self.session.send_keys(*RACE_KEYS)
        page, _ = self.wait_leg_or_winners(NOME, timeout=RACE_TIMEOUT)
        self.assertEqual(page, "leg")
        # Nome's pause and the arrival's lie ahead: whatever tmux's delay,
        # these keys come before the name line.
        self.session.send_keys("x", "Down")
        self.session.send_bytes(b"\x1b[")
        # The prompt's label alone: a key that got through shows on its dots.
        screen = self.session.wait_for(NAME_LABEL, 2 * PAGE_TIMEOUT, column=4, row=13)
        self.assertShows(screen, 4, 12, FIRST_PLACE_LINE)

        self.session.send_text(NAME)
        screen = self.session.wait_until(lambda s: NAME in s.text_at(22, 13, NAME_DOTS),
                                         PAGE_TIMEOUT, "the name typed")
        self.assertEqual(screen.text_at(22, 13, NAME_DOTS),
                         NAME + "." * (NAME_DOTS - len(NAME)), "only the typed name is shown")
        self.session.send_keys("Enter")
        screen = self.session.wait_for(WINNERS_TITLE, PAGE_TIMEOUT, column=5, row=3)
        self.assertWinnersPage(screen, 1, NAME)


if __name__ == "__main__":
    run(TypeaheadBeforeTheName)
