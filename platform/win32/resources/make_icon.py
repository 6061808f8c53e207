#!/usr/bin/env python3
"""Draws Zindle's icon, a golden honeycomb cell with a dark Z, into zindle.ico.

Run again with:  python3 platform/win32/resources/make_icon.py
Sizes 16 to 48 are stored as 32-bit bitmaps, 256 as PNG, each rendered with 4x4 supersampling.
"""
import math
import os
import struct
import zlib

GOLDEN = (245, 205, 35)
OUTLINE = (120, 80, 0)
LETTER = (40, 25, 0)
SIZES = (16, 24, 32, 48, 256)
SAMPLES = 4


def hex_distance(x, y):
    # Pointy-top hexagon around (0.5, 0.5): the largest projection on the three edge normals.
    dx, dy = x - 0.5, y - 0.5
    c = math.sqrt(3) / 2
    return max(abs(dx), abs(0.5 * dx + c * dy), abs(-0.5 * dx + c * dy))


def in_letter(x, y):
    if 0.29 <= x <= 0.71 and (0.29 <= y <= 0.39 or 0.61 <= y <= 0.71):
        return True
    if 0.39 <= y <= 0.61:
        # The diagonal runs from the right end of the top bar to the left end of the bottom bar.
        half = 0.08
        t = (y - 0.39) / (0.61 - 0.39)
        centre = (0.71 - half) - t * (0.71 - 0.29 - 2 * half)
        return abs(x - centre) <= half
    return False


def shade(x, y, size):
    inradius = 0.47
    outline = max(0.045, 1.2 / size)
    d = hex_distance(x, y)
    if d > inradius:
        return None
    if d > inradius - outline:
        return OUTLINE
    return LETTER if in_letter(x, y) else GOLDEN


def render(size):
    """Rows of (r, g, b, a), top row first."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / size
                    y = (py + (sy + 0.5) / SAMPLES) / size
                    colour = shade(x, y, size)
                    if colour:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        a += 1
            if a:
                row.append((r // a, g // a, b // a, 255 * a // (SAMPLES * SAMPLES)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def bmp_entry(size, rows):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + pixels + bytes(mask)


def png_entry(size, rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    images = []
    for size in SIZES:
        rows = render(size)
        images.append((size, png_entry(size, rows) if size >= 256 else bmp_entry(size, rows)))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    directory = b""
    for size, data in images:
        dim = size if size < 256 else 0
        directory += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += directory + b"".join(data for _, data in images)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "zindle.ico")
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
