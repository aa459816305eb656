#!/usr/bin/env python3
"""Writes the placeholder picture "base/none.png" that framework sprites and image views show while
their own picture is not loaded: 4 x 4 pixels, fully transparent.

Usage: tools/make_placeholder_png.py [output file]
"""
import os
import sys

from fspack import png


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "base", "none.png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    png.write(path, png.blank(4, 4))


if __name__ == "__main__":
    main()
