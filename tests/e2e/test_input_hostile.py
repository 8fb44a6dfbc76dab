"""Hostile input at every prompt: escape sequences, control codes, invalid UTF-8,
mouse reports, a paste of 10,000 characters.

The game must take them as the keys they are (equipment: no; menu: continue;
name line: text; replay question: asked again), keep its page whole, never hang,
and never pass a sequence the player typed on to the terminal: every byte the
program writes is recorded and searched for them.

e2e variants: screen/C.UTF-8 tmux-256color/C
e2e cost: 95
"""

import base64

from fault_support import frozen_clock_environment
from game_pages import (CONGRATULATIONS, NAME_PROMPT, PAGE_TIMEOUT, QUESTIONS, REPLAY_QUESTION,
                        WINNERS_TITLE, YELLOW_ON_MAGENTA, GameTestCase, run)
from tmux_driver import frame_is_whole

ESC = b"\x1b"
# Sequences that are no keys: clear screen, colours, leaving the alternate
# screen, cursor moves, hiding the cursor, a status report request.
TERMINAL_COMMANDS = (b"\x1b[2J" + b"\x1b[0;31;5;7m" + b"\x1b[?1049l" + b"\x1b[5;5f" +
                     b"\x1b[?25l" + b"\x1b[6n")
MOUSE_REPORTS = b"\x1b[M !!" + b"\x1b[<0;10;5M" + b"\x1b[<0;10;5m"
# Bytes that are no UTF-8: stray bytes, an overlong slash, a surrogate, a cut character.
INVALID_UTF8 = b"\xff\xfe\x80" + b"\xc0\xaf" + b"\xed\xa0\x80" + b"\xc3"


def bracketed(text):
    return b"\x1b[200~" + text + b"\x1b[201~"


def osc(number, text):
    return b"\x1b]" + number + b";" + text + b"\x07"


TITLE_TEXT = b"HACKED-TITLE"
CLIPBOARD_TEXT = b"rm -rf ~"
CLIPBOARD_PAYLOAD = base64.b64encode(CLIPBOARD_TEXT)
# Keys taken one by one, none of them a y or an n (which would answer the
# replay question) nor a 3 (the break).
PASTE = (b"abcdefghijklm" * 770)[:10000]
CONTROL_CODES = bytes(c for c in range(1, 32) if c not in (3, 26, 28))  # not the signal keys

# The control codes that answer questions 3 to 7, and what a question shows for them.
QUESTION_CONTROL_CODES = b"\x01\x02\x13\x11\x16"
SHOWN_UTF8 = {0x01: "☺", 0x13: "‼", 0x11: "◄", 0x16: "▬"}
SHOWN_PLAIN = {0x01: ".", 0x13: ".", 0x11: "←", 0x16: "."}

# What must never reach the terminal: the introducers of what the player sent,
# and the control codes a terminal acts on that the game itself never uses.
FORBIDDEN_OUTPUT = [b"\x1b]", b"\x1bP", b"\x1b[200~", b"\x1b[201~", b"\x1b[M", b"\x1b[<",
                    b"\x1b[6n", b"\x1b[5;5f", b"\x1b[0;31;5;7m", TITLE_TEXT, CLIPBOARD_PAYLOAD,
                    b"\xff", b"\xfe"]
FORBIDDEN_CONTROL_CODES = set(range(1, 7)) | {0x0b, 0x0c} | set(range(0x10, 0x1b)) | {0x1d, 0x1e, 0x1f}

# Leg menus: the bytes sent at a check point, and how many keys they make.
MENU_INPUT = {
    1: (MOUSE_REPORTS + bracketed(b"1"), 1),
    2: (ESC, 1),
    3: (b"\x1b[A", 2),                              # a cursor key: 0, then its scan code
    5: (osc(b"0", b"HACK"), 9),                     # Esc ] 0 ; H A C K BEL
    14: (osc(b"52", b"c;SGk="), 12),                # Esc ] 5 2 ; c ; S G k = BEL
}


class HostileInput(GameTestCase):
    record_output = True

    def program_environment(self):
        # A frozen time of day makes every draw the same: the race always
        # finishes in the top ten, so the name line is always reached.
        return frozen_clock_environment()

    def setUp(self):
        super().setUp()
        # Let tmux take clipboard sequences from the program, so that one that
        # leaked would show up as a paste buffer.
        self.session.tmux("set-option", "-g", "set-clipboard", "on")
        self.queued_keys = 0

    def assertPageWhole(self, screen):
        self.assertTrue(frame_is_whole(screen), f"the frame is broken:\n{screen}")

    def answer_menu(self, checkpoint, screen):
        if self.queued_keys > 0:
            self.queued_keys -= 1  # a key sent earlier answers this menu
            return
        self.assertTrue(self.menu_waiting(screen),
                        f"a key nobody typed answered the menu at check point {checkpoint}")
        data, keys = MENU_INPUT.get(checkpoint, (b"1", 1))
        self.session.send_bytes(data)
        self.queued_keys = keys - 1

    def test_hostile_input_at_every_prompt(self):
        replay_input = PASTE + CLIPBOARD_PAYLOAD + TITLE_TEXT
        self.assertFalse(any(c in replay_input for c in b"yYnN"), "only keys that re-ask")
        self.wait_title()
        screen = self.wait_question(0, timeout=2 * PAGE_TIMEOUT)

        # Equipment questions: only real keys answer them.
        self.session.send_bytes(TERMINAL_COMMANDS + b"y")
        screen = self.wait_question(1)
        self.assertEqual(screen.text_at(2, 7, 78).rstrip(), QUESTIONS[0][1] + "y")
        self.session.send_bytes(INVALID_UTF8 + b"k")
        screen = self.wait_question(2)
        self.assertEqual(screen.text_at(2, 8, 78).rstrip(), QUESTIONS[1][1] + "k")
        self.assertPageWhole(screen)

        self.session.send_bytes(QUESTION_CONTROL_CODES[:-1])
        screen = self.wait_question(6)
        shown = SHOWN_UTF8 if self.utf8 else SHOWN_PLAIN
        for index, code in ((2, 0x01), (4, 0x13), (5, 0x11)):
            row, question, _ = QUESTIONS[index]
            self.assertEqual(screen.text_at(2, row, 78).rstrip(), question + shown[code],
                             f"row {row}:\n{screen}")
        self.assertEqual(screen.text_at(2, 10, 78).rstrip(), QUESTIONS[3][1])
        self.assertPageWhole(screen)
        self.session.send_bytes(QUESTION_CONTROL_CODES[-1:])

        # The legs: every menu goes on, whatever it was given.
        outcome, elapsed = self.play_race(self.answer_menu)
        self.assertEqual(outcome, "finished", "the frozen clock's race ended early")
        place = self.assertArrivalPage(self.session.screen(), elapsed)
        self.assertLessEqual(place, 10, "the frozen clock's race is no top-ten finish")
        name = self.hostile_name_line()
        screen = self.session.wait_for(WINNERS_TITLE, PAGE_TIMEOUT, column=5, row=3)
        self.assertWinnersPage(screen, place, name)
        self.wait_replay_question()

        # The replay question: everything is asked again, then "n" ends the game.
        self.session.send_bytes(osc(b"0", TITLE_TEXT) + osc(b"2", TITLE_TEXT) +
                                osc(b"52", b"c;" + CLIPBOARD_PAYLOAD) + TERMINAL_COMMANDS +
                                bracketed(b"pasted") + MOUSE_REPORTS + CONTROL_CODES +
                                INVALID_UTF8 + b"\x1bP1$qm\x1b\\")
        self.session.paste(PASTE)
        self.session.send_keys("Q")
        screen = self.session.wait_for("Q", 30.0, column=62, row=19)
        self.assertShows(screen, 30, 19, REPLAY_QUESTION)
        self.assertColours(screen, 30, 19, len(REPLAY_QUESTION) + 1, YELLOW_ON_MAGENTA)
        self.assertWinnersPage(screen, place, name)
        self.session.send_keys("n")
        self.assertEqual(self.session.wait_exit(timeout=10), 0)
        self.session.assert_terminal_restored(self)
        self.assertNothingPassedThrough()

    def hostile_name_line(self):
        """Types sequences, invalid UTF-8 and the long paste at the name line."""
        self.session.wait_for(NAME_PROMPT, PAGE_TIMEOUT, column=4, row=13)
        self.session.send_bytes(osc(b"0", b"HACKED") + TERMINAL_COMMANDS + b"\xff\xfe")
        typed = "]0;HACKED"
        if self.utf8:
            self.session.send_text("é")
            typed += "é"
        self.session.paste(PASTE)
        name = (typed + PASTE.decode())[:20]
        screen = self.session.wait_for(name + " ", 30.0, column=22, row=13)
        self.assertShows(screen, 4, 13, NAME_PROMPT[:18])
        self.assertPageWhole(screen)
        self.assertShows(screen, 17, 3, CONGRATULATIONS)
        self.session.send_keys("Enter")
        return name

    def assertNothingPassedThrough(self):
        output = self.session.output_bytes()
        self.assertGreater(len(output), 1000, "the program's output was recorded")
        for sequence in FORBIDDEN_OUTPUT:
            self.assertNotIn(sequence, output)
        leaked = FORBIDDEN_CONTROL_CODES & set(output)
        self.assertEqual(leaked, set(), "control codes reached the terminal")
        if self.utf8:
            output.decode("utf-8")  # raises on any invalid byte
        else:
            self.assertTrue(all(b < 0x80 for b in output), "only ASCII without UTF-8")
        self.assertNotIn("HACK", self.session.pane_format("#{pane_title}"))
        self.assertEqual(self.session.tmux("list-buffers").strip(), "", "no clipboard was set")


if __name__ == "__main__":
    run(HostileInput)
