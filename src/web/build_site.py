#!/usr/bin/python3
"""Puts the web page together in one static folder.

Usage: build_site.py --out DIR --engine DIR --page DIR --modules DIR
                     --facts CONSOLE_FACTS.js --font FONT.ttf --font-copyright FILE --license LICENSE
                     --icon ICON.svg --node NODE --esbuild ESBUILD

The folder works opened from disk and from any static server: the page's
modules come bundled by esbuild as one classic script, the engine's module's
bytes as a script, the font as a data: URL in the style sheet, so the
page fetches nothing but its own files. The modules are laid out for the
bundle in the folder --modules, with the console's facts that the program
--facts (console_facts.cpp, run with --node) writes from the game's headers;
the page's tests import them from there. Every file but index.html and the
service worker carries a hash of its bytes in its name, so that a host may
keep it for as long as it likes; the service worker keeps them all for play
offline. The same inputs give the same bytes.
"""

import argparse
import base64
import hashlib
import io
import json
import os
import shutil
import subprocess

import icon_png

from fontTools import subset
from fontTools.ttLib import TTFont

# The page's modules start from this one, which imports the rest.
PAGE_ENTRY = "page_main.js"
# The console's facts, which the page's modules import.
FACTS_MODULE = "console_facts.js"
SERVICE_WORKER = "service-worker.js"
SERVICE_WORKER_SOURCE = "service_worker.js"
# The icon's sizes: a browser tab's, a phone's home screen (180 for one
# maker's, 192 for the rest), and an app's splash screen and store (512).
ICON_SIZES = [32, 180, 192, 512]
HASH_DIGITS = 10
FONT_PLACEHOLDER = 'url("vga-font.woff2")'


def console_facts(node, program, *arguments):
    """What the console facts program (console_facts.cpp) writes."""
    result = subprocess.run([node, program, *arguments], stdout=subprocess.PIPE, check=False)
    if result.returncode != 0:
        raise SystemExit(f"build_site: {program} failed ({result.returncode})")
    return result.stdout


def cp437_characters(node, program):
    """The code points of the 256 code page 437 codes, from the table the game draws with."""
    points = [int(line) for line in console_facts(node, program, "cp437").split()]
    if len(points) != 256:
        raise SystemExit(f"build_site: {program} gave {len(points)} characters, not 256")
    return sorted(set(points))


def lay_out_modules(folder, page_folder, facts):
    """The page's modules as the bundle is made from them, in a folder of
    their own: the page's own beside the console's facts, which the build
    writes from the game's headers."""
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(folder)
    for name in sorted(os.listdir(page_folder)):
        if (name.endswith(".js") and name != SERVICE_WORKER_SOURCE) or name == "package.json":
            shutil.copyfile(os.path.join(page_folder, name), os.path.join(folder, name))
    with open(os.path.join(folder, FACTS_MODULE), "wb") as module:
        module.write(facts)


def centre_baseline(font):
    """Moves the glyphs down a quarter of the em, so that the baseline runs
    through the middle of the cell rather than 3/4 of the way down. The page
    scales rows to an even number of device pixels; the baseline, which the
    browser puts on a whole device pixel, then lies on one already, and the
    box-drawing glyphs meet their neighbours above and below with no gap."""
    em = font["head"].unitsPerEm
    ascent, descent = font["hhea"].ascent, font["hhea"].descent
    if ascent - descent != em:
        raise SystemExit(f"build_site: the font's cell is {ascent - descent} units, not its em of {em}")
    shift = ascent - em // 2
    glyphs = font["glyf"]
    for name in glyphs.keys():
        glyph = glyphs[name]
        if glyph.isComposite():
            raise SystemExit(f"build_site: glyph {name} is made of others, which would move twice")
        if glyph.numberOfContours > 0:
            glyph.coordinates.translate((0, -shift))
            glyph.recalcBounds(glyphs)
    half = em // 2
    font["hhea"].ascent, font["hhea"].descent = half, -half
    os2 = font["OS/2"]
    os2.sTypoAscender, os2.sTypoDescender = half, -half
    os2.usWinAscent, os2.usWinDescent = half, half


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
    centre_baseline(font)
    out = io.BytesIO()
    font.flavor = "woff2"
    font.save(out)
    return "url(data:font/woff2;base64," + base64.b64encode(out.getvalue()).decode() + ")"


def bundle(node, esbuild, page_folder):
    """The page's modules as one classic script, which runs from file:// too
    (a browser loads no module script from disk). Minified, it is smaller
    than the sources; it names no path of the build, so that two folders
    give the same bytes."""
    command = [node, esbuild, PAGE_ENTRY, "--bundle", "--format=iife", "--minify",
               "--legal-comments=none", "--charset=utf8", "--log-level=warning",
               # The modules are strict; the bundle's code stays so.
               "--banner:js='use strict';"]
    result = subprocess.run(command, cwd=page_folder, stdout=subprocess.PIPE, check=False)
    if result.returncode != 0:
        raise SystemExit(f"build_site: esbuild failed ({result.returncode})")
    return result.stdout


def hashed_name(name, data):
    """name.HASH.ext, the hash the first digits of the bytes' SHA-256."""
    stem, dot, extension = name.rpartition(".")
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:HASH_DIGITS]}{dot}{extension}"


def manifest(icons):
    """The web app manifest: installed, the game opens as an app of its own, black
    around the screen, in either orientation."""
    return json.dumps({
        "name": "Munvelak Trail",
        "short_name": "Munvelak",
        "description": "A sled-dog race across Alaska on an 80 x 25 text screen.",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "display_override": ["fullscreen", "standalone"],
        "orientation": "any",
        "background_color": "#000000",
        "theme_color": "#000000",
        "icons": [{"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"}
                  for size, name in icons],
    }, indent=1).encode() + b"\n"


def replace_exactly(text, old, new, where):
    if text.count(old) != 1:
        raise SystemExit(f"build_site: {where} has {text.count(old)} of {old!r}, not one")
    return text.replace(old, new)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ("out", "engine", "page", "modules", "facts", "font", "font-copyright", "license",
                 "icon", "node", "esbuild"):
        parser.add_argument("--" + name, required=True)
    options = parser.parse_args()
    out = options.out

    def page_text(name):
        with open(os.path.join(options.page, name), encoding="utf-8") as part:
            return part.read()

    # The files by the names the page's sources use, before they are hashed.
    files = {}
    style = page_text("munvelak.css")
    if FONT_PLACEHOLDER not in style:
        raise SystemExit("build_site: the style sheet has no font to fill in")
    style = style.replace(FONT_PLACEHOLDER,
                          font_data_url(options.font,
                                        cp437_characters(options.node, options.facts)))
    files["munvelak.css"] = style.encode()
    lay_out_modules(options.modules, options.page, console_facts(options.node, options.facts))
    files["munvelak.js"] = bundle(options.node, options.esbuild, options.modules)
    with open(os.path.join(options.engine, "munvelak-engine.js"), "rb") as engine:
        files["munvelak-engine.js"] = engine.read()
    with open(os.path.join(options.engine, "munvelak-engine.wasm"), "rb") as wasm:
        encoded = base64.b64encode(wasm.read()).decode()
    files["munvelak-wasm.js"] = ("// The game's WebAssembly module, as base64.\n"
                                 f'globalThis.munvelakWasm = "{encoded}";\n').encode()
    with open(options.license, encoding="utf-8") as game, \
            open(options.font_copyright, encoding="utf-8") as font:
        files["LICENSES.txt"] = ("Munvelak Trail\n==============\n\n" + game.read() +
                                 "\n\nThe screen font (VGA8, from Debian's fonts-pc, cut to the "
                                 "characters of code page 437)\n" + "=" * 78 + "\n\n" +
                                 font.read()).encode()

    names = {}
    for size in ICON_SIZES:
        data = icon_png.png(options.icon, size)
        names[f"icon-{size}.png"] = hashed_name(f"icon-{size}.png", data)
        files[f"icon-{size}.png"] = data
    files["munvelak.webmanifest"] = manifest(
        [(size, names[f"icon-{size}.png"]) for size in ICON_SIZES if size >= 192])
    for name, data in files.items():
        names.setdefault(name, hashed_name(name, data))

    page = page_text("index.html")
    # Every file is named in the page, but the large icons, which only the manifest names.
    for name in files:
        if name not in ("icon-192.png", "icon-512.png"):
            page = replace_exactly(page, f'="{name}"', f'="{names[name]}"', "index.html")
    page = page.encode()

    # The worker's version is a hash of the page, in which every other file's
    # name is, and of the worker's own code. The page is kept by its address,
    # which every host serves and which the browser has just loaded it from.
    cached = ["./"] + sorted(names[name] for name in files)
    worker = page_text(SERVICE_WORKER_SOURCE)
    version = hashlib.sha256(page + worker.encode()).hexdigest()[:HASH_DIGITS]
    worker = replace_exactly(worker, "const VERSION = 'unversioned';",
                             f"const VERSION = '{version}';", SERVICE_WORKER)
    worker = replace_exactly(worker, "const FILES = [];",
                             "const FILES = " + json.dumps(cached, indent=1) + ";", SERVICE_WORKER)

    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    outputs = {names[name]: data for name, data in files.items()}
    outputs["index.html"] = page
    outputs[SERVICE_WORKER] = worker.encode()
    for name, data in outputs.items():
        with open(os.path.join(out, name), "wb") as output:
            output.write(data)


if __name__ == "__main__":
    main()
