"""The rules that the game's pages keep to themselves, found in the documents a
player reads: the README, the player's guide, the manual page as `man` shows
it, and `munvelak --help` for the few that fit a line of it. Each document is
read as words, without its markup and line breaks.

Usage: player_rules_test.py GAME_BINARY SOURCE_DIR
"""

import os
import re
import subprocess
import sys
import unittest

GAME = None
SOURCE = None

README, GUIDE, MANUAL, HELP = "README.md", "doc/guide.md", "doc/munvelak.6", "--help"
WRITTEN = (README, GUIDE, MANUAL)

# (the rule, a phrase that says it, the documents that must carry the phrase)
RULES = [
    ("the break taken at checkpoint 24",
     "The 24 hour break is taken for you at White Mountain, checkpoint 24", WRITTEN),
    ("the break taken at checkpoint 24", "You have to take your 24 hour break here.", WRITTEN),
    ("the break taken at checkpoint 24", "(at checkpoint 24 it is taken for you)", (HELP,)),
    ("what waiting costs",
     "Waiting for better weather (2) costs from nothing up to 11 hours and 59 minutes", WRITTEN),
    ("what the weather changes", "The weather itself changes nothing", WRITTEN),
    ("the rifle's answer", "but for the rifle's, which is never shown", WRITTEN),
    ("two codes at a checkpoint",
     "At a checkpoint each code answers a menu, so one such key runs two legs", WRITTEN),
    ("two codes at a checkpoint", "or the menus of two checkpoints, going on at both",
     WRITTEN + (HELP,)),
    ("the second code shown", "shows there as a character (Up shows H)", WRITTEN),
    ("keys behind the too-small notice",
     "While the window is too small, the game goes on behind the notice and keeps the keys you type",
     WRITTEN),
    ("keys behind the too-small notice",
     "while the window is too small: kept as well, for the questions behind the notice",
     (MANUAL, HELP)),
    ("editing the name", "Backspace deletes the last character, at most 20 characters are taken",
     WRITTEN),
    ("editing the name",
     "type your name, at most 20 characters: Backspace deletes the last one, Enter ends it",
     WRITTEN + (HELP,)),
    ("where the name goes",
     "goes into last year's table in the row of your place, written over the name that stands there",
     WRITTEN),
    ("the race ended before Nome",
     "Lose too many dogs, or get hurt badly, and the race is over before Nome", WRITTEN),
    ("the end of the options", "munvelak -- starts the game as munvelak does", (README, MANUAL)),
]


def words(text):
    return re.sub(r"\s+", " ", text).strip()


def markdown_words(path):
    with open(path, encoding="utf-8") as source:
        return words(source.read().replace("**", "").replace("`", ""))


def manual_words(path):
    # Wide enough that no paragraph is broken, and so none is hyphenated.
    environment = dict(os.environ, LC_ALL="C", MANWIDTH="1000")
    shown = subprocess.run(["man", "-l", path], capture_output=True, text=True, check=True,
                           env=environment)
    return words(shown.stdout)


def help_words():
    shown = subprocess.run([GAME, "--help"], capture_output=True, text=True, check=True)
    return words(shown.stdout)


class PlayerRules(unittest.TestCase):

    def test_each_rule_is_in_the_documents_that_carry_it(self):
        documents = {
            README: markdown_words(os.path.join(SOURCE, README)),
            GUIDE: markdown_words(os.path.join(SOURCE, GUIDE)),
            MANUAL: manual_words(os.path.join(SOURCE, MANUAL)),
            HELP: help_words(),
        }
        missing = [f"{document}: {rule}: {phrase!r}"
                   for rule, phrase, carriers in RULES for document in carriers
                   if phrase not in documents[document]]
        self.assertEqual(missing, [], "\n".join(missing))


if __name__ == "__main__":
    GAME, SOURCE = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0]], verbosity=2)
