#!/usr/bin/env python3
"""Writes what the game shell reads from the sample pack into resources/:

- game/json/loading.json: the loading screen (a gradient, a turning star, "Loading" and three dots)
  with its looping range "aniLoading", and its pictures in game/json/loading/;
- the scene files the scene registry preloads for every scene, as empty layouts until a scene's own
  pack script writes its file (a scene that gets one is dropped from PLACEHOLDER_LAYOUTS);
- game/json/commonButton.json: the shared button labels ("<key>" sprites, each with its "<key>Lable");
- game/05_dressUp/<folder>/thum/thumNNN.png: a thumbnail for every row of the dress-up item table
  (tools/gen_dress_items.py), numbered without gaps from each category's first item;
- particles/*.plist: every particle effect the game plays, over particles/particle.png;
- sound/*.mp3: the files of the sound table's "Common" rows (config/SoundTemplate.cpp) as short tones;
- button/next.png (the movie's skip button) and movie/cg.mp4 (a stand-in file: the movie plays on the
  Java side, the game only passes its path).

Needs the lame encoder for the MP3 files (apt-get install lame).

Usage: tools/make_shell_pack.py [resources folder]
"""
import colorsys
import math
import os
import sys

from fspack import audio, plist, png, scene, shapes
from gen_dress_items import CATEGORIES

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# The files the scene registry queues for the scenes, by scene.
PLACEHOLDER_LAYOUTS = []

THUMBNAIL_FOLDERS = {
    "hair": "01_hair", "tiara": "02_tiara", "glasses": "03_glasses", "earrings": "04_earrings",
    "necklace": "05_necklace", "bracelet": "06_bracelet", "bag": "07_bag", "coat": "08_coat",
    "pants": "09_pants", "dress": "10_dress", "cloth": "11_cloth", "shoe": "12_shoe", "socks": "13_socks",
}

THUMBNAIL_SIZE = 64


# ---- loading screen

def write_loading(json_folder):
    folder = os.path.join(json_folder, "loading")
    os.makedirs(folder, exist_ok=True)
    png.write(os.path.join(folder, "star.png"),
              png.supersample(96, 96, shapes.fill(shapes.star, (255, 214, 90, 255))))
    png.write(os.path.join(folder, "dot.png"),
              png.supersample(24, 24, shapes.fill(shapes.disc(0.45), (255, 255, 255, 255))))
    star_tag, dot_tags = 101, (102, 103, 104)
    root = scene.layer("loading", [
        scene.panel("bg", (768, 1363), gradient=((250, 200, 225), (190, 170, 240))),
        scene.sprite("loadingStar", "game/json/loading/star.png", position=(384, 720), anchor=(0.5, 0.5),
                     action_tag=star_tag),
        scene.text("loadingText", "Loading", font_size=44, color=(110, 60, 140), position=(384, 590),
                   anchor=(0.5, 0.5)),
    ] + [scene.sprite(f"dot{i + 1:03d}", "game/json/loading/dot.png", position=(354 + 30 * i, 530),
                      anchor=(0.5, 0.5), color=(110, 60, 140), action_tag=tag) for i, tag in enumerate(dot_tags)])
    timelines = [scene.rotation_timeline(star_tag, [(0, 0), (60, 360)])]
    for i, tag in enumerate(dot_tags):
        start = 10 * i
        frames = [(0, 60)] + ([(start, 60)] if start else []) + [(start + 10, 255), (start + 30, 60), (60, 60)]
        timelines.append(scene.alpha_timeline(tag, frames))
    scene.write(os.path.join(json_folder, "loading.json"),
                scene.scene_file(root, timelines, [("aniLoading", 0, 60)]))


def write_placeholders(json_folder):
    for name in PLACEHOLDER_LAYOUTS:
        scene.write(os.path.join(json_folder, name + ".json"), scene.scene_file(scene.layer(name)))


def write_common_buttons(json_folder):
    folder = os.path.join(json_folder, "commonButton")
    os.makedirs(folder, exist_ok=True)
    png.write(os.path.join(folder, "button.png"),
              png.supersample(200, 72, shapes.rounded((250, 140, 180, 255), (200, 80, 130, 255), 0.45, 0.05)))
    buttons = []
    for i, key in enumerate(["forParents", "tips"]):
        label = scene.text(key + "Lable", key, font_size=30, position=(100, 36), anchor=(0.5, 0.5))
        buttons.append(scene.sprite(key, "game/json/commonButton/button.png", [label], position=(384, 900 - 120 * i),
                                    anchor=(0.5, 0.5)))
    scene.write(os.path.join(json_folder, "commonButton.json"),
                scene.scene_file(scene.layer("commonButton", buttons)))


# ---- dress-up thumbnails

def hue_color(n, saturation=0.55, value=0.95):
    r, g, b = colorsys.hsv_to_rgb((n * 0.137) % 1.0, saturation, value)
    return (round(r * 255), round(g * 255), round(b * 255), 255)


def _shirt(u, v):
    body = abs(u - 0.5) < 0.26 and 0.15 < v < 0.92
    sleeves = 0.15 < v < 0.45 and abs(u - 0.5) < 0.46 and v > 0.15 + abs(u - 0.5) * 0.3
    return (body or sleeves) and not (v < 0.24 and abs(u - 0.5) < 0.09)


def _pants(u, v):
    waist = abs(u - 0.5) < 0.26 and 0.1 < v < 0.35
    legs = 0.35 <= v < 0.92 and 0.05 < abs(u - 0.5) < 0.26
    return waist or legs


def _hair(u, v):
    top = math.hypot((u - 0.5) / 1.1, v - 0.45) <= 0.36 and v < 0.62
    sides = abs(u - 0.5) > 0.2 and abs(u - 0.5) < 0.38 and 0.4 <= v < 0.88
    return top or sides


def _tiara(u, v):
    band = 0.62 < v < 0.76 and abs(u - 0.5) < 0.4
    spikes = v <= 0.62 and v > 0.25 + abs(((u - 0.1) / 0.2) % 1 - 0.5) * 0.74 and abs(u - 0.5) < 0.4
    return band or spikes


def _glasses(u, v):
    lens = any(0.09 <= math.hypot(u - cx, (v - 0.5) * 1.2) <= 0.17 for cx in (0.3, 0.7))
    bridge = 0.44 < u < 0.56 and abs(v - 0.47) < 0.03
    return lens or bridge


def _earrings(u, v):
    return math.hypot(u - 0.5, v - 0.3) <= 0.08 or math.hypot((u - 0.5) * 1.3, v - 0.62) <= 0.2


def _necklace(u, v):
    chain = 0.3 <= math.hypot(u - 0.5, (v - 0.3) * 1.1) <= 0.36 and v > 0.3
    return chain or math.hypot(u - 0.5, v - 0.78) <= 0.09


def _bag(u, v):
    body = 0.15 < u < 0.85 and 0.42 < v < 0.88
    handle = 0.22 < math.hypot(u - 0.5, (v - 0.42) * 1.3) < 0.3 and v < 0.42
    return body or handle


def _shoe(u, v):
    heel = 0.15 < u < 0.33 and 0.35 < v < 0.85
    foot = 0.15 < u < 0.9 and 0.62 < v < 0.85 and (u < 0.75 or math.hypot(u - 0.75, v - 0.73) < 0.13)
    return heel or foot


def _socks(u, v):
    leg = 0.38 < u < 0.62 and 0.1 < v < 0.7
    foot = 0.38 < u < 0.85 and 0.58 < v < 0.82
    return leg or foot


SHAPES = {
    "hair": _hair, "coat": _shirt, "pants": _pants, "dress": shapes.dress, "cloth": shapes.dress,
    "socks": _socks, "shoe": _shoe, "tiara": _tiara, "glasses": _glasses, "earrings": _earrings,
    "necklace": _necklace, "bracelet": shapes.ring(0.38, 0.26), "bag": _bag,
}


def write_thumbnails(resources):
    for word, _, first, last, _ in CATEGORIES:
        folder = os.path.join(resources, "game", "05_dressUp", THUMBNAIL_FOLDERS[word], "thum")
        os.makedirs(folder, exist_ok=True)
        for n in range(first, last + 1):
            paint = shapes.fill(SHAPES[word], hue_color(n + len(word)))
            png.write(os.path.join(folder, f"thum{n:03d}.png"), png.supersample(THUMBNAIL_SIZE, THUMBNAIL_SIZE, paint))


# ---- particles

PARTICLES = {
    "star": plist.particle_settings((255, 220, 80)),
    "bgchange": plist.particle_settings((255, 180, 220), count=80, speed=260, life=1.2),
    "bowknot_01": plist.particle_settings((255, 120, 180)),
    "changehair": plist.particle_settings((200, 150, 255)),
    "clothChange01": plist.particle_settings((255, 200, 240), count=80, speed=300, life=1.0, size=34),
    "dianji": plist.particle_settings((255, 255, 255), count=20, speed=90, life=0.5, size=18),
    "drinkGetStar": plist.particle_settings((255, 230, 90), count=50, speed=240, gravity=-200),
    "hotel": plist.particle_settings((255, 190, 120)),
    "music": plist.particle_settings((140, 200, 255)),
    "needle001": plist.particle_settings((255, 255, 200), count=16, speed=60, life=0.4, size=14),
    "opennning": plist.particle_settings((255, 170, 210), count=100, speed=320, life=1.4, size=36),
    "showAllFruit": plist.particle_settings((255, 150, 90), count=60, speed=220),
    "showNextButton": plist.particle_settings((255, 240, 150), one_shot=False, count=30, speed=40, life=1.0, gravity=0),
    "showRewardAni": plist.particle_settings((255, 210, 120), count=70, speed=260, life=1.2),
    "shuihua": plist.particle_settings((120, 190, 255), gravity=-300),
    "taskItemShow": plist.particle_settings((250, 160, 220)),
    "trueFruite": plist.particle_settings((140, 230, 120), count=30, speed=120),
    "xuanzhong": plist.particle_settings((255, 255, 180), one_shot=False, count=30, speed=30, life=1.0, gravity=0,
                                   size=30),
    "youlun": plist.particle_settings((160, 220, 255)),
}


def write_particles(resources):
    folder = os.path.join(resources, "particles")
    os.makedirs(folder, exist_ok=True)

    def soft_dot(u, v):
        d = math.hypot(u - 0.5, v - 0.5) * 2
        return (255, 255, 255, round(255 * (1 - d) ** 1.5)) if d < 1 else (0, 0, 0, 0)

    png.write(os.path.join(folder, "particle.png"), png.sample(32, 32, soft_dot))
    for name, settings in PARTICLES.items():
        plist.write_particles(os.path.join(folder, name + ".plist"), settings, "particle.png")


# ---- sounds

def write_sounds(resources):
    os.makedirs(os.path.join(resources, "sound"), exist_ok=True)
    for name in audio.sound_table_files("Common"):
        audio.write_mp3(os.path.join(resources, name), audio.named_tone(name))


# ---- skip button and movie

def write_button_and_movie(resources):
    os.makedirs(os.path.join(resources, "button"), exist_ok=True)
    paint = shapes.layered([(shapes.disc(0.47), (250, 150, 190, 255)), (shapes.arrow_right, (255, 255, 255, 255))])
    png.write(os.path.join(resources, "button", "next.png"), png.supersample(96, 96, paint))
    os.makedirs(os.path.join(resources, "movie"), exist_ok=True)
    # An MP4 file type box alone: the path resolves; the video itself is the Java side's.
    ftyp = b"ftypisom" + (512).to_bytes(4, "big") + b"isomiso2mp41"
    with open(os.path.join(resources, "movie", "cg.mp4"), "wb") as f:
        f.write((8 + len(ftyp)).to_bytes(4, "big") + ftyp)


def main():
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "resources")
    json_folder = os.path.join(resources, "game", "json")
    os.makedirs(json_folder, exist_ok=True)
    write_loading(json_folder)
    write_placeholders(json_folder)
    write_common_buttons(json_folder)
    write_thumbnails(resources)
    write_particles(resources)
    write_sounds(resources)
    write_button_and_movie(resources)


if __name__ == "__main__":
    main()
