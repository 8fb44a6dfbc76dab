"""Every signal the program ends on (SIGINT, SIGQUIT, SIGTERM, SIGHUP), a
closed window and crash signals: the program ends by the signal, and the
terminal is given back as it was found.
"""

import os
import re
import signal

from fault_support import FaultTestCase, wait_recorded_status, wait_until_gone
from game_pages import run

SIGNAL_RELAY_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src",
                                   "tty", "signal_relay.cpp")


def signals_the_program_ends_on():
    """The program's own list of the signals it ends on, so that a signal added
    to it or dropped from it is tested too."""
    with open(SIGNAL_RELAY_SOURCE, encoding="utf-8") as source:
        match = re.search(r"\bkEndingSignals\s*=\s*\{([^}]*)\}", source.read())
    if match is None:
        raise AssertionError(f"no kEndingSignals list in {SIGNAL_RELAY_SOURCE}")
    return [signal.Signals[name] for name in re.findall(r"\bSIG[A-Z0-9]+\b", match.group(1))]


# Ctrl+C, Ctrl+\, SIGTERM and a hang-up end the game whatever the list says:
# one dropped from it must show as a terminal not given back.
MUST_END_ON = [signal.SIGINT, signal.SIGQUIT, signal.SIGTERM, signal.SIGHUP]

# (signal, the shell's exit status for it, what the shell says of a process it killed)
ENDING_SIGNALS = [(number, 128 + number, None)
                  for number in dict.fromkeys(MUST_END_ON + signals_the_program_ends_on())]
CRASH_SIGNALS = [(signal.SIGSEGV, 139, "Segmentation fault"), (signal.SIGABRT, 134, "Aborted")]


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
