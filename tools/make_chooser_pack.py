#!/usr/bin/env python3
"""Writes the item chooser of the dress-up game into resources/:

- game/json/selectUILayer.json: the chooser's layout. "moveLayer" slides (its position is the open
  one) and holds the list background "scrollBg" (196 points wide: the panel shuts by that much to
  the right) with the list window "showScrollLayer" inside it, the column of category icons
  "page001" (hair, coat, pants, dress, cloth, socks, shoe, "next") and "page002" (tiara, earrings,
  necklace, bracelet, bag, "last"). "touchLayer" covers the screen left of the open panel; the
  hidden text "levelLabel" carries the level badges' font. The list window shows four items of the
  list's 129-point pitch (64-point thumbnails 65 points apart), so the fifth cloth item lies below
  the first page.
- game/05_dressUp/firstIcon/<name>.png: the icons of both pages, in the shapes of the thumbnails.
- game/05_dressUp/: the item background "choose.png", the icon highlight "choose001.png", the
  selected mark "choose002.png", the reward crown "symbol_S.png", the backgrounds of the list and
  of the icon column; "levelNumber.png" (at the top of the pack) and
  game/05_dressUp/11_cloth/cloth3StarLock.png, the two lock badges.
- fonts/levelNumber.ttf: the badges' outlined font, the digits, "-" and the space of DejaVu Sans
  Bold (Bitstream Vera licence, kept in the font's name table).
- sound/dressup_001.mp3 and sound/dressup_005.mp3: the sounds of a tap and of the slides.

The thumbnails themselves come from tools/make_shell_pack.py (the first-start seeding reads them).

Needs the fonttools subsetter (apt-get install fonttools) and the lame encoder (apt-get install lame).

Usage: tools/make_chooser_pack.py [resources folder]
"""
import math
import os
import shutil
import subprocess
import sys
import zlib

from fspack import audio, png, scene, shapes
from make_shell_pack import SHAPES, hue_color

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

DRESS_FOLDER = "game/05_dressUp"
LAYOUT = "game/json/selectUILayer.json"
FONT = "fonts/levelNumber.ttf"
SOURCE_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

PAGE001 = ["hair", "coat", "pants", "dress", "cloth", "socks", "shoe", "next"]
PAGE002 = ["tiara", "earrings", "necklace", "bracelet", "bag", "last"]

# The open panel: the icon column's centre x, the icons' y from the top, the list to their right.
ICON_X = 522
ICON_SIZE = 96
ICON_TOP = 1190
ICON_STEP = 125
COLUMN_SIZE = (100, 1000)
COLUMN_Y = 752
LIST_LEFT = 572
LIST_SIZE = (196, 560)
LIST_BOTTOM = COLUMN_Y - LIST_SIZE[1] // 2
WINDOW_INSET = 20
TOUCH_WIDTH = 470

ITEM_BACKGROUND = 120
HIGHLIGHT = 112
CROWN = 36
LEVEL_BADGE = (60, 26)
CLOTH_BADGE = (64, 24)

PINK = (255, 196, 220, 255)
ROSE = (236, 96, 150, 255)
GOLD = (255, 206, 64, 255)
GREEN = (0, 129, 45, 255)


def write_picture(resources, path, rows):
    full = os.path.join(resources, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    png.write(full, rows)


# ---- pictures

def icon(name):
    """A rounded tile with the category's thumbnail shape, or an arrow for "next" (down) and "last"
    (up)."""
    tile = shapes.rounded((255, 246, 250, 255), ROSE, radius=0.22, edge=0.05)
    if name in ("next", "last"):
        turned = (lambda u, v: (v, 1 - u)) if name == "next" else (lambda u, v: (1 - v, u))
        inside, color = lambda u, v: shapes.arrow_right(*turned(u, v)), ROSE
    else:
        shape = SHAPES[name]
        inside = lambda u, v: 0.15 < u < 0.85 and 0.15 < v < 0.85 and shape((u - 0.15) / 0.7, (v - 0.15) / 0.7)
        color = hue_color(len(name) * 3)
    return png.supersample(ICON_SIZE, ICON_SIZE, lambda u, v: color if inside(u, v) else tile(u, v))


def bordered(width, height, color, border, edge=3):
    """A rectangle of colour inside a border edge pixels wide."""
    return [[border if min(x, y, width - 1 - x, height - 1 - y) < edge else color for x in range(width)]
            for y in range(height)]


def crown(u, v):
    base = 0.62 < v < 0.86 and abs(u - 0.5) < 0.42
    points = 0.18 < v <= 0.62 and abs(u - 0.5) < 0.42 and v > 0.18 + abs(((u - 0.08) / 0.28) % 1 - 0.5) * 0.8
    return base or points


def cloth_badge(u, v):
    """Three small stars beside a padlock."""
    w, h = CLOTH_BADGE
    stars = any(shapes.star((u * w - cx) / 16 + 0.5, v * h / 16 - 0.25) for cx in (10, 26, 42))
    shackle = 0.12 < math.hypot((u - 0.84) * w / h, v - 0.42) < 0.24 and v < 0.45
    body = abs(u - 0.84) * w < 7 and 0.42 < v < 0.9
    return stars or shackle or body


def write_pictures(resources):
    d = DRESS_FOLDER
    for name in PAGE001 + PAGE002:
        write_picture(resources, f"{d}/firstIcon/{name}.png", icon(name))
    write_picture(resources, f"{d}/choose.png",
                  png.supersample(ITEM_BACKGROUND, ITEM_BACKGROUND, shapes.rounded(PINK, (250, 170, 200, 255))))
    write_picture(resources, f"{d}/choose001.png",
                  png.supersample(HIGHLIGHT, HIGHLIGHT, shapes.fill(shapes.ring(0.5, 0.42), GOLD)))
    frame = lambda u, v: shapes.rounded_rect(0.2)(u, v) and not (0.07 < u < 0.93 and 0.07 < v < 0.93)
    write_picture(resources, f"{d}/choose002.png",
                  png.supersample(ITEM_BACKGROUND, ITEM_BACKGROUND, shapes.fill(frame, ROSE)))
    write_picture(resources, f"{d}/symbol_S.png", png.supersample(CROWN, CROWN, shapes.fill(crown, GOLD)))
    write_picture(resources, f"{d}/scrollBg.png", bordered(*LIST_SIZE, (255, 236, 244, 255), ROSE))
    write_picture(resources, f"{d}/firstIconBg.png", bordered(*COLUMN_SIZE, (250, 220, 236, 255), ROSE))
    write_picture(resources, "levelNumber.png",
                  png.supersample(*LEVEL_BADGE, shapes.rounded((120, 210, 140, 255), GREEN, radius=0.45, edge=0.1)))
    write_picture(resources, f"{d}/11_cloth/cloth3StarLock.png",
                  png.supersample(*CLOTH_BADGE, shapes.fill(cloth_badge, GOLD)))


# ---- font and sounds

def write_font(resources):
    subsetter = shutil.which("pyftsubset")
    if not subsetter:
        raise SystemExit("writing the badge font needs the fonttools subsetter: apt-get install fonttools")
    path = os.path.join(resources, FONT)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.run([subsetter, SOURCE_FONT, "--text=0123456789- ", f"--output-file={path}", "--no-hinting",
                    "--name-IDs=*", "--drop-tables+=FFTM"], check=True)


def write_sounds(resources):
    os.makedirs(os.path.join(resources, "sound"), exist_ok=True)
    for name, seconds in (("sound/dressup_001.mp3", 0.2), ("sound/dressup_005.mp3", 0.3)):
        frequency = 500 + zlib.crc32(name.encode()) % 500
        audio.write_mp3(os.path.join(resources, name), audio.tone(seconds, frequency, glide=frequency * 0.5))


# ---- layout

def icon_sprite(name, row):
    return scene.sprite(name, f"{DRESS_FOLDER}/firstIcon/{name}.png", position=(ICON_X, ICON_TOP - ICON_STEP * row),
                        anchor=(0.5, 0.5))


def page(name, icons, visible=True):
    rows = {icon: i for i, icon in enumerate(icons)}
    # The page turn stands at the bottom of both pages.
    rows[icons[-1]] = len(PAGE001) - 1
    return scene.layer(name, [icon_sprite(icon, rows[icon]) for icon in icons], visible=visible)


def write_layout(resources):
    window = scene.layer("showScrollLayer", size=(LIST_SIZE[0], LIST_SIZE[1] - 2 * WINDOW_INSET),
                         position=(0, WINDOW_INSET))
    scroll_bg = scene.sprite("scrollBg", f"{DRESS_FOLDER}/scrollBg.png", [window], position=(LIST_LEFT, LIST_BOTTOM),
                             anchor=(0, 0))
    column = scene.sprite("firstIconBg", f"{DRESS_FOLDER}/firstIconBg.png", position=(ICON_X, COLUMN_Y),
                          anchor=(0.5, 0.5))
    move_layer = scene.layer("moveLayer", [scroll_bg, column, page("page001", PAGE001), page("page002", PAGE002)])
    label = scene.text("levelLabel", "1-1", font_size=20, position=(100, 100), visible=False,
                       FontResource={"Type": "Normal", "Path": FONT})
    root = scene.layer("selectUILayer", [scene.layer("touchLayer", size=(TOUCH_WIDTH, 1363)), move_layer, label])
    scene.write(os.path.join(resources, LAYOUT), scene.scene_file(root))


def main():
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "resources")
    os.makedirs(os.path.join(resources, "game", "json"), exist_ok=True)
    write_pictures(resources)
    write_font(resources)
    write_sounds(resources)
    write_layout(resources)


if __name__ == "__main__":
    main()
