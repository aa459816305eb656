#!/usr/bin/env python3
"""Writes the dress-up game's layout and pictures into resources/:

- game/json/dressup.json: the dressing room. The girl stands left of the item chooser (which the
  scene adds into this layout on the right): her body "mainModel" carries both hair skeletons as its
  children, so hiding the body hides all of her; the eight change effects stand on her. "checkLayer"
  is the box around her where a dragged item is put on. The buttons "home", "next", "camera",
  "reset" and "tips" (the scene places them along the left and right edges), the dress tips banner
  "dressupTips" with "dressupTipsLabel", the banners of locked items "rewardTips" (with
  "rewardStarCountLabel", "rewardLevelStringLabel", "rewardLabel001" to "rewardLabel003") and
  "clothTips" (with "clothStarCountLabel", "clothLevelStringLabel", "clothLabel001" to
  "clothLabel003"), the crown's banner "crownTips" with "crownLabel", the score board "scoreLayer"
  and the score banner "score" holding the five digits "scoreOne" to "scoreFive".
- game/json/dressup/: the room, the buttons "next" and "reset", the banners and the score banner
  ("home" and "camera" are the scene base's buttons, "tips" the shared button of commonButton.json);
- game/03_icecream/finger.png: the finger that points at the tips button;
- sound/dressup_003.mp3: the tick of the count-up (looped while the score counts).

Usage: tools/make_dressup_pack.py [resources folder]
"""
import math
import os
import sys

from fspack import audio, png, scene, shapes
from make_girl_pack import change_particles, model_nodes
from make_overlay_pack import CREAM, DARK_PINK, GOLD, PINK, TEXT, WHITE, circular_arrow, panel_paint, picture

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

FOLDER = "game/json/dressup"
LAYOUT = "game/json/dressup.json"
FINGER = "game/03_icecream/finger.png"

# The girl's feet, left of the open chooser (which starts at x 472).
GIRL_FEET = (235, 240)
# The drop zone around her: left, bottom, width, height.
CHECK_BOX = (20, 180, 440, 780)

BANNER_PLACE = (250, 1010)


def file(name):
    return f"{FOLDER}/{name}"


# ---- pictures

def arrow_right(u, v):
    shaft = 0.28 <= u <= 0.56 and abs(v - 0.5) <= 0.07
    head = 0.5 <= u <= 0.76 and abs(v - 0.5) <= (0.76 - u) * 0.85
    return shaft or head


def room(u, v):
    """A wall with a window and a wooden floor under the girl."""
    if v > 0.84:
        stripe = int(u * 12) % 2
        return (205, 160, 120, 255) if stripe else (190, 145, 108, 255)
    if 0.12 < u < 0.42 and 0.12 < v < 0.4:
        frame = min(abs(u - 0.27), abs(v - 0.26)) < 0.008 or not (0.13 < u < 0.41 and 0.13 < v < 0.39)
        return WHITE if frame else (196, 228, 250, 255)
    return (252, 232, 240, 255) if int(v * 20) % 2 else (248, 224, 236, 255)


def finger(u, v):
    """A hand pointing up and left at the button above it."""
    tip = abs((u - 0.3) - (v - 0.3)) <= 0.1 and 0.08 <= u <= 0.55 and 0.08 <= v <= 0.55
    palm = math.hypot(u - 0.62, v - 0.66) <= 0.26
    return tip or palm


def ribbon(u, v):
    """A banner with notched ends."""
    notch = min(u, 1 - u) < 0.06 and abs(v - 0.5) < 0.5 - min(u, 1 - u) * 6
    return 0.08 <= v <= 0.92 and not notch


def write_pictures(resources):
    path = lambda name: os.path.join(resources, FOLDER, name)
    picture(path("room.png"), 96, 170, room)
    picture(path("next.png"), 88, 88, shapes.layered([(shapes.disc(0.47), (120, 200, 130, 255)), (arrow_right, WHITE)]))
    picture(path("reset.png"), 88, 88, shapes.layered([(shapes.disc(0.47), PINK), (circular_arrow, WHITE)]))
    picture(path("banner.png"), 280, 60, shapes.rounded(CREAM, DARK_PINK, 0.45, 0.06))
    picture(path("lockedBanner.png"), 220, 75, panel_paint())
    inner = lambda u, v: ribbon(u, v) and 0.16 <= v <= 0.84 and 0.1 <= u <= 0.9
    picture(path("score.png"), 260, 70, shapes.layered([(ribbon, DARK_PINK), (inner, PINK)]))
    picture(path("star.png"), 40, 40, shapes.fill(shapes.star, GOLD))
    picture(os.path.join(resources, FINGER), 80, 80,
            shapes.layered([(finger, (120, 80, 60, 255)),
                            (lambda u, v: finger((u - 0.5) * 1.15 + 0.5, (v - 0.5) * 1.15 + 0.5), (255, 224, 196, 255))]))


# ---- layout

def label(name, text, position, size=28, color=TEXT):
    return scene.text(name, text, font_size=size, color=color, position=position, anchor=(0.5, 0.5))


def locked_banner(name, prefix, stars, level):
    """A banner of a locked item, drawn at half size and scaled up: its heading, the stars and the
    level that win it, and its last line."""
    return scene.sprite(name, file("lockedBanner.png"), [
        label(f"{prefix}Label001", "", (110, 57), 13),
        scene.sprite(f"{prefix}Star", file("star.png"), position=(22, 37), anchor=(0.5, 0.5), scale=(0.5, 0.5)),
        label(f"{prefix}StarCountLabel", stars, (40, 37), 15, (200, 80, 130)),
        label(f"{prefix}Label002", "", (110, 37), 12),
        label(f"{prefix}LevelStringLabel", level, (190, 37), 15, (200, 80, 130)),
        label(f"{prefix}Label003", "", (110, 17), 12),
    ], position=BANNER_PLACE, anchor=(0.5, 0.5), scale=(2, 2), visible=False)


def write_layout(resources):
    left, bottom, width, height = CHECK_BOX
    digits = ["scoreOne", "scoreTwo", "scoreThree", "scoreFour", "scoreFive"]
    score = scene.sprite("score", file("score.png"), [
        label(name, "0", (70 + 30 * i, 35), 30, WHITE) for i, name in enumerate(digits)
    ], position=(384, 1283), anchor=(0.5, 0.5), scale=(2, 2), visible=False)
    root = scene.layer("dressup", [
        scene.sprite("room", file("room.png"), position=(384, 681.5), anchor=(0.5, 0.5), scale=(8, 8.02)),
        scene.layer("checkLayer", size=(width, height), position=(left, bottom)),
    ] + model_nodes(GIRL_FEET, hair_on_body=True) + change_particles(GIRL_FEET) + [
        scene.layer("scoreLayer", [
            scene.panel("scoreBoard", (768, 1363), color=(255, 255, 255), back_alpha=90),
        ]),
        scene.sprite("home", "button/home.png", anchor=(0.5, 0.5)),
        scene.sprite("camera", "button/camera.png", anchor=(0.5, 0.5)),
        scene.sprite("reset", file("reset.png"), anchor=(0.5, 0.5)),
        scene.sprite("tips", "game/json/commonButton/button.png", anchor=(0.5, 0.5), scale=(0.6, 0.6)),
        scene.sprite("next", file("next.png"), anchor=(0.5, 0.5)),
        scene.sprite("dressupTips", file("banner.png"), [
            label("dressupTipsLabel", "", (140, 30), 13),
        ], position=(384, 1303), anchor=(0.5, 0.5), scale=(2, 2)),
        locked_banner("rewardTips", "reward", "2", "1-3"),
        locked_banner("clothTips", "cloth", "3", "6-1"),
        scene.sprite("crownTips", file("banner.png"), [
            label("crownLabel", "", (140, 30), 11),
        ], position=BANNER_PLACE, anchor=(0.5, 0.5), scale=(1.6, 2), visible=False),
        score,
    ])
    scene.write(os.path.join(resources, LAYOUT), scene.scene_file(root))


def write_sound(resources):
    os.makedirs(os.path.join(resources, "sound"), exist_ok=True)
    audio.write_mp3(os.path.join(resources, "sound/dressup_003.mp3"), audio.tone(0.5, 880, glide=220))


def main():
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "resources")
    os.makedirs(os.path.join(resources, FOLDER), exist_ok=True)
    write_pictures(resources)
    write_layout(resources)
    write_sound(resources)


if __name__ == "__main__":
    main()
