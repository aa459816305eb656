#!/usr/bin/env python3
"""Writes what the welcome scene, the town map, the opening talk and the photo album read from the
sample pack into resources/:

- game/json/welcome.json: the title screen (the logo skeleton "logoSk" with its animations "aniIdle"
  and "aniIdle2", the play button "play") over a sky; the toolbar's pictures button/forParents.png,
  button/info.png, button/sound_on.png and button/sound_off.png, the channel buttons
  button/moreoppo.png and button/ageTips.png, and the audit build's plain logo
  game/11_welcome/logo.png.
- game/json/main.json: the town map. The strip "bg_main" (MAP_WIDTH wide: four screens of town on
  pictures of half the size drawn at scale 2) holds the 24 level holders "level<c>-<l>" (chapter 1 to
  8, level 1 to 3), each with its glow "levelShadow<c>-<l>", its picture "levelImg<c>-<l>" (a direct
  child, the button), its stars "mainStar<c>-<l>-001" to "-003", its hidden lock "lock<nnn>" and its
  number; and the 8 buildings, each a touch area "main<nnn>Layer" holding its skeleton "main<nnn>"
  and its sign "mainWord<nnn>" (both with "aniIdle" and "aniClick"). The pictures are in
  game/12_main/: the level's locked look levelLock.png, its open look levelUnlockNoPlay.png, its
  played look levelUnlcokPlay.png, the glow, the star, the lock and the photo book book01.png /
  book02.png (a new photo waits).
- game/json/talk_op.json: the opening story: its two backgrounds "talk_op02_2" (shown first) and
  "talk_op03_3", the "book" with the skeletons "book001" and "book002" (a page turning, "aniIdle"),
  the girl's placeholders "mainModel", "mainModelHairFront" and "mainModelHairBack", the text box
  "talk_op001" with "talkLabel001", the full-window "touchLayer", "skipButton" with its caption
  "skip" and the hint "goOnButton".
- game/json/showPhotoLayer.json: the photo album: the phone header "phoneBg" with the girl's name
  "model001Name", the list's rectangle "photoRectLayer", the extra room above the first card
  "bgHighLayer", the hidden card template "everyBg" (the photo frame "photoShowLayer", the buttons
  "love", "delete", "share", "email" and "savedPhone" and the label templates "loveCount",
  "shareText", "emailText" and "savedPhoneText"), the hidden marker "everyPos", the four close
  areas "closeLayer001" to "closeLayer004", the home button "photohome" and the hit rectangles of the
  buttons "shareTouchRect", "emailTouchRect", "photoTouchRect" and "loveTouchLayer" (rectangles in
  the buttons' own space). Pictures in game/10_photo/, the flying heart 0003_love-1.png among them.
- game/skeleton/welcome/logo, game/skeleton/town/building and buildingWord (one skin per building,
  "b001" to "b008"), game/skeleton/talkOp/book (skins "a" and "b").

Usage: tools/make_town_pack.py [resources folder]
"""
import math
import os
import sys

from fspack import png, scene, shapes, skeleton
from make_girl_pack import model_nodes

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

UNIT = 4  # skeleton units per atlas pixel
WHITE = (255, 255, 255, 255)
PINK = (250, 150, 190, 255)
DEEP_PINK = (220, 90, 150, 255)
PURPLE = (110, 60, 140)


def write_picture(resources, path, rows):
    full = os.path.join(resources, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    png.write(full, rows)
    return path


def bone_keys(kind, keys):
    """Timeline keys of a bone: (time, value) with value an angle or an (x, y) pair."""
    if kind == "rotate":
        return [{"time": t, "angle": a} for t, a in keys]
    return [{"time": t, "x": x, "y": y} for t, (x, y) in keys]


def animation(bones):
    """{bone: {kind: keys}} as skeleton timelines."""
    return {"bones": {bone: {kind: bone_keys(kind, keys) for kind, keys in kinds.items()}
                      for bone, kinds in bones.items()}}


def write_skeleton_files(resources, folder, name, regions, bones, slots, skins, animations, size):
    """regions: {region: rows}; slots: (slot, bone, attachment); skins: {skin: {slot: {attachment:
    region attachment}}}."""
    full = os.path.join(resources, folder)
    os.makedirs(full, exist_ok=True)
    skeleton.write_atlas(full, name, regions)
    bone_list = [{"name": b} if parent is None else {"name": b, "parent": parent, "x": x, "y": y}
                 for b, parent, x, y in bones]
    slot_list = [{"name": slot, "bone": bone, "attachment": attachment} for slot, bone, attachment in slots]
    skeleton.write_skeleton(os.path.join(full, name + ".json"), bone_list, slot_list, skins, animations, size=size)
    return f"{folder}/{name}.json"


def region(width, height, x=0, y=0, path=None):
    """A region attachment of a picture width x height pixels, drawn UNIT times larger."""
    return skeleton.region_attachment(width * UNIT, height * UNIT, x, y, path)


# ---- the welcome scene

def write_logo_skeleton(resources):
    frame = shapes.rounded((255, 240, 250, 255), DEEP_PINK, 0.3, 0.06)
    plate = png.supersample(120, 60, lambda u, v: DEEP_PINK if shapes.heart((u - 0.5) * 3.4 + 0.5, (v - 0.5) * 1.7 + 0.5)
                            else frame(u, v))
    star = png.supersample(16, 16, shapes.fill(shapes.star, (255, 214, 90, 255)))
    regions = {"plate": plate, "star": star}
    bones = [("root", None, 0, 0), ("plate", "root", 0, 0), ("starL", "plate", -230, 110),
             ("starR", "plate", 230, 110)]
    slots = [("plate", "plate", "plate"), ("starL", "starL", "star"), ("starR", "starR", "star")]
    skins = {"default": {"plate": {"plate": region(120, 60)}, "starL": {"star": region(16, 16)},
                         "starR": {"star": region(16, 16)}}}
    animations = {
        # The logo pops in.
        "aniIdle": animation({"plate": {"scale": [(0, (0.2, 0.2)), (0.4, (1.15, 1.15)), (0.6, (1, 1))]},
                              "starL": {"rotate": [(0, 0), (0.6, 180)]}, "starR": {"rotate": [(0, 0), (0.6, -180)]}}),
        # Then it floats and its stars turn.
        "aniIdle2": animation({"plate": {"translate": [(0, (0, 0)), (1.0, (0, 14)), (2.0, (0, 0))]},
                               "starL": {"rotate": [(0, 0), (1.0, 120), (2.0, 0)]},
                               "starR": {"rotate": [(0, 0), (1.0, -120), (2.0, 0)]}}),
    }
    return write_skeleton_files(resources, "game/skeleton/welcome", "logo", regions, bones, slots, skins,
                                animations, (520, 300))


def play_triangle(u, v):
    return 0.38 <= u <= 0.7 and abs(v - 0.5) <= (0.7 - u) * 0.9


def play_glyph(u, v):
    """A disc with the play triangle cut out."""
    return shapes.disc(0.47)(u, v) and not play_triangle(u, v)


def write_welcome(resources):
    logo = write_logo_skeleton(resources)
    play = write_picture(resources, "game/11_welcome/play.png",
                         png.supersample(200, 200, shapes.layered([(shapes.disc(0.48), DEEP_PINK),
                                                                   (play_glyph, PINK)])))
    write_picture(resources, "game/11_welcome/logo.png", png.supersample(240, 120, shapes.rounded(
        (255, 240, 250, 255), DEEP_PINK, 0.3, 0.06)))
    # The toolbar's buttons; "forParents" has the size of the common button its label comes from.
    write_picture(resources, "button/forParents.png",
                  png.supersample(200, 72, shapes.rounded((250, 140, 180, 255), (200, 80, 130, 255), 0.45, 0.05)))
    info = shapes.layered([(shapes.disc(0.47), PINK), (lambda u, v: abs(u - 0.5) < 0.06 and 0.42 < v < 0.75, WHITE),
                           (shapes.disc(0.07, 0.5, 0.3), WHITE)])
    write_picture(resources, "button/info.png", png.supersample(88, 88, info))
    note = lambda u, v: (0.56 <= u <= 0.62 and 0.26 <= v <= 0.66) or math.hypot((u - 0.5) * 1.3, v - 0.68) <= 0.1
    write_picture(resources, "button/sound_on.png",
                  png.supersample(88, 88, shapes.layered([(shapes.disc(0.47), PINK), (note, WHITE)])))
    slash = lambda u, v: abs(u - v) <= 0.04 and 0.2 <= u <= 0.8
    write_picture(resources, "button/sound_off.png", png.supersample(88, 88, shapes.layered(
        [(shapes.disc(0.47), (190, 170, 180, 255)), (note, WHITE), (slash, WHITE)])))
    write_picture(resources, "button/moreoppo.png",
                  png.supersample(72, 160, shapes.rounded((120, 200, 120, 255), (60, 140, 60, 255), 0.4, 0.06)))
    write_picture(resources, "button/ageTips.png",
                  png.supersample(72, 160, shapes.rounded((255, 230, 120, 255), (210, 160, 40, 255), 0.4, 0.06)))

    root = scene.layer("welcome", [
        scene.panel("welcomeBg", (768, 1363), gradient=((255, 214, 232), (190, 220, 255))),
        scene.skeleton("logoSk", logo, position=(384, 920)),
        scene.sprite("play", play, position=(384, 430), anchor=(0.5, 0.5)),
    ])
    scene.write(os.path.join(resources, "game", "json", "welcome.json"), scene.scene_file(root))


# ---- the town map

MAP_WIDTH = 3072
MAP_HEIGHT = 1363
TILE = (384, 682)  # each background picture, drawn at scale 2
CHAPTER_WIDTH = MAP_WIDTH // 8
HOLDER = 140
MAIN_FOLDER = "game/12_main"


def road_y(x):
    """The middle of the road across the town, map points."""
    return 520 + 90 * math.sin(x / MAP_WIDTH * 2 * math.pi * 3)


def map_painter(left):
    """The town from map x left on, for one tile: a sky, hills, grass and the road."""
    def paint(u, v):
        x = left + u * TILE[0] * 2
        y = MAP_HEIGHT - v * TILE[1] * 2
        hills = 900 + 60 * math.sin(x / 310) + 40 * math.sin(x / 97)
        if y > hills:
            t = min(1, (y - hills) / (MAP_HEIGHT - hills))
            return (round(200 - 60 * t), round(230 - 30 * t), 255, 255)
        if abs(y - road_y(x)) < 70:
            edge = abs(y - road_y(x)) > 62
            return (235, 200, 150, 255) if edge else (250, 226, 180, 255)
        return (round(150 + 12 * math.sin(x / 53) * math.sin(y / 41)), 210, 120, 255)
    return paint


def level_place(n):
    """The centre of level n (1 to 24) on the road."""
    chapter, level = (n - 1) // 3, (n - 1) % 3
    x = chapter * CHAPTER_WIDTH + 72 + level * 120
    return x, road_y(x)


def write_building_skeletons(resources):
    colours = [(250, 170, 170), (170, 200, 250), (250, 220, 150), (190, 240, 190), (150, 210, 240),
               (230, 180, 250), (250, 200, 120), (180, 220, 250)]

    def house(colour):
        wall = lambda u, v: 0.1 < u < 0.9 and 0.4 < v < 1.0
        roof = lambda u, v: v <= 0.45 and abs(u - 0.5) <= v * 1.05
        door = lambda u, v: abs(u - 0.5) < 0.1 and v > 0.75
        window = lambda u, v: any(abs(u - c) < 0.08 for c in (0.25, 0.75)) and 0.55 < v < 0.68
        return png.supersample(64, 72, shapes.layered([(wall, colour + (255,)), (roof, (200, 80, 90, 255)),
                                                       (door, (140, 90, 60, 255)), (window, (255, 250, 200, 255))]),
                               n=2)

    def sign(colour):
        return png.supersample(48, 16, shapes.rounded(colour + (255,), (120, 80, 50, 255), 0.3, 0.1), n=2)

    bones = [("root", None, 0, 0), ("body", "root", 0, 0)]
    idle = animation({"body": {"scale": [(0, (1, 1)), (1.0, (1.02, 0.98)), (2.0, (1, 1))]}})
    click = animation({"body": {"scale": [(0, (1, 1)), (0.15, (1.12, 0.86)), (0.35, (0.92, 1.1)),
                                          (0.6, (1, 1))]}})
    files = []
    for name, picture, size, lift in (("building", house, (64, 72), 36), ("buildingWord", sign, (48, 16), 8)):
        regions = {f"{name}_b{b + 1:03d}": picture(colour) for b, colour in enumerate(colours)}
        skins = {"default": {}}
        for b in range(8):
            skins[f"b{b + 1:03d}"] = {"body": {"picture": region(*size, 0, lift * UNIT, f"{name}_b{b + 1:03d}")}}
        files.append(write_skeleton_files(resources, "game/skeleton/town", name, regions, bones,
                                          [("body", "body", "picture")], skins,
                                          {"aniIdle": idle, "aniClick": click}, (size[0] * UNIT, size[1] * UNIT)))
    return files


def write_map_pictures(resources):
    paths = {}
    paths["lock"] = write_picture(resources, f"{MAIN_FOLDER}/levelLock.png", png.supersample(
        110, 110, shapes.layered([(shapes.disc(0.48), (170, 160, 180, 255)), (shapes.ring(0.48, 0.42), (120, 110, 130, 255)),
                                  (lambda u, v: 0.34 < u < 0.66 and 0.45 < v < 0.72, (90, 80, 100, 255)),
                                  (shapes.ring(0.14, 0.09), (90, 80, 100, 255))])))
    write_picture(resources, f"{MAIN_FOLDER}/levelUnlockNoPlay.png", png.supersample(
        110, 110, shapes.layered([(shapes.disc(0.48), PINK), (shapes.ring(0.48, 0.42), DEEP_PINK), (play_triangle, WHITE)])))
    tick = lambda u, v: (abs(v - (0.55 + (u - 0.3))) < 0.06 and 0.3 < u < 0.45) or \
        (abs(v - (0.7 - (u - 0.45) * 1.2)) < 0.06 and 0.42 < u < 0.72)
    write_picture(resources, f"{MAIN_FOLDER}/levelUnlcokPlay.png", png.supersample(
        110, 110, shapes.layered([(shapes.disc(0.48), (255, 210, 90, 255)), (shapes.ring(0.48, 0.42), (220, 150, 40, 255)),
                                  (tick, WHITE)])))

    def glow(u, v):
        d = math.hypot(u - 0.5, v - 0.5) * 2
        return (255, 250, 170, round(230 * (1 - d))) if d < 1 else (0, 0, 0, 0)

    paths["glow"] = write_picture(resources, f"{MAIN_FOLDER}/levelShadow.png", png.sample(170, 170, glow))
    paths["star"] = write_picture(resources, f"{MAIN_FOLDER}/star.png",
                                  png.supersample(40, 40, shapes.fill(shapes.star, (255, 214, 60, 255))))
    paths["padlock"] = write_picture(resources, f"{MAIN_FOLDER}/lock.png", png.supersample(
        40, 48, shapes.layered([(lambda u, v: 0.15 < u < 0.85 and v > 0.45, (150, 140, 160, 255)),
                                (shapes.ring(0.3, 0.2), (150, 140, 160, 255))])))
    book = lambda cover: shapes.layered([(shapes.rounded_rect(0.15), cover), (lambda u, v: abs(u - 0.5) < 0.03, WHITE)])
    write_picture(resources, f"{MAIN_FOLDER}/book01.png", png.supersample(96, 84, book((170, 120, 220, 255))))
    dot = shapes.disc(0.14, 0.84, 0.18)
    write_picture(resources, f"{MAIN_FOLDER}/book02.png", png.supersample(
        96, 84, shapes.layered([(book((170, 120, 220, 255)), (170, 120, 220, 255)), (dot, (240, 60, 60, 255))])))
    paths["tiles"] = []
    for i in range(MAP_WIDTH // (TILE[0] * 2)):
        paths["tiles"].append(write_picture(resources, f"{MAIN_FOLDER}/map{i + 1:03d}.png",
                                            png.sample(*TILE, map_painter(i * TILE[0] * 2))))
    return paths


def level_holder(n, paths):
    chapter, level = (n - 1) // 3 + 1, (n - 1) % 3 + 1
    s = f"{chapter}-{level}"
    x, y = level_place(n)
    middle = (HOLDER / 2, HOLDER / 2)
    stars = [scene.sprite(f"mainStar{s}-{i:03d}", paths["star"], position=(HOLDER / 2 + (i - 2) * 42, HOLDER + 4 - abs(i - 2) * 10),
                          anchor=(0.5, 0.5)) for i in (1, 2, 3)]
    return scene.panel(f"level{s}", (HOLDER, HOLDER), [
        scene.sprite(f"levelShadow{s}", paths["glow"], position=middle, anchor=(0.5, 0.5)),
        scene.sprite(f"levelImg{s}", paths["lock"], position=middle, anchor=(0.5, 0.5)),
        scene.text(f"levelNum{s}", s, font_size=26, color=(80, 50, 90), position=(HOLDER / 2, -10), anchor=(0.5, 0.5)),
        *stars,
        scene.sprite(f"lock{n:03d}", paths["padlock"], position=middle, anchor=(0.5, 0.5), visible=False),
    ], position=(x - HOLDER / 2, y - HOLDER / 2))


BUILDING_AREA = (300, 340)


def building(b, files):
    body, word = files
    left = (b - 1) * CHAPTER_WIDTH + (CHAPTER_WIDTH - BUILDING_AREA[0]) / 2
    return scene.panel(f"main{b:03d}Layer", BUILDING_AREA, [
        scene.skeleton(f"main{b:03d}", body, animation="aniIdle", skin=f"b{b:03d}", position=(BUILDING_AREA[0] / 2, 10)),
        scene.skeleton(f"mainWord{b:03d}", word, animation="aniIdle", skin=f"b{b:03d}",
                       position=(BUILDING_AREA[0] / 2, BUILDING_AREA[1] - 40)),
    ], position=(left, 700))


def write_map(resources):
    paths = write_map_pictures(resources)
    files = write_building_skeletons(resources)
    tiles = [scene.sprite(f"mapBg{i + 1:03d}", path, position=(i * TILE[0] * 2, 0), anchor=(0, 0), scale=(2, 2))
             for i, path in enumerate(paths["tiles"])]
    strip = scene.panel("bg_main", (MAP_WIDTH, MAP_HEIGHT),
                        tiles + [building(b, files) for b in range(1, 9)] + [level_holder(n, paths) for n in range(1, 25)])
    scene.write(os.path.join(resources, "game", "json", "main.json"), scene.scene_file(scene.layer("main", [strip])))


# ---- the opening talk

TALK_UI = "game/14_UI/talk"  # the talk overlay's pictures (tools/make_talk_pack.py)


def room_painter(wall, floor, window):
    def paint(u, v):
        if v > 0.7:
            return floor
        if 0.15 < u < 0.5 and 0.12 < v < 0.42:
            return window if abs(u - 0.325) > 0.008 and abs(v - 0.27) > 0.008 else WHITE
        return wall
    return paint


def write_book_skeleton(resources):
    page = lambda colour: png.supersample(40, 52, shapes.rounded(colour, (120, 80, 60, 255), 0.08, 0.05), n=2)
    regions = {"pageLeft": page((250, 245, 230, 255)), "pageRight": page((250, 245, 230, 255)),
               "cover_a": page((200, 90, 120, 255)), "cover_b": page((90, 130, 200, 255))}
    bones = [("root", None, 0, 0), ("spine", "root", 0, 0), ("turn", "spine", 0, 0)]
    w, h = 40 * UNIT, 52 * UNIT
    slots = [("left", "spine", "pageLeft"), ("right", "spine", "pageRight"), ("turn", "turn", "cover")]
    default = {"left": {"pageLeft": region(40, 52, -w / 2, h / 2)}, "right": {"pageRight": region(40, 52, w / 2, h / 2)}}
    skins = {"default": default}
    for skin in "ab":
        skins[skin] = {"turn": {"cover": region(40, 52, w / 2, h / 2, f"cover_{skin}")}}
    # The cover turns over the spine from the right to the left.
    turn = animation({"turn": {"scale": [(0, (1, 1)), (0.5, (0.02, 1)), (1.0, (-1, 1))]}})
    return write_skeleton_files(resources, "game/skeleton/talkOp", "book", regions, bones, slots, skins,
                                {"aniIdle": turn}, (2 * w, h))


def write_talk_op(resources):
    book = write_book_skeleton(resources)
    first = write_picture(resources, "game/13_talkOp/room.png",
                          png.sample(*TILE, room_painter((255, 228, 236, 255), (214, 170, 140, 255), (170, 215, 255, 255))))
    second = write_picture(resources, "game/13_talkOp/school.png",
                           png.sample(*TILE, room_painter((230, 236, 255, 255), (190, 200, 160, 255), (255, 236, 160, 255))))
    box = f"{TALK_UI}/talk001.png"
    skip = f"{TALK_UI}/skipButton.png"
    root = scene.layer("talk_op", [
        scene.sprite("talk_op02_2", first, position=(0, 0), anchor=(0, 0), scale=(2, 2)),
        scene.sprite("talk_op03_3", second, position=(0, 0), anchor=(0, 0), scale=(2, 2)),
        scene.single_node("book", [
            scene.skeleton("book001", book, skin="a", position=(-170, 0)),
            scene.skeleton("book002", book, skin="b", position=(170, 0)),
        ], position=(384, 880)),
        *model_nodes((560, 300), 0.8),
        scene.sprite("talk_op001", box, [
            scene.text("talkLabel001", "", font_size=30, color=(70, 50, 70), centred=False, position=(30, 30),
                       anchor=(0, 0), size=(660, 150), IsCustomSize=True),
        ], position=(384, 40), anchor=(0.5, 0)),
        scene.layer("touchLayer"),
        scene.sprite("skipButton", skip, [
            scene.text("skip", "Skip", font_size=30, position=(75, 32), anchor=(0.5, 0.5)),
        ], position=(678, 1303), anchor=(0.5, 0.5)),
        scene.text("goOnButton", "", font_size=26, color=(220, 110, 160), position=(620, 62), anchor=(0.5, 0.5)),
    ])
    scene.write(os.path.join(resources, "game", "json", "talk_op.json"), scene.scene_file(root))


# ---- the photo album

PHOTO_FOLDER = "game/10_photo"
CARD = (720, 440)
ICON = 64
TOP_BAR = 120
HEADER = (768, 300)
LIST_TOP = 1363 - TOP_BAR
# A button's hit rectangle in its own space: the icon and the caption below it.
BUTTON_HIT = (-16, -44, ICON + 32, ICON + 60)
LOVE_HIT = (-20, -20, 200, ICON + 40)


def icon(resources, name, glyph, colour=PINK):
    return write_picture(resources, f"{PHOTO_FOLDER}/{name}.png",
                         png.supersample(ICON, ICON, shapes.layered([(shapes.disc(0.47), colour), (glyph, WHITE)])))


def avatar(u, v):
    """A round picture at the left of the header (the header is wider than high)."""
    return math.hypot((u - 0.16) * HEADER[0] / HEADER[1], v - 0.55) <= 0.32


def write_album(resources):
    paint = shapes.rounded(WHITE, (225, 215, 230, 255), 0.03, 0.004)
    card = write_picture(resources, f"{PHOTO_FOLDER}/card.png",
                         png.sample(*CARD, lambda u, v: paint(u, v) or (0, 0, 0, 0)))
    header = write_picture(resources, f"{PHOTO_FOLDER}/phoneBg.png", png.sample(
        HEADER[0] // 2, HEADER[1] // 2, shapes.layered([(lambda u, v: True, (250, 200, 225, 255)),
                                                        (avatar, WHITE)])))
    top = write_picture(resources, f"{PHOTO_FOLDER}/topBar.png", png.sample(96, 15, lambda u, v: (150, 90, 160, 255)))
    love = write_picture(resources, f"{PHOTO_FOLDER}/love.png",
                         png.supersample(ICON, ICON, shapes.fill(shapes.heart, (240, 80, 120, 255))))
    write_picture(resources, f"{PHOTO_FOLDER}/0003_love-1.png",
                  png.supersample(48, 48, shapes.fill(shapes.heart, (255, 110, 150, 255))))
    bin_glyph = lambda u, v: (0.32 < u < 0.68 and 0.36 < v < 0.74) or (0.26 < u < 0.74 and 0.28 < v < 0.33)
    delete = icon(resources, "delete", bin_glyph, (190, 170, 190, 255))
    share = icon(resources, "share", lambda u, v: any(math.hypot(u - cx, v - cy) < 0.08
                                                      for cx, cy in ((0.35, 0.5), (0.65, 0.32), (0.65, 0.68))))
    mail = icon(resources, "email", lambda u, v: 0.26 < u < 0.74 and 0.34 < v < 0.66 and
                not (abs(v - 0.34 - abs(u - 0.5) * 0.6) < 0.02))
    save = icon(resources, "savedPhone", lambda u, v: (abs(u - 0.5) < 0.06 and 0.26 < v < 0.6) or
                (0.45 < v < 0.66 and abs(u - 0.5) < (v - 0.45) * 1.2 and v < 0.66) or (0.26 < u < 0.74 and 0.7 < v < 0.76))
    home = icon(resources, "photohome", lambda u, v: (0.26 <= v <= 0.5 and abs(u - 0.5) <= (v - 0.26) * 1.2) or
                (0.48 <= v <= 0.74 and abs(u - 0.5) <= 0.2))
    back = write_picture(resources, f"{PHOTO_FOLDER}/back.png", png.supersample(
        ICON, ICON, shapes.fill(lambda u, v: shapes.arrow_right(1 - u, v), WHITE)))

    def caption(name, text):
        return scene.text(name, text, font_size=20, color=(120, 90, 130), position=(ICON / 2, -18), anchor=(0.5, 0.5))

    def button(name, path, x, children=()):
        return scene.sprite(name, path, children, position=(x, 52), anchor=(0, 0))

    template = scene.sprite("everyBg", card, [
        scene.panel("photoShowLayer", (680, 290), position=(20, 130)),
        button("love", love, 28),
        scene.text("loveCount", "520", font_size=30, color=(240, 80, 120), centred=False, position=(104, 84),
                   anchor=(0, 0.5)),
        button("delete", delete, 290),
        button("share", share, 400, [caption("shareText", "Share")]),
        button("email", mail, 510, [caption("emailText", "E-mail")]),
        button("savedPhone", save, 620, [caption("savedPhoneText", "Photos")]),
    ], position=(384, 600), anchor=(0.5, 0.5), visible=False)

    def hit(name, rect):
        return scene.panel(name, (rect[2], rect[3]), position=(rect[0], rect[1]))

    root = scene.layer("showPhotoLayer", [
        scene.panel("photoBg", (768, 1363), color=(245, 240, 248)),
        scene.panel("photoRectLayer", (768, LIST_TOP), position=(0, 0)),
        scene.panel("bgHighLayer", HEADER, position=(0, LIST_TOP)),
        # The list raises the header by half its picture's height less 28 points when it takes it in;
        # from here that puts it right above the first card.
        scene.sprite("phoneBg", header, [
            scene.text("model001Name", "", font_size=40, color=PURPLE, centred=False, position=(150, 60),
                       anchor=(0, 0.5)),
        ], position=(384, LIST_TOP + HEADER[1] / 2 - (HEADER[1] / 4 - 28)), anchor=(0.5, 0.5), scale=(2, 2)),
        template,
        scene.sprite("everyPos", "base/none.png", position=(384, 600), anchor=(0.5, 0.5), visible=False),
        scene.sprite("photoTopBar", top, position=(0, LIST_TOP), anchor=(0, 0), scale=(8, 8)),
        scene.panel("closeLayer001", (120, TOP_BAR), [
            scene.sprite("photoBack", back, position=(60, TOP_BAR / 2), anchor=(0.5, 0.5)),
        ], position=(0, LIST_TOP)),
        scene.panel("closeLayer002", (120, 60), position=(130, LIST_TOP + 60)),
        scene.panel("closeLayer003", (120, 60), position=(260, LIST_TOP + 60)),
        scene.panel("closeLayer004", (120, 60), position=(390, LIST_TOP + 60)),
        scene.sprite("photohome", home, position=(700, LIST_TOP + TOP_BAR / 2), anchor=(0.5, 0.5)),
        hit("shareTouchRect", BUTTON_HIT),
        hit("emailTouchRect", BUTTON_HIT),
        hit("photoTouchRect", BUTTON_HIT),
        hit("loveTouchLayer", LOVE_HIT),
    ])
    scene.write(os.path.join(resources, "game", "json", "showPhotoLayer.json"), scene.scene_file(root))


def main():
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "resources")
    os.makedirs(os.path.join(resources, "game", "json"), exist_ok=True)
    write_welcome(resources)
    write_map(resources)
    write_talk_op(resources)
    write_album(resources)


if __name__ == "__main__":
    main()
