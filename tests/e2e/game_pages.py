"""What the game's pages show, and the checks the end-to-end scenarios share.

Positions are (column, row) counted from 1, as the game places its texts.
Colours are PC colours: (text, background).
"""

import os
import re
import sys
import unittest

from tmux_driver import TmuxSession, binary_from_args, frame_is_whole

WHITE_ON_MAGENTA = (15, 5)
YELLOW_ON_MAGENTA = (14, 5)
YELLOW_ON_RED = (14, 4)
BLACK_ON_GREEN = (0, 2)
BLACK = 0
GOOD_LUCK_COLOURS = [4, 5, 1, 3, 2, 14, 15]

# The real pauses: two title pages of 3 s, 3 s per leg, 5 s on the winners page.
PAGE_TIMEOUT = 12.0

TITLE_ROW = "║   Munvelak Trail    ║"
HEADER_LINE_2 = "This is an odd year, so you are going the southern route."
PACKED_LINES = ["You have packed the following: axe, sleeping bag, snowshoes, booties,",
                "promotional material, and food."]

# (row, question, column of the shown answer or None)
QUESTIONS = [
    (7, "Do you want to take along a stove and fuel?", 45),
    (8, "Do you want to take along extra clothing?", 43),
    (9, "Do you want to take along a flashlight and batteries?", 55),
    (10, "Do you want to take along a rifle and bullets?", None),
    (11, "Do you want to take along extra parts?", 40),
    (12, "Do you want to take along a first aid kit?", 44),
    (13, "Do you want to take along a tent?", 35),
]
STORE_PARTS_QUESTION = "Do you want to store extra parts at checkpoints?"
STORE_PARTS_ANSWER_COLUMN = 50

# checkpoint: (name, miles travelled, next stop)
TRAIL = {
    1: ("Anchorage", 0, 20), 2: ("Eagle River", 20, 29), 3: ("Wasilla", 49, 14),
    4: ("Knik", 63, 88), 5: ("Skwentna", 151, 45), 6: ("Finger Lake", 196, 30),
    7: ("Rainy Pass", 226, 48), 8: ("Rohn", 274, 93), 9: ("Nikolai", 369, 48),
    10: ("McGrath", 415, 23), 11: ("Takotna", 438, 38), 12: ("Ophir", 476, 90),
    13: ("Munvelak", 566, 65), 14: ("Skageluk", 631, 25), 15: ("Anvik", 656, 18),
    16: ("Grayling", 674, 60), 17: ("Eagle Island", 734, 70), 18: ("Kaltag", 804, 90),
    19: ("Unalakleet", 894, 40), 20: ("Skaltoolik", 934, 58), 21: ("Koyuk", 992, 48),
    22: ("Elim", 1040, 28), 23: ("Golovin", 1068, 18), 24: ("White Mountain", 1086, 55),
    25: ("Safety", 1141, 22), 26: ("Nome", 1163, 0),
}
WEATHER_TEXTS = ["severe blizzard.  ", "perfect for travel", "light snowfall.   ",
                 "cold and windy.   ", "extremely cold.   "]
MENU = [(10, "What do you want to do?"), (11, "1.  Continue"),
        (12, "2.  Wait until weather conditions are better")]
BREAK_OPTION = "3.  Take your 24 hour break here"
FORCED_BREAK = "You have to take your 24 hour break here."
INCIDENTS = [
    "Severe blizzard slows you down. ",
    "One of your dogs is injured seriously enough to be disqualified.",
    "One of your dogs died.", "Attacked by a moose.",
    "You helped another driver recover his dogs.", "Good travelling conditions today.",
    "You fell asleep en route.", "You got off the trail.  Lose some time",
    "Severely cold weather slows you down.", "One of your dogs is injured, but will be OK.",
]

CONGRATULATIONS = "     *********   CONGRATULATIONS    *********"
WINNERS_TITLE = "           1991 Munvelak Winners"
WINNERS_HEADER = " #  Name               Days Hours Min  Money won"
# Days, hours, minutes and money of the ten rows of last year's table.
WINNERS_ROWS = [
    ("12", "16", "35", "$50,000"), ("12", "18", "42", "$39,500"), ("12", "21", "59", "$32,000"),
    ("12", "22", "34", "$24,500"), ("12", "22", "36", "$19,000"), ("13", "12", "27", "$15,000"),
    ("13", "13", "44", "$14,000"), ("13", "13", "44", "$13,000"), ("13", "13", "54", "$12,000"),
    ("13", "13", "57", "$11,000"),
]
REPLAY_QUESTION = "Do you want to play again? [y/n]"
NAME_PROMPT = "Enter your name:  .................... "


def variant():
    """(terminal type, locale) of this run, from the environment CTest sets."""
    return (os.environ.get("MUNVELAK_E2E_TERM", "tmux-256color"),
            os.environ.get("MUNVELAK_E2E_LOCALE", "C.UTF-8"))


def is_utf8(locale):
    return locale.lower().replace("-", "").endswith("utf8")


class GameTestCase(unittest.TestCase):
    """A scenario against the binary under test, in this run's terminal and locale."""

    binary = None
    record_output = False
    # What row 25 shows, which the game never touches (blank unless a
    # scenario writes it before the game starts).
    row_25_text = ""

    def setUp(self):
        self.term, self.locale = variant()
        self.utf8 = is_utf8(self.locale)
        self.session = TmuxSession(self.binary, term=self.term, locale=self.locale,
                                   record_output=self.record_output,
                                   env=self.program_environment(),
                                   before_program=self.before_program())
        self.addCleanup(self.session.close)
        self.session.start()

    def program_environment(self):
        """Variables set for the program only."""
        return {}

    def before_program(self):
        """Shell commands run in the terminal just before the program starts."""
        return []

    # --- checks on a captured screen ------------------------------------

    def assertShows(self, screen, column, row, text):
        self.assertEqual(screen.text_at(column, row, len(text)), text,
                         f"at column {column}, row {row}; the screen shows:\n{screen}")

    def assertColours(self, screen, column, row, length, colours):
        self.assertEqual(screen.colours_at(column, row, length), {colours},
                         f"colours of columns {column}-{column + length - 1}, row {row}")

    def assertBackground(self, screen, column, row, length, background):
        shown = {c.pc_colours()[1] for c in screen.rows[row - 1][column - 1:column - 1 + length]}
        self.assertEqual(shown, {background}, f"background of row {row} from column {column}")

    def assertLineDrawing(self, screen, column, row, expected):
        """Box characters as real ones: UTF-8 directly, otherwise from the terminal's set."""
        cells = screen.rows[row - 1][column - 1:column - 1 + len(expected)]
        self.assertEqual("".join(c.char for c in cells), expected, f"row {row}:\n{screen}")
        uses_terminal_set = {c.acs for c in cells}
        self.assertEqual(uses_terminal_set, {not self.utf8},
                         "line drawing should come from the terminal's set exactly when the "
                         "locale is not UTF-8")

    def assertFramedPage(self, screen):
        """The magenta page: whole border, white on magenta on rows 1 to 24, row 25 untouched."""
        self.assertTrue(frame_is_whole(screen), f"the frame is broken:\n{screen}")
        for column, row in [(1, 1), (80, 1), (1, 12), (80, 12), (1, 23), (80, 23)]:
            self.assertEqual(screen.cell(column, row).acs, not self.utf8)
        self.assertColours(screen, 1, 24, 80, WHITE_ON_MAGENTA)
        self.assertEqual(screen.line(25).strip(), self.row_25_text, "row 25 is never written")
        self.assertBackground(screen, 1, 25, 80, BLACK)

    def assertWhiteOnMagenta(self, screen, rows):
        for row in rows:
            self.assertColours(screen, 1, row, 80, WHITE_ON_MAGENTA)

    # --- the pages ----------------------------------------------------------

    def wait_title(self):
        return self.session.wait_for(TITLE_ROW[1:-1], PAGE_TIMEOUT, column=4, row=4)

    def wait_question(self, index, timeout=PAGE_TIMEOUT):
        row, text, _ = QUESTIONS[index]
        return self.session.wait_for(text, timeout, column=2, row=row)

    def header_dogs(self, screen):
        match = re.match(r"You are allowed from 7 to 21 dogs in your team\.  You have ([ \d]\d) "
                         r"dogs\.", screen.text_at(2, 2, 70))
        self.assertIsNotNone(match, f"header line 1:\n{screen}")
        return int(match.group(1))

    def wait_leg_or_winners(self, checkpoint, timeout=PAGE_TIMEOUT):
        """Waits for the page of the checkpoint (with its menu, or Nome's) or for the
        winners page of an early ending; returns (page, screen) with page "leg" or "winners"."""
        name = TRAIL[checkpoint][0]

        def ready(screen):
            if screen.shows_at(5, 3, WINNERS_TITLE):
                return True
            return (screen.shows_at(36, 5, f"{checkpoint} ") and screen.shows_at(44, 5, name)
                    and screen.text_at(2, 7, 19) == "Total time elapsed,")

        screen = self.session.wait_until(ready, timeout, f"check point {checkpoint} ({name})")
        if screen.shows_at(5, 3, WINNERS_TITLE):
            return "winners", screen
        return "leg", screen

    def assertLegPage(self, screen, checkpoint, dogs, break_taken):
        """break_taken: whether the 24-hour break was taken before this leg."""
        name, travelled, next_stop = TRAIL[checkpoint]
        self.assertFramedPage(screen)
        self.assertWhiteOnMagenta(screen, range(1, 24))
        self.assertShows(screen, 2, 2, "You are allowed from 7 to 21 dogs in your team.  "
                                       f"You have {dogs:2d} dogs.")
        self.assertShows(screen, 2, 3, HEADER_LINE_2)
        number = str(checkpoint).ljust(3)
        self.assertShows(screen, 2, 5, f"You have just reached check point {number} in  {name} ")
        self.assertShows(screen, 2, 6, f"Miles travelled {travelled:2d} with {1163 - travelled:2d}"
                                       f" miles remaining.  Next stop {next_stop} miles.")
        elapsed = re.fullmatch(r"Total time elapsed, (\d+) days, (\d+) hours, (\d+\.\d) minutes\.",
                               screen.text_at(2, 7, 78).rstrip())
        self.assertIsNotNone(elapsed, f"row 7:\n{screen}")
        if checkpoint == 1:
            self.assertEqual(elapsed.groups(), ("0", "0", "0.0"))
        if checkpoint < 26 and screen.shows_at(2, 10, MENU[0][1]):
            weather = screen.text_at(17, 9, 18)
            first = "unseasonably warm." if checkpoint < 3 else "blizzard expected."
            self.assertShows(screen, 2, 9, "The weather is ")
            self.assertIn(weather, WEATHER_TEXTS + [first])
            for row, text in MENU:
                self.assertShows(screen, 2, row, text)
            option = screen.text_at(2, 13, len(BREAK_OPTION))
            offered = not break_taken and checkpoint < 24
            self.assertEqual(option, BREAK_OPTION if offered else " " * len(BREAK_OPTION))
        forced = screen.text_at(2, 15, len(FORCED_BREAK))
        self.assertEqual(forced == FORCED_BREAK, checkpoint == 24 and not break_taken)
        return tuple(elapsed.groups())

    def menu_waiting(self, screen):
        return screen.shows_at(2, 10, MENU[0][1])

    def wait_incident(self):
        """The leg's menu is gone and its incident stands on row 11."""
        return self.session.wait_until(
            lambda s: any(s.shows_at(2, 11, text) for text in INCIDENTS) and not self.menu_waiting(s),
            PAGE_TIMEOUT, "the incident of the leg")

    def play_race(self, answer_menu):
        """Plays the legs of one race from checkpoint 1, checking every page.

        answer_menu(checkpoint, screen) is called at each leg's menu and gives the
        keys. Returns ("finished", Nome's elapsed days, hours, minutes) when the
        arrival page comes, or ("early", screen of the winners page).
        """
        dogs = None
        previous_minutes = None
        elapsed = None
        for checkpoint in range(1, 27):
            page, screen = self.wait_leg_or_winners(checkpoint)
            if page == "winners":
                return "early", screen
            shown_dogs = self.header_dogs(screen)
            if dogs is not None:
                self.assertEqual(shown_dogs, dogs, f"dogs at check point {checkpoint}")
            dogs = shown_dogs
            elapsed = self.assertLegPage(screen, checkpoint, dogs, break_taken=checkpoint > 24)
            days, hours, minutes = elapsed
            total = int(days) * 1440 + int(hours) * 60 + float(minutes)
            if previous_minutes is not None:
                self.assertGreater(total, previous_minutes, "the time only grows from leg to leg")
            previous_minutes = total
            if checkpoint == 26:
                for row in range(9, 14):
                    self.assertEqual(screen.text_at(2, row, 78).strip(), "", "Nome has no menu")
                break
            answer_menu(checkpoint, screen)
            screen = self.wait_incident()
            self.assertFramedPage(screen)
            if screen.shows_at(2, 11, INCIDENTS[1]) or screen.shows_at(2, 11, INCIDENTS[2]):
                dogs -= 1
        self.session.wait_for(CONGRATULATIONS, PAGE_TIMEOUT, column=17, row=3)
        return "finished", elapsed

    def assertArrivalPage(self, screen, elapsed):
        """The arrival page; returns the place it gives."""
        days, hours, minutes = elapsed
        self.assertFramedPage(screen)
        self.assertWhiteOnMagenta(screen, range(1, 24))
        self.assertShows(screen, 17, 3, CONGRATULATIONS)
        self.assertShows(screen, 4, 5, "   You finally arrived at Nome, after 1163 long miles."
                                       "  Hooray!!!!!")
        label = list("TOTAL TIME:       DAYS     HOURS       MINUTES")
        for column, text in ((17, f"{int(days):2d}"), (28, f"{int(hours):2d}"), (38, minutes)):
            label[column - 4:column - 4 + len(text)] = text
        self.assertShows(screen, 4, 8, "".join(label))
        placing = re.fullmatch(r"You came in  (\d+) place, with \$(\d+)\.(\d\d)",
                               screen.text_at(4, 12, 76).rstrip())
        self.assertIsNotNone(placing, f"row 12:\n{screen}")
        place, dollars, cents = int(placing.group(1)), int(placing.group(2)), placing.group(3)
        self.assertIn(place, set(range(1, 62)) - {8, 57})
        self.assertEqual(cents, "00")
        if place > 20:
            self.assertEqual(dollars, 1000)
        return place

    def assertWinnersPage(self, screen, place=None, name=""):
        self.assertFramedPage(screen)
        self.assertWhiteOnMagenta(screen, list(range(1, 19)) + list(range(20, 24)))
        self.assertShows(screen, 5, 3, WINNERS_TITLE)
        self.assertShows(screen, 5, 5, WINNERS_HEADER)
        for k, (days, hours, minutes, money) in enumerate(WINNERS_ROWS, start=1):
            row = 6 + k
            self.assertShows(screen, 5, row, f"{k:2d}. ")
            tail = f" {days}   {hours}    {minutes}   {money}"
            if place == k and name:
                # The name covers the start of the row; a long one reaches the time.
                self.assertShows(screen, 9, row, name)
                covered = max(0, 9 + len(name) - 27)
                self.assertShows(screen, 27 + covered, row, tail[covered:])
            else:
                self.assertShows(screen, 27, row, tail)
                self.assertNotEqual(screen.text_at(9, row, 18).strip(), "")

    def wait_replay_question(self):
        screen = self.session.wait_for(REPLAY_QUESTION, 10.0, column=30, row=19)
        self.assertColours(screen, 30, 19, len(REPLAY_QUESTION), YELLOW_ON_MAGENTA)
        return screen


def run(test_case_class):
    """Runs a scenario file's tests against the binary named on the command line."""
    test_case_class.binary = binary_from_args()
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(test_case_class)
    result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)

