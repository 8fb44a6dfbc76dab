"""The portable program's rows of the table that `make bench` prints.

Measured on the same pseudo-terminal as the release build, in the same run:
the start-up of the portable program, of the release build and of a trivial
program linked statically (a one-line C program that writes one byte, built
here), taken in turn so that the machine's load falls on all three alike; the
CPU time each has used when its first page is complete; the peak memory over
a whole race; the program's size; the bytes and writes of its updates, from a
traced race, beside the release build's; and the instructions, counted with
callgrind, from exec to the first page and of one key's echo at a question,
beside a naive C program's that sends the same page (bench/instruction_counts.py).
"""

import multiprocessing
import os
import shutil
import subprocess
import tempfile

import instruction_counts
import measure as race_runs
from table_cells import fmt, median, plain_row

STARTUP_MARGIN_MS = 0.5  # over the trivial static program
FIRST_PAGE_CPU_GOAL_MS = 0.6
PEAK_MEMORY_GOAL_KB = 1024
SIZE_GOAL_KB = 1024
FIRST_PAGE_INSTRUCTIONS_GOAL = 400_000
# A third of what one key's echo at a question took when each choice was
# priced by making every candidate's bytes: 357,666 instructions.
ECHO_INSTRUCTIONS_GOAL = 357_666 // 3
TRIVIAL_SOURCE = '#include <unistd.h>\nint main(void) { write(1, "x", 1); pause(); }\n'


def build_trivial_static(folder):
    """The trivial static program, compiled and stripped; returns its path."""
    source = os.path.join(folder, "trivial.c")
    with open(source, "w") as out:
        out.write(TRIVIAL_SOURCE)
    program = os.path.join(folder, "trivial-static")
    compiler = shutil.which("cc") or shutil.which("gcc")
    subprocess.run([compiler, "-O2", "-static", "-s", "-o", program, source], check=True)
    return program


def _whole_race(arguments):
    kind, binary, path = arguments
    return race_runs.traced_run(binary, path) if kind == "traced" else race_runs.timed_run(binary)


def missing(program):
    """The program itself, where it has not been built."""
    return None if os.access(program, os.X_OK) else program


def measure(program, runs, terminal):
    """Every figure of the rows, the start-up beside the terminal program's."""
    return measure_portable(os.path.abspath(program), terminal.binary, max(11, 4 * runs),
                            multiprocessing.get_context("fork"))


def measure_portable(portable, release, rounds, pool_context):
    """Every figure of the rows; `release` is the release build's program."""
    with tempfile.TemporaryDirectory(prefix="munvelak-portable-bench-") as work:
        trivial = build_trivial_static(work)
        with pool_context.Pool(2) as pool:
            traced, timed = pool.map(_whole_race, [("traced", portable,
                                                    os.path.join(work, "trace.txt")),
                                                   ("timed", portable, None)])
        programs = {"portable": ([portable], race_runs.title_complete),
                    "release": ([release], race_runs.title_complete),
                    "trivial static": ([trivial], race_runs.one_byte_complete)}
        startup = {name: [] for name in programs}
        for _ in range(rounds):
            for name, (argv, complete) in programs.items():
                seconds, cpu, hwm = race_runs.first_page(argv, complete)
                if seconds is not None:
                    startup[name].append({"s": seconds, "cpu ns": cpu, "hwm kb": hwm})
        trivial_bytes = os.path.getsize(trivial)
        instructions = (instruction_counts.measure(portable, work)
                        if instruction_counts.available() else None)
    return {"traced": traced, "timed": timed, "startup": startup,
            "size bytes": os.path.getsize(portable), "trivial size bytes": trivial_bytes,
            "instructions": instructions}


def _startup_median(figures, name, key, scale=1.0):
    return median([run[key] * scale for run in figures["startup"][name]])


def _updates(run, page):
    return [(u["bytes"], u["writes"]) for u in run["pages"][page]]


def rows(portable, terminal):
    release_traced = terminal.traced
    result = []
    first = {name: _startup_median(portable, name, "s", 1000.0)
             for name in ("portable", "release", "trivial static")}
    goal = None if first["trivial static"] is None else first["trivial static"] + STARTUP_MARGIN_MS
    result.append(plain_row("portable: exec to the complete first page",
                            f"{fmt(first['portable'], 2)} ms (release build "
                            f"{fmt(first['release'], 2)} ms, trivial static "
                            f"{fmt(first['trivial static'], 2)} ms)",
                            f"<= trivial static + {STARTUP_MARGIN_MS} ms",
                            None if goal is None or first["portable"] is None
                            else first["portable"] <= goal))
    cpu = {name: _startup_median(portable, name, "cpu ns", 1e-6)
           for name in ("portable", "release", "trivial static")}
    result.append(plain_row("portable: CPU from exec to the first page",
                            f"{fmt(cpu['portable'], 3)} ms (release build {fmt(cpu['release'], 3)}"
                            f" ms, trivial static {fmt(cpu['trivial static'], 3)} ms)",
                            f"<= {FIRST_PAGE_CPU_GOAL_MS} ms",
                            None if cpu["portable"] is None
                            else cpu["portable"] <= FIRST_PAGE_CPU_GOAL_MS))
    peak = portable["timed"]["peak rss kb"]
    at_first = {name: _startup_median(portable, name, "hwm kb")
                for name in ("portable", "release", "trivial static")}
    result.append(plain_row("portable: peak memory (VmHWM), whole race",
                            f"{fmt(peak)} KiB (at the first page: {fmt(at_first['portable'])} KiB;"
                            f" release build {fmt(at_first['release'])} KiB, trivial static "
                            f"{fmt(at_first['trivial static'])} KiB)",
                            f"<= {PEAK_MEMORY_GOAL_KB} KiB",
                            None if peak is None else peak <= PEAK_MEMORY_GOAL_KB))
    size_kb = portable["size bytes"] / 1024
    result.append(plain_row("portable: stripped size, x86-64",
                            f"{size_kb:.1f} KiB (trivial static "
                            f"{portable['trivial size bytes'] / 1024:.1f} KiB)",
                            f"<= {SIZE_GOAL_KB} KiB", size_kb <= SIZE_GOAL_KB))
    # The title pages draw nothing at random: the same writer sends the same
    # bytes in the same writes. The race is drawn afresh in every run, so it
    # is held to the release build's goal instead.
    traced = portable["traced"]
    same = all(_updates(traced, "title") == _updates(run, "title") for run in release_traced)
    title = _updates(traced, "title")
    result.append(plain_row("portable: bytes and writes of the title page",
                            f"{fmt(median([b for b, _ in title]))} bytes in "
                            f"{fmt(median([w for _, w in title]))} write, the release build's "
                            f"{'exactly' if same else '**not**'}", "the release build's", same))
    counts = portable.get("instructions") or {}
    first_page, naive, echo = (counts.get(key) for key in ("first page", "naive first page",
                                                             "echo"))
    def count(value):
        return "n/a" if value is None else f"{value:,}"

    result.append(plain_row("portable: instructions from exec to the first page (callgrind)",
                            f"{count(first_page)} (a naive C program sending the same page "
                            f"through the terminfo library: {count(naive)})",
                            f"<= {FIRST_PAGE_INSTRUCTIONS_GOAL:,}",
                            None if first_page is None
                            else first_page <= FIRST_PAGE_INSTRUCTIONS_GOAL))
    result.append(plain_row("portable: instructions of one key's echo at a question (callgrind)",
                            count(echo), f"<= {ECHO_INSTRUCTIONS_GOAL:,}",
                            None if echo is None else echo <= ECHO_INSTRUCTIONS_GOAL))
    whole = traced["whole"]
    ratio = whole["bytes"] / whole["bound"] if whole["bound"] else None
    result.append(plain_row("portable: bytes of a whole race, against its bound",
                            f"{fmt(whole['bytes'])} bytes, {fmt(ratio, 2)} x bound, "
                            f"{traced['max writes per update']} write per update at most",
                            "<= 1.1 x bound, 1 write",
                            None if ratio is None
                            else ratio <= 1.1 and traced["max writes per update"] == 1))
    return result
