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
import sys

from fspack import plist, png, shapes

rounded = shapes.rounded


def star(color):
    return shapes.fill(shapes.star, color)


def heart(color):
    return shapes.fill(shapes.heart, color)


def dress(color, belt):
    def paint(u, v):
        if not shapes.dress(u, v):
            return None
        return belt if 0.28 < v < 0.34 else color
    return paint


def bow(color):
    return shapes.fill(shapes.bow, color)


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
    sheet = png.blank(SHEET, SHEET)
    entries = []
    for name, (left, top, width, height, paint) in FRAMES.items():
        png.blit(sheet, png.supersample(width, height, paint), left, top)
        entries.append((name, plist.sheet_frame((left, top, width, height))))
    png.write(os.path.join(folder, "boutique_1x_sheet.png"), sheet)
    with open(os.path.join(folder, "boutique_1x_sheet.plist"), "w") as f:
        f.write(plist.sheet_text(entries, "boutique_1x_sheet.png"))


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
        png.write(os.path.join(folder, name), png.supersample(width, height, paint))

    # Digits 16 x 24 in one row, 2 pixels apart.
    width, height, gap = 16, 24, 2
    page = png.blank(10 * (width + gap), height)
    lines = ['info face="digits" size=24', f"common lineHeight={height} base={height - 2} scaleW={10 * (width + gap)} "
             f"scaleH={height} pages=1", 'page id=0 file="digits.png"', "chars count=10"]
    for n in range(10):
        png.blit(page, png.supersample(width, height, digit(n, (255, 255, 255, 255))), n * (width + gap), 0)
        lines.append(f"char id={48 + n} x={n * (width + gap)} y=0 width={width} height={height} xoffset=0 "
                     f"yoffset=0 xadvance={width + 2} page=0")
    png.write(os.path.join(folder, "digits.png"), page)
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
