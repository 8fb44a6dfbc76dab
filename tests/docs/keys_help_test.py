"""The keys help is written once, in doc/keys.txt, and the build makes each
of its forms from it (cmake/KeysHelp.cmake). The copies that are committed
must be those forms, byte for byte: the tables under "## Keys" in the README
and the player's guide, the manual page's KEYS and the web page's table. The
program's --help must print the plain form under "Keys:". Each form must
have one row for each key of its edition.

Usage: keys_help_test.py SOURCE_DIR KEYS_DIR GAME_BINARY
"""

import difflib
import os
import subprocess
import sys
import unittest

SOURCE = KEYS = GAME = None


def read(path):
    with open(path, encoding="utf-8") as text:
        return text.read()


def section(text, begin, end):
    """What follows BEGIN up to and with the line end that starts END."""
    start = text.find(begin)
    if start < 0:
        return None
    start += len(begin)
    stop = text.find(end, start)
    return None if stop < 0 else text[start:stop + 1]


# (the copy, what its keys help follows, what comes after it, the form it is)
COPIES = [
    ("README.md", "\n## Keys\n\n", "\n\n", "keys.md"),
    ("doc/guide.md", "\n## Keys\n\n", "\n\n", "keys.md"),
    ("doc/munvelak.6", ".SH KEYS\n", "\n.PP\n", "keys.6"),
    ("src/web/page/index.html", '<table class="keys-table">\n', "\n      </table>", "keys.html"),
]


def source_keys():
    """The editions of the source's keys, one for each key."""
    lines = read(os.path.join(SOURCE, "doc", "keys.txt")).splitlines()
    return [line.split(" | ")[0] for line in lines if line and not line.startswith("#")]


class KeysHelp(unittest.TestCase):

    def test_every_committed_copy_is_its_form_of_the_source(self):
        differences = []
        for copy, begin, end, form in COPIES:
            wanted = read(os.path.join(KEYS, form))
            found = section(read(os.path.join(SOURCE, copy)), begin, end)
            if found is None:
                differences.append(f"{copy}: no keys help after {begin!r} and before {end!r}")
            elif found != wanted:
                differences.append(f"{copy} is not doc/keys.txt's ({form}):\n" + "".join(
                    difflib.unified_diff(found.splitlines(True), wanted.splitlines(True),
                                         copy, "from doc/keys.txt")))
        self.assertEqual(differences, [], "\n".join(differences))

    def test_help_prints_the_plain_form(self):
        shown = subprocess.run([GAME, "--help"], capture_output=True, text=True, check=True).stdout
        self.assertIn("\nKeys:\n" + read(os.path.join(KEYS, "keys.txt")) + "\n", shown)

    def test_each_form_has_a_row_for_each_key_of_its_edition(self):
        editions = source_keys()
        console = sum(1 for edition in editions if edition != "web")
        web = sum(1 for edition in editions if edition != "console")
        self.assertGreater(console, 5)
        self.assertGreater(web, 5)
        plain = read(os.path.join(KEYS, "keys.txt")).splitlines()
        rows = {
            "keys.md": (sum(line.startswith("| ") for line in read(os.path.join(KEYS, "keys.md")).splitlines()),
                        console + 1),
            "keys.6": (read(os.path.join(KEYS, "keys.6")).count(".TP\n"), console),
            # A key starts its line after two spaces; the lines it runs on to, further in.
            "keys.txt": (sum(line.startswith("  ") and line[2] != " " for line in plain), console),
            "keys.html": (read(os.path.join(KEYS, "keys.html")).count('<th scope="row">'), web),
        }
        self.assertEqual({form: found for form, (found, _) in rows.items()},
                         {form: wanted for form, (_, wanted) in rows.items()})


if __name__ == "__main__":
    SOURCE, KEYS, GAME = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1], verbosity=2)
