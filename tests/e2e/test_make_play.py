"""`make play` as a developer types it at a shell prompt, in a copy of the source
tree of its own:

- the first build shows one progress line, which ends as one "Built" line;
- on an up-to-date build the game starts with nothing built and nothing else
  printed, before or after it;
- Ctrl+C ends it with no word from make and the shell's status 130; Ctrl+Z
  stops the whole job and `fg` brings the game back;
- scripts/play passes the game's exit status on, and a failed build shows the
  compiler's error and starts no game;
- make play ends with the game's status: 0, 1 and 2 as they are (1 with no
  word from make), and a game that ends by a signal ends make by it.

Nothing here depends on how fast the machine is: it runs beside the other
scenarios, under load, and every wait is an upper bound only (STEP_TIMEOUT).

e2e cost: 60
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import tmux_driver
from game_pages import QUESTIONS, TITLE_ROW
from tmux_driver import TmuxSession

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FIRST_BUILD_TIMEOUT = 240
# The longest any one step may take: a prompt, a page, an up-to-date start.
STEP_TIMEOUT = 60.0
PROMPT = "$"
PLAY = "make play JOBS=4"
PROGRESS = re.compile(r"^Building Munvelak Trail\.\.\. \d+%$")
BUILT = re.compile(r"^Built Munvelak Trail in \d+ s\.$")
MAKE_SAYS = re.compile(r"^g?make(\[\d+\])?: ")


class ShellSession(TmuxSession):
    """An interactive bash at a prompt in tmux, where commands are typed."""

    def __init__(self, folder):
        super().__init__("/bin/true", shell=True, name="munvelak-make-play")
        self.working_folder = folder

    def start(self):
        tmux_driver._live_sessions.add(self)
        self._start_watchdog()
        # A make that runs this test passes its job server down: the make typed
        # at the prompt is a player's, with none.
        shell = ("env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL PS1='$ ' HISTFILE=/dev/null "
                 "bash --norc --noprofile -i")
        output = self.tmux(
            "start-server", ";",
            "set-option", "-g", "default-terminal", self.term, ";",
            "set-option", "-g", "escape-time", "0", ";",
            "set-option", "-g", "history-limit", "0", ";",
            "new-session", "-d", "-P", "-F", "#{pane_id}", "-x", "80", "-y", "25",
            "-c", self.working_folder, "-s", "game", shell)
        self.pane = output.strip().splitlines()[-1]
        self.tmux("set-option", "-t", "game", "status", "off")
        self.wait_until(lambda s: self.lines() == [PROMPT], STEP_TIMEOUT, "the shell's prompt")
        return self

    def lines(self):
        """The pane's rows that show something, without their trailing blanks. (The
        shell starts a new line after a program that Ctrl+C ended: no row counts.)"""
        return [row.rstrip() for row in self.capture().split("\n") if row.strip()]

    def snapshot(self):
        """(whether the game has switched to its own screen, the shell's screen's
        rows as lines() gives them) from one tmux command, so that both come from
        the pane as it stood at one moment: a game that starts between two
        looks cannot make its first page pass for the build's output."""
        output = self.tmux("display-message", "-p", "-t", self.pane, "#{alternate_on}", ";",
                           "capture-pane", "-p", "-N", "-t", self.pane)
        flag, _, rows = output.partition("\n")
        return flag.strip() == "1", [row.rstrip() for row in rows.split("\n") if row.strip()]

    def type_line(self, command):
        self.send_text(command)
        self.send_keys("Enter")

    def wait_prompt(self, timeout=STEP_TIMEOUT):
        return self.wait_until(lambda s: self.lines()[-1:] == [PROMPT], timeout,
                               "the shell's prompt")

    def last_status(self):
        self.type_line("echo status=$?")
        self.wait_until(lambda s: any(line.startswith("status=") for line in self.lines()),
                        STEP_TIMEOUT, "the status line")
        return next(line for line in self.lines() if line.startswith("status="))


def title_shown(screen):
    return screen.shows_at(4, 4, TITLE_ROW[1:-1])


def game_shown(screen):
    """A page of the game's start: either title page or, after a long stop
    whose pauses ran out meanwhile, the first question."""
    return title_shown(screen) or screen.contains("GOOD LUCK!") or screen.contains(QUESTIONS[0][1])


class MakePlay(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="munvelak-make-play-")
        cls.tree = os.path.join(cls.folder, "source")
        shutil.copytree(SOURCE_DIR, cls.tree, symlinks=True, ignore=cls.not_copied)

    @staticmethod
    def not_copied(folder, names):
        """The repository and the build folders at the top, and byte-code caches."""
        top = os.path.samefile(folder, SOURCE_DIR)
        return [name for name in names if name == "__pycache__"
                or (top and (name == ".git" or name.startswith("build")))]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def shell(self):
        session = ShellSession(self.tree)
        self.addCleanup(session.close)
        return session.start()

    def test_1_first_build_then_an_up_to_date_start(self):
        session = self.shell()
        session.type_line(PLAY)
        seen_progress = False
        deadline = time.monotonic() + FIRST_BUILD_TIMEOUT
        while True:
            game_started, lines = session.snapshot()
            # The game takes a screen of its own: the build's part is over.
            if game_started:
                break
            self.assertLess(time.monotonic(), deadline, "the first build never started the game")
            # Whatever the build prints stays on the one line under the command.
            self.assertLessEqual(len(lines), 2, "\n".join(lines))
            if len(lines) == 2 and PROGRESS.match(lines[1]):
                seen_progress = True
            time.sleep(0.05)
        self.assertTrue(seen_progress, "no progress line while building")
        session.wait_until(title_shown, STEP_TIMEOUT, "the title page")
        session.send_keys("C-c")
        session.wait_prompt()
        lines = session.lines()
        self.assertEqual(lines[0], f"{PROMPT} {PLAY}")
        self.assertRegex(lines[1], BUILT)
        self.assertEqual(lines[2:], [PROMPT], "\n".join(lines))
        self.assertEqual(session.last_status(), "status=130")

        session.type_line("clear")
        session.wait_until(lambda s: session.lines() == [PROMPT], STEP_TIMEOUT, "a cleared screen")
        # Up to date, the game starts with nothing built: the same program, and
        # (below) no line from the build.
        game = os.stat(os.path.join(self.tree, "build-release", "src", "munvelak"))
        session.type_line(PLAY)
        session.wait_until(title_shown, STEP_TIMEOUT, "the title page")
        again = os.stat(os.path.join(self.tree, "build-release", "src", "munvelak"))
        self.assertEqual((again.st_ino, again.st_mtime_ns), (game.st_ino, game.st_mtime_ns),
                         "an up-to-date game is not built again")

        # Ctrl+Z stops the job at the shell's prompt; fg brings the game back.
        session.send_keys("C-z")
        session.wait_prompt()
        self.assertIn("Stopped", "\n".join(session.lines()))
        self.assertTrue(session.lines()[-2].endswith(PLAY), "\n".join(session.lines()))
        session.type_line("fg")
        session.wait_until(game_shown, STEP_TIMEOUT, "the game after fg")
        session.send_keys("C-c")
        session.wait_prompt()
        lines = session.lines()
        self.assertFalse([line for line in lines if MAKE_SAYS.match(line)], "\n".join(lines))
        self.assertFalse([line for line in lines if BUILT.match(line) or PROGRESS.match(line)],
                         "\n".join(lines))
        self.assertEqual(lines[0], f"{PROMPT} {PLAY}")
        self.assertEqual(lines[-3:], [f"{PROMPT} fg", PLAY, PROMPT], "\n".join(lines))
        self.assertEqual(session.last_status(), "status=130")

    def test_2_exit_status_and_a_failed_build(self):
        play = os.path.join(self.tree, "scripts", "play")
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL")}
        environment["JOBS"] = "4"

        def run(*arguments):
            return subprocess.run([play, *arguments], stdin=subprocess.DEVNULL,
                                  capture_output=True, text=True, env=environment,
                                  timeout=FIRST_BUILD_TIMEOUT)

        # Built already if the first scenario ran; if not, built now.
        self.assertEqual(run("--version").returncode, 0)
        version = run("--version")
        self.assertEqual((version.returncode, version.stderr), (0, ""))
        self.assertRegex(version.stdout, r"^munvelak \d+\.\d+\.\d+\n$")
        self.assertEqual(run("--bogus").returncode, 2)

        main = os.path.join(self.tree, "src", "tty", "tty_main.cpp")
        with open(main, "a") as source:
            source.write("\n#error this build is broken on purpose\n")
        broken = run("--version")
        self.assertEqual(broken.returncode, 1)
        self.assertEqual(broken.stdout, "", "no game runs after a failed build")
        self.assertIn("The build failed:", broken.stderr)
        self.assertIn("error: #error this build is broken on purpose", broken.stderr)
        self.assertNotRegex(broken.stderr, r"(?m)^\[ *\d+%\]", "make's progress lines are left out")


    def test_3_make_play_ends_with_the_games_status(self):
        """With a stand-in for scripts/play that ends as told, in a tree of its
        own: make's ending for each of the game's statuses."""
        tree = os.path.join(self.folder, "stand-in")
        os.makedirs(os.path.join(tree, "scripts"))
        shutil.copy(os.path.join(self.tree, "Makefile"), tree)
        stand_in = os.path.join(tree, "scripts", "play")
        with open(stand_in, "w") as script:
            script.write("#!/bin/sh\necho playing\nexit \"$GAME_STATUS\"\n")
        os.chmod(stand_in, 0o755)
        temporary = os.path.join(tree, "tmp")
        os.makedirs(temporary)
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL")}
        environment["TMPDIR"] = temporary
        # (the game's status, make's (a signal that ended make as minus its number), whether make has words for it)
        cases = [(0, 0, False), (1, 1, False), (2, 2, True), (130, -2, False), (143, -15, False)]
        for game, expected, make_speaks in cases:
            with self.subTest(game_status=game):
                ended = subprocess.run(["make", "--no-print-directory", "play"], cwd=tree,
                                       stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                       env=dict(environment, GAME_STATUS=str(game)), timeout=60)
                self.assertEqual(ended.returncode, expected, ended.stderr)
                self.assertEqual(ended.stdout.count("playing"), 1, "the game runs once")
                said = [line for line in ended.stderr.splitlines() if MAKE_SAYS.match(line)]
                self.assertEqual(bool(said), make_speaks, ended.stderr)
                self.assertNotIn("No such file", ended.stderr)
                self.assertEqual(os.listdir(temporary), [], "make leaves no status file behind")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
