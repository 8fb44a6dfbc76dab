"""The artefacts that `make bench` measures besides the terminal program.

A part is measured when bench/run is given its folder (--web SITE_DIR,
--windows BUILD_DIR). Its results are kept under its name in
bench-results.json, and its rows follow the terminal program's in the table,
in the order of PARTS. A part's module gives missing(folder), the first file
the folder lacks (or None), measure(folder, runs) and rows(results).
"""

import collections

import web_rows
import windows_rows

Part = collections.namedtuple("Part", "name module folder what")

PARTS = [
    Part("web", web_rows, "SITE_DIR", "the web page in headless Chromium (about 60 s)"),
    Part("windows", windows_rows, "BUILD_DIR", "the Windows program under wine (about 60 s)"),
]
