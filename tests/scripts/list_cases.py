"""Prints the cases of unittest files, a line each: the file's name and a
Class.method, so that the build can make each case a test of its own.

Usage: list_cases.py TEST_FILE...
"""

import importlib.util
import os
import sys
import unittest

sys.dont_write_bytecode = True


def cases(suite):
    for test in suite:
        if isinstance(test, unittest.TestSuite):
            yield from cases(test)
        else:
            yield test.id().split(".", 1)[1]


if __name__ == "__main__":
    for path in sys.argv[1:]:
        loader_of = importlib.util.spec_from_file_location("cases_of", path)
        module = importlib.util.module_from_spec(loader_of)
        loader_of.loader.exec_module(module)
        for case in cases(unittest.defaultTestLoader.loadTestsFromModule(module)):
            print(os.path.basename(path), case)
