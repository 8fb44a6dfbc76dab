"""A whole race on a terminal without an alternate screen (TERM=linux, the Linux
console's type) of 25 rows: what row 25 showed before the game stays there on
every page, and after the answer "n" the terminal is left showing the game's
last page, a cleared black screen, with row 25 still as it was.

The time of day is frozen, so that the race always reaches Nome. The pages'
colours are not checked here: this type has back-colour erase, and a tmux
capture shows no colour for cells that were erased.

e2e variants: linux/C.UTF-8
e2e cost: 95
"""

import shlex

from fault_support import frozen_clock_environment
from game_pages import (BLACK, CONGRATULATIONS, NAME_PROMPT, PAGE_TIMEOUT, WINNERS_TITLE,
                        GameTestCase, run)
from tmux_driver import frame_is_whole

ROW_25 = "written on row 25 before the game"
NO_TO_EVERYTHING = ["x"] * 7


class NoAlternateScreen(GameTestCase):

    def program_environment(self):
        return frozen_clock_environment()

    def before_program(self):
        return [f"printf '\\033[25;1H%s\\033[H' {shlex.quote(ROW_25)}"]

    def assertRow25Kept(self, screen, where):
        self.assertEqual(screen.line(25).rstrip(), ROW_25, f"row 25 {where}")

    def play_legs(self):
        """Every leg with "1" at its menu; row 25 checked on each page."""
        for checkpoint in range(1, 27):
            page, screen = self.wait_leg_or_winners(checkpoint)
            self.assertEqual(page, "leg", "the frozen clock's race ended early")
            self.assertTrue(frame_is_whole(screen), f"check point {checkpoint}:\n{screen}")
            self.assertRow25Kept(screen, f"at check point {checkpoint}")
            if checkpoint < 26:
                self.session.send_keys("1")
                self.assertRow25Kept(self.wait_incident(), f"after check point {checkpoint}")

    def test_row_25_kept_and_the_last_page_left_cleared(self):
        self.assertRow25Kept(self.wait_title(), "on the title page")
        self.session.send_keys(*NO_TO_EVERYTHING)
        screen = self.session.wait_for("GOOD LUCK!", PAGE_TIMEOUT, column=45, row=23)
        self.assertRow25Kept(screen, "on the second title page")
        self.play_legs()
        screen = self.session.wait_for(CONGRATULATIONS, PAGE_TIMEOUT, column=17, row=3)
        self.assertRow25Kept(screen, "on the arrival page")
        self.session.wait_for(NAME_PROMPT, PAGE_TIMEOUT, column=4, row=13)
        self.session.send_text("Tess")
        self.session.send_keys("Enter")
        screen = self.session.wait_for(WINNERS_TITLE, PAGE_TIMEOUT, column=5, row=3)
        self.assertRow25Kept(screen, "on the winners page")
        self.assertRow25Kept(self.wait_replay_question(), "at the replay question")

        self.session.send_keys("n")
        self.assertEqual(self.session.wait_exit(timeout=10), 0)
        self.session.assert_terminal_restored(self)
        final = self.session.final_screen()
        for row in range(1, 25):
            self.assertEqual(final.line(row).strip(), "", f"row {row} of the last page:\n{final}")
            self.assertBackground(final, 1, row, 80, BLACK)
        self.assertRow25Kept(final, "after the end")
        self.assertEqual(self.session.cursor_position(), (1, 1), "the cursor of the last page")
        self.assertEqual(self.session.stderr(), "")


if __name__ == "__main__":
    run(NoAlternateScreen)
