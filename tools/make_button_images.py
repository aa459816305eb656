#!/usr/bin/env python3
"""Writes the toolbar's default music button pictures into resources/button/: "music_def_on.png" (a
green disc with a white note) and "music_def_off.png" (the same disc in gray, the note struck through
in red), 80 x 80 pixels, drawn with 4 x 4 supersampling for soft edges.

Usage: tools/make_button_images.py [output folder]
"""
import math
import os
import sys

from fspack import png, shapes

SIZE = 80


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
    return png.supersample(SIZE, SIZE, shapes.layered([(inside, color + (255,)) for inside, color in layers]))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "button")
    os.makedirs(folder, exist_ok=True)
    png.write(os.path.join(folder, "music_def_on.png"), paint([(disc, (60, 170, 90)), (note, (255, 255, 255))]))
    png.write(os.path.join(folder, "music_def_off.png"),
              paint([(disc, (140, 140, 140)), (note, (255, 255, 255)), (strike, (220, 50, 50))]))


if __name__ == "__main__":
    main()
