#!/usr/bin/env python3
"""Draws the programs' icon and writes it as calculators.ico.

The picture: a stepped footing under a column on a blue tile, the load
coming down onto the column from above. Every size is drawn from the same
shapes in coordinates of a unit square, smoothed by sampling each pixel
several times. The sizes up to 48 are stored as 32-bit bitmaps (what every
Windows takes), 256 as PNG. Only the standard library is needed; the output
is the same bytes on every run.

Usage: python3 make_icon.py [OUTPUT]   (default: calculators.ico beside this file)
"""
import os
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 256)
PNG_SIZES = (256,)

TILE = (0x1F, 0x4E, 0x79)
CONCRETE = (0xD3, 0xD7, 0xDC)
COLUMN = (0xF7, 0xF7, 0xF7)
LOAD = (0xF2, 0xB1, 0x34)


def in_rounded_square(x, y, left, top, right, bottom, radius):
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def in_box(x, y, left, top, right, bottom):
    return left <= x <= right and top <= y <= bottom


def in_load_arrow(x, y):
    # A head pointing down at the column's top, on a short shaft.
    if in_box(x, y, 0.465, 0.10, 0.535, 0.19):
        return True
    top, tip, half = 0.18, 0.29, 0.12
    if not top <= y <= tip:
        return False
    return abs(x - 0.5) <= half * (tip - y) / (tip - top)


def colour_at(x, y):
    """The colour of the point (x, y) of the unit square, or None outside."""
    if in_load_arrow(x, y):
        return LOAD
    if in_box(x, y, 0.43, 0.33, 0.57, 0.62):
        return COLUMN
    if in_box(x, y, 0.33, 0.61, 0.67, 0.71) or in_box(x, y, 0.20, 0.70, 0.80, 0.83):
        return CONCRETE
    if in_rounded_square(x, y, 0.03, 0.03, 0.97, 0.97, 0.17):
        return TILE
    return None


def draw(size):
    """Rows of (r, g, b, a) pixels, top row first."""
    samples = 4 if size >= 48 else 6
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = hits = 0
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / size
                    y = (py + (sy + 0.5) / samples) / size
                    colour = colour_at(x, y)
                    if colour is not None:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        hits += 1
            if hits == 0:
                row.append((0, 0, 0, 0))
            else:
                alpha = round(255 * hits / (samples * samples))
                row.append((round(r / hits), round(g / hits), round(b / hits), alpha))
        rows.append(row)
    return rows


def bitmap(rows):
    """An icon image as a 32-bit bitmap: header, BGRA bottom-up, AND mask."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for px, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[px // 8] |= 0x80 >> (px % 8)
        mask += bits
    return header + pixels + bytes(mask)


def png(rows):
    size = len(rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon(sizes):
    images = [(size, png(draw(size)) if size in PNG_SIZES else bitmap(draw(size)))
              for size in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        side = size % 256  # 0 stands for 256
        out += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in images)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "calculators.ico")
    with open(output, "wb") as f:
        f.write(icon(SIZES))


if __name__ == "__main__":
    main()
