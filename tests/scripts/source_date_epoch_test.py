"""scripts/source-date-epoch in a small repository made up here, whose commit
has an author's time and a later committer's time (as after a rebase): the
time given in the environment wins; a checkout gives the committer's time;
a tree unpacked from `git archive` with no .git gives the same, also when the
unpacking dated every file now.

Usage: source_date_epoch_test.py SOURCE_DATE_EPOCH_SCRIPT
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None
AUTHORED = 1600000000
COMMITTED = 1650000000


class SourceDateEpochTest(unittest.TestCase):
    def setUp(self):
        work = tempfile.TemporaryDirectory()
        self.addCleanup(work.cleanup)
        self.work = work.name
        self.checkout = os.path.join(self.work, "checkout")
        os.makedirs(os.path.join(self.checkout, "scripts"))
        shutil.copy(SCRIPT, os.path.join(self.checkout, "scripts"))
        shutil.copy(os.path.join(os.path.dirname(SCRIPT), "..", ".gitattributes"), self.checkout)
        with open(os.path.join(self.checkout, "CMakeLists.txt"), "w") as lists:
            lists.write("project(munvelak)\n")
        env = dict(os.environ, GIT_AUTHOR_DATE=f"@{AUTHORED} +0000", GIT_COMMITTER_DATE=f"@{COMMITTED} +0000")
        git = ["git", "-C", self.checkout, "-c", "user.name=t", "-c", "user.email=t@t"]
        subprocess.run(git[:3] + ["init", "-q"], check=True)
        subprocess.run(git + ["add", "."], check=True)
        subprocess.run(git + ["commit", "-q", "-m", "made up"], check=True, env=env)

    def unpacked(self, *tar_options):
        """The commit as `git archive` packs it, unpacked with tar's options."""
        tree = os.path.join(self.work, "unpacked" + "".join(tar_options))
        os.makedirs(tree)
        archive = subprocess.run(["git", "-C", self.checkout, "archive", "--format=tar", "HEAD"],
                                 check=True, capture_output=True).stdout
        subprocess.run(["tar", "-x", *tar_options, "-C", tree], input=archive, check=True)
        return tree

    def date_of(self, tree, **settings):
        env = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}
        env.update(settings)
        result = subprocess.run([os.path.join(tree, "scripts", "source-date-epoch")], env=env,
                                capture_output=True, text=True, check=True)
        return int(result.stdout)

    def test_the_commits_time_wherever_the_source_is(self):
        cases = [
            ("a checkout: the committer's time, not the author's", lambda: self.checkout, COMMITTED),
            ("an unpacked source archive", lambda: self.unpacked(), COMMITTED),
            ("an unpacked source archive, its files dated now", lambda: self.unpacked("--touch"), COMMITTED),
        ]
        for name, tree, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.date_of(tree()), expected)

    def test_the_time_given_wins(self):
        for tree in (self.checkout, self.unpacked()):
            with self.subTest(tree=os.path.basename(tree)):
                self.assertEqual(self.date_of(tree, SOURCE_DATE_EPOCH="1234567890"), 1234567890)


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main(verbosity=2)
