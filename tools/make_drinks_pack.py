#!/usr/bin/env python3
"""Writes the drinks and ice-cream game's layouts into resources/, with their pictures and sounds:

- game/json/drinkChoose.json: the five juices "juice001" to "juice005", their lights "liagt001" to
  "liagt005" behind them, "home" and "start";
- game/json/drink.json: the fruit board of 7 rows and 6 columns, placeholders "fruit001_001" to
  "fruit007_006" (row first); "home" and "help"; the targets' icons "Batching001" to "Batching003" with
  the labels "nowGetFritNo00N" (fruits collected) and "willGetFruitNo00N" (fruits needed) and the stars
  "star001" to "star003" (hidden, user data "noGetStar"); the step counter "stepname", "stepNumberOne",
  "stepNumberTwo" and the falling mark "stepDrop"; the combo words "removeTipsCool", "removeTipsGood",
  "removeTipsGreat" and "removeTipsAmazing";
- game/json/drink_win001.json: the how-to-play dialog: "juice", a small board whose "fruit002",
  "fruit007" and "fruit011" make the line, the "finger" that slides to "fingerMove", and "off";
- game/json/drink_win002.json: the add-steps notice the scene preloads with the others;
- game/json/drinkShow.json: the feeding show: the girl "mainModel" (her two hair skeletons as its
  children) and the friends "noMainModel001" (girl02), "noMainModel002" (boy01) and "noMainModel003"
  (girl03) behind the table, their mouth areas "mainModelMouth" and "noMainModelMouth001" to "003", the
  ice creams' places "mainIcecream" and "noMainIcecream", the spoons "mainSpoon" (holding
  "mainSpoonIcecream") and "noMainSpoon" (holding "noMainSpoonIcecream"), the tip fingers "finger001"
  and "finger002" with their ends "finger001_s" and "finger002_s", and "next";
- game/03_icecream/: the fruit tiles Batching001.png (orange), 002 (blueberry), 003 (lime), 004
  (strawberry) and 005 (lemon), the cell frame fruit999.png, the drinks icecream001.png to 005.png and
  the show's ice creams icecreamShow/iceJJ_SS.png (juice JJ, stage SS: 01 three scoops to 04 none);
- sound/drinks_00N.mp3 (N = 1 to 6 and 8) and sound/lunette_00N.mp3 (N = 3 to 6): the drinks game's
  sounds ("Drinks:007", the game-end dialog's, comes with the overlays' pack).

The skeletons are those of tools/make_girl_pack.py (the girl) and tools/make_talk_pack.py (the friends).

Usage: tools/make_drinks_pack.py [resources folder]
"""
import math
import os
import sys

from fspack import audio, png, scene, shapes
from make_girl_pack import model_nodes

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

FOLDER = "game/03_icecream"
UI = "game/03_icecream/ui"

WHITE = (255, 255, 255, 255)
CREAM = (255, 248, 236, 255)
PINK = (250, 150, 190, 255)
DARK_PINK = (200, 80, 130, 255)
GOLD = (255, 205, 60, 255)
GREEN = (110, 200, 120, 255)
BROWN = (190, 130, 70, 255)
TEXT = (110, 60, 140)

# The fruit kinds in their numbering, and the colour of each juice (that of its first fruit target).
FRUIT_COLOURS = [(250, 150, 40, 255), (80, 90, 210, 255), (120, 200, 60, 255), (230, 50, 80, 255),
                 (250, 225, 60, 255)]
JUICE_COLOURS = [FRUIT_COLOURS[0], FRUIT_COLOURS[1], FRUIT_COLOURS[2], FRUIT_COLOURS[3], FRUIT_COLOURS[4]]

ROWS, COLUMNS = 7, 6
CELL = 100
BOARD_LEFT, BOARD_TOP = 134, 930  # the centre of cell (1, 1)


def picture(resources, path, width, height, paint):
    full = os.path.join(resources, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    png.write(full, png.supersample(width, height, paint))
    return path


def shade(color, factor):
    return tuple(min(255, round(c * factor)) for c in color[:3]) + (color[3],)


def soft_glow(color):
    def paint(u, v):
        d = math.hypot(u - 0.5, v - 0.5) * 2
        return color[:3] + (round(color[3] * (1 - d) ** 1.2),) if d < 1 else None
    return paint


def button_paint(symbol, color=PINK):
    return shapes.layered([(shapes.disc(0.47), color), (symbol, WHITE)])


def house(u, v):
    roof = 0.22 <= v <= 0.5 and abs(u - 0.5) <= (v - 0.22) * 1.1
    body = 0.48 <= v <= 0.76 and abs(u - 0.5) <= 0.2 and not (0.6 <= v and abs(u - 0.5) <= 0.06)
    return roof or body


def cross(u, v):
    return abs(abs(u - 0.5) - abs(v - 0.5)) <= 0.07 and abs(u - 0.5) <= 0.25


def question(u, v):
    hook = 0.12 <= math.hypot(u - 0.5, v - 0.38) <= 0.2 and not (v > 0.38 and u < 0.5)
    stem = abs(u - 0.5) <= 0.05 and 0.5 <= v <= 0.64
    dot = math.hypot(u - 0.5, v - 0.76) <= 0.06
    return hook or stem or dot


# ---- fruits, frames and drinks

def fruit_paint(kind):
    color = FRUIT_COLOURS[kind - 1]
    light, dark = shade(color, 1.25), shade(color, 0.7)
    leaf = (70, 160, 60, 255)
    if kind == 1:  # orange: a round fruit with a leaf
        return shapes.layered([(shapes.disc(0.4, 0.5, 0.55), dark), (shapes.disc(0.36, 0.5, 0.55), color),
                               (shapes.disc(0.1, 0.38, 0.42), light),
                               (lambda u, v: math.hypot((u - 0.6) * 2, v - 0.16) <= 0.12, leaf)])
    if kind == 2:  # blueberries: a cluster
        berries = [(0.36, 0.4), (0.64, 0.4), (0.5, 0.64), (0.3, 0.66), (0.7, 0.66)]
        layers = [(shapes.disc(0.19, x, y), dark) for x, y in berries]
        layers += [(shapes.disc(0.15, x, y), color) for x, y in berries]
        layers += [(shapes.disc(0.05, x - 0.04, y - 0.05), light) for x, y in berries]
        return shapes.layered(layers)
    if kind == 3:  # lime: a slice with its segments
        def segments(u, v):
            r = math.hypot(u - 0.5, v - 0.5)
            a = math.atan2(v - 0.5, u - 0.5)
            return r <= 0.34 and abs(math.sin(a * 4)) > 0.12 and r > 0.05
        return shapes.layered([(shapes.disc(0.45), dark), (shapes.disc(0.4), (230, 250, 200, 255)),
                               (segments, color)])
    if kind == 4:  # strawberry: a heart upside down with seeds and leaves
        body = lambda u, v: shapes.heart(u, 1.05 - v)
        seeds = lambda u, v: body(u, v) and (round(u * 10) + round(v * 10)) % 3 == 0 and \
            abs(u * 10 - round(u * 10)) < 0.18 and abs(v * 10 - round(v * 10)) < 0.18
        leaves = lambda u, v: v < 0.3 and abs(u - 0.5) < (0.3 - v) * 1.2 + 0.05
        return shapes.layered([(body, color), (seeds, (255, 240, 150, 255)), (leaves, leaf)])
    # lemon: an oval with pointed ends
    oval = lambda u, v: ((u - 0.5) / 0.44) ** 2 + ((v - 0.5) / 0.32) ** 2 <= 1 or \
        (abs(v - 0.5) < 0.06 and abs(u - 0.5) < 0.48)
    return shapes.layered([(oval, dark), (lambda u, v: ((u - 0.5) / 0.4) ** 2 + ((v - 0.5) / 0.28) ** 2 <= 1,
                                          color),
                           (shapes.disc(0.07, 0.38, 0.4), light)])


def drink_paint(color):
    """A tall glass of juice with a straw."""
    def glass(u, v):
        half = 0.26 + 0.08 * (1 - v)
        return abs(u - 0.5) <= half and 0.18 <= v <= 0.95
    def juice(u, v):
        half = 0.22 + 0.08 * (1 - v)
        return abs(u - 0.5) <= half and 0.34 <= v <= 0.91
    straw = lambda u, v: abs((u - 0.62) - (0.34 - v) * 0.25) <= 0.035 and 0.02 <= v <= 0.5
    return shapes.layered([(glass, (220, 240, 250, 255)), (juice, color), (straw, (240, 90, 120, 255)),
                           (lambda u, v: abs(u - 0.36) < 0.03 and 0.4 <= v <= 0.8, shade(color, 1.3))])


def icecream_paint(color, scoops):
    """A cone holding scoops (0 to 3) of the juice's ice cream."""
    cone = lambda u, v: v >= 0.58 and abs(u - 0.5) <= (1.0 - v) * 0.62
    waffle = lambda u, v: cone(u, v) and (abs(((u + v) * 12) % 2 - 1) < 0.15 or abs(((u - v) * 12) % 2 - 1) < 0.15)
    layers = [(cone, BROWN), (waffle, shade(BROWN, 0.75))]
    places = [(0.5, 0.5), (0.5, 0.33), (0.5, 0.17)]
    for x, y in places[:scoops]:
        layers.append((shapes.disc(0.2, x, y), shade(color, 0.85)))
        layers.append((shapes.disc(0.17, x, y - 0.01), color))
        layers.append((shapes.disc(0.05, x - 0.07, y - 0.06), shade(color, 1.35)))
    return shapes.layered(layers)


def write_pictures(resources):
    for kind in range(1, 6):
        picture(resources, f"{FOLDER}/Batching{kind:03d}.png", 84, 84, fruit_paint(kind))
    picture(resources, f"{FOLDER}/fruit999.png", 96, 96,
            shapes.rounded((255, 250, 240, 230), (250, 200, 220, 255), 0.2, 0.05))
    for juice, color in enumerate(JUICE_COLOURS, 1):
        picture(resources, f"{FOLDER}/icecream{juice:03d}.png", 120, 170, drink_paint(color))
        for stage in range(1, 5):
            picture(resources, f"{FOLDER}/icecreamShow/ice{juice:02d}_{stage:02d}.png", 110, 170,
                    icecream_paint(color, 4 - stage))


# ---- the drink choice

def write_choose(resources):
    light = picture(resources, f"{UI}/chooseLight.png", 200, 200, soft_glow((255, 240, 150, 255)))
    start = picture(resources, f"{UI}/start.png", 100, 100, button_paint(shapes.arrow_right, GREEN))
    home = picture(resources, f"{UI}/home.png", 100, 100, button_paint(house))
    places = [(184, 880), (384, 880), (584, 880), (284, 560), (484, 560)]
    children = [scene.panel("chooseBg", (768, 1363), gradient=((255, 226, 236), (255, 244, 214)))]
    for i, (x, y) in enumerate(places, 1):
        children.append(scene.sprite(f"liagt{i:03d}", light, position=(x, y), anchor=(0.5, 0.5)))
    for i, (x, y) in enumerate(places, 1):
        children.append(scene.sprite(f"juice{i:03d}", f"{FOLDER}/icecream{i:03d}.png", position=(x, y),
                                     anchor=(0.5, 0.5), scale=(1.1, 1.1)))
    children += [scene.sprite("home", home, position=(60, 1303), anchor=(0.5, 0.5)),
                 scene.sprite("start", start, position=(708, 1303), anchor=(0.5, 0.5))]
    scene.write(os.path.join(resources, "game/json/drinkChoose.json"),
                scene.scene_file(scene.layer("drinkChoose", children)))


# ---- the fruit board

def cell_position(row, column):
    return BOARD_LEFT + CELL * (column - 1), BOARD_TOP - CELL * (row - 1)


def combo_paint(stars, color):
    """A banner with stars: two for the shortest chain, five for the longest."""
    def paint(u, v):
        banner = shapes.rounded(color, shade(color, 0.7), 0.4, 0.06)(u, v)
        if banner is None:
            return None
        width = 1.0 / (stars + 1)
        for k in range(stars):
            cx = width * (k + 1)
            if shapes.star((u - cx) / (width * 1.1) + 0.5, (v - 0.5) / 0.8 + 0.5):
                return GOLD
        return banner
    return paint


def write_board(resources):
    home = f"{UI}/home.png"
    help_button = picture(resources, f"{UI}/help.png", 100, 100, button_paint(question, GREEN))
    star = picture(resources, f"{UI}/star.png", 56, 56, shapes.fill(shapes.star, GOLD))
    target_bg = picture(resources, f"{UI}/targetBg.png", 180, 200, shapes.rounded(CREAM, DARK_PINK, 0.2, 0.04))
    step_bg = picture(resources, f"{UI}/stepBg.png", 150, 150, shapes.rounded(CREAM, DARK_PINK, 0.3, 0.05))
    board_bg = picture(resources, f"{UI}/boardBg.png", 64, 70, shapes.rounded((255, 255, 255, 120),
                                                                               (250, 180, 210, 200), 0.08, 0.03))
    words = [("removeTipsCool", 2, (120, 200, 250, 255)), ("removeTipsGood", 3, (130, 210, 120, 255)),
             ("removeTipsGreat", 4, (250, 170, 80, 255)), ("removeTipsAmazing", 5, (240, 110, 170, 255))]
    for name, stars, color in words:
        picture(resources, f"{UI}/{name}.png", 80 + 60 * stars, 110, combo_paint(stars, color))

    children = [scene.panel("boardSceneBg", (768, 1363), gradient=((255, 228, 238), (214, 236, 250))),
                scene.sprite("boardBg", board_bg, position=(384, 630), anchor=(0.5, 0.5), scale=(10, 10))]
    for row in range(1, ROWS + 1):
        for column in range(1, COLUMNS + 1):
            children.append(scene.sprite(f"fruit{row:03d}_{column:03d}", f"{FOLDER}/Batching001.png",
                                         position=cell_position(row, column), anchor=(0.5, 0.5)))
    # The three targets across the top, the step counter in the upper right.
    for i, x in enumerate((130, 320, 510), 1):
        children += [
            scene.sprite(f"targetBg{i:03d}", target_bg, position=(x, 1180), anchor=(0.5, 0.5)),
            scene.sprite(f"Batching{i:03d}", f"{FOLDER}/Batching{i:03d}.png", position=(x, 1200),
                         anchor=(0.5, 0.5)),
            # The collected count rests at half its size and pulses to full size when it rises.
            scene.text(f"nowGetFritNo{i:03d}", "0", font_size=60, color=TEXT, position=(x - 34, 1120),
                       anchor=(0.5, 0.5), scale=(0.5, 0.5)),
            scene.text(f"targetSlash{i:03d}", "/", font_size=30, color=TEXT, position=(x, 1120),
                       anchor=(0.5, 0.5)),
            scene.text(f"willGetFruitNo{i:03d}", "0", font_size=30, color=TEXT, position=(x + 34, 1120),
                       anchor=(0.5, 0.5)),
            scene.sprite(f"star{i:03d}", star, position=(x + 60, 1260), anchor=(0.5, 0.5), visible=False,
                         user_data="noGetStar"),
        ]
    children += [
        scene.sprite("stepBg", step_bg, position=(680, 1180), anchor=(0.5, 0.5)),
        scene.text("stepname", "Steps", font_size=26, color=TEXT, position=(680, 1225), anchor=(0.5, 0.5)),
        scene.text("stepNumberOne", "0", font_size=48, color=TEXT, position=(660, 1165), anchor=(0.5, 0.5)),
        scene.text("stepNumberTwo", "0", font_size=48, color=TEXT, position=(700, 1165), anchor=(0.5, 0.5)),
        scene.text("stepDrop", "-1", font_size=36, color=(220, 60, 90), position=(720, 1120), anchor=(0.5, 0.5),
                   visible=False),
        scene.sprite("home", home, position=(60, 1303), anchor=(0.5, 0.5)),
        scene.sprite("help", help_button, position=(708, 1303), anchor=(0.5, 0.5)),
    ]
    for name, _, _ in words:
        children.append(scene.sprite(name, f"{UI}/{name}.png", position=(384, 630), anchor=(0.5, 0.5)))
    scene.write(os.path.join(resources, "game/json/drink.json"), scene.scene_file(scene.layer("drink", children)))


# ---- the how-to-play dialog and the add-steps notice

def finger_paint(u, v):
    """A pointing hand: a finger up from a fist."""
    finger = abs(u - 0.42) <= 0.09 and 0.06 <= v <= 0.6 or math.hypot(u - 0.42, v - 0.08) <= 0.09
    fist = 0.3 <= u <= 0.82 and 0.5 <= v <= 0.92 and math.hypot(max(0, abs(u - 0.56) - 0.16),
                                                                 max(0, abs(v - 0.71) - 0.11)) <= 0.1
    if finger or fist:
        return (255, 224, 196, 255)
    return None


def write_how_to_play(resources):
    panel = picture(resources, f"{UI}/howToPlay.png", 160, 200, shapes.rounded(CREAM, DARK_PINK, 0.1, 0.02))
    finger = picture(resources, f"{UI}/finger.png", 90, 110, shapes.layered([
        (lambda u, v: finger_paint(u, v) is not None, (120, 80, 60, 255)),
        (lambda u, v: finger_paint((u - 0.5) * 1.12 + 0.5, (v - 0.5) * 1.08 + 0.5) is not None,
         (255, 224, 196, 255))]))
    off = picture(resources, f"{UI}/off.png", 90, 90, button_paint(cross))
    # A small board of 3 rows and 4 columns whose fruit002 moves right between fruit007 and fruit011.
    kinds = [1, 4, 2, 5,
             3, 1, 4, 2,
             2, 5, 4, 1]
    children = [scene.sprite("howToPlayBg", panel, position=(384, 682), anchor=(0.5, 0.5), scale=(4, 4)),
                scene.sprite("juice", f"{FOLDER}/icecream001.png", position=(384, 1010), anchor=(0.5, 0.5))]
    for index, kind in enumerate(kinds, 1):
        row, column = (index - 1) // 4, (index - 1) % 4
        position = (234 + 100 * column, 780 - 100 * row)
        children.append(scene.sprite(f"fruit{index:03d}", f"{FOLDER}/Batching{kind:03d}.png", position=position,
                                     anchor=(0.5, 0.5)))
    children += [
        scene.sprite("finger", finger, position=(344, 740), anchor=(0.5, 0.5)),
        scene.sprite("fingerMove", finger, position=(444, 740), anchor=(0.5, 0.5)),
        scene.sprite("off", off, position=(664, 1042), anchor=(0.5, 0.5)),
    ]
    scene.write(os.path.join(resources, "game/json/drink_win001.json"),
                scene.scene_file(scene.layer("drink_win001", children)))

    notice = picture(resources, f"{UI}/notice.png", 120, 80, shapes.rounded(CREAM, DARK_PINK, 0.15, 0.03))
    scene.write(os.path.join(resources, "game/json/drink_win002.json"), scene.scene_file(scene.layer(
        "drink_win002", [scene.sprite("noticeBg", notice, position=(384, 682), anchor=(0.5, 0.5), scale=(4, 4)),
                         scene.text("noticeLabel", "+5", font_size=60, color=TEXT, position=(384, 682),
                                    anchor=(0.5, 0.5))])))


# ---- the feeding show

GIRL_FEET, GIRL_SCALE = (210, 400), 0.75
FRIEND_Y, FRIEND_SCALE = 420, 0.85
# The friends of the show by number: their skeleton, the idle loop they stand in and where they stand
# (only the level's friend shows; each has a mouth area of its own).
FRIENDS = [("noMainModel001", "girl02", "aniIdle02", 520), ("noMainModel002", "boy01", "aniIdle04", 590),
           ("noMainModel003", "girl03", "aniIdle03", 660)]
# Mouth areas: the girl's mouth bone stands 530 units above her feet, the friends' about 500.
MOUTH_SIZE = (70, 70)


def mouth(name, feet, scale, height):
    x, y = feet[0], feet[1] + height * scale
    return scene.layer(name, size=MOUTH_SIZE, position=(x - MOUTH_SIZE[0] / 2, y - MOUTH_SIZE[1] / 2))


def write_show(resources):
    room = picture(resources, f"{UI}/showRoom.png", 48, 86, lambda u, v: (
        (255, 236, 214, 255) if v < 0.62 else (232, 200, 170, 255)) if (round(u * 12) % 2 or v >= 0.62) else
        (255, 226, 236, 255))
    table = picture(resources, f"{UI}/table.png", 180, 60, shapes.layered([
        (lambda u, v: v <= 0.3, (255, 250, 250, 255)),
        (lambda u, v: 0.3 < v and (0.1 <= u <= 0.16 or 0.84 <= u <= 0.9), (200, 150, 110, 255)),
        (lambda u, v: 0.3 < v <= 0.4, (250, 190, 210, 255))]))
    spoon = picture(resources, f"{UI}/spoon.png", 110, 36, shapes.layered([
        (lambda u, v: abs((v - 0.5) - (u - 0.3) * 0.1) <= 0.08 and u <= 0.7, (200, 200, 215, 255)),
        (lambda u, v: ((u - 0.83) / 0.16) ** 2 + ((v - 0.5) / 0.45) ** 2 <= 1, (210, 210, 225, 255))]))
    scoop = picture(resources, f"{UI}/scoop.png", 40, 36, shapes.layered([
        (shapes.disc(0.46, 0.5, 0.55), (250, 220, 230, 255)), (shapes.disc(0.12, 0.38, 0.4), WHITE)]))
    finger = f"{UI}/finger.png"
    next_button = "button/next.png"

    def friend(name, skeleton_name, idle, x):
        return scene.skeleton(name, f"game/skeleton/{skeleton_name}/{skeleton_name}.json", animation=idle,
                              skin="a", position=(x, FRIEND_Y), scale=(FRIEND_SCALE, FRIEND_SCALE))

    # The girl's hair skeletons ride on her body, so that hiding "mainModel" hides all of her.
    back, body, front = model_nodes(GIRL_FEET, GIRL_SCALE)
    for hair in (back, front):
        hair["Position"] = {"X": 0, "Y": 0}
        hair["Scale"] = {"ScaleX": 1, "ScaleY": 1}
    body["Children"] = [back, front]
    main_place, friend_place = (250, 560), (520, 560)
    children = [scene.sprite("showRoom", room, position=(384, 682), anchor=(0.5, 0.5), scale=(16, 16)),
                body]
    children += [friend(*f) for f in FRIENDS]
    children += [
        scene.sprite("table", table, position=(384, 330), anchor=(0.5, 0.5), scale=(4.4, 4.4)),
        mouth("mainModelMouth", GIRL_FEET, GIRL_SCALE, 530),
    ]
    children += [mouth(f"noMainModelMouth{n:03d}", (x, FRIEND_Y), FRIEND_SCALE, 500)
                 for n, (_, _, _, x) in enumerate(FRIENDS, 1)]
    children += [
        scene.sprite("mainIcecream", f"{FOLDER}/icecreamShow/ice01_01.png", position=main_place,
                     anchor=(0.5, 0.5)),
        scene.sprite("noMainIcecream", f"{FOLDER}/icecreamShow/ice01_01.png", position=friend_place,
                     anchor=(0.5, 0.5)),
        # A spoon is held 40 points left of and 20 above the finger: its scoop sits under the finger.
        scene.sprite("mainSpoon", spoon, position=(330, 470), anchor=(0.5, 0.5), children=[
            scene.sprite("mainSpoonIcecream", scoop, position=(95, -2), anchor=(0.5, 0.5))]),
        scene.sprite("noMainSpoon", spoon, position=(440, 470), anchor=(0.5, 0.5), children=[
            scene.sprite("noMainSpoonIcecream", scoop, position=(95, -2), anchor=(0.5, 0.5))]),
        scene.sprite("finger001", finger, position=(main_place[0], main_place[1] - 40), anchor=(0.4, 0.9)),
        scene.sprite("finger001_s", finger, position=(GIRL_FEET[0], GIRL_FEET[1] + 530 * GIRL_SCALE),
                     anchor=(0.4, 0.9)),
        scene.sprite("finger002", finger, position=(friend_place[0], friend_place[1] - 40), anchor=(0.4, 0.9)),
        scene.sprite("finger002_s", finger, position=(590, FRIEND_Y + 500 * FRIEND_SCALE),
                     anchor=(0.4, 0.9)),
        scene.sprite("next", next_button, position=(698, 1303), anchor=(0.5, 0.5)),
    ]
    scene.write(os.path.join(resources, "game/json/drinkShow.json"),
                scene.scene_file(scene.layer("drinkShow", children)))


# ---- sounds

SOUNDS = {
    "drinks_001": (0.12, 660),   # a fruit spins in
    "drinks_002": (0.25, 523),   # the waves of a move, rising
    "drinks_003": (0.25, 587),
    "drinks_004": (0.25, 659),
    "drinks_005": (0.25, 784),
    "drinks_006": (0.3, 440),    # a scoop eaten
    "drinks_008": (0.15, 880),   # a scoop taken
}
COMBO_SOUNDS = [f"sound/lunette_00{n}.mp3" for n in range(3, 7)]


def write_sounds(resources):
    os.makedirs(os.path.join(resources, "sound"), exist_ok=True)
    for name, (seconds, frequency) in SOUNDS.items():
        audio.write_mp3(os.path.join(resources, "sound", name + ".mp3"),
                        audio.tone(seconds, frequency, glide=frequency * 0.2))
    # The combo words share their files with the music game's hits: the same tone from either script.
    for name in COMBO_SOUNDS:
        audio.write_mp3(os.path.join(resources, name), audio.named_tone(name))


def main():
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "resources")
    os.makedirs(os.path.join(resources, "game", "json"), exist_ok=True)
    write_pictures(resources)
    write_choose(resources)
    write_board(resources)
    write_how_to_play(resources)
    write_show(resources)
    write_sounds(resources)


if __name__ == "__main__":
    main()
