"""scripts/run-test-suites on suites made up here: real CTest runs (passing,
failing, skipped and disabled tests), node's test runner, a suite whose build
breaks before it counts anything, and one-step checks that pass or fail. The
closing line must add them all up, every failing suite must be named, a failure
must not keep later suites from running, and the exit status must tell.

The suites run their tests as `make test` does, through scripts/run-ctest and
node's runner with tests/web/support/line_reporter.mjs: each test must get one
line of at most 80 columns with its name, result and time, and a failing
test's output must be shown whole. Besides those lines, the output holds only
each suite's heading, the table of the suites and the total: none of CTest's
or node's closing blocks, nor make's lines for the targets that failed.

Usage: run_test_suites_test.py RUN_TEST_SUITES_SCRIPT
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None

CMAKE_PROJECT = """\
cmake_minimum_required(VERSION 3.20)
project(suite NONE)
enable_testing()
add_test(NAME passes COMMAND true)
{more}
"""
MIXED_TESTS = """\
add_test(NAME fails COMMAND sh -c "echo '{failure_output}'; echo; echo '{nested_summary}'; exit 1")
add_test(NAME skips COMMAND sh -c "exit 77")
set_tests_properties(skips PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME disabled COMMAND true)
set_tests_properties(disabled PROPERTIES DISABLED TRUE)
add_test(NAME {long_name} COMMAND true)
add_test(NAME "{spaced_name}" COMMAND true)
add_test(NAME missing COMMAND /nonexistent/munvelak-suite-test-program)
add_test(NAME also_fails COMMAND sh -c "echo '{last_output}'; exit 1")
"""
NODE_TESTS = """\
const test = require('node:test');
const assert = require('node:assert');
test('passes', () => {});
test('fails', () => assert.strictEqual(1, 2));
test('skips', { skip: true }, () => {});
test('to do', { todo: true }, () => {});
test('{long_name}', () => {});
"""
MAKEFILE = """\
ctest-green:
\t@cd green && {run_ctest}
ctest-mixed:
\t@cd mixed && {run_ctest}
ctest-then-fail:
\t@cd green && {run_ctest}
\t@exit 3
broken:
\t@echo "main.cpp:1: error: this build is broken"; exit 2
node-mixed:
\t@node --test --test-reporter={reporter} suite.test.js
step-ok:
\t@true
step-bad:
\t@false
"""
# Longer than a line: shown whole all the same.
FAILURE_OUTPUT = "the words of the failing test, " + "every one of them kept, " * 4 + "end"
# The last test's output, which comes just before CTest's closing block.
LAST_OUTPUT = "the words of the last test, which failed"
# A failing test's output may hold another run's closing line: it counts for nothing.
NESTED_SUMMARY = "100% tests passed, 0 tests failed out of 9"
GREEN_TESTS = """\
add_test(NAME also_passes COMMAND true)
set_tests_properties(passes also_passes PROPERTIES LABELS "unit;fast")
"""
LONG_NAME = "Suite.ANameThatIsFarTooLongToFitTheColumnOfNamesAndMustBeShortened.end"
# A name with blanks in it, as GoogleTest's names get with their parameter's value.
SPACED_NAME = "Values/0_one  # GetParam() = 1-byte object <01>"
RESULT_LINE = r"^{name} +{result} +\d+\.\d\d s$"


class RunTestSuites(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="munvelak-suites-test-")
        mixed = MIXED_TESTS.format(failure_output=FAILURE_OUTPUT, long_name=LONG_NAME,
                                  spaced_name=SPACED_NAME, nested_summary=NESTED_SUMMARY,
                                  last_output=LAST_OUTPUT)
        for name, more in (("green", GREEN_TESTS), ("mixed", mixed)):
            source = os.path.join(cls.folder, name + "-source")
            os.makedirs(source)
            with open(os.path.join(source, "CMakeLists.txt"), "w") as file:
                file.write(CMAKE_PROJECT.format(more=more))
            subprocess.run(["cmake", "-S", source, "-B", os.path.join(cls.folder, name)],
                           check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(cls.folder, "suite.test.js"), "w") as file:
            file.write(NODE_TESTS.replace("{long_name}", LONG_NAME))
        root = os.path.dirname(os.path.dirname(os.path.abspath(SCRIPT)))
        with open(os.path.join(cls.folder, "Makefile"), "w") as file:
            file.write(MAKEFILE.format(
                run_ctest=os.path.join(root, "scripts", "run-ctest"),
                reporter=os.path.join(root, "tests", "web", "support", "line_reporter.mjs")))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def run_suites(self, *suites):
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL")}
        environment["MAKE"] = f"make -C {self.folder}"
        result = subprocess.run([sys.executable, SCRIPT, *suites], capture_output=True,
                                text=True, env=environment, timeout=100)
        return result.returncode, result.stdout.rstrip("\n").split("\n")

    def test_passing_suites_show_their_tests_the_table_and_the_sum_only(self):
        status, lines = self.run_suites("green:ctest:ctest-green", "check:step:step-ok")
        self.assertEqual(status, 0, "\n".join(lines))
        # Nothing of CTest's closing block (the percentage, the labels' times,
        # the total time) nor of run-ctest's own closing line.
        expected = [re.escape("==> Test suite green (make ctest-green)"),
                    RESULT_LINE.format(name="passes", result="ok"),
                    RESULT_LINE.format(name="also_passes", result="ok"),
                    re.escape("==> Test suite check (make step-ok)"), "^$", "^Test suites:$",
                    "^  green  2 passed, 0 failed  ok$", "^  check  1 passed, 0 failed  ok$",
                    "^Total: 3 passed, 0 failed$"]
        self.assertEqual(len(lines), len(expected), "\n".join(lines))
        for line, pattern in zip(lines, expected):
            self.assertRegex(line, pattern if pattern.startswith("^") else f"^{pattern}$")

    def test_run_ctest_closes_with_its_counts_and_the_failed_tests(self):
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL")}
        run = subprocess.run(["make", "-C", self.folder, "--no-print-directory", "ctest-mixed"],
                             capture_output=True, text=True, env=environment, timeout=100)
        lines = run.stdout.rstrip("\n").split("\n")
        self.assertNotEqual(run.returncode, 0)
        # A missing program did not run, and it counts as failed, as CTest
        # counts it, not as skipped.
        self.assertRegex(lines[-4], RESULT_LINE.format(name="also_fails", result="FAILED"))
        self.assertEqual(lines[-3:], [LAST_OUTPUT, "Tests: 3 passed, 3 failed, 2 skipped",
                                      "Failed tests: fails, missing, also_fails"], run.stdout)
        self.assertIn(NESTED_SUMMARY, lines, "a test's output is shown whole")
        self.assertNotRegex(run.stdout, r"Total Test time|The following tests|Label Time|"
                                        r"Errors while running")

    def test_failures_are_named_and_later_suites_still_run(self):
        suites = ["mixed:ctest:ctest-mixed", "broken:ctest:broken", "after:ctest:ctest-then-fail",
                  "bad:step:step-bad", "last:step:step-ok"]
        if shutil.which("node"):
            suites.insert(3, "web:node:node-mixed")
        status, lines = self.run_suites(*suites)
        self.assertEqual(status, 1, "\n".join(lines))
        # mixed: 3 passed, 3 failed, 2 skipped (one skipped, one disabled);
        # broken and bad: one failure each; after: 2 passed, and one failure for
        # its command's status; web: 2, 1 and 2 (skipped and to do); last: 1 passed.
        expected = "Total: 8 passed, 7 failed, 4 skipped" if shutil.which("node") else \
                   "Total: 6 passed, 6 failed, 2 skipped"
        self.assertEqual(lines[-1], expected, "\n".join(lines))
        failed = next(line for line in lines if line.startswith("Failed suites: "))
        for name in ("mixed (3 tests failed: fails, missing, also_fails)",
                     "broken (no JUnit file from CTest", "bad (exit status 2)",
                     "after (exit status 2, though no test failed)"):
            self.assertIn(name, failed)
        self.assertNotIn("last", failed)
        self.assertIn("==> Test suite last (make step-ok)", lines)
        # The suites' own output is passed through, but not make's word that
        # their targets failed.
        self.assertIn("main.cpp:1: error: this build is broken", lines)
        self.assertEqual([line for line in lines if "***" in line], [], "make's own lines")

    def test_each_test_is_one_line_of_80_columns_and_a_failure_is_shown_whole(self):
        suites = ["mixed:ctest:ctest-mixed"]
        if shutil.which("node"):
            suites.append("web:node:node-mixed")
        _, lines = self.run_suites(*suites)
        output = "\n".join(lines)
        for name, result in (("passes", "ok"), ("fails", "FAILED"), ("skips", "skipped"),
                             ("disabled", "disabled"), (SPACED_NAME, "ok"), ("missing", "NOT RUN"),
                             ("also_fails", "FAILED")):
            self.assertRegex(output, re.compile(RESULT_LINE.format(name=re.escape(name), result=result),
                                                re.MULTILINE))
        self.assertIn(FAILURE_OUTPUT, lines)
        self.assertIn(LAST_OUTPUT, lines)
        # The long name keeps its start and its end.
        shortened = [line for line in lines if line.startswith("Suite.ANameThat")]
        self.assertEqual(len(shortened), 2 if shutil.which("node") else 1, output)
        for line in shortened:
            self.assertRegex(line, r"^Suite\.ANameThat\S*\.\.\S*Shortened\.end +ok ")
        # One line per test (8 in the CTest suite, 5 in node's), none of CTest's
        # own, none too wide.
        test_lines = [line for line in lines if re.search(r" \d+\.\d\d s$", line)]
        self.assertEqual(len(test_lines), 13 if shutil.which("node") else 8, output)
        self.assertEqual([line for line in test_lines if len(line) > 80], [])
        self.assertNotRegex(output, r"Test +#\d+:|Start +\d+:")
        self.assertNotRegex(output, r"(?m)^(ℹ|#) (tests|pass|duration_ms) ", "node's closing counts")
        if shutil.which("node"):
            self.assertRegex(output, re.compile(RESULT_LINE.format(name="to do", result="todo"),
                                                re.MULTILINE))
            self.assertIn("1 !== 2", output, "the failed assertion is shown")

    def test_a_suite_that_is_not_NAME_KIND_TARGET_is_refused(self):
        for suite in ("unit", "unit:pytest:unit-test", "unit::unit-test"):
            status, _ = self.run_suites(suite)
            self.assertNotEqual(status, 0, suite)


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main(verbosity=2)
