"""The results of a CTest run, read from the JUnit file that
`ctest --output-junit FILE` writes at its end: each test's name, its outcome
and its output. scripts/run-ctest closes its run with them, and
scripts/run-test-suites sums up its CTest suites from them.
"""

import xml.etree.ElementTree as ElementTree

PASSED, FAILED, SKIPPED = "passed", "failed", "skipped"


class Result:
    def __init__(self, name, outcome, output):
        self.name, self.outcome, self.output = name, outcome, output


def outcome(testcase):
    """A test's outcome as CTest counts it. CTest's JUnit file gives every test
    that did not run a <skipped> element, but CTest itself counts only those
    that skipped themselves (SKIP_RETURN_CODE, SKIP_REGULAR_EXPRESSION) as
    skipped: a program that is missing, or a fixture that failed, is a failure."""
    status = testcase.get("status")
    if status == "run":
        return PASSED
    if status == "disabled":
        return SKIPPED
    if status == "notrun":
        skipped = testcase.find("skipped")
        why = skipped.get("message", "") if skipped is not None else ""
        return SKIPPED if why.startswith("SKIP_") else FAILED
    return FAILED


def read_results(path):
    """The results in the JUnit file at path, in CTest's order of the tests, or
    None when CTest wrote none there (it stopped before its end)."""
    try:
        suite = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError):
        return None
    return [Result(case.get("name"), outcome(case), case.findtext("system-out") or "")
            for case in suite.iter("testcase")]


def counts(results):
    """(passed, failed, skipped) of the results."""
    return tuple(sum(result.outcome == kind for result in results)
                 for kind in (PASSED, FAILED, SKIPPED))


def failed_names(results):
    return [result.name for result in results if result.outcome == FAILED]
