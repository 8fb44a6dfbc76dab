"""The PC key codes are written twice: in the console's header, which the
terminal backends use, and in the page's keys.js, which turns a browser's
keydown into the same codes. Both must say the same: every key without a
character that the header names is in the page's table with the same scan
code (or is one of the browser's own keys, which the page leaves alone), and
the page has no key that the header lacks.

Usage: scan_codes_test.py KEY_CODES_H KEYS_JS
"""

import re
import sys
import unittest

KEY_CODES_H = None
KEYS_JS = None

# The header's name of a key (after kScan) to the browser's KeyboardEvent.key.
BROWSER_NAMES = {"Up": "ArrowUp", "Down": "ArrowDown", "Left": "ArrowLeft", "Right": "ArrowRight"}
# The header's keys with a character code of their own to the browser's name.
NAMED_KEYS = {"EnterKey": "Enter", "BackspaceKey": "Backspace", "EscKey": "Escape"}


def read(path):
    with open(path, encoding="utf-8") as source:
        return source.read()


def header_codes(text):
    """(scan codes by the header's name, character codes by the header's name)."""
    scan = {name: int(value) for name, value in re.findall(r"\bkScan(\w+)\s*=\s*(\d+)", text)}
    named = {name: int(value)
             for name, value in re.findall(r"constexpr std::uint8_t k(\w+)\s*=\s*(\d+)\s*;", text)}
    return scan, named


def object_literal(text, name):
    """The `key: number` pairs of the page's `const NAME = { ... };`."""
    match = re.search(r"\bconst\s+" + name + r"\s*=\s*\{([^}]*)\}", text)
    if match is None:
        raise AssertionError(f"keys.js has no object {name}")
    return {key: int(value) for key, value in re.findall(r"(\w+)\s*:\s*(\d+)", match.group(1))}


def constant(text, name):
    match = re.search(r"\bconst\s+" + name + r"\s*=\s*(\d+)\s*;", text)
    if match is None:
        raise AssertionError(f"keys.js has no constant {name}")
    return int(match.group(1))


def browser_keys(text):
    match = re.search(r"\bconst\s+BROWSER_KEYS\s*=\s*new Set\(\[([^\]]*)\]\)", text)
    if match is None:
        raise AssertionError("keys.js has no set BROWSER_KEYS")
    return set(re.findall(r"'([^']+)'", match.group(1)))


class ScanCodesAgree(unittest.TestCase):

    def setUp(self):
        self.scan, self.named = header_codes(read(KEY_CODES_H))
        self.page = read(KEYS_JS)
        self.page_scan = object_literal(self.page, "SCAN_CODES")
        self.assertGreater(len(self.scan), 15, "the header's scan codes were not found")
        self.assertGreater(len(self.page_scan), 15, "the page's scan codes were not found")

    def test_every_key_of_the_header_has_its_code_on_the_page(self):
        left_to_browser = browser_keys(self.page)
        special = {"ShiftTab": "SCAN_SHIFT_TAB", "CtrlAt": "SCAN_CTRL_AT"}
        for name, code in self.scan.items():
            with self.subTest(key=name):
                if name in special:
                    self.assertEqual(constant(self.page, special[name]), code)
                    continue
                key = BROWSER_NAMES.get(name, name)
                if key in left_to_browser:
                    self.assertNotIn(key, self.page_scan, "a browser's key is not the game's")
                    continue
                self.assertIn(key, self.page_scan, "the page does not give this key")
                self.assertEqual(self.page_scan[key], code)

    def test_the_page_has_no_key_the_header_lacks(self):
        header_names = {BROWSER_NAMES.get(name, name): code for name, code in self.scan.items()}
        for key, code in self.page_scan.items():
            with self.subTest(key=key):
                self.assertEqual(header_names.get(key), code)

    def test_keys_with_a_character_code(self):
        page_named = object_literal(self.page, "NAMED_CODES")
        for name, key in NAMED_KEYS.items():
            with self.subTest(key=name):
                self.assertEqual(page_named.get(key), self.named[name])
        self.assertEqual(set(page_named), set(NAMED_KEYS.values()))
        # Tab's own code and the prefix of a scan code are written in place.
        tab = re.search(r"'Tab'\)\s*return event\.shiftKey \? \[(\d+), SCAN_SHIFT_TAB\] : \[(\d+)\]",
                        self.page)
        self.assertIsNotNone(tab, "keys.js gives Tab and Shift+Tab in one line")
        self.assertEqual(int(tab.group(1)), self.named["ExtendedKeyPrefix"])
        self.assertEqual(int(tab.group(2)), self.named["TabKey"])
        prefixes = re.findall(r"return \[(\d+), SCAN_CODES\[event\.key\]\]", self.page)
        self.assertEqual([int(p) for p in prefixes], [self.named["ExtendedKeyPrefix"]])


if __name__ == "__main__":
    KEY_CODES_H, KEYS_JS = sys.argv[1:3]
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(ScanCodesAgree)
    outcome = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    sys.exit(0 if outcome.wasSuccessful() else 1)
