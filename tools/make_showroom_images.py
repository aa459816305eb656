#!/usr/bin/env python3
"""Writes the pictures of the sample pack's 2.x scene files into resources/game/json/showroom/:

- spot.png: a soft yellow spotlight disc;
- button.png and button_press.png: a pink rounded button and its darker pressed look;
- frame.png: a white-bordered lilac panel for nine-slice stretching (8-pixel borders);
- curtain.png: a red striped curtain half;
- dress.png, bag.png, hat.png: the items on the showroom rack.

Usage: tools/make_showroom_images.py [output folder]
"""
import math
import os
import sys

from fspack import png

CLEAR = (0, 0, 0, 0)


def spot(u, v):
    d = math.hypot(u - 0.5, v - 0.5) * 2
    return (255, 240, 150, round(200 * (1 - d))) if d < 1 else CLEAR


def rounded(color, radius=0.25):
    def paint(u, v):
        dx = max(abs(u - 0.5) - (0.5 - radius), 0) / radius
        dy = max(abs(v - 0.5) - (0.5 - radius), 0) / radius
        return color if dx * dx + dy * dy <= 1 else CLEAR
    return paint


def frame(u, v):
    border = min(u, v, 1 - u, 1 - v) < 8 / 48
    return (255, 255, 255, 255) if border else (200, 170, 230, 255)


def curtain(u, v):
    stripe = int(u * 6) % 2
    return (200, 20, 40, 255) if stripe else (160, 10, 30, 255)


def dress(u, v):
    half = 0.12 + 0.3 * v if v > 0.35 else 0.14
    return (250, 120, 170, 255) if abs(u - 0.5) < half and v > 0.08 else CLEAR


def bag(u, v):
    body = 0.15 < u < 0.85 and 0.4 < v < 0.9
    handle = 0.3 < math.hypot(u - 0.5, (v - 0.4) * 1.4) < 0.38 and v < 0.4
    return (120, 80, 200, 255) if body or handle else CLEAR


def hat(u, v):
    crown = abs(u - 0.5) < 0.25 and 0.25 < v < 0.7
    brim = abs(u - 0.5) < 0.48 and 0.7 <= v < 0.8
    return (60, 160, 220, 255) if crown or brim else CLEAR


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "game", "json", "showroom")
    os.makedirs(folder, exist_ok=True)
    pictures = [
        ("spot.png", 128, 128, spot),
        ("button.png", 160, 64, rounded((250, 110, 160, 255))),
        ("button_press.png", 160, 64, rounded((200, 70, 120, 255))),
        ("frame.png", 48, 48, frame),
        ("curtain.png", 96, 256, curtain),
        ("dress.png", 64, 64, dress),
        ("bag.png", 64, 64, bag),
        ("hat.png", 64, 64, hat),
    ]
    for name, width, height, paint in pictures:
        png.write(os.path.join(folder, name), png.sample(width, height, paint))


if __name__ == "__main__":
    main()
