#!/usr/bin/env python3
"""Writes the host program's demo pack into resources/demo/: a sprite sheet (PNG and its
texture-packer property list, format 2, with one frame stored turned and one trimmed; frames are
2 pixels apart so that filtering never reaches a neighbour), a single badge picture, and a sparkle
particle effect (property list and its soft dot picture). Shapes are drawn with 4 x 4
supersampling for soft edges.

Usage: tools/make_demo_images.py [output folder]
"""
import math
import os
import struct
import sys
import zlib

SHEET_W, SHEET_H = 128, 64


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, width, height, pixels):
    """pixels: rows top first, each a list of (r, g, b, a)."""
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def shape(width, height, inside, color):
    """A width x height picture of color where inside(u, v) holds (u, v in 0..1, v down)."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            hits = sum(inside((x + (i + 0.5) / 4) / width, (y + (j + 0.5) / 4) / height)
                       for i in range(4) for j in range(4))
            row.append(color[:3] + (round(color[3] * hits / 16),))
        rows.append(row)
    return rows


def star(u, v):
    x, y = u - 0.5, 0.5 - v
    r, a = math.hypot(x, y), math.atan2(y, x) - math.pi / 2
    # Five points: the radius swings between 0.2 and 0.48 with the angle.
    k = abs(((a / (2 * math.pi / 5)) % 1) - 0.5) * 2
    return r <= 0.2 + 0.28 * k


def heart(u, v):
    x, y = (u - 0.5) * 2.6, (0.53 - v) * 2.6
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0


def dress(u, v):
    half = 0.18 + 0.3 * v if v > 0.3 else 0.2
    return abs(u - 0.5) <= half and v >= 0.06 and not (v < 0.2 and abs(u - 0.5) < 0.08)


def bow(u, v):
    x, y = abs(u - 0.5) * 2, abs(v - 0.5) * 2
    return x <= 1 and y <= x * 0.9 + 0.25 or (x < 0.2 and y < 0.5)


def dot(u, v):
    return math.hypot(u - 0.5, v - 0.5) <= 0.45


def badge(u, v):
    r = math.hypot(u - 0.5, v - 0.5)
    return r <= 0.48


def turned_clockwise(rows):
    """The picture stored turned a quarter clockwise: its top row becomes the right column."""
    height, width = len(rows), len(rows[0])
    return [[rows[height - 1 - x][y] for x in range(height)] for y in range(width)]


def blit(sheet, rows, left, top):
    for y, row in enumerate(rows):
        for x, pixel in enumerate(row):
            sheet[top + y][left + x] = pixel


def frame(rect, offset=(0, 0), source=None, rotated=False):
    x, y, w, h = rect
    sw, sh = source or (w, h)
    return ("<dict>"
            f"<key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>"
            f"<key>offset</key><string>{{{offset[0]},{offset[1]}}}</string>"
            f"<key>rotated</key><{'true' if rotated else 'false'}/>"
            f"<key>sourceSize</key><string>{{{sw},{sh}}}</string>"
            "</dict>")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "resources/demo"
    os.makedirs(out, exist_ok=True)
    sheet = [[(0, 0, 0, 0)] * SHEET_W for _ in range(SHEET_H)]
    blit(sheet, shape(32, 32, star, (255, 210, 40, 255)), 0, 0)
    blit(sheet, shape(32, 32, heart, (235, 60, 110, 255)), 34, 0)
    # The dress is 24 x 40 upright, stored turned in a 40 x 24 box.
    blit(sheet, turned_clockwise(shape(24, 40, dress, (150, 90, 220, 255))), 68, 0)
    # The bow is trimmed: 20 x 12 of a 32 x 32 picture, 4 points above its centre.
    blit(sheet, shape(20, 12, bow, (60, 180, 230, 255)), 0, 34)
    write_png(os.path.join(out, "demo_sheet.png"), SHEET_W, SHEET_H, sheet)

    frames = {
        "star.png": frame((0, 0, 32, 32)),
        "heart.png": frame((34, 0, 32, 32)),
        "dress.png": frame((68, 0, 24, 40), rotated=True),
        "bow.png": frame((0, 34, 20, 12), offset=(0, 4), source=(32, 32)),
    }
    body = "".join(f"<key>{name}</key>{value}" for name, value in sorted(frames.items()))
    plist = ('<?xml version="1.0" encoding="UTF-8"?>\n'
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
             '<plist version="1.0"><dict>'
             f"<key>frames</key><dict>{body}</dict>"
             "<key>metadata</key><dict><key>format</key><integer>2</integer>"
             "<key>textureFileName</key><string>demo_sheet.png</string></dict>"
             "</dict></plist>\n")
    with open(os.path.join(out, "demo_sheet.plist"), "w") as f:
        f.write(plist)

    write_png(os.path.join(out, "badge.png"), 48, 48, shape(48, 48, badge, (255, 255, 255, 255)))
    write_png(os.path.join(out, "dot.png"), 16, 16, shape(16, 16, dot, (255, 255, 255, 255)))
    write_sparkles(os.path.join(out, "sparkles.plist"))


# Particle-designer keys of a gentle fountain of warm sparkles rising from its emitter, alpha-blended.
SPARKLES = [
    ("maxParticles", 120), ("duration", -1), ("emitterType", 0), ("particleLifespan", 1.6),
    ("particleLifespanVariance", 0.4), ("angle", 90), ("angleVariance", 30), ("speed", 160),
    ("speedVariance", 40), ("gravityx", 0), ("gravityy", -120), ("sourcePositionVariancex", 40),
    ("sourcePositionVariancey", 6), ("startParticleSize", 28), ("startParticleSizeVariance", 8),
    ("finishParticleSize", 6), ("finishParticleSizeVariance", 2), ("startColorRed", 1),
    ("startColorGreen", 0.85), ("startColorBlue", 0.4), ("startColorAlpha", 1), ("startColorVarianceRed", 0),
    ("startColorVarianceGreen", 0.1), ("startColorVarianceBlue", 0.2), ("startColorVarianceAlpha", 0),
    ("finishColorRed", 1), ("finishColorGreen", 0.4), ("finishColorBlue", 0.7), ("finishColorAlpha", 0),
    ("blendFuncSource", 770), ("blendFuncDestination", 771), ("positionType", 0),
]


def write_sparkles(path):
    def value(v):
        return f"<integer>{v}</integer>" if isinstance(v, int) else f"<real>{v}</real>"
    body = "".join(f"<key>{key}</key>{value(v)}" for key, v in SPARKLES)
    with open(path, "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<plist version="1.0"><dict>'
                f"{body}<key>textureFileName</key><string>dot.png</string>"
                "</dict></plist>\n")


if __name__ == "__main__":
    main()
