"""Draws a captured terminal screen as a PNG in the PC text font, and checks it.

The screen comes from the tmux driver of the end-to-end tests (a grid of
cells, each with its character and colours as the terminal shows them). Each
cell goes to ansilove with its own colours spelled out in full, so that nothing
depends on what the cell before it left set, and the picture is then read back
and compared with the screen cell by cell: every cell must show its own
background, and its text in its own colour.
"""

import os
import subprocess
import tempfile

from PIL import Image

COLUMNS, ROWS = 80, 25
# ansilove's cell with -b 9 (nine pixels wide, the PC's text mode) at -R 2.
CELL_WIDTH, CELL_HEIGHT = 18, 32

# The PC text colours 0 to 15 as ansilove paints them.
PC_PALETTE = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]
# The PC colour numbers 0 to 7 in the order of ANSI's SGR codes (and back).
PC_TO_ANSI = [0, 4, 2, 6, 1, 5, 3, 7]


def cell_sgr(text_colour, background):
    """The SGR sequence that gives a PC colour pair: bright text colours as bold."""
    bold = "1;" if text_colour >= 8 else ""
    return f"\x1b[0;{bold}3{PC_TO_ANSI[text_colour & 7]};4{PC_TO_ANSI[background & 7]}m"


def screen_to_ansi(screen):
    """An ANSI file in code page 437: every row placed by a cursor move (so that
    a full row cannot wrap onto the next), every cell with its colours."""
    output = bytearray()
    for row in range(1, ROWS + 1):
        output += b"\x1b[%d;1H" % row
        for column in range(1, COLUMNS + 1):
            cell = screen.cell(column, row)
            output += cell_sgr(*cell.pc_colours()).encode("ascii")
            output += cell.char.encode("cp437", errors="replace")
    return bytes(output)


def check_picture(path, screen):
    """Fails unless the picture shows each cell of the screen in its colours."""
    with Image.open(path) as picture:
        image = picture.convert("RGB")
    expected_size = (COLUMNS * CELL_WIDTH, ROWS * CELL_HEIGHT)
    if image.size != expected_size:
        raise AssertionError(f"{path} is {image.width} x {image.height}, not {expected_size[0]} x "
                             f"{expected_size[1]}")
    pixels = image.load()
    for row in range(1, ROWS + 1):
        for column in range(1, COLUMNS + 1):
            cell = screen.cell(column, row)
            text_colour, background = (PC_PALETTE[c] for c in cell.pc_colours())
            top, left = (row - 1) * CELL_HEIGHT, (column - 1) * CELL_WIDTH
            shown = {pixels[x, y] for y in range(top, top + CELL_HEIGHT)
                     for x in range(left, left + CELL_WIDTH)}
            where = f"{os.path.basename(path)}, column {column}, row {row} ({cell.char!r})"
            # No character the pages show reaches the top left pixel of its cell.
            if pixels[left, top] != background:
                raise AssertionError(f"{where}: background {pixels[left, top]}, not {background}")
            if not shown <= {text_colour, background}:
                raise AssertionError(f"{where}: colours {shown}, not {text_colour} on {background}")
            if cell.char.strip() and text_colour != background and text_colour not in shown:
                raise AssertionError(f"{where}: the character is not drawn in {text_colour}")


def draw_screen(screen, path):
    """Writes the screen as a PNG at path and checks it against the screen."""
    with tempfile.NamedTemporaryFile(suffix=".ans") as source:
        source.write(screen_to_ansi(screen))
        source.flush()
        subprocess.run(["ansilove", "-q", "-b", "9", "-R", "2", "-o", path, source.name],
                       check=True, stdout=subprocess.DEVNULL)
    check_picture(path, screen)
