#!/usr/bin/env python3
"""Writes the toolbar's default music button pictures into resources/button/: "music_def_on.png" (a
green disc with a white note) and "music_def_off.png" (the same disc in gray, the note struck through
in red), 80 x 80 pixels, drawn with 4 x 4 supersampling for soft edges.

Usage: tools/make_button_images.py [output folder]
"""
import math
import os
import struct
import sys
import zlib

SIZE = 80


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, pixels):
    """pixels: SIZE rows top first, each SIZE tuples (r, g, b, a)."""
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def disc(u, v):
    return math.hypot(u - 0.5, v - 0.5) <= 0.46


def note(u, v):
    head = math.hypot((u - 0.42) / 1.3, v - 0.68) <= 0.09
    stem = 0.5 <= u <= 0.56 and 0.25 <= v <= 0.68
    flag = 0.56 <= u <= 0.68 and 0.25 <= v <= 0.33
    return head or stem or flag


def strike(u, v):
    # A bar from the top left to the bottom right of the disc.
    return abs((u - 0.5) - (v - 0.5)) <= 0.05 and math.hypot(u - 0.5, v - 0.5) <= 0.4


def paint(layers):
    """layers: (inside(u, v), (r, g, b)) drawn in order, each point taking the last layer that holds."""
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            r = g = b = a = 0.0
            for i in range(4):
                for j in range(4):
                    u, v = (x + (i + 0.5) / 4) / SIZE, (y + (j + 0.5) / 4) / SIZE
                    for inside, color in reversed(layers):
                        if inside(u, v):
                            r, g, b, a = r + color[0], g + color[1], b + color[2], a + 1
                            break
            row.append((round(r / a), round(g / a), round(b / a), round(255 * a / 16)) if a else (0, 0, 0, 0))
        rows.append(row)
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "button")
    os.makedirs(folder, exist_ok=True)
    write_png(os.path.join(folder, "music_def_on.png"), paint([(disc, (60, 170, 90)), (note, (255, 255, 255))]))
    write_png(os.path.join(folder, "music_def_off.png"),
              paint([(disc, (140, 140, 140)), (note, (255, 255, 255)), (strike, (220, 50, 50))]))


if __name__ == "__main__":
    main()
