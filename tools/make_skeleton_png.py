#!/usr/bin/env python3
"""Writes the page image of the sample skeleton pack: solid rectangles where its atlas puts regions.

Usage: tools/make_skeleton_png.py [output.png]
"""
import sys

from fspack import png

WIDTH, HEIGHT = 64, 64

# (x, y, width, height, rgba) in page pixels, rows counted from the top; matches sample_girl.atlas.
RECTANGLES = [
    (0, 0, 16, 24, (240, 200, 160, 255)),   # torso
    (16, 0, 16, 16, (250, 220, 190, 255)),  # head
    (32, 0, 8, 16, (230, 190, 150, 255)),   # arm
    (40, 0, 16, 8, (200, 160, 120, 255)),   # arm_up, stored turned
    (0, 24, 16, 16, (220, 40, 60, 255)),    # dress_red
    (16, 24, 16, 16, (40, 80, 220, 255)),   # dress_blue
    (32, 24, 16, 16, (90, 200, 90, 255)),   # skirt
]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "resources/game/skeleton/sample_girl.png"
    pixels = png.blank(WIDTH, HEIGHT)
    for x, y, w, h, rgba in RECTANGLES:
        for row in range(y, y + h):
            for column in range(x, x + w):
                pixels[row][column] = rgba
    png.write(out, pixels)


if __name__ == "__main__":
    main()
