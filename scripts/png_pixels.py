"""Reads the pixels of a PNG file with the standard library alone.

Enough for the pictures ansilove draws and most others: non-interlaced, 8 bits
a channel for grey, RGB and RGBA, and 1 to 8 bits for palette images.
"""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 3: 1, 6: 4}


def _chunks(data):
    position = len(SIGNATURE)
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        yield kind, data[position + 8:position + 8 + length]
        position += 12 + length


def _paeth(left, up, up_left):
    estimate = left + up - up_left
    distances = abs(estimate - left), abs(estimate - up), abs(estimate - up_left)
    return (left, up, up_left)[distances.index(min(distances))]


def _unfilter(raw, height, row_bytes, pixel_bytes):
    rows = []
    previous = bytearray(row_bytes)
    stride = row_bytes + 1
    for y in range(height):
        kind, row = raw[y * stride], bytearray(raw[y * stride + 1:(y + 1) * stride])
        for x in range(row_bytes):
            left = row[x - pixel_bytes] if x >= pixel_bytes else 0
            up = previous[x]
            up_left = previous[x - pixel_bytes] if x >= pixel_bytes else 0
            if kind == 1:
                row[x] = (row[x] + left) & 0xFF
            elif kind == 2:
                row[x] = (row[x] + up) & 0xFF
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                row[x] = (row[x] + _paeth(left, up, up_left)) & 0xFF
            elif kind != 0:
                raise ValueError(f"unknown PNG filter {kind}")
        rows.append(row)
        previous = row
    return rows


def read_png(path):
    """(width, height, rows): each row a list of (red, green, blue) tuples."""
    with open(path, "rb") as source:
        data = source.read()
    if not data.startswith(SIGNATURE):
        raise ValueError(f"{path} is not a PNG file")
    palette, compressed = [], b""
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            compressed += body
    if interlace or colour not in CHANNELS or (colour != 3 and depth != 8):
        raise ValueError(f"{path}: PNG colour type {colour} at {depth} bits is not read here")
    bits = depth * CHANNELS[colour]
    row_bytes = (width * bits + 7) // 8
    rows = _unfilter(zlib.decompress(compressed), height, row_bytes, max(1, bits // 8))
    pixels = []
    for row in rows:
        if colour == 3:
            per_byte = 8 // depth
            mask = (1 << depth) - 1
            indices = [(row[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & mask
                       for x in range(width)]
            pixels.append([palette[i] for i in indices])
        elif colour == 0:
            pixels.append([(v, v, v) for v in row[:width]])
        else:
            step = CHANNELS[colour]
            pixels.append([tuple(row[x * step:x * step + 3]) for x in range(width)])
    return width, height, pixels
