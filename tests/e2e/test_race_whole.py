"""A whole race played with keys in a real terminal, to the replay question and "n".

Every leg page, the arrival page, the name line of a top-ten finish, the
winners page and the yellow replay question are checked on the way; at the end
the program must exit with 0 and give the terminal back as it found it. The
first race ends early (too few dogs) and is followed by another one, with "y".
The time of day that the draws seed from is held at a moment for each race,
so that each race goes the same way on every run. A static program (the
portable one) takes no preloaded library, and so no held clock: its races run
on the real time of day, a few of them until one reaches Nome; should none
reach it, the last one's winners page goes on to the end of the run.

e2e variants: screen/C
e2e cost: 95
"""

import os
import shutil
import struct
import tempfile

from fault_support import FIRST_PLACE_LINE, FROZEN_TIME_OF_DAY, frozen_clock_environment
from game_pages import (NAME_PROMPT, PAGE_TIMEOUT, REPLAY_QUESTION, WINNERS_TITLE,
                        YELLOW_ON_MAGENTA, GameTestCase, run)

PLAYER_NAME = "Tessa Trailbreaker"
NO_TO_EVERYTHING = ["x"] * 7
# Held at this moment, every draw loses the team a dog, and the race ends
# before Nome; the second race is held at the moment that finishes first.
EARLY_END_TIME_OF_DAY = "2026-01-01 04:00:00"
# On the real clock, a few races in a row can end early: at most this many
# are played, and the test does not hang on the draws.
MOST_RACES_UNHELD = 3
PT_INTERP = 3


def takes_preloaded_libraries(program):
    """Whether the ELF program has an interpreter, the dynamic loader that
    preloads libfaketime; a static program has none."""
    with open(program, "rb") as file:
        header = file.read(64)
        (program_headers,) = struct.unpack_from("<Q", header, 32)  # e_phoff
        entry_size, entries = struct.unpack_from("<HH", header, 54)  # e_phentsize, e_phnum
        file.seek(program_headers)
        table = file.read(entry_size * entries)
    return any(struct.unpack_from("<I", table, index * entry_size)[0] == PT_INTERP
               for index in range(entries))


class WholeRace(GameTestCase):

    def program_environment(self):
        self.clock_held = takes_preloaded_libraries(self.binary)
        if not self.clock_held:
            return {}
        # The time of day is read from a file, which the test rewrites between
        # the races; the program reads it again at every look at the clock.
        self.clock_folder = tempfile.mkdtemp(prefix="munvelak-clock-")
        self.addCleanup(shutil.rmtree, self.clock_folder, True)
        self.clock_file = os.path.join(self.clock_folder, "time-of-day")
        self.hold_clock_at(EARLY_END_TIME_OF_DAY)
        environment = frozen_clock_environment()
        del environment["FAKETIME"]
        return {**environment, "FAKETIME_TIMESTAMP_FILE": self.clock_file,
                "FAKETIME_NO_CACHE": "1"}

    def hold_clock_at(self, time_of_day):
        """The program's time of day from now on, written whole at once."""
        if not self.clock_held:
            return
        written = self.clock_file + ".new"
        with open(written, "w", encoding="ascii") as file:
            file.write(time_of_day + "\n")
        os.replace(written, self.clock_file)

    def continue_at_menu(self, checkpoint, screen):
        self.assertTrue(self.menu_waiting(screen), f"the menu waits at check point {checkpoint}")
        self.session.send_keys("1")

    def replay_after_an_early_end(self, winners_page):
        """The winners page of a race that ended early, then "y" and the next race's answers."""
        self.assertWinnersPage(winners_page)
        self.wait_replay_question()
        self.hold_clock_at(FROZEN_TIME_OF_DAY)
        self.session.send_keys("y")
        self.wait_question(0)
        self.session.send_keys(*NO_TO_EVERYTHING)

    def arrive_at_nome(self, elapsed):
        """The arrival page, the name for a place in the top ten, and the winners page with it."""
        screen = self.session.screen()
        place = self.assertArrivalPage(screen, elapsed)
        name = ""
        if self.clock_held:
            self.assertShows(screen, 4, 12, FIRST_PLACE_LINE)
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

    def test_race_ended_early_then_one_to_the_end_then_no(self):
        self.wait_title()
        # The equipment answers go in as typeahead while the title shows.
        self.session.send_keys(*NO_TO_EVERYTHING)
        if self.clock_held:
            outcome, detail = self.play_race(self.continue_at_menu)
            self.assertEqual(outcome, "early", "the first race's draws end it before Nome")
            self.replay_after_an_early_end(detail)
            outcome, detail = self.play_race(self.continue_at_menu)
            self.assertEqual(outcome, "finished", "the second race's draws take it to Nome")
        else:
            # The draws fall as the real clock has them: races are played
            # until one reaches Nome, and should all of them end early, the
            # last one's winners page goes on to the replay question instead.
            for race in range(1, MOST_RACES_UNHELD + 1):
                outcome, detail = self.play_race(self.continue_at_menu)
                if outcome == "finished" or race == MOST_RACES_UNHELD:
                    break
                self.replay_after_an_early_end(detail)

        if outcome == "finished":
            self.arrive_at_nome(detail)
        else:
            self.assertWinnersPage(detail)
            self.wait_replay_question()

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
