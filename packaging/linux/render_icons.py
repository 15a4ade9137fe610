#!/usr/bin/env python3
"""Draws the program's icon (the same drawing as the interface's favicon.svg: a dark rounded
square holding a blue-to-violet "T") as PNG files of the hicolor sizes, with nothing but the
standard library, so that packaging needs no SVG renderer.

Usage: render_icons.py OUTPUT_DIR SIZE...   writes OUTPUT_DIR/SIZE.png for each size.
"""
import os
import struct
import sys
import zlib

VIEW = 64.0
RADIUS = 14.0
BACKGROUND = (0x02, 0x08, 0x17)
FROM, TO = (0x3B, 0x82, 0xF6), (0x8B, 0x5C, 0xF6)
# The "T": a bar from (14,16) to (50,25) and a stem from (27.5,25) to (36.5,50).
BARS = ((14.0, 16.0, 50.0, 25.0), (27.5, 25.0, 36.5, 50.0))


def inside_square(x, y):
    cx = min(max(x, RADIUS), VIEW - RADIUS)
    cy = min(max(y, RADIUS), VIEW - RADIUS)
    return (x - cx) ** 2 + (y - cy) ** 2 <= RADIUS ** 2


def inside_letter(x, y):
    return any(x0 <= x < x1 and y0 <= y < y1 for x0, y0, x1, y1 in BARS)


def pixel(px, py, size):
    scale = VIEW / size
    # Samples per axis, for smooth edges; large sizes need fewer.
    SAMPLES = 4 if size <= 128 else 2
    cover = letter = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (px + (sx + 0.5) / SAMPLES) * scale
            y = (py + (sy + 0.5) / SAMPLES) * scale
            if inside_square(x, y):
                cover += 1
                if inside_letter(x, y):
                    letter += 1
    total = SAMPLES * SAMPLES
    if cover == 0:
        return (0, 0, 0, 0)
    # The gradient runs along the diagonal of the square.
    t = min(max(((px + 0.5) + (py + 0.5)) / (2 * size), 0.0), 1.0)
    accent = tuple(a + (b - a) * t for a, b in zip(FROM, TO))
    share = letter / cover
    rgb = tuple(round(bg + (ac - bg) * share) for bg, ac in zip(BACKGROUND, accent))
    return rgb + (round(255 * cover / total),)


def png(size):
    rows = bytearray()
    for py in range(size):
        rows.append(0)
        for px in range(size):
            rows.extend(pixel(px, py, size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for size in map(int, sys.argv[2:]):
        with open(os.path.join(out, f"{size}.png"), "wb") as f:
            f.write(png(size))


if __name__ == "__main__":
    main()
