#!/usr/bin/env python3
"""Writes the cloth game's layouts of choosing, cutting and sewing into resources/, with their pictures
and sounds:

- game/json/clothChoose.json: the choice dialog: the cloth buttons "cloth_thumButton01" to
  "cloth_thumButton03" with their lights "light01" to "light03", glows "clothThumParticle001" to
  "clothThumParticle003" and tap hints "finger_01" to "finger_03"; the titles "title" and "title01"; the
  task list "tips" (holding the finished dress "tips_bowknot"), "scissor", "number01", "needle01",
  "number02", "dye", "number03", "bowknot", "number04"; and "clothBody", where the chosen cloth goes.
- game/json/cloth01.json: the cutting table: the pictures of each cloth n = 1 to 5 on the table,
  "cloth02_00n_1" (its cutting guide, over the pieces) and "cloth02_00n_2" (the cut-out dress); the
  four pieces to cut away "clothChoose002" to "clothChoose005" with their check areas "cutCheckLayer001"
  to "cutCheckLayer004", marks "symbol001" to "symbol004" and bursts "cutParticle001" to
  "cutParticle004"; the snipping area "playScissorAniLayer"; the scissors "scissorsButton"; the task
  picture "cloth_thum" in "smallFrame".
- game/json/cloth02.json (cloth 1) and game/json/cloth02_1.json to cloth02_4.json (cloths 2 to 5): the
  sewing table: the cut-out dress of the cloth, the needle "needle01" with its prompt "needleButton01",
  the dots "dot_001" to "dot_008" with their lights "dotlight_001" to "dotlight_008", the thread lines
  "clothLine001" to "clothLine006" over their dotted guides "clothDottedLine001" to
  "clothDottedLine006" (lines 1 to 4 join dots 1 to 5, lines 5 and 6 dots 6 to 8), the seam marks
  "symbol002" (dots 1 to 5) and "symbol001" (dots 6 to 8), and "cloth_thum" and "cloth_thum01" (the
  task's needle) in "smallFrame".
- game/02_cloth/: the cloth pictures cloth_00n.png, the finished dresses tips_n.png, the dye pots
  drawnCloth/thum/ui006_0n.png and bow-knots propCloth/thum/tb_bowknot0n.png of each cloth, the
  scissors ui003.png (open) and ui003_1.png (closed), the sewn stitch bz004_4.png and the pictures of
  the layouts above.
- game/json/cloth03.json: the dyeing table: the cloth "cloth001" with the area a wrong dye is turned
  away in, "checkTrueSelectLayer", and the area the brush paints in, "drawBrushTouchLayer"; the pointer
  "symbol001"; the brush "drawBrush"; the task pictures "cloth_thum" and "cloth_thum01"; and the frame
  "bigFrame" on the right holding the list "ScrollView" of the dyes "dyeButton01" to "dyeButton05".
- game/json/cloth04.json: the bow-knot table and the show's stage: "model" (the table that held the
  cloth), "useToolLayer" with the coloured cloth "cloth001", the bow-knots on it "bowknotProp001" to
  "bowknotProp005" and their drop targets "bowknotPrompt001" to "bowknotPrompt005"; the task pictures;
  "bigFrame" with the list "ScrollView" of "bowknotButton01" to "bowknotButton05"; the girl "mainModel"
  (her body; the character makes her hair), the friends "friendModel001" and "friendModel002", the
  sparkles "clothParticle01" to "clothParticle04" and the curtains "curtainLeft" and "curtainRight".
- game/02_cloth/drawnCloth/drawCloth/: each cloth plain (cloth_00n.png) and coloured (cloth_thum0n.png),
  the dyeing's picture and its check template; game/02_cloth/drawnCloth/dye_0n.png, the dyes of the
  list; pen/solid_brush.png, the stamp of the dyeing pen.
- game/skeleton/curtain/: the curtain, its animations "animation" (opening, 1.5 s) and "animation2"
  (rising away, 2 s); particles/clothShow.plist, the stage's sparkles.

Needs the lame encoder for the MP3 files (apt-get install lame).

Usage: tools/make_cloth_pack.py [resources folder]
"""
import math
import os
import sys

from fspack import audio, plist, png, scene, shapes, skeleton
from make_girl_pack import model_nodes

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

FOLDER = "game/02_cloth"

# The cloths 1 to 5: the colour of each, its dye and its dress.
CLOTH_COLOURS = [(250, 140, 180), (120, 170, 245), (250, 210, 90), (130, 210, 140), (185, 140, 235)]
CREAM = (255, 246, 232, 255)
DARK_PINK = (200, 80, 130, 255)
WOOD = (222, 184, 140, 255)
WHITE = (255, 255, 255, 255)
GOLD = (255, 205, 60, 255)
STEEL = (150, 160, 175, 255)
DARK = (70, 60, 80, 255)
THREAD = (200, 50, 90, 255)
TEXT = (110, 60, 140)

CENTRE = (384, 640)


def rgba(colour):
    return tuple(colour) + (255,) if len(colour) == 3 else tuple(colour)


def darker(colour, k=0.7):
    return tuple(round(c * k) for c in colour[:3]) + (255,)


def picture(resources, name, width, height, paint):
    path = os.path.join(resources, FOLDER, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    png.write(path, png.supersample(width, height, paint))
    return f"{FOLDER}/{name}"


def file(name):
    return f"{FOLDER}/{name}"


# ---- painters

def dress_paint(colour):
    return shapes.layered([(shapes.dress, darker(colour)),
                           (lambda u, v: shapes.dress(0.5 + (u - 0.5) * 1.08, 0.03 + v * 1.0) and v > 0.1,
                            rgba(colour))])


def dashed_outline(u, v):
    """The cutting guide: a dashed line just outside the dress."""
    near = shapes.dress(0.5 + (u - 0.5) * 0.94, 0.5 + (v - 0.5) * 0.96)
    far = shapes.dress(0.5 + (u - 0.5) * 0.88, 0.5 + (v - 0.5) * 0.92)
    return far and not near and int((u + v) * 24) % 2 == 0


def fabric(u, v):
    """A cream scrap with a faint check."""
    line = min(abs((u * 8) % 1 - 0.5), abs((v * 8) % 1 - 0.5)) > 0.44
    return (236, 222, 200, 255) if line else CREAM


def scrap(corner):
    """A corner piece of fabric: the triangle at that corner (dx, dy of -1 or +1, v down)."""
    dx, dy = corner

    def paint(u, v):
        x = u if dx < 0 else 1 - u
        y = v if dy < 0 else 1 - v
        return fabric(u, v) if x + y <= 1.0 else None
    return paint


def scissors(closed):
    """Scissors lying from the handles (lower right) to the tips (upper left)."""
    spread = 0.03 if closed else 0.12

    def blade(u, v, side):
        # Along the diagonal from (0.85, 0.85) to (0.08, 0.08), opened by side * spread.
        t = (1.7 - u - v) / 1.54
        off = ((u - v) / math.sqrt(2)) - side * spread * t
        return 0.0 <= t <= 0.82 and abs(off) <= 0.05 * (1 - t * 0.8)

    def handle(u, v, side):
        cx, cy = (0.72, 0.9) if side > 0 else (0.9, 0.72)
        return 0.05 <= math.hypot(u - cx, v - cy) <= 0.1

    def paint(u, v):
        if handle(u, v, 1) or handle(u, v, -1):
            return DARK_PINK
        if blade(u, v, 1) or blade(u, v, -1):
            return STEEL
        if math.hypot(u - 0.62, v - 0.62) <= 0.04:
            return DARK
        return None
    return paint


def needle(u, v):
    """A needle from its tip (upper left) to its eye (lower right)."""
    t = (u + v) / 2
    off = abs(u - v) / math.sqrt(2)
    if not (0.04 <= t <= 0.92):
        return None
    width = 0.03 + 0.04 * min(1.0, t * 3)
    if off > width:
        return None
    if 0.78 <= t <= 0.86 and off < width * 0.5:
        return None
    return STEEL


def finger(u, v):
    tip = abs(u - 0.42) <= 0.1 and 0.08 <= v <= 0.55
    palm = shapes.rounded_rect(0.3)((u - 0.2) / 0.6, (v - 0.45) / 0.5) if 0.2 <= u <= 0.8 and 0.45 <= v else False
    return tip or palm


def glow(colour, strength=1.0):
    def paint(u, v):
        d = math.hypot(u - 0.5, v - 0.5) * 2
        return colour[:3] + (round(255 * strength * (1 - d) ** 1.2),) if d < 1 else None
    return paint


def badge(digit):
    """A round number badge; the digit drawn as bars of a seven-segment figure."""
    segments = {1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc"}[digit]
    bars = {"a": (0.36, 0.64, 0.24, 0.3), "b": (0.58, 0.64, 0.24, 0.52), "c": (0.58, 0.64, 0.48, 0.76),
            "d": (0.36, 0.64, 0.7, 0.76), "e": (0.36, 0.42, 0.48, 0.76), "f": (0.36, 0.42, 0.24, 0.52),
            "g": (0.36, 0.64, 0.47, 0.53)}

    def paint(u, v):
        if math.hypot(u - 0.5, v - 0.5) > 0.47:
            return None
        for s in segments:
            x0, x1, y0, y1 = bars[s]
            if x0 <= u <= x1 and y0 <= v <= y1:
                return WHITE
        return DARK_PINK
    return paint


def paint_brush(colour):
    """A brush from its handle (lower right) to its tip loaded with the dye (upper left, about 44 points
    left of and 51 above the picture's middle, where it paints)."""
    def paint(u, v):
        t = ((0.9 - u) + (0.95 - v)) / 1.65
        off = abs((u - 0.9) - (v - 0.95) * 0.92) / 1.36
        if t < 0 or t > 1:
            return None
        if t < 0.55:
            return WOOD if off <= 0.045 else None
        if t < 0.68:
            return STEEL if off <= 0.055 else None
        width = 0.07 * (1 - (t - 0.68) / 0.32) + 0.02
        return rgba(colour) if off <= width else None
    return paint


def dye_pot(colour):
    def paint(u, v):
        if 0.2 <= u <= 0.8 and 0.4 <= v <= 0.92 and shapes.rounded_rect(0.25)((u - 0.2) / 0.6, (v - 0.4) / 0.52):
            return STEEL
        if math.hypot((u - 0.5) / 0.3, (v - 0.42) / 0.1) <= 1:
            return rgba(colour)
        if abs(u + v * 0.5 - 0.95) <= 0.04 and 0.08 <= v <= 0.45:
            return WOOD
        return None
    return paint


def bowknot(colour):
    return shapes.layered([(shapes.bow, darker(colour, 0.85)), (shapes.disc(0.09), darker(colour, 0.6))])


def finished_dress(colour):
    bow_at = lambda u, v: shapes.bow((u - 0.35) / 0.3, (v - 0.28) / 0.16)
    return shapes.layered([(shapes.dress, rgba(colour)), (bow_at, GOLD)])


def stitch(u, v):
    return abs(abs(u - 0.5) - abs(v - 0.5)) <= 0.09 and abs(u - 0.5) <= 0.38


def ring_mark(colour):
    return shapes.fill(shapes.ring(0.47, 0.36), colour)


def dot(u, v):
    d = math.hypot(u - 0.5, v - 0.5)
    return WHITE if d <= 0.3 else DARK if d <= 0.42 else None


def thread(u, v):
    return THREAD if abs(v - 0.5) <= 0.4 else None


def dotted(u, v):
    return DARK if abs(v - 0.5) <= 0.4 and int(u * 10) % 2 == 0 else None


def frame_paint():
    return shapes.rounded(CREAM, DARK_PINK, 0.18, 0.06)


# ---- shared pieces

def write_cloth_pictures(resources):
    for n, colour in enumerate(CLOTH_COLOURS, start=1):
        picture(resources, f"cloth_{n:03d}.png", 120, 120, dress_paint(colour))
        picture(resources, f"tips_{n}.png", 120, 120, finished_dress(colour))
        picture(resources, f"drawnCloth/thum/ui006_{n:02d}.png", 120, 120, paint_brush(colour))
        picture(resources, f"drawnCloth/dye_{n:02d}.png", 96, 96, dye_pot(colour))
        picture(resources, f"propCloth/thum/tb_bowknot{n:02d}.png", 96, 96, bowknot(colour))
        picture(resources, f"cutCloth/cloth02_{n:03d}_2.png", 180, 220, dress_paint(colour))
    picture(resources, "cutCloth/guide.png", 180, 220, shapes.fill(dashed_outline, DARK))
    picture(resources, "ui003.png", 200, 200, scissors(False))
    picture(resources, "ui003_1.png", 200, 200, scissors(True))
    picture(resources, "bz004_4.png", 40, 40, shapes.fill(stitch, THREAD))
    picture(resources, "ui/smallFrame.png", 90, 90, frame_paint())
    picture(resources, "ui/table.png", 96, 120, shapes.rounded(WOOD, darker(WOOD), 0.08, 0.03))
    picture(resources, "ui/symbol.png", 48, 48, ring_mark(GOLD))
    picture(resources, "ui/needleIcon.png", 96, 96, needle)


def small_frame(children):
    """The task frame in the upper left, holding the task pictures."""
    return scene.sprite("smallFrame", file("ui/smallFrame.png"), children, position=(120, 1130),
                        anchor=(0.5, 0.5), scale=(2, 2))


def cloth_thum(n):
    return scene.sprite("cloth_thum", file(f"cloth_{n:03d}.png"), position=(45, 45), anchor=(0.5, 0.5),
                        scale=(0.6, 0.6))


def table_and_background(name):
    return [
        scene.panel(name + "Bg", (768, 1363), gradient=((250, 226, 236), (236, 214, 250))),
        scene.sprite(name + "Table", file("ui/table.png"), position=CENTRE, anchor=(0.5, 0.5), scale=(5.4, 5.4)),
    ]


# ---- the choice dialog

BUTTON_Y = 760
BUTTON_XS = (184, 384, 584)
TASK_Y = 430


def write_choose(resources):
    picture(resources, "choose/bg.png", 120, 150, shapes.rounded(CREAM, DARK_PINK, 0.1, 0.02))
    picture(resources, "choose/light.png", 100, 100, glow((255, 240, 150)))
    picture(resources, "choose/finger.png", 64, 64, shapes.fill(finger, (255, 226, 200, 255)))
    picture(resources, "choose/tips.png", 150, 60, shapes.rounded((255, 226, 236, 255), DARK_PINK, 0.3, 0.04))
    picture(resources, "choose/body.png", 60, 90, shapes.fill(shapes.dress, (230, 230, 236, 255)))
    for digit in (1, 2, 3, 4):
        picture(resources, f"choose/number{digit}.png", 40, 40, badge(digit))
    picture(resources, "choose/scissor.png", 96, 96, scissors(False))

    children = [scene.sprite("chooseBg", file("choose/bg.png"), position=(384, 700), anchor=(0.5, 0.5),
                             scale=(5.8, 5.8)),
                scene.text("title", "Choose a Cloth", font_size=44, color=TEXT, position=(384, 1060),
                           anchor=(0.5, 0.5)),
                scene.text("title01", "Pick the cloth for your new dress.", font_size=32, color=TEXT,
                           position=(384, 1060), anchor=(0.5, 0.5)),
                scene.sprite("clothBody", file("choose/body.png"), position=(384, 800), anchor=(0.5, 0.5),
                             scale=(2, 2))]
    for n, x in enumerate(BUTTON_XS, start=1):
        children.append(scene.sprite(f"light{n:02d}", file("choose/light.png"), position=(x, BUTTON_Y),
                                     anchor=(0.5, 0.5), scale=(2.2, 2.2)))
        children.append(scene.particle(f"clothThumParticle{n:03d}", "particles/xuanzhong.plist",
                                       position=(x, BUTTON_Y)))
    for n, x in enumerate(BUTTON_XS, start=1):
        children.append(scene.sprite(f"cloth_thumButton{n:02d}", file(f"cloth_{n:03d}.png"), position=(x, BUTTON_Y),
                                     anchor=(0.5, 0.5), scale=(1.2, 1.2)))
    for n, x in enumerate(BUTTON_XS, start=1):
        children.append(scene.sprite(f"finger_{n:02d}", file("choose/finger.png"), position=(x + 40, BUTTON_Y - 60),
                                     anchor=(0.5, 0.5)))

    children.append(scene.sprite("tips", file("choose/tips.png"), [
        scene.sprite("tips_bowknot", file("tips_1.png"), position=(24, 30), anchor=(0.5, 0.5), scale=(0.4, 0.4)),
    ], position=(384, TASK_Y + 150), anchor=(0.5, 0.5), scale=(2, 2)))
    tasks = [("scissor", "choose/scissor.png", 0.8), ("needle01", "ui/needleIcon.png", 0.8),
             ("dye", "drawnCloth/thum/ui006_01.png", 0.9), ("bowknot", "propCloth/thum/tb_bowknot01.png", 0.9)]
    for k, (name, picture_file, scale) in enumerate(tasks, start=1):
        x = 144 + (k - 1) * 160
        children.append(scene.sprite(name, file(picture_file), position=(x, TASK_Y), anchor=(0.5, 0.5),
                                     scale=(scale, scale)))
        children.append(scene.sprite(f"number{k:02d}", file(f"choose/number{k}.png"), position=(x + 45, TASK_Y + 45),
                                     anchor=(0.5, 0.5)))
    root = scene.layer("clothChoose", children)
    scene.write(os.path.join(resources, "game/json/clothChoose.json"), scene.scene_file(root))


# ---- cutting

# The four pieces at the corners of the cloth, by check area 1 to 4: (corner, centre of the picture).
PIECES = [((-1, -1), (250, 830)), ((1, -1), (518, 830)), ((-1, 1), (250, 450)), ((1, 1), (518, 450))]
PIECE_SIZE = (150, 170)
CHECK_SIZE = (90, 90)


def piece_middle(corner, centre):
    """The middle of a corner piece (a right triangle): a third of the way from its corner (v down)."""
    (dx, dy), (x, y) = corner, centre
    return x + dx * PIECE_SIZE[0] / 6, y - dy * PIECE_SIZE[1] / 6


def write_cutting(resources):
    for k, (corner, _) in enumerate(PIECES, start=2):
        picture(resources, f"cutCloth/piece{k:03d}.png", 75, 85, scrap(corner))
    children = table_and_background("cloth01")
    for n in range(1, 6):
        children.append(scene.sprite(f"cloth02_{n:03d}_2", file(f"cutCloth/cloth02_{n:03d}_2.png"), position=CENTRE,
                                     anchor=(0.5, 0.5), scale=(2, 2)))
    for k, (_, centre) in enumerate(PIECES, start=2):
        children.append(scene.sprite(f"clothChoose{k:03d}", file(f"cutCloth/piece{k:03d}.png"), position=centre,
                                     anchor=(0.5, 0.5), scale=(2, 2)))
    for n in range(1, 6):
        children.append(scene.sprite(f"cloth02_{n:03d}_1", file("cutCloth/guide.png"), position=CENTRE,
                                     anchor=(0.5, 0.5), scale=(2, 2)))
    children.append(scene.layer("playScissorAniLayer", size=(470, 600), position=(149, 340)))
    for i, (corner, centre) in enumerate(PIECES, start=1):
        x, y = piece_middle(corner, centre)
        w, h = CHECK_SIZE
        children.append(scene.layer(f"cutCheckLayer{i:03d}", size=CHECK_SIZE, position=(x - w / 2, y - h / 2)))
        children.append(scene.sprite(f"symbol{i:03d}", file("ui/symbol.png"), position=(x, y), anchor=(0.5, 0.5)))
        children.append(scene.particle(f"cutParticle{i:03d}", "particles/dianji.plist", position=(x, y)))
    children.append(small_frame([cloth_thum(1)]))
    children.append(scene.sprite("scissorsButton", file("ui003.png"), position=(640, 190), anchor=(0.5, 0.5)))
    root = scene.layer("cloth01", children)
    scene.write(os.path.join(resources, "game/json/cloth01.json"), scene.scene_file(root))


# ---- sewing

# The eight dots: the first seam (1 to 5) up the left side and over the shoulder, the second (6 to 8)
# down the right side.
DOTS = [(262, 430), (280, 520), (300, 610), (318, 700), (350, 790), (500, 700), (520, 610), (540, 520)]
# The thread lines by number: the dots each joins.
LINES = [(1, 2), (2, 3), (3, 4), (4, 5), (6, 7), (7, 8)]
THREAD_WIDTH = 6


def line_geometry(a, b):
    (x0, y0), (x1, y1) = DOTS[a - 1], DOTS[b - 1]
    length = math.hypot(x1 - x0, y1 - y0)
    # The editor turns clockwise; the line runs along +x before it is turned.
    rotation = -math.degrees(math.atan2(y1 - y0, x1 - x0))
    return ((x0 + x1) / 2, (y0 + y1) / 2), length, round(rotation, 2)


def write_sewing_pictures(resources):
    picture(resources, "sew/dot.png", 28, 28, dot)
    picture(resources, "sew/dotLight.png", 60, 60, ring_mark((255, 220, 90, 255)))
    picture(resources, "sew/thread.png", 20, THREAD_WIDTH, thread)
    picture(resources, "sew/dotted.png", 20, THREAD_WIDTH, dotted)
    picture(resources, "sew/needleButton.png", 60, 60, glow((255, 255, 255), 0.8))
    picture(resources, "sew/seamMark.png", 48, 48, shapes.fill(shapes.arrow_right, DARK_PINK))
    picture(resources, "needle.png", 100, 100, needle)


def write_sewing(resources, cloth):
    name = "cloth02" if cloth == 1 else f"cloth02_{cloth - 1}"
    children = table_and_background(name)
    children.append(scene.sprite("sewCloth", file(f"cutCloth/cloth02_{cloth:03d}_2.png"), position=CENTRE,
                                 anchor=(0.5, 0.5), scale=(2, 2)))
    for number, (a, b) in enumerate(LINES, start=1):
        centre, length, rotation = line_geometry(a, b)
        guide = scene.layer(f"clothDottedLine{number:03d}", [
            scene.sprite(f"clothDottedLine{number:03d}Dashes", file("sew/dotted.png"),
                         position=(length / 2, THREAD_WIDTH / 2), anchor=(0.5, 0.5), scale=(length / 20, 1)),
        ], size=(length, THREAD_WIDTH), position=centre, anchor=(0.5, 0.5), rotation=rotation)
        children.append(guide)
        children.append(scene.sprite(f"clothLine{number:03d}", file("sew/thread.png"), position=centre,
                                     anchor=(0.5, 0.5), scale=(length / 20, 1), rotation=rotation))
    for n, position in enumerate(DOTS, start=1):
        children.append(scene.sprite(f"dot_{n:03d}", file("sew/dot.png"), position=position, anchor=(0.5, 0.5)))
        children.append(scene.sprite(f"dotlight_{n:03d}", file("sew/dotLight.png"), position=position,
                                     anchor=(0.5, 0.5)))
    children.append(scene.sprite("symbol002", file("sew/seamMark.png"), position=(DOTS[0][0] - 60, DOTS[0][1]),
                                 anchor=(0.5, 0.5)))
    children.append(scene.sprite("symbol001", file("sew/seamMark.png"), position=(DOTS[5][0] + 60, DOTS[5][1]),
                                 anchor=(0.5, 0.5), rotation=180))
    children.append(small_frame([
        cloth_thum(cloth),
        scene.sprite("cloth_thum01", file("ui/needleIcon.png"), position=(72, 18), anchor=(0.5, 0.5),
                     scale=(0.3, 0.3)),
    ]))
    children.append(scene.sprite("needleButton01", file("sew/needleButton.png"), position=(640, 190),
                                 anchor=(0.5, 0.5), scale=(2, 2)))
    children.append(scene.sprite("needle01", file("needle.png"), position=(640, 190), anchor=(0.5, 0.5)))
    root = scene.layer(name, children)
    scene.write(os.path.join(resources, f"game/json/{name}.json"), scene.scene_file(root))


# ---- dyeing

DYE_CLOTH_SIZE = (300, 400)
# The cloth of the dyeing and bow-knot tables, left of the tool frame on the right.
DYE_CLOTH_AT = (360, 660)
FRAME_AT = (690, 660)
FRAME_SIZE = (140, 640)
LIST_SIZE = (120, 600)
LIST_STEP = 120
# The bow-knot's place on the cloth's waist, and the turn of each bow-knot there.
BOWKNOT_AT = (360, 742)
BOWKNOT_TURNS = [0, -12, 12, -6, 6]


def plain_cloth(u, v):
    if not shapes.dress(u, v):
        return None
    edge = not shapes.dress(0.5 + (u - 0.5) * 1.04, 0.5 + (v - 0.5) * 1.02)
    return (200, 200, 210, 255) if edge else (246, 244, 240, 255)


def coloured_cloth(colour):
    def paint(u, v):
        if not shapes.dress(u, v):
            return None
        dot = math.hypot((u * 10) % 1 - 0.5, (v * 12) % 1 - 0.5) < 0.16
        return darker(colour, 0.8) if dot else rgba(colour)
    return paint


def pointer(u, v):
    """An arrow pointing down."""
    shaft = abs(u - 0.5) <= 0.12 and 0.05 <= v <= 0.55
    head = 0.5 <= v <= 0.95 and abs(u - 0.5) <= (0.95 - v) * 1.0
    return shaft or head


def write_dyeing_pictures(resources):
    for n, colour in enumerate(CLOTH_COLOURS, start=1):
        w, h = DYE_CLOTH_SIZE
        picture(resources, f"drawnCloth/drawCloth/cloth_{n:03d}.png", w, h, plain_cloth)
        path = os.path.join(resources, FOLDER, f"drawnCloth/drawCloth/cloth_thum{n:02d}.png")
        png.write(path, png.supersample(w, h, coloured_cloth(colour), n=2))
    picture(resources, "ui/bigFrame.png", *FRAME_SIZE, shapes.rounded(CREAM, DARK_PINK, 0.08, 0.02))
    picture(resources, "ui/pointer.png", 48, 64, shapes.fill(pointer, DARK_PINK))
    pen = os.path.join(resources, "pen", "solid_brush.png")
    os.makedirs(os.path.dirname(pen), exist_ok=True)
    png.write(pen, png.supersample(56, 56, shapes.fill(shapes.disc(0.48), WHITE)))


def task_pictures(cloth_task_icon, icon_scale):
    return [
        scene.sprite("cloth_thum", file("cloth_001.png"), position=(100, 1190), anchor=(0.5, 0.5)),
        scene.sprite("cloth_thum01", file(cloth_task_icon), position=(180, 1140), anchor=(0.5, 0.5),
                     scale=(icon_scale, icon_scale)),
    ]


def tool_frame(item_name, item_picture):
    """The frame on the right with its list of five items, the first at the top."""
    width, height = LIST_SIZE
    items = [scene.sprite(f"{item_name}{n:02d}", item_picture(n), position=(width / 2, height - LIST_STEP * (n - 0.5)),
                          anchor=(0.5, 0.5)) for n in range(1, 6)]
    scroll = scene.node("ScrollViewObjectData", "ScrollView", items, size=LIST_SIZE,
                        position=((FRAME_SIZE[0] - width) / 2, (FRAME_SIZE[1] - height) / 2),
                        ScrollDirectionType="Vertical")
    return scene.sprite("bigFrame", file("ui/bigFrame.png"), [scroll], position=FRAME_AT, anchor=(0.5, 0.5))


def write_dyeing(resources):
    write_dyeing_pictures(resources)
    (cx, cy), (w, h) = DYE_CLOTH_AT, DYE_CLOTH_SIZE
    children = table_and_background("cloth03")
    children.append(scene.sprite("cloth001", file("drawnCloth/drawCloth/cloth_001.png"), position=DYE_CLOTH_AT,
                                 anchor=(0.5, 0.5)))
    children.append(scene.layer("checkTrueSelectLayer", size=DYE_CLOTH_SIZE, position=(cx - w / 2, cy - h / 2)))
    # The brush paints 64 points left of and 71 above the finger: the area reaches that far right and down.
    children.append(scene.layer("drawBrushTouchLayer", size=(380, 480), position=(cx - w / 2 + 20, cy - h / 2 - 100)))
    children.append(scene.sprite("symbol001", file("ui/pointer.png"), position=(cx, cy + h / 2 + 50), anchor=(0.5, 0.5)))
    children += task_pictures("drawnCloth/thum/ui006_01.png", 0.5)
    children.append(tool_frame("dyeButton", lambda n: file(f"drawnCloth/dye_{n:02d}.png")))
    children.append(scene.sprite("drawBrush", file("drawnCloth/thum/ui006_01.png"), position=(560, 250),
                                 anchor=(0.5, 0.5)))
    root = scene.layer("cloth03", children)
    scene.write(os.path.join(resources, "game/json/cloth03.json"), scene.scene_file(root))


# ---- bow-knot and show

CURTAIN_FOLDER = "game/skeleton/curtain"
CURTAIN_SIZE = (420, 1400)
CURTAIN_OPEN = 330


def drape(u, v):
    fold = 0.75 + 0.25 * math.cos(u * math.pi * 8)
    return tuple(round(c * fold) for c in (200, 40, 70)) + (255,)


def write_curtain(resources):
    folder = os.path.join(resources, CURTAIN_FOLDER)
    os.makedirs(folder, exist_ok=True)
    skeleton.write_atlas(folder, "curtain", {"drape": png.sample(40, 140, drape)}, width=64)
    w, h = CURTAIN_SIZE
    key = lambda time, **values: dict(time=time, **values)
    # Set up closed over the stage, left of the skeleton's origin (the right curtain; the left one is
    # the same mirrored).
    skeleton.write_skeleton(
        os.path.join(folder, "curtain.json"), [{"name": "root"}, {"name": "drape", "parent": "root"}],
        [{"name": "drape", "bone": "drape", "attachment": "drape"}],
        {"default": {"drape": {"drape": skeleton.region_attachment(w, h, x=-w / 2, y=h / 2)}}},
        {"animation": {"bones": {"drape": {"translate": [key(0, x=0, y=0), key(1.5, x=CURTAIN_OPEN, y=0)]}}},
         "animation2": {"bones": {"drape": {"translate": [key(0, x=CURTAIN_OPEN, y=0),
                                                         key(2.0, x=CURTAIN_OPEN, y=h)]}}}},
        size=CURTAIN_SIZE)


def write_show_pictures(resources):
    picture(resources, "propCloth/prompt.png", 110, 110, shapes.fill(
        lambda u, v: shapes.ring(0.48, 0.4)(u, v) and int(math.atan2(v - 0.5, u - 0.5) * 4) % 2 == 0, GOLD))
    plist.write_particles(os.path.join(resources, "particles", "clothShow.plist"),
                          plist.particle_settings((255, 230, 140), one_shot=False, count=30, speed=80, life=1.4,
                                                  gravity=-30), "particle.png")
    write_curtain(resources)


def write_show(resources):
    write_show_pictures(resources)
    children = [scene.panel("cloth04Bg", (768, 1363), gradient=((250, 226, 236), (214, 196, 240)))]
    children.append(scene.single_node("model", [
        scene.sprite("cloth04Table", file("ui/table.png"), position=DYE_CLOTH_AT, anchor=(0.5, 0.5), scale=(4.4, 5.0)),
    ]))
    tools = [scene.sprite("cloth001", file("drawnCloth/drawCloth/cloth_thum01.png"), position=DYE_CLOTH_AT,
                          anchor=(0.5, 0.5))]
    for n, turn in enumerate(BOWKNOT_TURNS, start=1):
        tools.append(scene.sprite(f"bowknotProp{n:03d}", file(f"propCloth/thum/tb_bowknot{n:02d}.png"),
                                  position=BOWKNOT_AT, anchor=(0.5, 0.5), scale=(0.8, 0.8), rotation=turn))
        tools.append(scene.sprite(f"bowknotPrompt{n:03d}", file("propCloth/prompt.png"), position=BOWKNOT_AT,
                                  anchor=(0.5, 0.5)))
    children.append(scene.layer("useToolLayer", tools))
    children += task_pictures("propCloth/thum/tb_bowknot01.png", 0.5)
    children.append(tool_frame("bowknotButton", lambda n: file(f"propCloth/thum/tb_bowknot{n:02d}.png")))
    children += model_nodes((384, 280), 1.0, hair=False)
    children.append(scene.skeleton("friendModel001", "game/skeleton/girl02/girl02.json", animation="aniIdle02",
                                   skin="a", position=(150, 300), scale=(0.9, 0.9)))
    children.append(scene.skeleton("friendModel002", "game/skeleton/girl03/girl03.json", animation="aniIdle03",
                                   skin="b", position=(618, 300), scale=(0.9, 0.9)))
    for n, at in enumerate([(150, 1000), (618, 1000), (220, 520), (548, 520)], start=1):
        children.append(scene.particle(f"clothParticle{n:02d}", "particles/clothShow.plist", position=at))
    children.append(scene.skeleton("curtainRight", f"{CURTAIN_FOLDER}/curtain.json", position=(768, 0)))
    children.append(scene.skeleton("curtainLeft", f"{CURTAIN_FOLDER}/curtain.json", position=(0, 0), scale=(-1, 1)))
    root = scene.layer("cloth04", children)
    scene.write(os.path.join(resources, "game/json/cloth04.json"), scene.scene_file(root))


# ---- sounds

def write_sounds(resources):
    os.makedirs(os.path.join(resources, "sound"), exist_ok=True)
    for name in audio.sound_table_files("Cloth"):
        audio.write_mp3(os.path.join(resources, name), audio.named_tone(name))


def main():
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "resources")
    write_cloth_pictures(resources)
    write_choose(resources)
    write_cutting(resources)
    write_sewing_pictures(resources)
    for cloth in range(1, 6):
        write_sewing(resources, cloth)
    write_dyeing(resources)
    write_show(resources)
    write_sounds(resources)


if __name__ == "__main__":
    main()
