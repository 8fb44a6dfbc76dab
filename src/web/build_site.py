#!/usr/bin/python3
"""Puts the web page together in one static folder.

Usage: build_site.py --out DIR --engine DIR --page DIR --cp437 cp437.h
                     --font FONT.ttf --font-copyright FILE --license LICENSE

The folder works opened from disk and from any static server: the module's
bytes come as a script, the font as a data: URL in the style sheet, so the
page fetches nothing but its own scripts and style sheet.
"""

import argparse
import base64
import io
import os
import re
import shutil

from fontTools import subset
from fontTools.ttLib import TTFont

# The page's scripts, in the order they must run.
PAGE_SCRIPTS = ["keys.js", "key_queue.js", "pause_timer.js", "screen_view.js", "screen_scale.js",
                "bell.js", "page_host.js"]
FONT_PLACEHOLDER = 'url("vga-font.woff2")'


def cp437_characters(header_path):
    """The code points of the 256 code page 437 codes, read from the table the game draws with."""
    with open(header_path, encoding="utf-8") as header:
        text = header.read()
    table = text[text.index("kCp437ToUnicode = {"):text.index("};")]
    points = []
    for literal in re.findall(r"U'(\\u[0-9A-Fa-f]{4}|\\\\|\\'|[^'\\])'", table):
        if literal.startswith("\\u"):
            points.append(int(literal[2:], 16))
        elif literal.startswith("\\"):
            points.append(ord(literal[1]))
        else:
            points.append(ord(literal))
    if len(points) != 256:
        raise SystemExit(f"build_site: read {len(points)} characters from {header_path}, not 256")
    return sorted(set(points))


def font_data_url(font_path, points):
    """The font cut to the given characters, as WOFF2 in a data: URL."""
    # Saving would stamp the font's head table with the time of the build; the
    # source font's own time keeps two builds of one commit byte for byte alike.
    font = TTFont(font_path, recalcTimestamp=False)
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = []
    options.name_IDs = ["*"]
    options.notdef_outline = True
    # A table of the font tools that made it, which the page has no use for.
    options.drop_tables += ["FFTM"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=points)
    subsetter.subset(font)
    out = io.BytesIO()
    font.flavor = "woff2"
    font.save(out)
    return "url(data:font/woff2;base64," + base64.b64encode(out.getvalue()).decode() + ")"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ("out", "engine", "page", "cp437", "font", "font-copyright", "license"):
        parser.add_argument("--" + name, required=True)
    options = parser.parse_args()
    out = options.out
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)

    shutil.copyfile(os.path.join(options.page, "index.html"), os.path.join(out, "index.html"))
    with open(os.path.join(options.page, "munvelak.css"), encoding="utf-8") as css:
        style = css.read()
    if FONT_PLACEHOLDER not in style:
        raise SystemExit("build_site: the style sheet has no font to fill in")
    style = style.replace(FONT_PLACEHOLDER,
                          font_data_url(options.font, cp437_characters(options.cp437)))
    with open(os.path.join(out, "munvelak.css"), "w", encoding="utf-8") as css:
        css.write(style)

    with open(os.path.join(out, "munvelak.js"), "w", encoding="utf-8") as script:
        for name in PAGE_SCRIPTS:
            with open(os.path.join(options.page, name), encoding="utf-8") as part:
                script.write(f"// {name}\n{part.read()}\n")

    shutil.copyfile(os.path.join(options.engine, "munvelak-engine.js"),
                    os.path.join(out, "munvelak-engine.js"))
    with open(os.path.join(options.engine, "munvelak-engine.wasm"), "rb") as wasm:
        encoded = base64.b64encode(wasm.read()).decode()
    with open(os.path.join(out, "munvelak-wasm.js"), "w", encoding="ascii") as script:
        script.write("// The game's WebAssembly module, as base64.\n")
        script.write(f'globalThis.munvelakWasm = "{encoded}";\n')

    with open(os.path.join(out, "LICENSES.txt"), "w", encoding="utf-8") as licenses:
        with open(options.license, encoding="utf-8") as game:
            licenses.write("Munvelak Trail\n==============\n\n" + game.read())
        with open(options.font_copyright, encoding="utf-8") as font:
            licenses.write("\n\nThe screen font (VGA8, from Debian's fonts-pc, cut to the "
                           "characters of code page 437)\n" + "=" * 78 + "\n\n" + font.read())


if __name__ == "__main__":
    main()
