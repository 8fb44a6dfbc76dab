"""The game's icon as PNG files of the sizes that browsers ask a web app for,
drawn from data/munvelak.svg by librsvg's rsvg-convert (Debian's librsvg2-bin).

Its PNG holds the pixels and a background colour, no time and no text: the
same SVG gives the same bytes at every run. Its pixels are the same whichever
of pixman's code paths for the processor draws them (the plain C one
included), so the processor's kind changes nothing either.
"""

import subprocess

RSVG_CONVERT = "rsvg-convert"


def png(svg_path, size):
    """The icon as a size x size PNG file's bytes."""
    try:
        drawn = subprocess.run([RSVG_CONVERT, "--width", str(size), "--height", str(size), svg_path],
                               stdin=subprocess.DEVNULL, capture_output=True, check=True)
    except FileNotFoundError:
        raise SystemExit(f"icon: no {RSVG_CONVERT} to draw the icon with (Debian's librsvg2-bin)")
    except subprocess.CalledProcessError as failure:
        raise SystemExit(f"icon: {RSVG_CONVERT} could not draw {svg_path} at {size} pixels: "
                         f"{failure.stderr.decode(errors='replace').strip()}")
    if not drawn.stdout.startswith(b"\x89PNG\r\n\x1a\n"):
        raise SystemExit(f"icon: {RSVG_CONVERT} gave no PNG for {svg_path}")
    return drawn.stdout
