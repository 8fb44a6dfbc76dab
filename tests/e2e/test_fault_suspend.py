"""Ctrl+Z, then fg, from an interactive shell with job control: while stopped the
terminal is the shell's again, as it was; after fg the page comes back whole and
the game goes on. A stop sent from outside (SIGSTOP) comes back the same way.
"""

import os
import signal

from fault_support import FaultTestCase
from game_pages import PAGE_TIMEOUT, QUESTIONS, run

STOPPED_REPORT = "Stopped"


class Suspend(FaultTestCase):

    def start_from_shell(self):
        return self.start(shell=True)

    def assertShellHasTheTerminal(self):
        screen = self.session.wait_for(STOPPED_REPORT, PAGE_TIMEOUT)
        self.assertFalse(self.session.alternate_screen_on(), "the alternate screen was not left")
        self.assertTrue(self.session.cursor_visible(), "the cursor was left hidden")
        self.assertEqual(self.settings_at_the_prompt("stty_stopped"), self.session.stty_before(),
                         "while stopped, the terminal keeps the game's settings")
        return screen

    def resume(self, page_before):
        self.session.shell_command("fg")
        screen = self.session.wait_until(lambda s: str(s) == str(page_before), PAGE_TIMEOUT,
                                         "the page to come back")
        self.assertSameScreen(page_before, screen)
        self.assertTrue(self.session.alternate_screen_on())
        return screen

    def assertAnswerTaken(self, key, index):
        row, question, column = QUESTIONS[index]
        self.session.send_keys(key)
        self.session.wait_for(question + key, column=2, row=row)
        self.wait_question(index + 1)
        next_question = QUESTIONS[index + 1][1]
        self.assertEqual(self.session.cursor_position(), (2 + len(next_question), row + 1),
                         "the key was read alone, without echo from the terminal")

    def test_ctrl_z_at_a_question_then_fg(self):
        self.start_from_shell()
        page = self.wait_first_question()
        self.session.send_keys("C-z")
        self.assertShellHasTheTerminal()
        self.resume(page)
        self.assertAnswerTaken("y", 0)
        self.session.send_keys("C-c")
        self.assertEndedAndRestored(130, timeout=2)

    def test_ctrl_z_during_the_title_pause_then_fg(self):
        self.start_from_shell()
        page = self.wait_title()
        self.session.send_keys("C-z")
        self.assertShellHasTheTerminal()
        self.resume(page)
        # The pause goes on, and the game with it.
        page = self.wait_first_question()
        self.assertFramedPage(page)
        self.assertAnswerTaken("n", 0)
        self.session.send_keys("C-c")
        self.assertEndedAndRestored(130, timeout=2)

    def test_ctrl_z_then_the_stopped_job_killed(self):
        self.start_from_shell()
        self.wait_first_question()
        self.session.send_keys("C-z")
        self.assertShellHasTheTerminal()
        # bash sends SIGTERM and then SIGCONT: the game must end, not wait for the terminal.
        self.session.shell_command("kill %1")
        self.assertEqual(self.session.wait_exit(timeout=3), 143)
        self.assertFalse(self.session.alternate_screen_on())
        self.assertTrue(self.session.cursor_visible())
        # The job ended in the background, while the shell had the terminal in its
        # own modes; the settings count as the shell's prompt sees them.
        self.assertEqual(self.settings_at_the_prompt("stty_final"), self.session.stty_before())

    def test_stop_from_outside_then_fg(self):
        self.start_from_shell()
        page = self.wait_first_question()
        # As `kill -STOP %1` does: the job's every process, the script around the game too.
        os.killpg(os.getpgid(self.session.program_pid()), signal.SIGSTOP)
        self.session.wait_for(STOPPED_REPORT, PAGE_TIMEOUT)
        # The shell took the terminal back in its own modes; fg must not leave the game in them.
        self.resume(page)
        self.assertAnswerTaken("y", 0)
        self.session.send_keys("C-c")
        self.assertEndedAndRestored(130, timeout=2)


if __name__ == "__main__":
    run(Suspend)
