"""scripts/run-test-suites on suites made up here: real CTest runs (passing,
failing, skipped and disabled tests), node's test runner, a suite whose build
breaks before it counts anything, and one-step checks that pass or fail. The
closing line must add them all up, every failing suite must be named, a failure
must not keep later suites from running, and the exit status must tell.

Usage: run_test_suites_test.py RUN_TEST_SUITES_SCRIPT
"""

import os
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
add_test(NAME fails COMMAND false)
add_test(NAME skips COMMAND sh -c "exit 77")
set_tests_properties(skips PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME disabled COMMAND true)
set_tests_properties(disabled PROPERTIES DISABLED TRUE)
"""
NODE_TESTS = """\
const test = require('node:test');
const assert = require('node:assert');
test('passes', () => {});
test('fails', () => assert.strictEqual(1, 2));
test('skips', { skip: true }, () => {});
test('to do', { todo: true }, () => {});
"""
MAKEFILE = """\
ctest-green:
\tcd green && ctest
ctest-mixed:
\tcd mixed && ctest
ctest-then-fail:
\tcd green && ctest
\t@exit 3
broken:
\t@echo "main.cpp:1: error: this build is broken"; exit 2
node-mixed:
\tnode --test suite.test.js
step-ok:
\t@true
step-bad:
\t@false
"""


class RunTestSuites(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="munvelak-suites-test-")
        for name, more in (("green", "add_test(NAME also_passes COMMAND true)"),
                           ("mixed", MIXED_TESTS)):
            source = os.path.join(cls.folder, name + "-source")
            os.makedirs(source)
            with open(os.path.join(source, "CMakeLists.txt"), "w") as file:
                file.write(CMAKE_PROJECT.format(more=more))
            subprocess.run(["cmake", "-S", source, "-B", os.path.join(cls.folder, name)],
                           check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(cls.folder, "suite.test.js"), "w") as file:
            file.write(NODE_TESTS)
        with open(os.path.join(cls.folder, "Makefile"), "w") as file:
            file.write(MAKEFILE)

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

    def test_passing_suites_close_with_their_sum_and_status_0(self):
        status, lines = self.run_suites("green:ctest:ctest-green", "check:step:step-ok")
        self.assertEqual(status, 0, "\n".join(lines))
        self.assertEqual(lines[-1], "Total: 3 passed, 0 failed")
        self.assertFalse([line for line in lines if line.startswith("Failed suites")])

    def test_failures_are_named_and_later_suites_still_run(self):
        suites = ["mixed:ctest:ctest-mixed", "broken:ctest:broken", "after:ctest:ctest-then-fail",
                  "bad:step:step-bad", "last:step:step-ok"]
        if shutil.which("node"):
            suites.insert(3, "web:node:node-mixed")
        status, lines = self.run_suites(*suites)
        self.assertEqual(status, 1, "\n".join(lines))
        # mixed: 1 passed, 1 failed, 2 skipped (one skipped, one disabled);
        # broken and bad: one failure each; after: 2 passed, and one failure for
        # its command's status; web: 1, 1 and 2 (skipped and to do); last: 1 passed.
        expected = "Total: 5 passed, 5 failed, 4 skipped" if shutil.which("node") else \
                   "Total: 4 passed, 4 failed, 2 skipped"
        self.assertEqual(lines[-1], expected, "\n".join(lines))
        failed = next(line for line in lines if line.startswith("Failed suites: "))
        for name in ("mixed (1 test failed)", "broken (no test count", "bad (exit status 2)",
                     "after (exit status 2, though no test failed)"):
            self.assertIn(name, failed)
        self.assertNotIn("last", failed)
        self.assertIn("==> Test suite last (make step-ok)", lines)
        # The suites' own output is passed through.
        self.assertIn("main.cpp:1: error: this build is broken", lines)

    def test_a_suite_that_is_not_NAME_KIND_TARGET_is_refused(self):
        for suite in ("unit", "unit:pytest:unit-test", "unit::unit-test"):
            status, _ = self.run_suites(suite)
            self.assertNotEqual(status, 0, suite)


if __name__ == "__main__":
    SCRIPT = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)
