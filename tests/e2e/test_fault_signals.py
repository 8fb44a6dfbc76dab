"""Every signal the program ends on (SIGINT, SIGQUIT, SIGTERM, SIGHUP), a
closed window and crash signals: the program ends by the signal, and the
terminal is given back as it was found.
"""

import signal

from fault_support import FaultTestCase, wait_recorded_status, wait_until_gone
from game_pages import run

# Ctrl+C, Ctrl+\, SIGTERM and a hang-up end the game by the same signal, the
# terminal given back first.
ENDING_SIGNALS = [(number, 128 + number, None)
                  for number in (signal.SIGINT, signal.SIGQUIT, signal.SIGTERM, signal.SIGHUP)]
# A crash: the terminal is given back, then the signal does what it would have.
CRASH_SIGNALS = [(signal.SIGSEGV, 139, "Segmentation fault"), (signal.SIGABRT, 134, "Aborted"),
                 (signal.SIGBUS, 135, "Bus error"), (signal.SIGFPE, 136, "Floating point exception"),
                 (signal.SIGILL, 132, "Illegal instruction")]


class EndingSignals(FaultTestCase):

    def assertSignalEndsAndRestores(self, signal_number, status, shell_report):
        self.session.signal(signal_number)
        self.assertEndedAndRestored(status, timeout=2)
        if shell_report is not None:
            # The shell says so only of a process that died by the signal.
            self.assertIn(shell_report, self.session.stderr())
        self.session.close()

    def test_signals_during_the_title_pause(self):
        for signal_number, status, shell_report in ENDING_SIGNALS + CRASH_SIGNALS:
            with self.subTest(signal=signal_number.name):
                self.start()
                self.wait_title()
                self.assertSignalEndsAndRestores(signal_number, status, shell_report)

    def test_sigterm_while_a_question_waits(self):
        self.start()
        self.wait_first_question()
        self.assertSignalEndsAndRestores(signal.SIGTERM, 143, None)

    def test_closing_the_window_ends_the_program(self):
        self.start()
        self.wait_first_question()
        pid = self.session.program_pid()
        self.session.close_window()
        self.assertTrue(wait_until_gone(pid, timeout=3), "the program outlived its window")
        self.assertEqual(wait_recorded_status(self.session, timeout=3), 129)


if __name__ == "__main__":
    run(EndingSignals)
