"""The game's icon as PNG files of the sizes that browsers ask a web app for.

The icon (data/munvelak.svg) is a few rectangles, so it is drawn here
directly: each pixel covered by the exact share of its area that a rectangle
covers (sampled finer only at rounded corners). The same SVG gives the same
bytes on every machine, with no image tool to install.
"""

import struct
import xml.etree.ElementTree as ElementTree
import zlib

SVG = "{http://www.w3.org/2000/svg}"
# Samples per pixel side where a rounded corner cuts through it.
CORNER_SAMPLES = 8


def _colour(text):
    text = text.lstrip("#")
    if len(text) == 3:
        text = "".join(c * 2 for c in text)
    if len(text) != 6:
        raise ValueError(f"icon: colour #{text} is not #rgb or #rrggbb")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def _shapes(svg_path):
    """The icon's rectangles in drawing order: (x, y, width, height, rx, colour, hole)."""
    root = ElementTree.parse(svg_path).getroot()
    box = [float(v) for v in root.get("viewBox").split()]
    shapes = []

    def walk(element, inherited_fill):
        fill = element.get("fill", inherited_fill)
        tag = element.tag.replace(SVG, "")
        if tag == "rect":
            x, y = float(element.get("x", 0)), float(element.get("y", 0))
            w, h = float(element.get("width")), float(element.get("height"))
            rx = float(element.get("rx", 0))
            if fill not in (None, "none"):
                shapes.append((x, y, w, h, rx, _colour(fill), None))
            stroke = element.get("stroke")
            if stroke not in (None, "none"):
                if rx:
                    raise ValueError("icon: a stroked rectangle with round corners")
                half = float(element.get("stroke-width", 1)) / 2
                shapes.append((x - half, y - half, w + 2 * half, h + 2 * half, 0, _colour(stroke),
                               (x + half, y + half, w - 2 * half, h - 2 * half)))
        elif tag in ("svg", "g"):
            for child in element:
                walk(child, fill)
        elif not isinstance(element.tag, str) or tag in ("title", "desc"):
            pass
        else:
            raise ValueError(f"icon: cannot draw <{tag}>")

    walk(root, None)
    return box, shapes


def _span_cover(start, end, size):
    """How much of each pixel 0..size-1 the span [start, end) covers."""
    cover = [0.0] * size
    for pixel in range(max(0, int(start)), min(size, int(end) + 1)):
        cover[pixel] = max(0.0, min(end, pixel + 1) - max(start, pixel))
    return cover


def _rect_cover(x, y, w, h, size):
    across, down = _span_cover(x, x + w, size), _span_cover(y, y + h, size)
    return {(px, py): across[px] * down[py] for py in range(size) if down[py]
            for px in range(size) if across[px]}


def _inside_round_rect(sx, sy, x, y, w, h, r):
    cx = min(max(sx, x + r), x + w - r)
    cy = min(max(sy, y + r), y + h - r)
    return (sx - cx) ** 2 + (sy - cy) ** 2 <= r * r


def _coverage(shape, scale, size):
    x, y, w, h, rx, _, hole = shape
    x, y, w, h, r = x * scale, y * scale, w * scale, h * scale, rx * scale
    cover = _rect_cover(x, y, w, h, size)
    if hole is not None:
        hx, hy, hw, hh = (v * scale for v in hole)
        for pixel, share in _rect_cover(hx, hy, hw, hh, size).items():
            cover[pixel] = max(0.0, cover.get(pixel, 0.0) - share)
    if r > 0:
        step = 1 / CORNER_SAMPLES
        for (px, py) in list(cover):
            near_x = px + 1 > x + w - r or px < x + r
            near_y = py + 1 > y + h - r or py < y + r
            if not (near_x and near_y):
                continue
            inside = sum(_inside_round_rect(px + (i + 0.5) * step, py + (j + 0.5) * step,
                                            x, y, w, h, r)
                         for i in range(CORNER_SAMPLES) for j in range(CORNER_SAMPLES))
            cover[px, py] = inside / CORNER_SAMPLES ** 2
    return cover


def render(svg_path, size):
    """The icon as size x size RGBA pixels (bytes, row after row)."""
    box, shapes = _shapes(svg_path)
    if box[2] != box[3]:
        raise ValueError("icon: the view box is not square")
    scale = size / box[2]
    pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]
    for shape in shapes:
        # Shapes in view box units from the view box's corner.
        moved = (shape[0] - box[0], shape[1] - box[1]) + shape[2:]
        colour = shape[5]
        for (px, py), alpha in _coverage(moved, scale, size).items():
            if alpha <= 0:
                continue
            pixel = pixels[py * size + px]
            # Premultiplied "over".
            for channel in range(3):
                pixel[channel] = colour[channel] / 255 * alpha + pixel[channel] * (1 - alpha)
            pixel[3] = alpha + pixel[3] * (1 - alpha)
    out = bytearray()
    for pixel in pixels:
        alpha = pixel[3]
        out += bytes(round(min(1.0, pixel[c] / alpha) * 255) if alpha else 0 for c in range(3))
        out.append(round(alpha * 255))
    return bytes(out)


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(svg_path, size):
    """The icon as a PNG file's bytes: no time, no text, only the pixels."""
    rgba = render(svg_path, size)
    stride = size * 4
    raw = b"".join(b"\x00" + rgba[row * stride:(row + 1) * stride] for row in range(size))
    return (b"\x89PNG\r\n\x1a\n" +
            _chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            _chunk(b"IDAT", zlib.compress(raw, 9)) +
            _chunk(b"IEND", b""))
