#!/usr/bin/env python3
"""Writes what the music and dance game reads from the sample pack into resources/:

- game/json/music.json: the game's layout, in draw order: the backdrop "bg", the dance show's
  backdrop "danceBg" with its stage light "light001", the five spots "dance001" to "dance005" below the
  window's bottom edge (the dance buttons are thrown from them), the dancers "muiceModel01" to
  "muiceModel03", the streamers "caidai001" to "caidai003" and "caidai101" to "caidai103", the title
  "music_title", the target panel "musicLabel" (per target n = 001 to 003 the icon "danceThumIcon<n>",
  the counts "nowGetDanceNo<n>" and "willGetDanceNo<n>" and the star "star<n>" over its dark place),
  the countdown "countdown" and the full-window touch surface "touchLayer";
- game/json/music_win001.json: the how-to-play dialog: its box "winBg" holding the demonstration
  button "dance003", the hand "finger", the hand's goal "fingerMove" and the close button "off";
- game/04_music/: the target icons "<n>thum.png" and dance buttons "<n>.png" of the five pictures
  (001 to 005), the countdown's "number001.png" to "number003.png" and "go.png", the hit button
  "star1.png" with the star that turns behind it "star1_s.png", its light "outline.png", the lock-out
  sign "noTouch.png" and the layouts' own pictures (the trail's "quad_dot.png" is the overlays' pack's);
- game/skeleton/musicDancer/dancer01 to dancer03: the three dancers (the talk speakers' figure) with
  their dance "aniIdle";
- particles/musicLight.plist and particles/musicCaidai00<n>.plist: the stage light and the streamers;
- sound/: the files of the sound table's "Music" rows: the four parts of the hits' tune (notes of one
  chord), the miss, the show's sounds and the cheers.

Needs the lame encoder for the MP3 files (apt-get install lame).

Usage: tools/make_music_pack.py [resources folder]
"""
import math
import os
import sys

from fspack import audio, plist, png, scene, shapes, skeleton
import make_talk_pack as figure

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

FOLDER = "game/04_music"
DANCER_FOLDER = "game/skeleton/musicDancer"

WHITE = (255, 255, 255, 255)
GOLD = (255, 205, 60, 255)
DARK_GOLD = (220, 150, 30, 255)
GREY = (150, 140, 170, 255)
CREAM = (255, 246, 232, 255)
PURPLE = (120, 80, 170, 255)
TEXT = (110, 60, 140)

# The five pictures: (colour, symbol).
BUTTON_SIZE = 120
THUMB_SIZE = 84


def note(u, v):
    """A musical note: a tilted head and a stem with a flag."""
    head = math.hypot((u - 0.38) / 1.25, v - 0.7) <= 0.15
    stem = 0.5 <= u <= 0.57 and 0.2 <= v <= 0.7
    flag = 0.57 <= u <= 0.78 and 0.2 <= v <= 0.2 + 0.22 * (1 - (u - 0.57) / 0.21) + 0.05
    return head or stem or flag


def flower(u, v):
    x, y = u - 0.5, v - 0.5
    r, a = math.hypot(x, y), math.atan2(y, x)
    return r <= 0.16 + 0.22 * abs(math.cos(a * 2.5))


def moon(u, v):
    return math.hypot(u - 0.48, v - 0.5) <= 0.34 and math.hypot(u - 0.62, v - 0.42) > 0.28


PICTURES = [
    ((250, 120, 160, 255), shapes.heart),
    ((110, 180, 250, 255), note),
    ((250, 190, 60, 255), shapes.star),
    ((140, 210, 110, 255), flower),
    ((170, 130, 240, 255), moon),
]


def picture(resources, name, width, height, paint):
    path = os.path.join(resources, FOLDER, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    png.write(path, png.supersample(width, height, paint))
    return f"{FOLDER}/{name}"


def badge(colour, symbol, rim=WHITE):
    """A round badge of colour with a white rim and the symbol in white."""
    inner = lambda u, v: symbol(0.5 + (u - 0.5) * 1.45, 0.5 + (v - 0.5) * 1.45)
    return shapes.layered([(shapes.disc(0.49), rim), (shapes.disc(0.43), colour), (inner, WHITE)])


def soft_glow(color, inner=0.0):
    def paint(u, v):
        d = math.hypot(u - 0.5, v - 0.5) * 2
        if d >= 1 or d < inner:
            return None
        alpha = (1 - d) ** 1.2 if inner == 0 else 1 - abs(d - (1 + inner) / 2) / ((1 - inner) / 2)
        return color[:3] + (round(color[3] * max(0.0, alpha)),)
    return paint


# ---- digits and the "go" of the countdown, drawn as seven-segment strokes

SEGMENTS = {  # a (top), b (top right), c (bottom right), d (bottom), e (bottom left), f (top left), g (middle)
    1: "bc", 2: "abged", 3: "abgcd",
}


def segment_inside(segments, thickness=0.16):
    def inside(u, v):
        t = thickness / 2
        horizontal = lambda y: 0.18 <= u <= 0.82 and abs(v - y) <= t
        left, right = lambda: abs(u - 0.2) <= t, lambda: abs(u - 0.8) <= t
        top, bottom = 0.08 <= v <= 0.5, 0.5 <= v <= 0.92
        tests = {"a": lambda: horizontal(0.1), "g": lambda: horizontal(0.5), "d": lambda: horizontal(0.9),
                 "f": lambda: left() and top, "e": lambda: left() and bottom,
                 "b": lambda: right() and top, "c": lambda: right() and bottom}
        return any(tests[s]() for s in segments)
    return inside


def outlined(inside, colour, outline, width=0.05):
    """inside drawn in colour with an outline of the given width (in picture units) around it."""
    near = lambda u, v: any(inside(u + dx, v + dy) for dx in (-width, 0, width) for dy in (-width, 0, width))
    return shapes.layered([(near, outline), (inside, colour)])


def go_inside(u, v):
    # G on the left half, O on the right; each a ring of the half's size.
    if u < 0.5:
        x, y = (u - 0.25) * 2, v - 0.5
        r = math.hypot(x, y)
        angle = math.degrees(math.atan2(-y, x)) % 360
        ring = 0.26 <= r <= 0.42 and not (350 <= angle or angle <= 40)
        bar = 0.5 <= x + 0.5 <= 0.92 and abs(y - 0.04) <= 0.07 and x > 0
        return ring or bar
    x, y = (u - 0.75) * 2, v - 0.5
    return 0.26 <= math.hypot(x, y) <= 0.42


def write_pictures(resources):
    for n, (colour, symbol) in enumerate(PICTURES, 1):
        picture(resources, f"{n:03d}.png", BUTTON_SIZE, BUTTON_SIZE, badge(colour, symbol))
        picture(resources, f"{n:03d}thum.png", THUMB_SIZE, THUMB_SIZE, badge(colour, symbol, GOLD))
    for n, segments in SEGMENTS.items():
        picture(resources, f"number{n:03d}.png", 120, 180, outlined(segment_inside(segments), GOLD, PURPLE))
    picture(resources, "go.png", 240, 140, outlined(go_inside, (120, 220, 120, 255), PURPLE, 0.03))
    picture(resources, "star1.png", BUTTON_SIZE, BUTTON_SIZE,
            shapes.layered([(shapes.star, DARK_GOLD), (lambda u, v: shapes.star(0.5 + (u - 0.5) * 1.2,
                                                                                0.5 + (v - 0.5) * 1.2), GOLD)]))
    picture(resources, "star1_s.png", 180, 180, shapes.rays((255, 240, 160, 255), count=10, floor=0.3, sharpness=8))
    picture(resources, "outline.png", 200, 200, soft_glow((255, 250, 200, 255), inner=0.55))
    no_entry = lambda u, v: (0.34 <= math.hypot(u - 0.5, v - 0.5) <= 0.46 or
                             (math.hypot(u - 0.5, v - 0.5) <= 0.4 and abs((u - 0.5) + (v - 0.5)) <= 0.07))
    picture(resources, "noTouch.png", 220, 220, shapes.layered([(shapes.disc(0.45), (255, 255, 255, 150)),
                                                                 (no_entry, (230, 50, 60, 255))]))
    # The layouts' own pictures.
    picture(resources, "panel.png", 720, 200, shapes.rounded((255, 240, 250, 230), (200, 110, 170, 255), 0.12, 0.02))
    picture(resources, "starPlace.png", 64, 64, shapes.fill(shapes.star, GREY))
    picture(resources, "star.png", 64, 64, shapes.layered([(shapes.star, DARK_GOLD), (
        lambda u, v: shapes.star(0.5 + (u - 0.5) * 1.25, 0.5 + (v - 0.5) * 1.25), GOLD)]))
    picture(resources, "spot.png", 140, 40, shapes.fill(lambda u, v: math.hypot((u - 0.5), (v - 0.5) * 3.5) <= 0.5,
                                                        (90, 60, 120, 160)))
    picture(resources, "dialog.png", 280, 260, shapes.rounded(CREAM, (200, 80, 130, 255), 0.12, 0.03))
    picture(resources, "off.png", 96, 96, shapes.layered([
        (shapes.disc(0.47), (240, 110, 150, 255)),
        (lambda u, v: abs(abs(u - 0.5) - abs(v - 0.5)) <= 0.07 and abs(u - 0.5) <= 0.25, WHITE)]))
    hand = lambda u, v: (math.hypot((u - 0.5) / 1.1, v - 0.66) <= 0.26 or
                         (abs(u - 0.42) <= 0.08 and 0.1 <= v <= 0.66) or
                         (math.hypot(u - 0.42, v - 0.12) <= 0.08))
    picture(resources, "finger.png", 100, 120, outlined(hand, (255, 226, 200, 255), (150, 100, 90, 255), 0.03))


# ---- backdrops

def write_backdrops(resources):
    def hall(u, v):
        floor = v > 0.78
        if floor:
            return (150, 100, 170, 255) if int(u * 8) % 2 == int((v - 0.78) * 20) % 2 else (130, 85, 155, 255)
        return (int(250 - 70 * v), int(205 - 60 * v), int(240 - 30 * v), 255)

    path = os.path.join(resources, FOLDER, "bg.png")
    png.write(path, png.sample(96, 170, hall))

    def stage(u, v):
        curtain = abs(u - 0.5) > 0.36 + 0.04 * math.sin(v * 20)
        if curtain:
            return (200, 40, 80, 255) if int(u * 40) % 2 else (175, 30, 65, 255)
        if v > 0.74:
            return (120, 70, 50, 255)
        return (60, 30, 90, 235)

    png.write(os.path.join(resources, FOLDER, "danceBg.png"), png.sample(96, 170, stage))


# ---- the dancers

DANCERS = [
    ("dancer01", (150, 90, 50, 255), "bob", (250, 130, 180)),
    ("dancer02", (40, 36, 60, 255), "long", (120, 190, 250)),
    ("dancer03", (240, 200, 120, 255), "tails", (250, 200, 90)),
]

# One turn of the dance: two bounces, the arms up in turn, a kick of each leg and the head swaying.
DANCE_SECONDS = 1.6
DANCE = {
    "hip": {"translate": [(0, (0, 0)), (0.2, (0, 28)), (0.4, (0, 0)), (1.0, (0, 28)), (1.2, (0, 0)),
                          (DANCE_SECONDS, (0, 0))]},
    "armL": {"rotate": [(0, 0), (0.4, -150), (0.8, -40), (1.2, -60), (DANCE_SECONDS, 0)]},
    "armR": {"rotate": [(0, 0), (0.4, 40), (0.8, 150), (1.2, 60), (DANCE_SECONDS, 0)]},
    "legL": {"rotate": [(0, 0), (0.4, -30), (0.6, 0), (DANCE_SECONDS, 0)]},
    "legR": {"rotate": [(0, 0), (1.0, 0), (1.2, 30), (1.4, 0), (DANCE_SECONDS, 0)]},
    "head": {"rotate": [(0, 0), (0.4, 10), (0.8, 0), (1.2, -10), (DANCE_SECONDS, 0)]},
}


def write_dancer(resources, name, hair_colour, style, outfit):
    folder = os.path.join(resources, DANCER_FOLDER)
    os.makedirs(folder, exist_ok=True)
    front_hair, back_hair = figure.hair_pictures(hair_colour, style)
    regions = {"hair": front_hair, "hairBack": back_hair, "eyes": figure.eyes_picture(),
               "head": figure.plain_picture("head", figure.SKIN_COLOUR, shapes.disc(0.49)),
               "body": figure.outfit_picture(outfit, False)}
    for limb in ("legL", "legR", "armL", "armR"):
        regions[limb] = figure.plain_picture(limb, figure.SKIN_COLOUR)
    skeleton.write_atlas(folder, name, regions)
    bones = [{"name": b} if parent is None else {"name": b, "parent": parent, "x": x, "y": y}
             for b, parent, x, y in figure.BONES]
    slots = [{"name": slot, "bone": bone, "attachment": slot} for slot, bone, *_ in figure.SLOTS]
    skin = {slot: {slot: figure.region_attachment(slot)} for slot, *_ in figure.SLOTS}
    skeleton.write_skeleton(os.path.join(folder, name + ".json"), bones, slots, {"default": skin},
                            {"aniIdle": figure.timelines(DANCE)}, size=(200, 580))


# ---- particles

def write_particles(resources):
    folder = os.path.join(resources, "particles")
    os.makedirs(folder, exist_ok=True)
    light = plist.particle_settings((255, 250, 200), one_shot=False, count=40, speed=260, life=1.6, size=40,
                                    gravity=-40, spread=25) + [("angle", 270)]
    plist.write_particles(os.path.join(folder, "musicLight.plist"), dict(light).items(), "particle.png")
    for n, colour in enumerate([(255, 120, 170), (120, 200, 255), (255, 220, 90)], 1):
        streamer = plist.particle_settings(colour, one_shot=False, count=40, speed=60, life=2.5, size=18,
                                           gravity=-90, spread=60) + [("angle", 270),
                                                                       ("sourcePositionVariancex", 120)]
        plist.write_particles(os.path.join(folder, f"musicCaidai{n:03d}.plist"), dict(streamer).items(),
                              "particle.png")


# ---- layouts

def target_column(n, x):
    """Target n's icon, its counts and its star, centred on x of the panel."""
    label = lambda name, text, px: scene.text(name, text, font_size=40, color=TEXT, position=(px, 112),
                                              anchor=(0.5, 0.5))
    return [
        scene.sprite(f"danceThumIcon{n:03d}", f"{FOLDER}/{n:03d}thum.png", position=(x - 62, 100), anchor=(0.5, 0.5)),
        label(f"nowGetDanceNo{n:03d}", "0", x + 8),
        label(f"slash{n:03d}", "/", x + 40),
        label(f"willGetDanceNo{n:03d}", "10", x + 76),
        scene.sprite(f"starPlace{n:03d}", f"{FOLDER}/starPlace.png", position=(x + 40, 46), anchor=(0.5, 0.5),
                     scale=(0.7, 0.7)),
        scene.sprite(f"star{n:03d}", f"{FOLDER}/star.png", position=(x + 40, 46), anchor=(0.5, 0.5), scale=(0.8, 0.8)),
    ]


SPOT_XS = [100, 242, 384, 526, 668]
SPOT_Y = -90
DANCER_PLACES = [(170, 230), (384, 260), (598, 230)]


def write_music_layout(resources):
    spots = [scene.sprite(f"dance{n:03d}", f"{FOLDER}/spot.png", position=(x, SPOT_Y), anchor=(0.5, 0.5))
             for n, x in enumerate(SPOT_XS, 1)]
    dancers = [scene.skeleton(f"muiceModel{n:02d}", f"{DANCER_FOLDER}/{name}.json", animation="aniIdle",
                              position=place, scale=(0.75, 0.75))
               for n, ((name, *_), place) in enumerate(zip(DANCERS, DANCER_PLACES), 1)]
    streamers = [scene.particle(f"caidai{row}0{n}", f"particles/musicCaidai{n:03d}.plist", position=(x, y))
                 for row, y in (("0", 1363), ("1", 1000)) for n, x in ((1, 130), (2, 384), (3, 638))]
    panel = scene.sprite("musicLabel", f"{FOLDER}/panel.png",
                         [part for n in (1, 2, 3) for part in target_column(n, 120 + 240 * (n - 1))],
                         position=(384, 1130), anchor=(0.5, 0.5))
    root = scene.layer("music", [
        scene.sprite("bg", f"{FOLDER}/bg.png", position=(384, 681.5), anchor=(0.5, 0.5), scale=(8, 8.02)),
        scene.sprite("danceBg", f"{FOLDER}/danceBg.png", position=(384, 681.5), anchor=(0.5, 0.5), scale=(8, 8.02)),
        scene.particle("light001", "particles/musicLight.plist", position=(384, 1000)),
        *spots,
        *dancers,
        *streamers,
        scene.text("music_title", "Dance Party", font_size=48, color=TEXT, position=(384, 1290), anchor=(0.5, 0.5)),
        panel,
        scene.sprite("countdown", f"{FOLDER}/number003.png", position=(384, 680), anchor=(0.5, 0.5)),
        scene.layer("touchLayer"),
    ])
    scene.write(os.path.join(resources, "game/json/music.json"), scene.scene_file(root))


def write_how_to_play_layout(resources):
    box = scene.sprite("winBg", f"{FOLDER}/dialog.png", [
        scene.sprite("dance003", f"{FOLDER}/003.png", position=(140, 140), anchor=(0.5, 0.5), scale=(0.5, 0.5)),
        scene.sprite("finger", f"{FOLDER}/finger.png", position=(80, 90), anchor=(0.2, 0.9), scale=(0.5, 0.5)),
        scene.single_node("fingerMove", position=(210, 170)),
        scene.sprite("off", f"{FOLDER}/off.png", position=(258, 238), anchor=(0.5, 0.5), scale=(0.5, 0.5)),
    ], position=(384, 700), anchor=(0.5, 0.5), scale=(2, 2))
    root = scene.layer("music_win001", [box])
    scene.write(os.path.join(resources, "game/json/music_win001.json"), scene.scene_file(root))


# ---- sounds

NOTE_FILES = {"sound/music_001_1.mp3": 523.25, "sound/music_001_2.mp3": 659.25, "sound/music_001_3.mp3": 783.99,
              "sound/music_001_4.mp3": 1046.5}


def melody(frequencies, step=0.25):
    samples = []
    for f in frequencies:
        samples += audio.tone(step, f)
    return samples


def write_sounds(resources):
    os.makedirs(os.path.join(resources, "sound"), exist_ok=True)
    for name in audio.sound_table_files("Music"):
        if name in NOTE_FILES:
            samples = audio.tone(0.35, NOTE_FILES[name])
        elif name == "sound/music_006.mp3":  # the dance show's tune
            samples = melody([523.25, 659.25, 783.99, 659.25, 880.0, 783.99, 659.25, 1046.5])
        elif name == "sound/music_002.mp3":  # the miss: a low falling buzz
            samples = audio.tone(0.4, 220, glide=-80)
        else:
            samples = audio.named_tone(name)
        audio.write_mp3(os.path.join(resources, name), samples)


def main():
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "resources")
    os.makedirs(os.path.join(resources, "game", "json"), exist_ok=True)
    write_pictures(resources)
    write_backdrops(resources)
    for name, hair, style, outfit in DANCERS:
        write_dancer(resources, name, hair, style, outfit)
    write_particles(resources)
    write_music_layout(resources)
    write_how_to_play_layout(resources)
    write_sounds(resources)


if __name__ == "__main__":
    main()
