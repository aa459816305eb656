#!/usr/bin/env python3
"""Writes the pictures of the sample pack's 1.x scene files into resources/game/json/:

- boutique_1x_sheet.png with its texture-packer property list (format 2): the frames card, play,
  play_press, dress, star, heart and bow, 2 pixels apart;
- wardrobe/: single pictures (rail, shirt, skirt, shoe, page) and a bitmap font of the digits 0-9
  (digits.fnt, AngelCode text format, with its page digits.png).

Shapes are drawn with 4 x 4 supersampling for soft edges.

Usage: tools/make_scene_pack.py [output folder]
"""
import math
import os
import struct
import sys
import zlib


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


def shape(width, height, paint):
    """A width x height picture; paint(u, v) gives (r, g, b, a) or None (u, v in 0..1, v down)."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            hits = [paint((x + (i + 0.5) / 4) / width, (y + (j + 0.5) / 4) / height) for i in range(4) for j in range(4)]
            inside = [h for h in hits if h]
            if not inside:
                row.append((0, 0, 0, 0))
                continue
            r, g, b = (round(sum(h[k] for h in inside) / len(inside)) for k in range(3))
            row.append((r, g, b, round(sum(h[3] for h in inside) / 16)))
        rows.append(row)
    return rows


def rounded(color, border, radius=0.2, edge=0.06):
    def paint(u, v):
        dx = max(abs(u - 0.5) - (0.5 - radius), 0)
        dy = max(abs(v - 0.5) - (0.5 - radius), 0)
        d = math.hypot(dx, dy)
        if d > radius:
            return None
        return border if d > radius - edge or abs(u - 0.5) > 0.5 - edge or abs(v - 0.5) > 0.5 - edge else color
    return paint


def star(color):
    def paint(u, v):
        x, y = u - 0.5, 0.5 - v
        r, a = math.hypot(x, y), math.atan2(y, x) - math.pi / 2
        k = abs(((a / (2 * math.pi / 5)) % 1) - 0.5) * 2
        return color if r <= 0.2 + 0.28 * k else None
    return paint


def heart(color):
    def paint(u, v):
        x, y = (u - 0.5) * 2.6, (0.53 - v) * 2.6
        return color if (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0 else None
    return paint


def dress(color, belt):
    def paint(u, v):
        half = 0.18 + 0.3 * v if v > 0.3 else 0.2
        if abs(u - 0.5) > half or v < 0.06 or (v < 0.2 and abs(u - 0.5) < 0.08):
            return None
        return belt if 0.28 < v < 0.34 else color
    return paint


def bow(color):
    def paint(u, v):
        x, y = abs(u - 0.5) * 2, abs(v - 0.5) * 2
        return color if x <= 1 and y <= x * 0.9 + 0.25 or (x < 0.2 and y < 0.5) else None
    return paint


def shirt(color):
    def paint(u, v):
        body = abs(u - 0.5) < 0.28 and 0.15 < v < 0.95
        sleeves = v < 0.45 and abs(u - 0.5) < 0.48 and v > 0.15 + abs(u - 0.5) * 0.3
        collar = v < 0.25 and abs(u - 0.5) < 0.1
        return color if (body or sleeves) and not collar else None
    return paint


def skirt(color):
    def paint(u, v):
        return color if 0.1 < v < 0.9 and abs(u - 0.5) < 0.15 + 0.3 * (v - 0.1) / 0.8 else None
    return paint


def shoe(color):
    def paint(u, v):
        heel = 0.15 < u < 0.35 and 0.3 < v < 0.85
        foot = 0.15 < u < 0.9 and 0.6 < v < 0.85 and (u < 0.75 or math.hypot(u - 0.75, v - 0.72) < 0.15)
        return color if heel or foot else None
    return paint


# Seven segments of a digit in a 0..1 box: (x0, y0, x1, y1), y down.
SEGMENTS = {
    "a": (0.2, 0.05, 0.8, 0.15), "b": (0.7, 0.1, 0.8, 0.5), "c": (0.7, 0.5, 0.8, 0.9),
    "d": (0.2, 0.85, 0.8, 0.95), "e": (0.2, 0.5, 0.3, 0.9), "f": (0.2, 0.1, 0.3, 0.5),
    "g": (0.2, 0.45, 0.8, 0.55),
}
DIGITS = ["abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"]


def digit(n, color):
    def paint(u, v):
        for s in DIGITS[n]:
            x0, y0, x1, y1 = SEGMENTS[s]
            if x0 <= u <= x1 and y0 <= v <= y1:
                return color
        return None
    return paint


def blit(sheet, picture, left, top):
    for y, row in enumerate(picture):
        sheet[top + y][left:left + len(row)] = row


SHEET = 256
# name: (left, top, width, height, paint)
FRAMES = {
    "card.png": (0, 0, 120, 80, rounded((255, 240, 246, 255), (230, 120, 170, 255))),
    "play.png": (122, 0, 128, 48, rounded((90, 200, 120, 255), (40, 130, 70, 255), 0.4)),
    "play_press.png": (122, 50, 128, 48, rounded((60, 160, 90, 255), (30, 100, 50, 255), 0.4)),
    "dress.png": (0, 82, 48, 64, dress((170, 90, 210, 255), (255, 220, 120, 255))),
    "star.png": (50, 82, 32, 32, star((255, 210, 60, 255))),
    "heart.png": (84, 82, 32, 32, heart((235, 60, 100, 255))),
    "bow.png": (50, 116, 32, 20, bow((255, 120, 180, 255))),
}


def write_sheet(folder):
    sheet = [[(0, 0, 0, 0)] * SHEET for _ in range(SHEET)]
    entries = []
    for name, (left, top, width, height, paint) in FRAMES.items():
        blit(sheet, shape(width, height, paint), left, top)
        entries.append(
            f"<key>{name}</key><dict><key>frame</key><string>{{{{{left},{top}}},{{{width},{height}}}}}</string>"
            f"<key>offset</key><string>{{0,0}}</string><key>rotated</key><false/>"
            f"<key>sourceSize</key><string>{{{width},{height}}}</string></dict>")
    write_png(os.path.join(folder, "boutique_1x_sheet.png"), SHEET, SHEET, sheet)
    plist = ('<?xml version="1.0" encoding="UTF-8"?>\n'
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
             '<plist version="1.0"><dict><key>frames</key><dict>' + "".join(entries) +
             '</dict><key>metadata</key><dict><key>format</key><integer>2</integer>'
             '<key>textureFileName</key><string>boutique_1x_sheet.png</string></dict></dict></plist>\n')
    with open(os.path.join(folder, "boutique_1x_sheet.plist"), "w") as f:
        f.write(plist)


def write_wardrobe(folder):
    os.makedirs(folder, exist_ok=True)
    pictures = {
        "rail.png": (320, 24, rounded((200, 170, 140, 255), (140, 100, 70, 255), 0.45)),
        "page.png": (200, 260, rounded((240, 248, 255, 255), (120, 150, 220, 255), 0.1, 0.03)),
        "shirt.png": (64, 64, shirt((80, 150, 240, 255))),
        "skirt.png": (64, 64, skirt((240, 110, 150, 255))),
        "shoe.png": (64, 64, shoe((200, 60, 60, 255))),
    }
    for name, (width, height, paint) in pictures.items():
        write_png(os.path.join(folder, name), width, height, shape(width, height, paint))

    # Digits 16 x 24 in one row, 2 pixels apart.
    width, height, gap = 16, 24, 2
    page = [[(0, 0, 0, 0)] * (10 * (width + gap)) for _ in range(height)]
    lines = ['info face="digits" size=24', f"common lineHeight={height} base={height - 2} scaleW={10 * (width + gap)} "
             f"scaleH={height} pages=1", 'page id=0 file="digits.png"', "chars count=10"]
    for n in range(10):
        blit(page, shape(width, height, digit(n, (255, 255, 255, 255))), n * (width + gap), 0)
        lines.append(f"char id={48 + n} x={n * (width + gap)} y=0 width={width} height={height} xoffset=0 "
                     f"yoffset=0 xadvance={width + 2} page=0")
    write_png(os.path.join(folder, "digits.png"), 10 * (width + gap), height, page)
    with open(os.path.join(folder, "digits.fnt"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "game", "json")
    os.makedirs(folder, exist_ok=True)
    write_sheet(folder)
    write_wardrobe(os.path.join(folder, "wardrobe"))


if __name__ == "__main__":
    main()
