"""The Windows program's rows of the table that `make bench` prints.

Measured under wine, through the end-to-end tests' console driver: the sizes
of the stripped munvelak.exe and of the zip, the CPU time the game uses while
it pauses and while it waits at a question (the driver reads the game's
process times), and the console calls of every update, from wine's relay log
of the calls the game makes.
"""

import glob
import os
import re
import sys
import tempfile
import time

from table_cells import fmt, plain_row

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "win",
                                "e2e"))

EXE_GOAL_KB = 300
ZIP_GOAL_KB = 150
PAUSE_WINDOW_S = 2.5  # inside the first title page's 3000 ms pause
PROMPT_WINDOW_S = 5.0

CELL_WRITE = "WriteConsoleOutputW"
# Every other call that puts something on a console.
OTHER_OUTPUT = ("WriteConsoleW", "WriteConsoleA", "WriteConsoleOutputA", "WriteFile",
                "WriteConsoleOutputCharacterW", "WriteConsoleOutputCharacterA",
                "WriteConsoleOutputAttribute", "FillConsoleOutputCharacterW",
                "FillConsoleOutputCharacterA", "FillConsoleOutputAttribute",
                "ScrollConsoleScreenBufferW", "ScrollConsoleScreenBufferA")
CALL = re.compile(r"^([0-9a-f]+):Call KERNEL32\.(\w+)\(")
WAITS = ("WaitForSingleObject", "Sleep")


def _environment(build):
    here = os.path.dirname(os.path.abspath(__file__))
    os.environ.update({
        "MUNVELAK_RUN_UNDER_WINE": os.path.join(here, "..", "tests", "win", "run-under-wine"),
        "MUNVELAK_WINE_PREFIX": os.path.join(os.path.abspath(build), "wine-prefix"),
        "MUNVELAK_CONSOLE_DRIVER": os.path.join(os.path.abspath(build), "tests", "win",
                                                "console_driver.exe"),
        "MUNVELAK_WIN_GAME": os.path.join(os.path.abspath(build), "src", "win", "munvelak.exe"),
    })


def _cpu_windows(runs):
    """The game's CPU milliseconds over a stretch of a title pause and of a question."""
    import win_console  # noqa: E402
    pauses, prompts = [], []
    for _ in range(runs):
        game = win_console.WinConsoleGame()
        try:
            game.wait_for("Munvelak Trail", 20)
            before = game.cpu_ms()
            time.sleep(PAUSE_WINDOW_S)
            after = game.cpu_ms()
            if "Munvelak Trail" in game.screen().line(4):
                pauses.append(after - before)
            game.wait_for("Do you want to take along a stove", 20)
            game.wait_until_read()
            before = game.cpu_ms()
            time.sleep(PROMPT_WINDOW_S)
            prompts.append(game.cpu_ms() - before)
        finally:
            game.close()
    return pauses, prompts


def _update_writes():
    """Console output calls between two waits of the game, from wine's relay log."""
    import win_console  # noqa: E402
    with tempfile.TemporaryFile("w+") as log:
        game = win_console.WinConsoleGame(env={"WINEDEBUG": "+relay"}, stderr=log)
        try:
            game.wait_for("Do you want to take along a stove", 60)
            # One key at a time, each read before the next: then every
            # stretch between two waits holds exactly one update.
            for key in "yYnnyyn2":
                game.press(key)
                game.wait_until_read(60)
                time.sleep(0.3)
            game.wait_for("What do you want to do?", 60, column=2, row=10)
        finally:
            game.close()
        log.seek(0)
        calls = [match.groups() for match in map(CALL.match, log) if match]
    game_threads = {thread for thread, name in calls if name == CELL_WRITE}
    segments = [[]]
    for thread, name in calls:
        if thread not in game_threads:
            continue
        if name in WAITS:
            segments.append([])
        elif name == CELL_WRITE or name in OTHER_OUTPUT:
            segments[-1].append(name)
    updates = [s for s in segments if s]
    return {"updates": len(updates), "worst": max((len(s) for s in updates), default=0),
            "other": sum(1 for s in updates for name in s if name != CELL_WRITE)}


def _zip(build):
    """The zip last built in BUILD_DIR: a folder kept across versions holds older ones too."""
    zips = glob.glob(os.path.join(build, "munvelak-*-windows-x86_64.zip"))
    return max(zips, key=os.path.getmtime) if zips else None


def missing(build):
    """The first of the program, the console driver and the zip that BUILD_DIR lacks."""
    for path in (os.path.join(build, "src", "win", "munvelak.exe"),
                 os.path.join(build, "tests", "win", "console_driver.exe")):
        if not os.path.isfile(path):
            return path
    return None if _zip(build) else os.path.join(build, "munvelak-VERSION-windows-x86_64.zip")


def measure(build, runs, _terminal):
    _environment(build)
    exe = os.path.join(build, "src", "win", "munvelak.exe")
    pauses, prompts = _cpu_windows(runs)
    return {"exe bytes": os.path.getsize(exe), "zip bytes": os.path.getsize(_zip(build)),
            "pause cpu ms": pauses, "prompt cpu ms": prompts, "writes": _update_writes()}


def rows(windows, _terminal):
    result = []
    exe_kb = windows["exe bytes"] / 1024
    zip_kb = windows["zip bytes"] / 1024
    result.append(plain_row("windows: munvelak.exe, static and stripped", f"{exe_kb:.1f} KB",
                            f"<= {EXE_GOAL_KB} KB", exe_kb <= EXE_GOAL_KB))
    result.append(plain_row("windows: the zip", f"{zip_kb:.1f} KB", f"<= {ZIP_GOAL_KB} KB",
                            zip_kb <= ZIP_GOAL_KB))
    for key, label, span in [("pause cpu ms", "3000 ms pause", PAUSE_WINDOW_S),
                             ("prompt cpu ms", "key prompt", PROMPT_WINDOW_S)]:
        values = windows[key]
        worst = max(values, default=None)
        result.append(plain_row(f"windows (wine): CPU during a {label}",
                                f"{fmt(worst)} ms worst over {len(values)} waits of {span:g} s",
                                "0 ms", None if worst is None else worst == 0))
    writes = windows["writes"]
    result.append(plain_row("windows (wine): console writes per update",
                            f"{writes['worst']} worst over {writes['updates']} updates, "
                            f"{writes['other']} other output calls", "1",
                            writes["worst"] == 1 and writes["other"] == 0))
    return result
