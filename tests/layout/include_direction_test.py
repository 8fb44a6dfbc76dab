#!/usr/bin/env python3
"""The source folders include one another in one direction only.

A race runs title -> outfit -> race -> finish, all drawing on the console and
the game state; the device backends sit beside the console and only a
program's entry reaches them. An include against that order (a later stage
naming an earlier one, the console naming a stage) fails here with the line
that does it.
"""
import os
import re
import sys
import unittest

SOURCE_ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src")

# The folders each folder may include besides its own.
ALLOWED = {
    "state": set(),
    "console": set(),
    # The terminal program's entry runs the game on this backend.
    "tty": {"title", "console", "state"},
    "finish": {"console", "state"},
    "race": {"finish", "console", "state"},
    "outfit": {"race", "console", "state"},
    "title": {"outfit", "race", "finish", "console", "state"},
    # The web page's entry runs the same game.
    "web": {"title", "console", "state"},
    # So does the Windows console program's.
    "win": {"title", "console", "state"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"', re.MULTILINE)


def wrong_includes(root):
    """(file, included folder) for every include the table does not allow."""
    found = []
    for folder in sorted(os.listdir(root)):
        path = os.path.join(root, folder)
        if not os.path.isdir(path):
            continue
        allowed = ALLOWED.get(folder)
        for directory, _, files in os.walk(path):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                file_path = os.path.join(directory, name)
                with open(file_path, encoding="utf-8") as source:
                    text = source.read()
                for included in INCLUDE.findall(text):
                    if included != folder and (allowed is None or included not in allowed):
                        found.append((os.path.relpath(file_path, root), included))
    return found


class IncludeDirection(unittest.TestCase):
    def test_every_folder_is_known(self):
        folders = {name for name in os.listdir(SOURCE_ROOT)
                   if os.path.isdir(os.path.join(SOURCE_ROOT, name))}
        self.assertEqual(folders - ALLOWED.keys(), set(),
                         "a new source folder needs its place in ALLOWED")

    def test_includes_point_one_way(self):
        self.assertEqual(wrong_includes(SOURCE_ROOT), [])

    def test_a_backward_include_is_caught(self):
        # The check itself, on a small tree with one include against the flow.
        import tempfile
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "race"))
            with open(os.path.join(root, "race", "leg.cpp"), "w", encoding="utf-8") as source:
                source.write('#include "race/leg.h"\n#include "outfit/outfit.h"\n')
            self.assertEqual(wrong_includes(root), [("race/leg.cpp", "outfit")])


if __name__ == "__main__":
    sys.exit(unittest.main())
