"""The Windows zip as a player gets it, unpacked by unzip on Linux under umask
022: one folder named for the version holding the program as built, the
README with the version, the keys help as the build made it from doc/keys.txt
and Windows line ends, and the licence; folders and the program 755, the
text 644 (not the 0600 of a zip written as from a FAT system).

Usage: zip_test.py ZIP PROGRAM VERSION KEYS_TXT
"""

import os
import stat
import subprocess
import sys
import tempfile
import unittest

ZIP = PROGRAM = VERSION = KEYS = None


class WindowsZipTest(unittest.TestCase):
    def test_unpacked_on_linux(self):
        top = os.path.basename(ZIP)[:-len(".zip")]
        self.assertTrue(top.startswith(f"munvelak-{VERSION}-windows-"), top)
        with tempfile.TemporaryDirectory() as into:
            subprocess.run(["sh", "-c", 'umask 022 && cd "$1" && exec unzip -q "$2"', "-",
                            into, ZIP], check=True)
            self.assertEqual(os.listdir(into), [top])
            folder = os.path.join(into, top)
            modes = {name: oct(stat.S_IMODE(os.stat(os.path.join(folder, name)).st_mode))
                     for name in os.listdir(folder)}
            modes["."] = oct(stat.S_IMODE(os.stat(folder).st_mode))
            self.assertEqual(modes, {".": "0o755", "munvelak.exe": "0o755",
                                     "README.txt": "0o644", "LICENSE.txt": "0o644"})
            with open(os.path.join(folder, "munvelak.exe"), "rb") as unpacked, \
                    open(PROGRAM, "rb") as built:
                self.assertTrue(unpacked.read() == built.read(), "the program is not the one built")
            for name in ("README.txt", "LICENSE.txt"):
                with open(os.path.join(folder, name), "rb") as text:
                    data = text.read()
                self.assertTrue(data.endswith(b"\r\n"), name)
                self.assertEqual(data.count(b"\n"), data.count(b"\r\n"), name)
            # The title page's notice names the licence as the zip holds it.
            with open(PROGRAM, "rb") as program:
                self.assertIn(b"share it: see LICENSE.txt.", program.read())
            with open(os.path.join(folder, "README.txt"), encoding="ascii", newline="") as readme:
                text = readme.read()
            self.assertEqual(text.splitlines()[0], f"Munvelak Trail {VERSION} for Windows")
            with open(KEYS, encoding="ascii") as keys:
                keys_help = keys.read()
            self.assertIn("Keys\r\n----\r\n" + keys_help.replace("\n", "\r\n") + "\r\n", text)


if __name__ == "__main__":
    ZIP, PROGRAM, VERSION, KEYS = sys.argv[1:5]
    unittest.main(argv=sys.argv[:1], verbosity=2)
