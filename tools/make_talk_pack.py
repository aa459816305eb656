#!/usr/bin/env python3
"""Writes what the talk overlay reads from the sample pack into resources/:

- game/json/talk.json: the talk layout. The main girl's placeholder skeleton "modle001" (her body
  skeleton girl01, made by tools/make_girl_pack.py), the four other speakers "modle002" to
  "modle005", the girl's text box "talk001" (with "talkLabel001" and her name "modelName001"), the
  others' box "talk002" (with the short name plate "talk002NameShort" / "modelNameShort", the long one
  "talk002NameLong" / "modelNameLong" and "talkLabel002"), the narration box "talk003" with
  "talkLabel003", the full-window "touchLayer", the "skipButton" with its caption "skip" and the hint
  "goOnButton". Its pictures are in game/14_UI/talk/.
- game/skeleton/<file>/: the skeletons of speakers 2 to 5, who are also the friends of the show
  scenes: girl02 (2), girl03 (3), boy01 (4) and girl04 (5). Each has the skins "a" to "e" (the
  outfit on slot "body"; no skin leaves the slot empty), the idle loop "aniIdle%02d" of its speaker
  number, the moods 1 to 10 of its list in the show scenes' picker ("aniMood%02d%02d" with the speaker
  number and the mood) and every other mood the talk lines of tools/talk_lines.py give it.
- the stage pictures the front talks of the show levels show behind the talk: game/09_showSchool/
  showSchool.png with its top picture showSchoo_s.png, game/06_showGym/showGym.png with showGym_s.png,
  game/07_showPark/showPark.png and game/08_showGame/showGame.png. A stage picture is drawn at scale
  1.5 from the window's lower left corner; its top picture hangs from its top left corner behind it
  and shows where the stage picture is transparent (its top band).
- game/14_UI/peopleTalkCg/<id>.png: the picture of every picture id the narration lines name.

Usage: tools/make_talk_pack.py [resources folder]
"""
import math
import os
import sys

from fspack import png, scene, shapes, skeleton
import talk_lines

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

UI_FOLDER = "game/14_UI/talk"
PICTURE_FOLDER = "game/14_UI/peopleTalkCg"
GIRL_SKELETON = "game/skeleton/girl01/girl01.json"

# ---- the speakers' skeletons

# Speaker number: (skeleton file name, hair colour, hair style, outfit colours of the skins "a" to "e").
SPEAKERS = {
    2: ("girl02", (150, 90, 50, 255), "bob",
        [(120, 200, 250), (250, 170, 80), (170, 230, 140), (230, 120, 200), (250, 240, 150)]),
    3: ("girl03", (40, 36, 60, 255), "long",
        [(200, 160, 250), (120, 220, 210), (250, 130, 130), (250, 210, 90), (160, 200, 120)]),
    4: ("boy01", (90, 60, 40, 255), "short",
        [(90, 140, 230), (90, 190, 120), (230, 150, 70), (150, 120, 200), (210, 90, 90)]),
    5: ("girl04", (240, 200, 120, 255), "tails",
        [(250, 150, 190), (140, 210, 250), (250, 200, 120), (190, 150, 240), (130, 220, 160)]),
}
SKINS = "abcde"
SKIN_COLOUR = (250, 220, 196, 255)
UNIT = 4  # skeleton units per picture pixel

# (name, parent, x, y) in skeleton units; the speaker stands about 560 units tall.
BONES = [("root", None, 0, 0), ("hip", "root", 0, 250), ("torso", "hip", 0, 0), ("head", "torso", 0, 200),
         ("armL", "torso", -56, 176), ("armR", "torso", 56, 176), ("legL", "hip", -24, 0),
         ("legR", "hip", 24, 0)]

# Slots in draw order (back first): (slot, bone, x, y, width, height) in units.
SLOTS = [("hairBack", "head", 0, 70, 168, 200), ("legL", "legL", 0, -124, 40, 248),
         ("legR", "legR", 0, -124, 40, 248), ("body", "torso", 0, 60, 184, 288),
         ("armL", "armL", 0, -80, 32, 168), ("armR", "armR", 0, -80, 32, 168),
         ("head", "head", 0, 84, 136, 160), ("eyes", "head", 0, 84, 84, 20), ("hair", "head", 0, 124, 156, 100)]


def slot_geometry(name):
    for slot in SLOTS:
        if slot[0] == name:
            return slot
    raise KeyError(name)


def picture_size(name):
    _, _, _, _, w, h = slot_geometry(name)
    return w // UNIT, h // UNIT


def outfit_picture(colour, boy):
    w, h = picture_size("body")
    if boy:
        inside = lambda u, v: abs(u - 0.5) < 0.36 and 0.04 < v < 0.98 and not (v < 0.14 and abs(u - 0.5) < 0.1)
    else:
        inside = shapes.dress
    return png.supersample(w, h, shapes.fill(inside, colour + (255,)))


def hair_pictures(colour, style):
    """The front hair (a cap with bangs) and the back hair of a style."""
    fw, fh = picture_size("hair")
    bw, bh = picture_size("hairBack")
    cap = lambda u, v: math.hypot((u - 0.5) / 0.5, (v - 0.9) / 0.9) <= 1 and not (v > 0.7 and 0.28 < u < 0.72)
    back = {
        "bob": lambda u, v: abs(u - 0.5) < 0.46 and v < 0.62,
        "long": lambda u, v: abs(u - 0.5) < 0.46 - 0.06 * v and v < 0.98,
        "short": lambda u, v: abs(u - 0.5) < 0.42 and v < 0.4,
        "tails": lambda u, v: (abs(u - 0.5) < 0.4 and v < 0.45) or (abs(u - 0.5) > 0.3 and v < 0.85),
    }[style]
    return (png.supersample(fw, fh, shapes.fill(cap, colour)), png.supersample(bw, bh, shapes.fill(back, colour)))


def plain_picture(name, colour, inside=shapes.rounded_rect(0.3)):
    w, h = picture_size(name)
    return png.supersample(w, h, shapes.fill(inside, colour))


def eyes_picture():
    w, h = picture_size("eyes")
    eye = lambda u, v: min(math.hypot((u - c) * w, (v - 0.5) * h) for c in (0.22, 0.78)) < h * 0.45
    return png.supersample(w, h, shapes.fill(eye, (60, 40, 50, 255)))


def region_attachment(slot, path=None):
    _, _, x, y, w, h = slot_geometry(slot)
    return skeleton.region_attachment(w, h, x, y, path)


# Mood motions by mood number: bone -> {kind: keys}; moods differ in gesture and length.
def mood_motion(number):
    kind = number % 4
    length = 1.2 + 0.2 * (number % 3)
    half = length / 2
    if kind == 0:  # a wave
        return length, {"armR": {"rotate": [(0, 0), (half / 2, 50), (half, 25), (half * 1.5, 50), (length, 0)]},
                        "head": {"rotate": [(0, 0), (half, 6), (length, 0)]}}
    if kind == 1:  # a hop with arms out
        return length, {"hip": {"translate": [(0, (0, 0)), (half, (0, 24)), (length, (0, 0))]},
                        "armL": {"rotate": [(0, 0), (half, -35), (length, 0)]},
                        "armR": {"rotate": [(0, 0), (half, 35), (length, 0)]}}
    if kind == 2:  # a tilt of the head and body
        return length, {"head": {"rotate": [(0, 0), (half, 12), (length, 0)]},
                        "torso": {"rotate": [(0, 0), (half, 4), (length, 0)]}}
    return length, {"head": {"rotate": [(0, 0), (half / 2, -8), (half, 8), (half * 1.5, -8), (length, 0)]},
                    "armL": {"rotate": [(0, 0), (half, -20), (length, 0)]}}


IDLE_MOTION = {"hip": {"translate": [(0, (0, 0)), (1.0, (0, -5)), (2.0, (0, 0))]},
               "head": {"rotate": [(0, 0), (1.0, 3), (2.0, 0)]},
               "armL": {"rotate": [(0, 0), (1.0, 4), (2.0, 0)]},
               "armR": {"rotate": [(0, 0), (1.0, -4), (2.0, 0)]}}


def timelines(motion):
    out = {}
    for bone, kinds in motion.items():
        out[bone] = {}
        for kind, frames in kinds.items():
            if kind == "rotate":
                out[bone][kind] = [{"time": t, "angle": a} for t, a in frames]
            else:
                out[bone][kind] = [{"time": t, "x": x, "y": y} for t, (x, y) in frames]
    return {"bones": out}


# The moods of a speaker's list in the show scenes' friend picker: "aniMood%02d%02d" with its speaker
# number and 1 to SHOW_MOODS.
SHOW_MOODS = 10


def speaker_moods():
    """The mood animations each speaker needs, by speaker number: every mood of its show picker list
    and every mood the talk lines give it."""
    moods = {number: {f"aniMood{number:02d}{m:02d}" for m in range(1, SHOW_MOODS + 1)} for number in SPEAKERS}
    for _level, _side, lines in talk_lines.GROUPS:
        for line in lines:
            if line["speaker"] in moods:
                moods[line["speaker"]].add(line["mood"])
    return moods


def write_speaker(resources, number, moods):
    name, hair_colour, style, outfits = SPEAKERS[number]
    folder = os.path.join(resources, "game", "skeleton", name)
    os.makedirs(folder, exist_ok=True)
    boy = name.startswith("boy")
    front_hair, back_hair = hair_pictures(hair_colour, style)
    regions = {"hair": front_hair, "hairBack": back_hair, "eyes": eyes_picture(),
               "head": plain_picture("head", SKIN_COLOUR, shapes.disc(0.49)), "legL": plain_picture("legL", SKIN_COLOUR),
               "legR": plain_picture("legR", SKIN_COLOUR), "armL": plain_picture("armL", SKIN_COLOUR),
               "armR": plain_picture("armR", SKIN_COLOUR)}
    for skin, colour in zip(SKINS, outfits):
        regions["outfit_" + skin] = outfit_picture(colour, boy)
    skeleton.write_atlas(folder, name, regions)

    bones = [{"name": b} if parent is None else {"name": b, "parent": parent, "x": x, "y": y}
             for b, parent, x, y in BONES]
    slots = [{"name": slot, "bone": bone, "attachment": "outfit" if slot == "body" else slot}
             for slot, bone, *_ in SLOTS]
    default = {slot: {slot: region_attachment(slot)} for slot, *_ in SLOTS if slot != "body"}
    skins = {"default": default}
    for skin in SKINS:
        skins[skin] = {"body": {"outfit": region_attachment("body", "outfit_" + skin)}}
    animations = {f"aniIdle{number:02d}": timelines(IDLE_MOTION)}
    for mood in sorted(moods):
        _, motion = mood_motion(int(mood[-2:]))
        animations[mood] = timelines(motion)
    skeleton.write_skeleton(os.path.join(folder, name + ".json"), bones, slots, skins, animations, size=(200, 580))


# ---- the talk layout

BOX_SIZE = (720, 256)
NARRATION_SIZE = (720, 220)
PLATE_SHORT = (200, 60)
PLATE_LONG = (320, 60)
SKIP_SIZE = (150, 64)

GIRL_BOX = (250, 214, 228, 255)
GIRL_BORDER = (220, 110, 160, 255)
OTHER_BOX = (214, 230, 250, 255)
OTHER_BORDER = (100, 140, 210, 255)
NARRATION_BOX = (70, 50, 90, 255)
SHORT_PLATE = (250, 180, 90, 255)
LONG_PLATE = (130, 200, 130, 255)
SKIP_COLOUR = (240, 120, 160, 255)
TEXT_COLOUR = (70, 50, 70)


def ui_picture(resources, name, size, paint):
    """A picture of the layout; paint gives a colour or None (transparent) at every pixel."""
    path = f"{UI_FOLDER}/{name}.png"
    full = os.path.join(resources, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    png.write(full, png.sample(size[0], size[1], lambda u, v: paint(u, v) or (0, 0, 0, 0)))
    return path


def write_talk_layout(resources):
    girl_box = ui_picture(resources, "talk001", BOX_SIZE, shapes.rounded(GIRL_BOX, GIRL_BORDER, 0.12, 0.02))
    other_box = ui_picture(resources, "talk002", BOX_SIZE, shapes.rounded(OTHER_BOX, OTHER_BORDER, 0.12, 0.02))
    narration = ui_picture(resources, "talk003", NARRATION_SIZE,
                           shapes.fill(shapes.rounded_rect(0.1), NARRATION_BOX[:3] + (210,)))
    plain = lambda colour: shapes.fill(shapes.rounded_rect(0.45), colour)
    short_plate = ui_picture(resources, "talk002NameShort", PLATE_SHORT, plain(SHORT_PLATE))
    long_plate = ui_picture(resources, "talk002NameLong", PLATE_LONG, plain(LONG_PLATE))
    skip = ui_picture(resources, "skipButton", SKIP_SIZE, plain(SKIP_COLOUR))

    box_place = dict(position=(384, 40), anchor=(0.5, 0))

    def body_text(name, colour=TEXT_COLOUR, size=(660, 150), centred=False):
        return scene.text(name, "", font_size=30, color=colour, centred=centred, position=(30, 30),
                          anchor=(0, 0), size=size, IsCustomSize=True)

    def plate(name, path, size, label):
        return scene.sprite(name, path, [scene.text(label, "", font_size=32, color=(255, 255, 255),
                                                    position=(size[0] / 2, size[1] / 2), anchor=(0.5, 0.5))],
                            position=(40 + size[0] / 2, BOX_SIZE[1] - 6), anchor=(0.5, 0.5))

    speakers = [scene.skeleton(f"modle{n:03d}", f"game/skeleton/{SPEAKERS[n][0]}/{SPEAKERS[n][0]}.json",
                               animation=f"aniIdle{n:02d}", skin="a", position=(540, 300), scale=(0.9, 0.9))
                for n in SPEAKERS]
    root = scene.layer("talk", [
        scene.layer("touchLayer"),
        *speakers,
        scene.skeleton("modle001", GIRL_SKELETON, animation="aniIdle01", position=(230, 300), scale=(0.8, 0.8)),
        scene.sprite("talk001", girl_box, [
            scene.text("modelName001", "", font_size=34, color=GIRL_BORDER[:3], centred=False,
                       position=(40, BOX_SIZE[1] - 46), anchor=(0, 0)),
            body_text("talkLabel001"),
        ], **box_place),
        scene.sprite("talk002", other_box, [
            plate("talk002NameShort", short_plate, PLATE_SHORT, "modelNameShort"),
            plate("talk002NameLong", long_plate, PLATE_LONG, "modelNameLong"),
            body_text("talkLabel002"),
        ], **box_place),
        scene.sprite("talk003", narration, [
            body_text("talkLabel003", colour=(255, 255, 255), size=(660, 160), centred=True),
        ], position=(384, 60), anchor=(0.5, 0)),
        scene.sprite("skipButton", skip, [
            scene.text("skip", "Skip", font_size=30, position=(SKIP_SIZE[0] / 2, SKIP_SIZE[1] / 2), anchor=(0.5, 0.5)),
        ], position=(678, 1303), anchor=(0.5, 0.5)),
        scene.text("goOnButton", "", font_size=26, color=GIRL_BORDER[:3], position=(620, 62), anchor=(0.5, 0.5)),
    ])
    scene.write(os.path.join(resources, "game", "json", "talk.json"), scene.scene_file(root))


# ---- stage pictures and talk pictures

STAGE_SIZE = (512, 909)
TOP_BAND = 150  # rows of a stage picture with a top picture left transparent for it


def stage_painter(wall, floor, curtain, top_band):
    def paint(u, v):
        y = v * STAGE_SIZE[1]
        if y < top_band:
            return (0, 0, 0, 0)
        if u < 0.12 or u > 0.88:
            return curtain
        if v > 0.72:
            return floor
        return wall
    return paint


def top_painter(colour, light):
    def paint(u, v):
        bulbs = math.hypot(((u * 8) % 1) - 0.5, (v - 0.55) * 4) < 0.25
        return light if bulbs else colour
    return paint


STAGES = {
    "game/09_showSchool/showSchool.png": ((250, 236, 210, 255), (200, 150, 100, 255), (200, 60, 80, 255), True),
    "game/06_showGym/showGym.png": ((214, 236, 250, 255), (230, 190, 120, 255), (60, 90, 170, 255), True),
    "game/07_showPark/showPark.png": ((170, 220, 250, 255), (120, 200, 100, 255), (80, 160, 80, 255), False),
    "game/08_showGame/showGame.png": ((60, 40, 110, 255), (120, 80, 160, 255), (230, 180, 60, 255), False),
}
TOP_PICTURES = {
    "game/09_showSchool/showSchoo_s.png": ((120, 40, 60, 255), (255, 240, 150, 255)),
    "game/06_showGym/showGym_s.png": ((40, 50, 90, 255), (255, 255, 220, 255)),
}


def write_stage_pictures(resources):
    for path, (wall, floor, curtain, with_top) in STAGES.items():
        full = os.path.join(resources, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        png.write(full, png.sample(*STAGE_SIZE, stage_painter(wall, floor, curtain, TOP_BAND if with_top else 0)))
    for path, (colour, light) in TOP_PICTURES.items():
        png.write(os.path.join(resources, path), png.sample(STAGE_SIZE[0], TOP_BAND + 30, top_painter(colour, light)))


def picture_ids():
    ids = []
    for _level, _side, lines in talk_lines.GROUPS:
        for line in lines:
            if line["speaker"] == talk_lines.NARRATOR and line["skin"] and line["skin"] not in ids:
                ids.append(line["skin"])
    return ids


def talk_picture_painter(u, v):
    """A night scene: a dark sky with a moon over a lit stage."""
    if math.hypot(u - 0.75, (v - 0.18) * 0.56) < 0.09:
        return (255, 244, 190, 255)
    if v > 0.7:
        return (150, 90, 60, 255) if abs(u - 0.5) < 0.42 else (60, 40, 40, 255)
    return (30, 30, 80, 255)


def write_talk_pictures(resources):
    folder = os.path.join(resources, PICTURE_FOLDER)
    os.makedirs(folder, exist_ok=True)
    for picture in picture_ids():
        png.write(os.path.join(folder, picture + ".png"), png.sample(768, 1363, talk_picture_painter))


def main():
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "resources")
    os.makedirs(os.path.join(resources, "game", "json"), exist_ok=True)
    for number, moods in speaker_moods().items():
        write_speaker(resources, number, moods)
    write_talk_layout(resources)
    write_stage_pictures(resources)
    write_talk_pictures(resources)


if __name__ == "__main__":
    main()
