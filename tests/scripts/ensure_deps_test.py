"""scripts/ensure-deps against a made-up package database: stand-ins for
dpkg-query, dpkg and id on PATH, and a user who is not root, so that nothing
is installed. A package counts as there only when it is installed for the
machine's architecture or for all, whatever other architectures hold.

Usage: ensure_deps_test.py ENSURE_DEPS_SCRIPT
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None
# The dist group asks for git and python3.
GROUP = "dist"
# Its instances are in $FAKE_DB/PACKAGE as STATUS|ARCHITECTURE lines, shown by
# the format asked for: '${Status}|${Architecture}\\n', or '${Status}' alone,
# which dpkg-query writes once per instance with nothing between them.
FAKE_DPKG_QUERY = """#!/bin/sh
for package; do :; done
[ -f "$FAKE_DB/$package" ] || { echo "dpkg-query: no packages found matching $package" >&2; exit 1; }
case "$2" in
  *Architecture*) cat "$FAKE_DB/$package" ;;
  *) cut -d'|' -f1 "$FAKE_DB/$package" | tr -d '\\n' ;;
esac
"""


class EnsureDeps(unittest.TestCase):

    def run_with(self, database):
        folder = tempfile.mkdtemp(prefix="munvelak-deps-test-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        bin_dir, db = os.path.join(folder, "bin"), os.path.join(folder, "db")
        os.makedirs(bin_dir)
        os.makedirs(db)
        for name, text in (("dpkg-query", FAKE_DPKG_QUERY),
                           ("dpkg", "#!/bin/sh\necho amd64\n"), ("id", "#!/bin/sh\necho 1000\n")):
            path = os.path.join(bin_dir, name)
            with open(path, "w") as file:
                file.write(text)
            os.chmod(path, 0o755)
        for package, instances in database.items():
            with open(os.path.join(db, package), "w") as file:
                file.write("".join(f"install ok installed|{arch}\n" for arch in instances))
        environment = dict(os.environ, FAKE_DB=db, PATH=bin_dir + os.pathsep + os.environ["PATH"])
        return subprocess.run(["bash", SCRIPT, GROUP], capture_output=True, text=True,
                              env=environment, timeout=30)

    def test_which_packages_count_as_missing(self):
        cases = [  # the installed instances of git and python3, and what is missing
            ({"git": ["amd64"], "python3": ["all"]}, ""),
            ({"git": ["amd64", "arm64"], "python3": ["arm64", "amd64"]}, ""),
            ({"git": ["arm64"], "python3": ["amd64"]}, "git"),
            ({"python3": ["amd64", "i386"]}, "git"),
            ({}, "git python3"),
        ]
        for database, missing in cases:
            with self.subTest(database=database):
                run = self.run_with(database)
                if missing:
                    self.assertEqual(run.returncode, 1, run.stderr)
                    self.assertIn(f"sudo apt-get install -y {missing}\n", run.stderr)
                else:
                    self.assertEqual((run.returncode, run.stdout, run.stderr), (0, "", ""))


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main()
