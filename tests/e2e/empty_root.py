"""The portable program where nothing of the build machine is: a root folder
holding only the program, one compiled terminfo entry and the terminal device,
entered with chroot (as root) or unshare. There is no locale data in it, so
the character set can come only from the locale's name: LANG=C.UTF-8 must
draw Unicode boxes, LANG=C the terminal's line-drawing set. Without the
terminfo entry the program must refuse to start, saying why.

MUNVELAK_E2E_LAUNCHER, where set, names the emulator (a static program) that
runs the program: it is copied into the root too.

e2e variants: tmux-256color/C.UTF-8 tmux-256color/C
"""

import os
import shlex
import shutil
import tempfile

from game_pages import (BLACK_ON_GREEN, PAGE_TIMEOUT, QUESTIONS, TITLE_ROW, YELLOW_ON_RED,
                        GameTestCase, is_utf8, run, variant)

TERMINFO_FOLDERS = ["/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"]
# The title box's top line: its double lines drawn single from the terminal's set.
TITLE_TOP = {True: "╔" + "═" * 21 + "╗", False: "┌" + "─" * 21 + "┐"}


def compiled_entry(term):
    """The path of this machine's compiled terminfo entry for a terminal type."""
    for folder in TERMINFO_FOLDERS:
        path = os.path.join(folder, term[0], term)
        if os.path.isfile(path):
            return path
    raise AssertionError(f"no compiled terminfo entry for {term} in {TERMINFO_FOLDERS}")


def make_root(program, emulator, term):
    """A new root folder: the program, the emulator if any, the entry for term
    if any, and /dev/tty. Returns (folder, command prefix that enters it)."""
    root = tempfile.mkdtemp(prefix="munvelak-root-")
    shutil.copy2(program, os.path.join(root, "munvelak"))
    inside = []
    if emulator:
        shutil.copy2(shutil.which(emulator) or emulator, os.path.join(root, "emulator"))
        inside = ["/emulator"]
    if term:
        folder = os.path.join(root, "usr", "share", "terminfo", term[0])
        os.makedirs(folder)
        shutil.copy2(compiled_entry(term), folder)
    os.mkdir(os.path.join(root, "dev"))
    if os.geteuid() == 0:
        os.mknod(os.path.join(root, "dev", "tty"), 0o20666, os.makedev(5, 0))
        enter = ["chroot", root]
    else:
        enter = ["unshare", "--map-root-user", f"--root={root}"]
    return root, enter + inside


class EmptyRoot(GameTestCase):

    def setUp(self):
        # Each test starts the program in a root of its own.
        self.term, self.locale = variant()
        self.utf8 = is_utf8(self.locale)
        self.emulator = shlex.split(os.environ.get("MUNVELAK_E2E_LAUNCHER", ""))[:1]

    def start_in_root(self, entry):
        root, enter = make_root(self.binary, self.emulator[0] if self.emulator else None, entry)
        self.addCleanup(shutil.rmtree, root, ignore_errors=True)
        saved = os.environ.get("MUNVELAK_E2E_LAUNCHER")
        os.environ["MUNVELAK_E2E_LAUNCHER"] = shlex.join(enter)
        binary, self.binary = self.binary, "/munvelak"
        try:
            super().setUp()
        finally:
            self.binary = binary
            if saved is None:
                del os.environ["MUNVELAK_E2E_LAUNCHER"]
            else:
                os.environ["MUNVELAK_E2E_LAUNCHER"] = saved

    def program_environment(self):
        # Only LANG names the locale, as on many a player's system.
        return {"LANG": self.locale, "LC_ALL": None, "HOME": "/", "TERMINFO": None,
                "TERMINFO_DIRS": None}

    def test_title_pages_and_first_question(self):
        self.start_in_root(self.term)
        screen = self.wait_title()
        self.assertLineDrawing(screen, 3, 3, TITLE_TOP[self.utf8])
        self.assertShows(screen, 4, 4, TITLE_ROW[1:-1])
        self.assertColours(screen, 3, 3, 23, YELLOW_ON_RED)
        self.assertLineDrawing(screen, 10, 12, "┌" + "─" * 59 + "┐")
        self.assertColours(screen, 10, 12, 61, BLACK_ON_GREEN)
        screen = self.wait_question(0, timeout=2 * PAGE_TIMEOUT)
        self.assertFramedPage(screen)
        self.session.send_keys("y")
        screen = self.wait_question(1)
        row, question, _ = QUESTIONS[0]
        self.assertEqual(screen.text_at(2, row, 78).rstrip(), question + "y")

    def test_no_terminfo_entry(self):
        self.start_in_root(None)
        self.assertEqual(self.session.wait_exit(timeout=PAGE_TIMEOUT), 1)
        self.assertEqual(self.session.stderr().strip(),
                         f"munvelak: the terminal type '{self.term}' is not known here")


if __name__ == "__main__":
    run(EmptyRoot)
