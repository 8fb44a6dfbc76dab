"""scripts/render-screenshots, run into a temporary folder: it must get through
the whole race and write the five pictures the README shows (checking each
against the screen it captured), and each must match the committed one pixel
for pixel, so that the README never shows a game that has changed since.

Usage: render_screenshots_test.py SOURCE_DIR GAME_BINARY
"""

import os
import subprocess
import sys
import tempfile

from PIL import Image

PICTURES = ["title.png", "outfitting.png", "leg.png", "arrival.png", "winners.png"]


def pixels(path):
    """The picture's size and its pixels as RGB, whatever way its PNG stores them."""
    with Image.open(path) as picture:
        return picture.size, picture.convert("RGB").tobytes()


def main():
    source_dir, binary = sys.argv[1:3]
    failures = []
    with tempfile.TemporaryDirectory(prefix="munvelak-render-test-") as folder:
        script = os.path.join(source_dir, "scripts", "render-screenshots")
        result = subprocess.run([sys.executable, script, binary, folder],
                                stdin=subprocess.DEVNULL, timeout=280)
        if result.returncode != 0:
            sys.exit(f"FAIL: render-screenshots exited with {result.returncode}")
        written = sorted(os.listdir(folder))
        if written != sorted(PICTURES):
            failures.append(f"expected the pictures {sorted(PICTURES)}, got {written}")
        for picture in PICTURES:
            committed = os.path.join(source_dir, "doc", "images", picture)
            rendered = os.path.join(folder, picture)
            if not (os.path.exists(committed) and os.path.exists(rendered)):
                failures.append(f"{picture}: missing in doc/images or in the rendering")
            elif pixels(committed) != pixels(rendered):
                failures.append(f"doc/images/{picture} is not what the game shows now: "
                                "run scripts/render-screenshots after make release")
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        sys.exit(1)
    print(f"all {len(PICTURES)} pictures rendered and up to date")


if __name__ == "__main__":
    main()
