"""The table that `make bench` prints, made again from saved measurements
(bench/run --table-only): a small run of every part, the web page's and the
Windows program's included. Every row must be there and say whether its goal
was met; a figure past its goal must say no. A part whose files are missing
stops the run before it measures anything.

Usage: bench_table_test.py BENCH_RUN_SCRIPT
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None
FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "bench_results.json")
# The portable program's part of a run, which misses four of its goals.
PORTABLE_FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "portable_results.json")


def rows_of(table):
    """The table's rows as lists of cells, by their first cell."""
    rows = {}
    for line in table.splitlines():
        if line.startswith("| ") and not line.startswith("| Figure "):
            cells = [cell.strip() for cell in line.strip("|").split("|")]
            rows[cells[0]] = cells
    return rows


class BenchTable(unittest.TestCase):

    def table(self, change=None):
        with open(FIXTURE) as file:
            results = json.load(file)
        if change:
            change(results)
        folder = tempfile.mkdtemp(prefix="munvelak-bench-table-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        with open(os.path.join(folder, "bench-results.json"), "w") as file:
            json.dump(results, file)
        run = subprocess.run([sys.executable, SCRIPT, folder, "--table-only"],
                             capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr)
        return run.stdout

    def test_every_part_has_its_rows_and_every_goal_is_met(self):
        output = self.table()
        rows = rows_of(output)
        for label in ("bytes: first title page", "frames: write() calls per update, most",
                      "CPU during a 3000 ms pause", "start-up: exec to the complete first page",
                      "web: navigation to the complete first title page",
                      "windows: munvelak.exe, static and stripped",
                      "windows (wine): console writes per update"):
            self.assertIn(label, rows, output)
        unmet = {label: cells[-1] for label, cells in rows.items() if cells[-1] not in ("yes", "n/a")}
        self.assertEqual(unmet, {}, output)
        self.assertIn("Kit                     Kit load  Median place", output)

    def test_a_figure_past_its_goal_says_no(self):
        def too_large(results):
            results["windows"]["exe bytes"] = 400 * 1024
            results["timed"][0]["windows"]["key prompt"][0]["cpu ns"] = 2_000_000

        rows = rows_of(self.table(too_large))
        self.assertEqual(rows["windows: munvelak.exe, static and stripped"][-1], "**no**")
        self.assertEqual(rows["CPU during 5 s at a key prompt"][-1], "**no**")
        self.assertEqual(rows["windows: the zip"][-1], "yes")

    def test_a_part_without_its_files_stops_before_measuring(self):
        folder = tempfile.mkdtemp(prefix="munvelak-bench-parts-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        # Stand-ins that fail if run: the run must stop before it plays anything.
        for program in ("src/munvelak", "bench/munvelak_bench", "bench/munvelak_kit_strategies",
                        "windows/src/win/munvelak.exe", "windows/tests/win/console_driver.exe"):
            path = os.path.join(folder, program)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as file:
                file.write("#!/bin/sh\nexit 1\n")
            os.chmod(path, 0o755)
        run = subprocess.run([sys.executable, SCRIPT, folder, "--windows",
                              os.path.join(folder, "windows")],
                             capture_output=True, text=True, timeout=60)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("munvelak-VERSION-windows-x86_64.zip is missing", run.stderr)
        self.assertNotIn("Playing", run.stderr)
        self.assertNotIn("Traceback", run.stderr)

    def test_the_portable_rows_say_which_goals_they_meet(self):
        with open(PORTABLE_FIXTURE) as file:
            portable = json.load(file)

        def with_portable(change=None):
            def add(results):
                results["portable"] = json.loads(json.dumps(portable))
                if change:
                    change(results["portable"])
            return rows_of(self.table(add))

        rows = with_portable()
        expected = {"portable: exec to the complete first page": "yes",
                    "portable: CPU from exec to the first page": "**no**",
                    "portable: peak memory (VmHWM), whole race": "**no**",
                    "portable: stripped size, x86-64": "**no**",
                    "portable: bytes and writes of the title page": "yes",
                    "portable: bytes of a whole race, against its bound": "yes",
                    "portable: instructions from exec to the first page (callgrind)": "**no**",
                    "portable: instructions of one key's echo at a question (callgrind)": "yes"}
        self.assertEqual({label: rows[label][-1] for label in expected}, expected)

        def other_title_and_slow_start(figures):
            figures["traced"]["pages"]["title"][0]["bytes"] += 1
            for run in figures["startup"]["portable"]:
                run["s"] += 0.002

        def fewer_instructions_and_a_dearer_echo(figures):
            figures["instructions"]["first page"] = 400_000
            figures["instructions"]["echo"] = 119_223

        rows = with_portable(fewer_instructions_and_a_dearer_echo)
        self.assertEqual(
            rows["portable: instructions from exec to the first page (callgrind)"][-1], "yes")
        self.assertEqual(
            rows["portable: instructions of one key's echo at a question (callgrind)"][-1], "**no**")

        rows = with_portable(other_title_and_slow_start)
        self.assertEqual(rows["portable: bytes and writes of the title page"][-1], "**no**")
        self.assertEqual(rows["portable: exec to the complete first page"][-1], "**no**")


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main()
