#!/usr/bin/env python3
"""Writes the engine's demo pack into resources/demo/ (used by tests and fuzzer seeds): a sprite
sheet (PNG and its texture-packer property list, format 2, with one frame stored turned and one
trimmed; frames are 2 pixels apart so that filtering never reaches a neighbour), a single badge
picture, and a sparkle particle effect (property list and its soft dot picture). Shapes are drawn
with 4 x 4 supersampling for soft edges.

Usage: tools/make_demo_images.py [output folder]
"""
import math
import os
import sys

from fspack import plist, png, shapes

SHEET_W, SHEET_H = 128, 64


def dot(u, v):
    return math.hypot(u - 0.5, v - 0.5) <= 0.45


def badge(u, v):
    r = math.hypot(u - 0.5, v - 0.5)
    return r <= 0.48


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "resources/demo"
    os.makedirs(out, exist_ok=True)
    sheet = png.blank(SHEET_W, SHEET_H)
    png.blit(sheet, png.coverage(32, 32, shapes.star, (255, 210, 40, 255)), 0, 0)
    png.blit(sheet, png.coverage(32, 32, shapes.heart, (235, 60, 110, 255)), 34, 0)
    # The dress is 24 x 40 upright, stored turned in a 40 x 24 box.
    png.blit(sheet, png.turned_clockwise(png.coverage(24, 40, shapes.dress, (150, 90, 220, 255))), 68, 0)
    # The bow is trimmed: 20 x 12 of a 32 x 32 picture, 4 points above its centre.
    png.blit(sheet, png.coverage(20, 12, shapes.bow, (60, 180, 230, 255)), 0, 34)
    png.write(os.path.join(out, "demo_sheet.png"), sheet)

    frames = {
        "star.png": plist.sheet_frame((0, 0, 32, 32)),
        "heart.png": plist.sheet_frame((34, 0, 32, 32)),
        "dress.png": plist.sheet_frame((68, 0, 24, 40), rotated=True),
        "bow.png": plist.sheet_frame((0, 34, 20, 12), offset=(0, 4), source=(32, 32)),
    }
    with open(os.path.join(out, "demo_sheet.plist"), "w") as f:
        f.write(plist.sheet_text(sorted(frames.items()), "demo_sheet.png"))

    png.write(os.path.join(out, "badge.png"), png.coverage(48, 48, badge, (255, 255, 255, 255)))
    png.write(os.path.join(out, "dot.png"), png.coverage(16, 16, dot, (255, 255, 255, 255)))
    plist.write_particles(os.path.join(out, "sparkles.plist"), SPARKLES, "dot.png")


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


if __name__ == "__main__":
    main()
