"""Instructions counted with callgrind: a count that a shared machine cannot
disturb, unlike a time.

The program runs under `valgrind --tool=callgrind` on the bench's
pseudo-terminal. Once its first page is complete and it has gone quiet (it
waits in the kernel then, running nothing), callgrind is told to dump what it
has counted since exec; at the first question its counters are zeroed, one key
is typed, and once the echo has come and the program is quiet again they are
dumped once more. Each dump's total is the user-space instructions of that
stretch, the same from run to run to within a few instructions. The program
gets an environment of its own, the same in every run (ENVIRONMENT).

A naive C program beside it, built here, sends the game's own first page
through the terminfo library the plain way (an address for every row, the
colours set through tparm wherever they change, every cell written, the
whole in one write) and is counted from exec to its page the same way.
"""

import glob
import os
import shutil
import subprocess
import time

import pages
from pty_session import PtySession
from screen_model import DEFAULT, REVERSE, Screen

# The whole environment of a counted program: the C library's start goes
# through every variable, so the caller's would change the count.
ENVIRONMENT = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
# Under valgrind the program runs some fifty times slower: it counts as quiet
# once nothing has come for this long.
QUIET_S = 0.5
PAGE_TIMEOUT_S = 60.0
ANSWER_KEY = b"y"


def available():
    return shutil.which("valgrind") is not None and shutil.which("callgrind_control") is not None


class _Counted:
    """A program under callgrind on the bench's pseudo-terminal."""

    def __init__(self, argv, work, name):
        self.base = os.path.join(work, f"callgrind.{name}")
        valgrind = shutil.which("valgrind")
        self.session = PtySession([valgrind, "--tool=callgrind", "--vgdb=yes",
                                   f"--callgrind-out-file={self.base}", *argv])
        self.session.env = dict(ENVIRONMENT)
        self.session.start()
        self.screen = Screen()

    def read_until(self, done):
        """Feeds the screen until done(screen) holds and nothing more comes."""
        deadline = time.monotonic() + PAGE_TIMEOUT_S
        while time.monotonic() < deadline:
            chunks = self.session.read_update(deadline - time.monotonic(), quiet=QUIET_S)
            if not chunks:
                break
            for _, data in chunks:
                self.screen.feed(data)
            if done(self.screen):
                return True
        return False

    def control(self, option):
        subprocess.run([shutil.which("callgrind_control"), option, str(self.session.pid)],
                       check=True, capture_output=True)

    def dump(self):
        """The instructions counted since exec or the last zeroing."""
        before = set(glob.glob(self.base + "*"))
        self.control("--dump")
        deadline = time.monotonic() + PAGE_TIMEOUT_S
        while time.monotonic() < deadline:
            new = sorted(set(glob.glob(self.base + "*")) - before)
            if new:
                total = _total(new[0])
                if total is not None:
                    return total
            time.sleep(0.05)
        return None

    def close(self):
        self.session.kill()


def _total(path):
    """The instructions of a callgrind dump, once the file is complete."""
    with open(path) as dump:
        for line in dump:
            # The summary is what callgrind_annotate reports as the total.
            if line.startswith("summary:"):
                return int(line.split()[1])
    return None


def game(program, work):
    """{"first page": instructions from exec to the complete title page,
    "echo": instructions of one key typed at the first question}."""
    from measure import title_complete
    counted = _Counted([program], work, os.path.basename(program))
    result = {"first page": None, "echo": None}
    try:
        if not counted.read_until(title_complete):
            return result
        result["first page"] = counted.dump()
        if not counted.read_until(lambda screen: pages.classify(screen)[0] == pages.QUESTION):
            return result
        row = pages.classify(counted.screen)[1]
        counted.control("--zero")
        counted.session.send(ANSWER_KEY)
        # The answer shows at the question's row; the next question follows.
        if counted.read_until(lambda screen: pages.classify(screen) != (pages.QUESTION, row)):
            result["echo"] = counted.dump()
    finally:
        counted.close()
    return result


def naive(page, work):
    """Instructions of the naive C program from exec to `page` shown whole."""
    program = build_naive(page, work)
    counted = _Counted([program], work, "naive")
    try:
        if not counted.read_until(lambda screen: _same_text(screen, page)):
            return None
        return counted.dump()
    finally:
        counted.close()


def _same_text(screen, page):
    return all(screen.text(row) == page.text(row) for row in range(page.rows))


NAIVE_MAIN = r"""
#include <curses.h>
#include <string.h>
#include <term.h>
#include <unistd.h>

/* The page: each cell's UTF-8 bytes, its colours (-1: the terminal's own)
   and whether it is reversed. */
struct cell { const char *text; signed char fg, bg, reverse; };
#include "page.h"

static char out[1 << 16];
static size_t used;

static void add(const char *s) {
  if (s == NULL || s == (const char *)-1) return;
  size_t n = strlen(s);
  memcpy(out + used, s, n);
  used += n;
}

int main(void) {
  int error;
  if (setupterm(NULL, 1, &error) != OK) return 1;
  add(enter_ca_mode);
  for (int row = 0; row < ROWS; ++row) {
    add(tparm(cursor_address, row, 0));
    int fg = -2, bg = -2, reverse = -1;
    for (int column = 0; column < COLUMNS; ++column) {
      const struct cell *c = &page[row][column];
      if (c->fg != fg || c->bg != bg || c->reverse != reverse) {
        add(exit_attribute_mode);
        if (c->reverse) add(enter_reverse_mode);
        if (c->fg >= 0) add(tparm(set_a_foreground, c->fg));
        if (c->bg >= 0) add(tparm(set_a_background, c->bg));
        fg = c->fg, bg = c->bg, reverse = c->reverse;
      }
      add(c->text);
    }
  }
  if (write(1, out, used) != (ssize_t)used) return 1;
  pause();
  return 0;
}
"""


def build_naive(page, work):
    """The naive program for `page` (a screen_model.Screen), linked statically
    as the portable program is; returns its path."""
    cells = []
    for line in page.grid:
        row = []
        for cell in line:
            text = cell.char.encode().decode("latin-1")
            literal = "".join(f"\\x{ord(c):02x}" for c in text)
            fg = -1 if cell.fg == DEFAULT else cell.fg
            bg = -1 if cell.bg == DEFAULT else cell.bg
            row.append(f'{{"{literal}", {fg}, {bg}, {1 if cell.attrs & REVERSE else 0}}}')
        cells.append("{" + ", ".join(row) + "}")
    with open(os.path.join(work, "page.h"), "w") as out:
        out.write(f"#define ROWS {page.rows - 1}\n#define COLUMNS {page.columns}\n")
        out.write(f"static const struct cell page[{page.rows - 1}][{page.columns}] = {{\n")
        out.write(",\n".join(cells[:page.rows - 1]) + "\n};\n")
    source = os.path.join(work, "naive.c")
    with open(source, "w") as out:
        out.write(NAIVE_MAIN)
    program = os.path.join(work, "naive-tinfo")
    compiler = shutil.which("cc") or shutil.which("gcc")
    subprocess.run([compiler, "-O2", "-static", "-o", program, source, "-ltinfo"], check=True,
                   cwd=work)
    return program


def measure(program, work):
    """Both figures for the program, and the naive program's beside them."""
    result = game(program, work)
    page = first_page_screen(program)
    result["naive first page"] = naive(page, work) if page is not None else None
    return result


def first_page_screen(program):
    """The program's first page as the bench's emulator rebuilds it."""
    from measure import title_complete
    session = PtySession([program]).start()
    screen = Screen()
    try:
        for _ in range(1000):
            chunks = session.read_update(5.0, quiet=0.05)
            if not chunks:
                return None
            for _, data in chunks:
                screen.feed(data)
            if title_complete(screen):
                return screen
    finally:
        session.kill()
    return None
