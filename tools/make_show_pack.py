#!/usr/bin/env python3
"""Writes the five show scenes and their picker layer into resources/:

- game/json/showSelectFriend.json: the picker layer over every show. "touchLayer" covers the stage
  left of the open panel; the buttons "home", "camera" and "next" (the layer places them itself);
  "moveLayer", the panel that slides 180 points to the right when it goes out (the column of the six
  category icons "iconType001" to "iconType006" then stays at the right edge), holding "frameBg", the
  list's background and parent, with "scrollShowLayer" inside it (its box is the list's window, which
  shows five of the list's 155-point pitch: 90-point thumbnails 65 points apart).
- game/15_showUI/: the icons, the buttons, the list background, and the thumbnails of the lists:
  model001/thumNNN.png the girl's moods (one per mood animation of her skeleton, 7), model002 to
  model005 the friends' moods (10 each: tools/make_talk_pack.py gives the friends those moods) and
  particle/thumNNN.png the ten effects.
- particles/showSceneParticle/particleNNN.plist: the ten effects over spark.png beside them, fountains
  and falls from the top or bottom edge or the middle of the screen as the effect's number places it;
  effect 10 is a burst of 2 s that ends by itself.
- game/json/showGym.json, showPark.json, showGame.json, showSchool.json, showEvening.json: the stages,
  the pictures of tools/make_talk_pack.py (the top pictures behind the gym and the school) and the
  evening's own game/16_showEvening/showEvening.png. No "mainModel": the picker layer builds the girl.
- game/skeleton/finger/finger: the tips finger with its press "aniTips2" (0.8 s).

Usage: tools/make_show_pack.py [resources folder]
"""
import math
import os
import sys

from fspack import plist, png, scene, shapes, skeleton
import make_talk_pack as figure

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

UI = "game/15_showUI"
GIRL_MOODS = 7
FRIEND_MOODS = figure.SHOW_MOODS
EFFECTS = 10

THUMB = 90
ICON = 76
BUTTON = 96
FRAME_SIZE = (196, 900)
# The panel in its open place: the icon column at the left of moveLayer, the list to its right.
PANEL_POSITION = (492, 200)
PANEL_SIZE = (276, 960)
ICON_X = 40
ICON_TOP = 880
ICON_STEP = 112
FRAME_POSITION = (80, 30)
WINDOW_INSET = 20

ROSE = (236, 96, 150, 255)
PINK = (255, 226, 238, 255)
GOLD = (255, 206, 64, 255)
GIRL_HAIR = (120, 70, 40, 255)
SKIN = figure.SKIN_COLOUR

# The characters by category: hair colour and the colour of their tiles.
CHARACTERS = {1: (GIRL_HAIR, ROSE)}
for number, (_name, hair, _style, outfits) in figure.SPEAKERS.items():
    CHARACTERS[number] = (hair, outfits[0] + (255,))

EFFECT_COLOURS = [(255, 230, 120), (255, 140, 190), (140, 210, 255), (190, 150, 255), (255, 180, 90),
                  (150, 240, 170), (255, 255, 255), (255, 120, 120), (120, 255, 240), (255, 215, 0)]
MOOD_SHAPES = [shapes.star, shapes.heart, shapes.disc(0.4), shapes.bow, shapes.dress, shapes.arrow_right,
               shapes.ring(0.42, 0.24)]


def write_picture(resources, path, rows):
    full = os.path.join(resources, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    png.write(full, rows)


def lighter(colour, share=0.7):
    return tuple(round(c + (255 - c) * share) for c in colour[:3]) + (255,)


def face(hair):
    """A face with a cap of hair, for the character icons."""
    head = shapes.disc(0.32, 0.5, 0.56)
    cap = lambda u, v: math.hypot(u - 0.5, v - 0.5) <= 0.36 and v < 0.42
    eyes = lambda u, v: min(math.hypot(u - c, v - 0.58) for c in (0.4, 0.6)) < 0.035
    return shapes.layered([(head, SKIN), (cap, hair), (eyes, (60, 40, 50, 255))])


def tile(colour, inner, size):
    """A rounded tile in a light tint of colour with a border of colour, inner painted on it."""
    base = shapes.rounded(lighter(colour), colour, radius=0.22, edge=0.05)
    return png.supersample(size, size, lambda u, v: (inner(u, v) if 0.05 < u < 0.95 and 0.05 < v < 0.95 else None)
                           or base(u, v))


def write_pictures(resources):
    for category, (hair, colour) in CHARACTERS.items():
        write_picture(resources, f"{UI}/icon/iconType{category:03d}.png", tile(colour, face(hair), ICON))
        moods = GIRL_MOODS if category == 1 else FRIEND_MOODS
        for mood in range(1, moods + 1):
            shape = MOOD_SHAPES[(mood - 1) % len(MOOD_SHAPES)]
            shrink = 0.6 + 0.05 * ((mood - 1) // len(MOOD_SHAPES))
            inner = shapes.fill(lambda u, v, s=shape, k=shrink: s((u - 0.5) / k + 0.5, (v - 0.5) / k + 0.5), hair)
            write_picture(resources, f"{UI}/model{category:03d}/thum{mood:03d}.png", tile(colour, inner, THUMB))
    write_picture(resources, f"{UI}/icon/iconType006.png", tile(GOLD, shapes.fill(shapes.star, GOLD), ICON))
    for effect, colour in enumerate(EFFECT_COLOURS, 1):
        sparkle = shapes.fill(lambda u, v: shapes.star((u - 0.5) / 0.7 + 0.5, (v - 0.5) / 0.7 + 0.5), colour + (255,))
        write_picture(resources, f"{UI}/particle/thum{effect:03d}.png", tile((110, 90, 160, 255), sparkle, THUMB))

    camera_body = lambda u, v: 0.2 < u < 0.8 and 0.34 < v < 0.74 or (0.36 < u < 0.52 and 0.26 < v < 0.36)
    lens = shapes.disc(0.13, 0.5, 0.54)
    write_picture(resources, f"{UI}/camera.png",
                  tile(ROSE, shapes.layered([(camera_body, (80, 70, 90, 255)), (lens, (200, 230, 255, 255))]), BUTTON))
    write_picture(resources, f"{UI}/next.png", tile(ROSE, shapes.fill(shapes.arrow_right, ROSE), BUTTON))
    house = lambda u, v: (0.28 < u < 0.72 and 0.48 < v < 0.78) or (0.24 < v <= 0.48 and abs(u - 0.5) < (v - 0.2) * 1.1)
    write_picture(resources, f"{UI}/home.png", tile(ROSE, shapes.fill(house, ROSE), BUTTON))
    write_picture(resources, f"{UI}/frameBg.png",
                  png.supersample(*FRAME_SIZE, shapes.rounded(PINK, ROSE, radius=0.06, edge=0.015), n=2))


# ---- effects

def effect_settings(effect, colour):
    """Fountains up from the bottom edge, falls from the top edge, a glitter in the middle; the last a
    burst that ends by itself."""
    top, bottom = effect in (1, 5, 8), effect in (2, 3, 4, 6, 7)
    settings = dict(plist.particle_settings(colour, one_shot=False, count=60, speed=220 if bottom else 90,
                                            life=2.4, size=34, gravity=-120 if bottom else -40, spread=25))
    settings["angle"] = 90 if bottom else 270
    settings["sourcePositionVariancex"] = 360 if top or bottom else 200
    if not top and not bottom:
        settings.update(angle=90, angleVariance=180, speed=60, gravityy=0, sourcePositionVariancey=300)
    if effect == EFFECTS:
        settings["duration"] = 2.0
    return settings


def write_effects(resources):
    folder = os.path.join(resources, "particles", "showSceneParticle")
    os.makedirs(folder, exist_ok=True)

    def spark(u, v):
        d = math.hypot(u - 0.5, v - 0.5) * 2
        beam = max(0.0, 1 - min(abs(u - 0.5), abs(v - 0.5)) * 14) * max(0.0, 1 - d)
        alpha = max((1 - d) ** 2 if d < 1 else 0, beam)
        return (255, 255, 255, round(255 * min(1.0, alpha)))

    png.write(os.path.join(folder, "spark.png"), png.sample(32, 32, spark))
    for effect, colour in enumerate(EFFECT_COLOURS, 1):
        plist.write_particles(os.path.join(folder, f"particle{effect:03d}.plist"),
                              effect_settings(effect, colour).items(), "spark.png")


# ---- the tips finger

def write_finger(resources):
    folder = os.path.join(resources, "game", "skeleton", "finger")
    os.makedirs(folder, exist_ok=True)
    w, h = 60, 90

    def hand(u, v):
        finger = abs(u - 0.38) < 0.12 and v < 0.6 or math.hypot(u - 0.38, v - 0.08) < 0.12
        palm = 0.22 < u < 0.92 and 0.5 < v < 0.98 and math.hypot(max(0, u - 0.7), max(0, v - 0.8)) < 0.22
        return finger or palm

    picture = shapes.layered([(lambda u, v: hand((u - 0.5) * 1.1 + 0.5, (v - 0.5) * 1.08 + 0.5), (120, 80, 60, 255)),
                              (hand, (255, 224, 196, 255))])
    skeleton.write_atlas(folder, "finger", {"finger": png.supersample(w, h, picture)}, width=64)
    bones = [{"name": "root"}, {"name": "finger", "parent": "root"}]
    slots = [{"name": "finger", "bone": "finger", "attachment": "finger"}]
    # The fingertip at the bone: the picture hangs below and to the right of it.
    skins = {"default": {"finger": {"finger": skeleton.region_attachment(w, h, w * 0.12, -h * 0.42)}}}
    press = {"bones": {"finger": {
        "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.3, "x": 0, "y": -24}, {"time": 0.6, "x": 0, "y": 0}],
        "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.3, "x": 0.9, "y": 0.9}, {"time": 0.6, "x": 1, "y": 1},
                  {"time": 0.8, "x": 1, "y": 1}],
    }}}
    skeleton.write_skeleton(os.path.join(folder, "finger.json"), bones, slots, skins, {"aniTips2": press},
                            size=(w, h))


# ---- layouts

def write_picker_layout(resources):
    icons = [scene.sprite(f"iconType{n:03d}", f"{UI}/icon/iconType{n:03d}.png",
                          position=(ICON_X, ICON_TOP - (n - 1) * ICON_STEP), anchor=(0.5, 0.5)) for n in range(1, 7)]
    frame = scene.sprite("frameBg", f"{UI}/frameBg.png", [
        scene.layer("scrollShowLayer", size=(FRAME_SIZE[0], FRAME_SIZE[1] - 2 * WINDOW_INSET),
                    position=(0, WINDOW_INSET)),
    ], position=FRAME_POSITION, anchor=(0, 0))
    root = scene.layer("showSelectFriend", [
        scene.layer("touchLayer", size=(PANEL_POSITION[0], 1363)),
        scene.sprite("home", f"{UI}/home.png", position=(60, 1303), anchor=(0.5, 0.5)),
        scene.sprite("camera", f"{UI}/camera.png", position=(60, 1303), anchor=(0.5, 0.5)),
        scene.sprite("next", f"{UI}/next.png", position=(698, 1303), anchor=(0.5, 0.5)),
        scene.layer("moveLayer", [frame, *icons], size=PANEL_SIZE, position=PANEL_POSITION),
    ])
    scene.write(os.path.join(resources, "game", "json", "showSelectFriend.json"), scene.scene_file(root))


EVENING_STAGE = "game/16_showEvening/showEvening.png"
# The stage picture of each show and the top picture that hangs behind its top band, if any.
SHOWS = {
    "showGym": ("game/06_showGym/showGym.png", "game/06_showGym/showGym_s.png"),
    "showPark": ("game/07_showPark/showPark.png", None),
    "showGame": ("game/08_showGame/showGame.png", None),
    "showSchool": ("game/09_showSchool/showSchool.png", "game/09_showSchool/showSchoo_s.png"),
    "showEvening": (EVENING_STAGE, None),
}
STAGE_SCALE = 1.5


def write_show_layouts(resources):
    full = os.path.join(resources, EVENING_STAGE)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    png.write(full, png.sample(*figure.STAGE_SIZE, figure.stage_painter(
        (40, 30, 80, 255), (90, 50, 110, 255), (170, 40, 90, 255), 0)))
    for name, (stage, top) in SHOWS.items():
        children = []
        if top:
            children.append(scene.sprite("stageTop", top, position=(0, 1363), anchor=(0, 1),
                                         scale=(STAGE_SCALE, STAGE_SCALE)))
        children.append(scene.sprite("stage", stage, position=(0, 0), anchor=(0, 0), scale=(STAGE_SCALE, STAGE_SCALE)))
        scene.write(os.path.join(resources, "game", "json", name + ".json"),
                    scene.scene_file(scene.layer(name, children)))


def main():
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "resources")
    write_pictures(resources)
    write_effects(resources)
    write_finger(resources)
    write_picker_layout(resources)
    write_show_layouts(resources)


if __name__ == "__main__":
    main()
