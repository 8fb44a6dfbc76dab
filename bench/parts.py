"""The artefacts that `make bench` measures besides the terminal program.

A part is measured when bench/run is given its folder (--web SITE_DIR,
--windows BUILD_DIR, --portable PROGRAM). Its results are kept under its name
in bench-results.json, and its rows follow the terminal program's in the
table, in the order of PARTS. A part's module gives missing(folder), the
first file the folder lacks (or None), measure(folder, runs, terminal) and
rows(results, terminal), where terminal is the terminal program measured in
the same run, for a part that compares itself with it.
"""

import collections

import portable_rows
import web_rows
import windows_rows

Part = collections.namedtuple("Part", "name module folder what")
# The terminal program of the run: its path (None when the table is made
# again from saved results) and its traced races.
Terminal = collections.namedtuple("Terminal", "binary traced")

PARTS = [
    Part("portable", portable_rows, "PROGRAM",
         "the portable program beside this build and a trivial static one (about 100 s)"),
    Part("web", web_rows, "SITE_DIR", "the web page in headless Chromium (about 60 s)"),
    Part("windows", windows_rows, "BUILD_DIR", "the Windows program under wine (about 60 s)"),
]
