#!/usr/bin/env python3
"""Writes what the scene base reads from the sample pack into resources/:

- button/menu.png (with menu_opened.png, its picture while open), home.png, music_on.png,
  music_off.png, camera.png and rate.png: the town map's popup menu;
- appIcon.png: the icon stamped into the corner of every snapshot;
- game/json/infoDialog.json: the information dialog ("title", the buttons "contact_us", "like_us" and
  "rate_us" each with its label "text", "close", and the layer "text_limited" that bounds the texts);
- game/json/snapshot.json: the photo dialog (the layers "mainLayer" and "pic", the sprite "bg", the
  buttons "button1" to "button4" with their labels "text1" to "text4", "close", the album icon
  "book01", and the ranges "aniFlash", "aniShow" and "aniClose");
- game/skeleton/rate5/giftbox.{json,atlas,png}: the five-star rating gift box (bone "close", slot
  "reward", animation "aniIdle") and game/json/rate5Button.json, a layout holding it with its clickable
  child "box"; game/p001_main/5rate/reward.png and giftbox_close.png;
- sound/bgm_*.mp3: the files of the sound table's "BGM" rows (config/SoundTemplate.cpp), each a short
  tone of its own pitch, so that the music a scene plays can be told apart.

Needs the lame encoder for the MP3 files (apt-get install lame).

Usage: tools/make_scene_base_pack.py [resources folder]
"""
import math
import os
import sys
import zlib

from fspack import audio, png, scene, shapes, skeleton

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

PINK = (250, 150, 190, 255)
WHITE = (255, 255, 255, 255)
PURPLE = (110, 60, 140)
BUTTON_SIZE = 88


# ---- button glyphs, white on a pink disc

def _bars(u, v):
    return abs(u - 0.5) <= 0.22 and any(abs(v - c) <= 0.045 for c in (0.36, 0.5, 0.64))


def _cross(u, v):
    return max(abs(u - 0.5), abs(v - 0.5)) <= 0.22 and min(abs(u - v), abs(u + v - 1)) <= 0.05


def _house(u, v):
    roof = 0.26 <= v <= 0.5 and abs(u - 0.5) <= (v - 0.26) * 1.2
    walls = 0.48 <= v <= 0.74 and abs(u - 0.5) <= 0.2 and not (v > 0.58 and abs(u - 0.5) < 0.06)
    return roof or walls


def _note(u, v, crossed=False):
    stem = 0.56 <= u <= 0.62 and 0.26 <= v <= 0.66
    flag = 0.56 <= u <= 0.74 and 0.26 <= v <= 0.34 + (u - 0.56) * 0.3
    head = math.hypot((u - 0.5) * 1.3, v - 0.68) <= 0.1
    slash = crossed and abs(u - v) <= 0.04 and 0.22 <= u <= 0.78
    return stem or flag or head or slash


def _camera(u, v):
    body = abs(u - 0.5) <= 0.26 and 0.36 <= v <= 0.7
    top = abs(u - 0.5) <= 0.1 and 0.3 <= v <= 0.37
    lens = math.hypot(u - 0.5, v - 0.53) <= 0.1
    return (body or top) and not lens or math.hypot(u - 0.5, v - 0.53) <= 0.05


def _small_star(u, v):
    return shapes.star((u - 0.5) / 0.6 + 0.5, (v - 0.5) / 0.6 + 0.5)


GLYPHS = {
    "menu": _bars, "menu_opened": _cross, "home": _house, "music_on": _note,
    "music_off": lambda u, v: _note(u, v, crossed=True), "camera": _camera, "rate": _small_star,
}


def glyph_button(glyph, size=BUTTON_SIZE, color=PINK):
    return png.supersample(size, size, shapes.layered([(shapes.disc(0.47), color), (glyph, WHITE)]))


def write_buttons(resources):
    folder = os.path.join(resources, "button")
    os.makedirs(folder, exist_ok=True)
    for name, glyph in GLYPHS.items():
        png.write(os.path.join(folder, name + ".png"), glyph_button(glyph))


def write_app_icon(resources):
    paint = shapes.layered([(shapes.rounded_rect(0.22), (200, 110, 220, 255)), (shapes.dress, WHITE)])
    png.write(os.path.join(resources, "appIcon.png"), png.supersample(72, 72, paint))


# ---- information dialog

def write_info_dialog(json_folder):
    folder = os.path.join(json_folder, "infoDialog")
    os.makedirs(folder, exist_ok=True)
    png.write(os.path.join(folder, "panel.png"),
              png.supersample(560, 640, shapes.rounded((255, 236, 246, 255), (220, 120, 170, 255), 0.08, 0.012)))
    png.write(os.path.join(folder, "button.png"),
              png.supersample(360, 90, shapes.rounded((250, 140, 180, 255), (200, 80, 130, 255), 0.45, 0.05)))
    png.write(os.path.join(folder, "close.png"), glyph_button(_cross, 80, (200, 80, 130, 255)))

    def text_button(name, y):
        label = scene.text("text", name, font_size=34, position=(180, 45), anchor=(0.5, 0.5))
        return scene.sprite(name, "game/json/infoDialog/button.png", [label], position=(384, y), anchor=(0.5, 0.5))

    root = scene.layer("infoDialog", [
        scene.sprite("bg", "game/json/infoDialog/panel.png", position=(384, 700), anchor=(0.5, 0.5)),
        scene.text("title", "title", font_size=44, color=PURPLE, position=(384, 950), anchor=(0.5, 0.5)),
        text_button("contact_us", 820), text_button("like_us", 700), text_button("rate_us", 580),
        scene.layer("text_limited", size=(320, 70), position=(224, 665)),
        scene.sprite("close", "game/json/infoDialog/close.png", position=(640, 995), anchor=(0.5, 0.5)),
    ])
    scene.write(os.path.join(json_folder, "infoDialog.json"), scene.scene_file(root))


# ---- photo dialog

def _book(u, v):
    cover = 0.18 <= u <= 0.82 and 0.14 <= v <= 0.86
    spine = abs(u - 0.5) <= 0.025
    return cover and not spine


def write_snapshot(json_folder):
    folder = os.path.join(json_folder, "snapshot")
    os.makedirs(folder, exist_ok=True)
    png.write(os.path.join(folder, "panel.png"),
              png.supersample(560, 1000, shapes.rounded((255, 240, 248, 255), (220, 120, 170, 255), 0.05, 0.008)))
    png.write(os.path.join(folder, "close.png"), glyph_button(_cross, 80, (200, 80, 130, 255)))
    png.write(os.path.join(folder, "flash.png"), png.blank(8, 8, WHITE))
    glyphs = [shapes.arrow_right, lambda u, v: _bars(u, v) or abs(v - 0.3) <= 0.04 and abs(u - 0.5) <= 0.22,
              _camera, _book]
    for i, glyph in enumerate(glyphs, 1):
        png.write(os.path.join(folder, f"button{i}.png"), glyph_button(glyph, 100))
    png.write(os.path.join(folder, "book01.png"),
              png.supersample(96, 96, shapes.fill(_book, (200, 110, 220, 255))))

    main_tag, flash_tag = 201, 202
    buttons = []
    for i in range(1, 5):
        label = scene.text(f"text{i}", f"text{i}", font_size=24, color=PURPLE, position=(50, -18),
                           anchor=(0.5, 0.5))
        buttons.append(scene.sprite(f"button{i}", f"game/json/snapshot/button{i}.png", [label],
                                    position=(174 + 140 * (i - 1), 320), anchor=(0.5, 0.5)))
    main = scene.layer("mainLayer", [
        scene.sprite("bg", "game/json/snapshot/panel.png", position=(384, 700), anchor=(0.5, 0.5)),
        # The picture's frame has the proportions of the design screen.
        scene.layer("pic", size=(384, 682), position=(192, 450)),
        *buttons,
        scene.sprite("close", "game/json/snapshot/close.png", position=(640, 1180), anchor=(0.5, 0.5)),
    ], action_tag=main_tag)
    root = scene.layer("snapshot", [
        scene.sprite("flash", "game/json/snapshot/flash.png", position=(384, 681.5), anchor=(0.5, 0.5),
                     scale=(96, 170.5), alpha=0, action_tag=flash_tag),
        main,
        scene.sprite("book01", "game/json/snapshot/book01.png", position=(50, 80), anchor=(0.5, 0.5)),
    ])
    timelines = [
        scene.alpha_timeline(flash_tag, [(0, 255), (10, 0)]),
        scene.visible_timeline(main_tag, [(10, True)]),
        scene.alpha_timeline(main_tag, [(10, 0), (30, 255), (45, 0)]),
    ]
    scene.write(os.path.join(json_folder, "snapshot.json"),
                scene.scene_file(root, timelines, [("aniFlash", 0, 10), ("aniShow", 10, 30), ("aniClose", 30, 45)]))


# ---- rating gift box

def _gift(u, v):
    box = abs(u - 0.5) <= 0.4 and 0.38 <= v <= 0.95
    lid = abs(u - 0.5) <= 0.46 and 0.26 <= v <= 0.4
    return box or lid


def _ribbon(u, v):
    return abs(u - 0.5) <= 0.06 and 0.26 <= v <= 0.95 or shapes.bow(u, (v - 0.05) / 0.3)


def write_rate_button(resources, json_folder):
    folder = os.path.join(resources, "game", "skeleton", "rate5")
    os.makedirs(folder, exist_ok=True)
    box = png.supersample(160, 160, shapes.layered([(_gift, (240, 120, 160, 255)), (_ribbon, (255, 220, 90, 255))]))
    placeholder = png.blank(64, 64, (255, 255, 255, 0))
    page = png.blank(256, 256)
    png.blit(page, box, 0, 0)
    png.blit(page, placeholder, 164, 0)
    png.write(os.path.join(folder, "giftbox.png"), page)
    with open(os.path.join(folder, "giftbox.atlas"), "w") as f:
        f.write(skeleton.atlas_text("giftbox.png", (256, 256), [("box", 0, 0, 160, 160),
                                                               ("reward", 164, 0, 64, 64)]))
    bones = [{"name": "root"}, {"name": "box", "parent": "root", "y": 80},
             {"name": "close", "parent": "box", "x": 70, "y": 70}]
    slots = [{"name": "box", "bone": "box", "attachment": "box"},
             {"name": "reward", "bone": "box", "attachment": "reward"}]
    skins = {"default": {"box": {"box": skeleton.region_attachment(160, 160)},
                         "reward": {"reward": skeleton.region_attachment(64, 64, 0, 100)}}}
    idle = {"bones": {"box": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.5, "x": 1.06, "y": 0.95},
                                        {"time": 1, "x": 1, "y": 1}]}}}
    skeleton.write_skeleton(os.path.join(folder, "giftbox.json"), bones, slots, skins, {"aniIdle": idle},
                            size=(160, 240))

    pictures = os.path.join(resources, "game", "p001_main", "5rate")
    os.makedirs(pictures, exist_ok=True)
    png.write(os.path.join(pictures, "reward.png"),
              png.supersample(64, 64, shapes.fill(shapes.star, (255, 214, 90, 255))))
    png.write(os.path.join(pictures, "giftbox_close.png"), glyph_button(_cross, 48, (200, 80, 130, 255)))

    # The gift box's clickable area, in the skeleton's own space.
    box_area = scene.panel("box", (160, 160), position=(-80, 0))
    root = scene.layer("rate5Button", [
        scene.skeleton("rate5Button", "game/skeleton/rate5/giftbox.json", children=[box_area], position=(384, 600)),
    ])
    scene.write(os.path.join(json_folder, "rate5Button.json"), scene.scene_file(root))


# ---- music

def write_music(resources):
    files = audio.sound_table_files("BGM")
    os.makedirs(os.path.join(resources, "sound"), exist_ok=True)
    for name in files:
        frequency = 330 + zlib.crc32(name.encode()) % 300
        audio.write_mp3(os.path.join(resources, name), audio.tone(1.0, frequency))


def main():
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "resources")
    json_folder = os.path.join(resources, "game", "json")
    os.makedirs(json_folder, exist_ok=True)
    write_buttons(resources)
    write_app_icon(resources)
    write_info_dialog(json_folder)
    write_snapshot(json_folder)
    write_rate_button(resources, json_folder)
    write_music(resources)


if __name__ == "__main__":
    main()
