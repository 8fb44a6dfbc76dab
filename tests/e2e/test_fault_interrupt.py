"""Ctrl+C while the game pauses and while it waits for a key: exit status 130,
the terminal given back as it was found.
"""

from fault_support import FaultTestCase
from game_pages import run


class CtrlC(FaultTestCase):

    def test_ctrl_c_during_the_title_pause(self):
        self.start()
        self.wait_title()
        self.session.send_keys("C-c")
        self.assertEndedAndRestored(130, timeout=2)
        self.assertEqual(self.session.stderr(), "")

    def test_ctrl_c_while_a_question_waits_for_its_key(self):
        self.start()
        self.wait_first_question()
        self.assertTrue(self.session.cursor_visible(), "the cursor shows at the question")
        self.session.send_keys("C-c")
        self.assertEndedAndRestored(130, timeout=2)
        self.assertEqual(self.session.stderr(), "")


if __name__ == "__main__":
    run(CtrlC)
