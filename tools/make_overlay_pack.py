#!/usr/bin/env python3
"""Writes the layouts of the overlays the games share into resources/, with their pictures, skeletons,
particles and sounds:

- game/json/progressBar.json: the countdown ("timerFrame" with the ring "time", "timeLight", the digits
  "tenNumber" and "oneNumber", "cutTimeLabel"), the side bar "pregressBar" (fill "progress", "progressLight",
  star marks "scoreBar001" to "scoreBar003" holding "star001_02" to "star003_02"), the top bar
  "pregressBar002" (fill "progress002", "progressLight002", marks "scoreBar001_002" to "scoreBar003_002"
  holding "star001_01_002" to "star003_01_002") and the pause button "stop_1";
- game/json/pause_win001.json: "title_pause", "playButton", "homeButton";
- game/json/end.json: "again", "start", "home", the skeletons "starSk" (game/skeleton/end_star: "aniTryagain",
  "aniGood", "aniGreat", "aniUnbelivable", "aniUnbelivableidle", events "faguang" and "xingxing1" to
  "xingxing3") and "lightSk" (game/skeleton/end_light: "aniGuang01", "aniGuang02"), the particles
  "winParticle001" to "winParticle004" (particles/winParticle00N.plist);
- game/json/dressTipsLayer.json: "title", "tipsLabel", "suggest001", "suggest002", "rewardWhithSpecial", "close";
- game/json/rewardDialog.json: "numberOne", "numberTwo", the buttons "archiveRewardFrame001" (label "start")
  and "archiveRewardFrame002" (label "exit"), and per reward n = 002, 003 the frame "rewardStar2Bg" /
  "rewardStar3Bg" holding "reward<n>", "rewardLabel<n>", its stars "star<n>_00k" and "awarded<n>";
- game/json/showRewardAniLayer.json: "touchLayer", "giftInitPos", "giftLightSk" and "giftLightSk_01"
  (game/skeleton/gift_light: "aniIdle");
- game/json/unlockLevelLayer.json: "unlockLevelLayer" ("clearTips" with "clearLabel") and
  "starAndUnlockLevelLayer" ("unlockTitle", "unlockMessage001", "unlockMessage002", "numberOne",
  "numberTwo", "willGetStarLabel", "nowGetStarLabel", "get001", "get002", "close");
- game/04_music/quad_dot.png: the texture of the dance game's trail;
- sound/drinks_007.mp3: the sound the game-end dialog plays when it shows.

Pictures are drawn small and scaled up in the layouts where they are large and plain.

Usage: tools/make_overlay_pack.py [resources folder]
"""
import math
import os
import sys

from fspack import audio, plist, png, scene, shapes, skeleton

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

PINK = (250, 150, 190, 255)
DARK_PINK = (200, 80, 130, 255)
CREAM = (255, 246, 232, 255)
GOLD = (255, 205, 60, 255)
GREY = (150, 150, 160, 255)
WHITE = (255, 255, 255, 255)
GREEN = (110, 200, 120, 255)
TEXT = (110, 60, 140)


def picture(path, width, height, paint):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    png.write(path, png.supersample(width, height, paint))


def panel_paint():
    return shapes.rounded(CREAM, DARK_PINK, 0.12, 0.03)


def button_paint(symbol, color=PINK):
    return shapes.layered([(shapes.disc(0.47), color), (symbol, WHITE)])


def pause_symbol(u, v):
    return 0.32 <= u <= 0.44 and 0.28 <= v <= 0.72 or 0.56 <= u <= 0.68 and 0.28 <= v <= 0.72


def house(u, v):
    roof = 0.22 <= v <= 0.5 and abs(u - 0.5) <= (v - 0.22) * 1.1
    body = 0.48 <= v <= 0.76 and abs(u - 0.5) <= 0.2 and not (0.6 <= v and abs(u - 0.5) <= 0.06)
    return roof or body


def circular_arrow(u, v):
    r = math.hypot(u - 0.5, v - 0.5)
    angle = math.degrees(math.atan2(0.5 - v, u - 0.5)) % 360
    arc = 0.17 <= r <= 0.27 and not (20 <= angle <= 80)
    head = 0.62 <= u <= 0.84 and 0.2 <= v <= 0.42 and (u - 0.62) + (0.42 - v) <= 0.26
    return arc or head


def cross(u, v):
    return abs(abs(u - 0.5) - abs(v - 0.5)) <= 0.07 and abs(u - 0.5) <= 0.25


def tick(u, v):
    down = 0.25 <= u <= 0.45 and abs(v - (0.5 + (u - 0.25))) <= 0.07
    up = 0.42 <= u <= 0.78 and abs(v - (0.7 - (u - 0.45) * 1.2)) <= 0.07
    return down or up


def soft_dot(color):
    def paint(u, v):
        d = math.hypot(u - 0.5, v - 0.5) * 2
        return color[:3] + (round(color[3] * (1 - d) ** 1.5),) if d < 1 else None
    return paint


def vertical_glow(u, v):
    return (255, 255, 255, round(220 * max(0.0, 1 - abs(v - 0.5) * 2))) if 0.05 <= u <= 0.95 else None


def horizontal_glow(u, v):
    return vertical_glow(v, u)


# ---- progress bar

def write_progress_bar(resources):
    folder = "game/json/progressBar"
    path = lambda name: os.path.join(resources, folder, name)
    picture(path("timerFrame.png"), 120, 120, shapes.layered([(shapes.disc(0.49), DARK_PINK),
                                                               (shapes.disc(0.44), CREAM)]))
    picture(path("time.png"), 100, 100, shapes.fill(shapes.ring(0.48, 0.38), GREEN))
    picture(path("timeLight.png"), 28, 28, soft_dot((255, 255, 200, 255)))
    picture(path("pregressBar.png"), 60, 460, shapes.rounded(CREAM, DARK_PINK, 0.45, 0.1))
    picture(path("progress.png"), 36, 430, shapes.fill(shapes.rounded_rect(0.45), PINK))
    picture(path("progressLight.png"), 60, 30, vertical_glow)
    picture(path("pregressBar002.png"), 460, 60, shapes.rounded(CREAM, DARK_PINK, 0.45, 0.1))
    picture(path("progress002.png"), 430, 36, shapes.fill(shapes.rounded_rect(0.45), PINK))
    picture(path("progressLight002.png"), 30, 60, horizontal_glow)
    picture(path("star.png"), 40, 40, shapes.fill(shapes.star, GOLD))
    picture(path("starMark.png"), 40, 40, shapes.fill(shapes.star, GREY))
    picture(path("stop_1.png"), 80, 80, button_paint(pause_symbol))
    file = lambda name: f"{folder}/{name}"

    def mark(name, star, position):
        """A star mark: the dark star waiting, the star that lights over it."""
        return scene.layer(name, [
            scene.sprite(name + "Dark", file("starMark.png"), position=(0, 0), anchor=(0.5, 0.5)),
            scene.sprite(star, file("star.png"), position=(0, 0), anchor=(0.5, 0.5)),
        ], size=(0, 0), position=position)

    timer = scene.sprite("timerFrame", file("timerFrame.png"), [
        scene.sprite("time", file("time.png"), position=(60, 60), anchor=(0.5, 0.5)),
        scene.sprite("timeLight", file("timeLight.png"), position=(60, 105), anchor=(0.5, 0.5)),
        scene.text("tenNumber", "3", font_size=44, color=TEXT, position=(47, 60), anchor=(0.5, 0.5)),
        scene.text("oneNumber", "0", font_size=44, color=TEXT, position=(73, 60), anchor=(0.5, 0.5)),
        scene.text("cutTimeLabel", "-5", font_size=36, color=(220, 40, 60), position=(60, 10), anchor=(0.5, 0.5)),
    ], position=(688, 1283), anchor=(0.5, 0.5))
    # The fill's bottom edge sits 15 points above the frame's, where the light starts.
    side = scene.sprite("pregressBar", file("pregressBar.png"), [
        scene.sprite("progress", file("progress.png"), position=(30, 230), anchor=(0.5, 0.5)),
        scene.sprite("progressLight", file("progressLight.png"), position=(30, 15), anchor=(0.5, 0.5)),
    ] + [mark(f"scoreBar{n:03d}", f"star{n:03d}_02", (30, 110 * n)) for n in (1, 2, 3)],
        position=(688, 721), anchor=(0.5, 0.5))
    top = scene.sprite("pregressBar002", file("pregressBar002.png"), [
        scene.sprite("progress002", file("progress002.png"), position=(230, 30), anchor=(0.5, 0.5)),
        scene.sprite("progressLight002", file("progressLight002.png"), position=(15, 30), anchor=(0.5, 0.5)),
    ] + [mark(f"scoreBar{n:03d}_002", f"star{n:03d}_01_002", (115 * n, 30)) for n in (1, 2, 3)],
        position=(364, 1283), anchor=(0.5, 0.5))
    pause = scene.sprite("stop_1", file("stop_1.png"), position=(60, 1283), anchor=(0.5, 0.5))
    root = scene.layer("progressBar", [side, top, timer, pause])
    scene.write(os.path.join(resources, "game/json/progressBar.json"), scene.scene_file(root))


# ---- pause

def write_pause(resources):
    folder = "game/json/pause"
    path = lambda name: os.path.join(resources, folder, name)
    picture(path("bg.png"), 260, 210, panel_paint())
    picture(path("play.png"), 120, 120, button_paint(shapes.arrow_right, GREEN))
    picture(path("home.png"), 120, 120, button_paint(house))
    file = lambda name: f"{folder}/{name}"
    root = scene.layer("pause_win001", [
        scene.sprite("pauseBg", file("bg.png"), [
            scene.text("title_pause", "Paused", font_size=28, color=TEXT, position=(130, 180), anchor=(0.5, 0.5)),
            scene.sprite("playButton", file("play.png"), position=(75, 80), anchor=(0.5, 0.5), scale=(0.5, 0.5)),
            scene.sprite("homeButton", file("home.png"), position=(185, 80), anchor=(0.5, 0.5), scale=(0.5, 0.5)),
        ], position=(384, 700), anchor=(0.5, 0.5), scale=(2, 2)),
    ])
    scene.write(os.path.join(resources, "game/json/pause_win001.json"), scene.scene_file(root))


# ---- game end: the result skeletons

def key(time, **values):
    return dict(time=time, **values)


def write_end_skeletons(resources):
    folder = os.path.join(resources, "game", "skeleton")
    os.makedirs(folder, exist_ok=True)
    star_size, plate = 96, (240, 64)
    pictures = [
        ("star_on", png.supersample(star_size, star_size, shapes.layered([(shapes.star, DARK_PINK),
                                                                          (lambda u, v: shapes.star(
                                                                              0.5 + (u - 0.5) * 1.15,
                                                                              0.5 + (v - 0.5) * 1.15), GOLD)]))),
        ("star_off", png.supersample(star_size, star_size, shapes.fill(shapes.star, GREY))),
    ] + [(f"plate_{name}", png.supersample(plate[0], plate[1], shapes.rounded(color, WHITE, 0.4, 0.06)))
         for name, color in (("tryagain", (150, 150, 190, 255)), ("good", (120, 190, 250, 255)),
                             ("great", (250, 150, 190, 255)), ("unbelievable", (250, 120, 60, 255)))]
    skeleton.write_atlas(folder, "end_star", dict(pictures))
    stars = [("star1", -110, 10), ("star2", 0, 40), ("star3", 110, 10)]
    bones = [{"name": "root"}] + [{"name": n, "parent": "root", "x": x, "y": y} for n, x, y in stars] + [
        {"name": "plate", "parent": "root", "x": 0, "y": -80}]
    slots = [{"name": "plate", "bone": "plate", "attachment": "plate_good"}] + [
        {"name": n, "bone": n, "attachment": "star_off"} for n, _, _ in stars]
    skin = {"plate": {f"plate_{p}": skeleton.region_attachment(*plate) for p in
                      ("tryagain", "good", "great", "unbelievable")}}
    for n, _, _ in stars:
        skin[n] = {a: skeleton.region_attachment(star_size, star_size) for a in ("star_on", "star_off")}

    def result(plate_name, lit, events):
        timelines = {"slots": {"plate": {"attachment": [key(0, name=f"plate_{plate_name}")]}},
                     "bones": {"plate": {"scale": [key(0, x=0, y=0), key(0.25, x=1.1, y=1.1), key(0.35, x=1, y=1)]}}}
        for i, (n, _, _) in enumerate(stars):
            on = i < lit
            timelines["slots"][n] = {"attachment": [key(0, name="star_on" if on else "star_off")]}
            start = 0.3 + 0.3 * i
            timelines["bones"][n] = {"scale": [key(0, x=0, y=0), key(start, x=0, y=0), key(start + 0.2, x=1.3, y=1.3),
                                               key(start + 0.3, x=1, y=1)]}
        timelines["events"] = [key(t, name=e) for t, e in events]
        return timelines

    animations = {
        "aniTryagain": result("tryagain", 0, []),
        "aniGood": result("good", 1, [(0.1, "faguang"), (0.5, "xingxing1")]),
        "aniGreat": result("great", 2, [(0.1, "faguang"), (0.5, "xingxing1"), (0.8, "xingxing2")]),
        "aniUnbelivable": result("unbelievable", 3, [(0.1, "faguang"), (0.5, "xingxing1"), (0.8, "xingxing2"),
                                                     (1.1, "xingxing3")]),
        "aniUnbelivableidle": {
            "slots": {n: {"attachment": [key(0, name="star_on")]} for n, _, _ in stars},
            "bones": {n: {"scale": [key(0, x=1, y=1), key(0.5, x=1.12, y=1.12), key(1.0, x=1, y=1)]}
                      for n, _, _ in stars},
        },
    }
    animations["aniUnbelivableidle"]["slots"]["plate"] = {"attachment": [key(0, name="plate_unbelievable")]}
    events = {e: {} for e in ("faguang", "xingxing1", "xingxing2", "xingxing3")}
    skeleton.write_skeleton(os.path.join(folder, "end_star.json"), bones, slots, {"default": skin}, animations,
                            events, size=(340, 240))

    glow = png.supersample(128, 128, shapes.rays((255, 240, 150, 255)))
    skeleton.write_atlas(folder, "end_light", {"glow": glow}, width=128)
    turn = [key(i * 0.75, angle=-90 * i) for i in range(5)]
    skeleton.write_skeleton(
        os.path.join(folder, "end_light.json"), [{"name": "root"}, {"name": "glow", "parent": "root"}],
        [{"name": "glow", "bone": "glow", "attachment": "glow"}],
        {"default": {"glow": {"glow": skeleton.region_attachment(384, 384)}}},
        {"aniGuang01": {"bones": {"glow": {"scale": [key(0, x=0, y=0), key(0.3, x=1.2, y=1.2), key(0.5, x=1, y=1)]}}},
         "aniGuang02": {"bones": {"glow": {"rotate": turn}}}}, size=(384, 384))


def write_end(resources):
    write_end_skeletons(resources)
    folder = "game/json/end"
    path = lambda name: os.path.join(resources, folder, name)
    picture(path("bg.png"), 300, 350, panel_paint())
    picture(path("again.png"), 120, 120, button_paint(circular_arrow, (120, 190, 250, 255)))
    picture(path("start.png"), 120, 120, button_paint(shapes.arrow_right, GREEN))
    picture(path("home.png"), 120, 120, button_paint(house))
    file = lambda name: f"{folder}/{name}"
    colours = [(255, 220, 80), (255, 150, 200), (150, 210, 255), (200, 255, 160)]
    for n, colour in enumerate(colours, 1):
        plist.write_particles(os.path.join(resources, "particles", f"winParticle{n:03d}.plist"),
                              plist.particle_settings(colour, one_shot=False, count=30, speed=90, life=1.2,
                                                      gravity=-40), "particle.png")
    corners = [(184, 1000), (584, 1000), (184, 420), (584, 420)]
    root = scene.layer("end", [
        scene.sprite("endBg", file("bg.png"), position=(384, 700), anchor=(0.5, 0.5), scale=(2, 2)),
        scene.single_node("resultNode", [
            scene.skeleton("lightSk", "game/skeleton/end_light.json", position=(0, 0)),
            scene.skeleton("starSk", "game/skeleton/end_star.json", position=(0, 0)),
        ], position=(384, 800)),
    ] + [scene.particle(f"winParticle{n:03d}", f"particles/winParticle{n:03d}.plist", position=p)
         for n, p in enumerate(corners, 1)] + [
        scene.sprite("again", file("again.png"), position=(254, 480), anchor=(0.5, 0.5)),
        scene.sprite("start", file("start.png"), position=(514, 480), anchor=(0.5, 0.5)),
        scene.sprite("home", file("home.png"), position=(384, 480), anchor=(0.5, 0.5)),
    ])
    scene.write(os.path.join(resources, "game/json/end.json"), scene.scene_file(root))


# ---- dress tips

def write_dress_tips(resources):
    folder = "game/json/dressTips"
    path = lambda name: os.path.join(resources, folder, name)
    picture(path("bg.png"), 280, 240, panel_paint())
    picture(path("frame.png"), 80, 80, shapes.rounded(WHITE, PINK, 0.2, 0.06))
    picture(path("close.png"), 80, 80, button_paint(cross, DARK_PINK))
    file = lambda name: f"{folder}/{name}"

    def suggestion(name, x):
        return scene.sprite(name + "Frame", file("frame.png"), [
            scene.sprite(name, file("frame.png"), position=(40, 40), anchor=(0.5, 0.5)),
        ], position=(x, 90), anchor=(0.5, 0.5), scale=(0.5, 0.5))

    root = scene.layer("dressTipsLayer", [
        scene.sprite("tipsBg", file("bg.png"), [
            scene.text("title", "Style Tips", font_size=26, color=TEXT, position=(140, 212), anchor=(0.5, 0.5)),
            scene.text("tipsLabel", "", font_size=16, color=TEXT, position=(140, 170), anchor=(0.5, 0.5)),
            suggestion("suggest001", 60), suggestion("suggest002", 140), suggestion("rewardWhithSpecial", 220),
            scene.sprite("close", file("close.png"), position=(262, 222), anchor=(0.5, 0.5), scale=(0.4, 0.4)),
        ], position=(384, 700), anchor=(0.5, 0.5), scale=(2, 2)),
    ])
    scene.write(os.path.join(resources, "game/json/dressTipsLayer.json"), scene.scene_file(root))


# ---- level reward dialog

def write_reward_dialog(resources):
    folder = "game/json/rewardDialog"
    path = lambda name: os.path.join(resources, folder, name)
    picture(path("bg.png"), 280, 280, panel_paint())
    picture(path("frame.png"), 100, 130, shapes.rounded(WHITE, PINK, 0.15, 0.04))
    picture(path("reward.png"), 64, 64, shapes.fill(shapes.rounded_rect(0.2), (235, 235, 240, 255)))
    picture(path("star.png"), 24, 24, shapes.fill(shapes.star, GOLD))
    picture(path("awarded.png"), 48, 48, button_paint(tick, GREEN))
    picture(path("button.png"), 100, 36, shapes.rounded(PINK, DARK_PINK, 0.45, 0.06))
    file = lambda name: f"{folder}/{name}"

    def reward(n, frame_name, stars, x):
        star_nodes = [scene.sprite(f"star{n:03d}_{k:03d}", file("star.png"), position=(50 + (k - (stars + 1) / 2) * 22, 22),
                                   anchor=(0.5, 0.5)) for k in range(1, stars + 1)]
        return scene.sprite(frame_name, file("frame.png"), [
            scene.sprite(f"reward{n:03d}", file("reward.png"), position=(50, 80), anchor=(0.5, 0.5)),
            scene.text(f"rewardLabel{n:03d}", "Reward", font_size=14, color=TEXT, position=(50, 40), anchor=(0.5, 0.5)),
        ] + star_nodes + [
            scene.sprite(f"awarded{n:03d}", file("awarded.png"), position=(78, 108), anchor=(0.5, 0.5), scale=(0.6, 0.6)),
        ], position=(x, 150), anchor=(0.5, 0.5))

    def button(name, label_name, text, x):
        return scene.sprite(name, file("button.png"), [
            scene.text(label_name, text, font_size=18, position=(50, 18), anchor=(0.5, 0.5)),
        ], position=(x, 40), anchor=(0.5, 0.5))

    root = scene.layer("rewardDialog", [
        scene.sprite("rewardBg", file("bg.png"), [
            scene.text("numberOne", "1", font_size=30, color=TEXT, position=(122, 250), anchor=(0.5, 0.5)),
            scene.text("numberHyphen", "-", font_size=30, color=TEXT, position=(140, 250), anchor=(0.5, 0.5)),
            scene.text("numberTwo", "1", font_size=30, color=TEXT, position=(158, 250), anchor=(0.5, 0.5)),
            reward(2, "rewardStar2Bg", 2, 80), reward(3, "rewardStar3Bg", 3, 200),
            button("archiveRewardFrame001", "start", "Start", 200),
            button("archiveRewardFrame002", "exit", "Back", 80),
        ], position=(384, 700), anchor=(0.5, 0.5), scale=(2, 2)),
    ])
    scene.write(os.path.join(resources, "game/json/rewardDialog.json"), scene.scene_file(root))


# ---- reward reveal

def write_reward_reveal(resources):
    folder = os.path.join(resources, "game", "skeleton")
    glow = png.supersample(128, 128, shapes.rays((255, 220, 120, 255), count=16))
    skeleton.write_atlas(folder, "gift_light", {"light": glow}, width=128)
    skeleton.write_skeleton(
        os.path.join(folder, "gift_light.json"), [{"name": "root"}, {"name": "light", "parent": "root"}],
        [{"name": "light", "bone": "light", "attachment": "light"}],
        {"default": {"light": {"light": skeleton.region_attachment(420, 420)}}},
        {"aniIdle": {"bones": {"light": {"scale": [key(0, x=0.6, y=0.6), key(0.3, x=1.1, y=1.1), key(0.6, x=1, y=1)],
                                         "rotate": [key(0, angle=0), key(0.6, angle=-60)]}}}}, size=(420, 420))

    json_folder = "game/json/showRewardAni"
    path = lambda name: os.path.join(resources, json_folder, name)

    def gift(u, v):
        box = 0.12 <= u <= 0.88 and 0.4 <= v <= 0.92
        lid = 0.06 <= u <= 0.94 and 0.28 <= v <= 0.42
        return box or lid

    picture(path("gift.png"), 120, 120, shapes.layered([(gift, PINK), (lambda u, v: abs(u - 0.5) <= 0.06 and
                                                                        0.28 <= v <= 0.92, GOLD)]))
    picture(path("marker.png"), 16, 16, shapes.fill(shapes.disc(0.4), WHITE))
    file = lambda name: f"{json_folder}/{name}"
    root = scene.layer("showRewardAniLayer", [
        scene.layer("touchLayer", size=(768, 1363), position=(0, 0)),
        scene.sprite("giftBox", file("gift.png"), position=(384, 520), anchor=(0.5, 0.5), scale=(1.6, 1.6)),
        scene.skeleton("giftLightSk", "game/skeleton/gift_light.json", position=(384, 760)),
        scene.skeleton("giftLightSk_01", "game/skeleton/gift_light.json", position=(384, 760), scale=(0.7, 0.7)),
        scene.sprite("giftInitPos", file("marker.png"), position=(384, 760), anchor=(0.5, 0.5), ZOrder=10),
    ])
    scene.write(os.path.join(resources, "game/json/showRewardAniLayer.json"), scene.scene_file(root))


# ---- unlock level dialog

def write_unlock_level(resources):
    folder = "game/json/unlockLevel"
    path = lambda name: os.path.join(resources, folder, name)
    picture(path("banner.png"), 300, 60, shapes.rounded((255, 236, 200, 255), DARK_PINK, 0.45, 0.06))
    picture(path("bg.png"), 280, 320, panel_paint())
    picture(path("tick.png"), 48, 48, button_paint(tick, GREEN))
    picture(path("box.png"), 48, 48, shapes.rounded(WHITE, GREY, 0.2, 0.08))
    picture(path("star.png"), 40, 40, shapes.fill(shapes.star, GOLD))
    picture(path("close.png"), 80, 80, button_paint(cross, DARK_PINK))
    file = lambda name: f"{folder}/{name}"

    def condition(tick_name, y):
        return [scene.sprite(tick_name + "Box", file("box.png"), position=(440, y), anchor=(0.5, 0.5)),
                scene.sprite(tick_name, file("tick.png"), position=(440, y), anchor=(0.5, 0.5))]

    banner = scene.layer("unlockLevelLayer", [
        scene.sprite("clearTips", file("banner.png"), [
            scene.text("clearLabel", "", font_size=18, color=TEXT, position=(150, 30), anchor=(0.5, 0.5)),
        ], position=(300, 60), anchor=(0.5, 0.5), scale=(2, 2)),
    ], size=(600, 120), position=(84, 840))
    gate = scene.layer("starAndUnlockLevelLayer", [
        scene.sprite("unlockBg", file("bg.png"), position=(280, 320), anchor=(0.5, 0.5), scale=(2, 2)),
        scene.text("unlockTitle", "Locked", font_size=40, color=TEXT, position=(280, 580), anchor=(0.5, 0.5)),
        scene.text("unlockMessage001", "", font_size=26, color=TEXT, position=(200, 470), anchor=(0.5, 0.5)),
        scene.text("numberOne", "1", font_size=34, color=TEXT, position=(340, 470), anchor=(0.5, 0.5)),
        scene.text("numberHyphen", "-", font_size=34, color=TEXT, position=(362, 470), anchor=(0.5, 0.5)),
        scene.text("numberTwo", "1", font_size=34, color=TEXT, position=(384, 470), anchor=(0.5, 0.5)),
        scene.text("unlockMessage002", "", font_size=22, color=TEXT, position=(280, 360), anchor=(0.5, 0.5)),
        scene.sprite("starIcon", file("star.png"), position=(150, 270), anchor=(0.5, 0.5)),
        scene.text("nowGetStarLabel", "0", font_size=34, color=TEXT, position=(220, 270), anchor=(0.5, 0.5)),
        scene.text("starSlash", "/", font_size=34, color=TEXT, position=(260, 270), anchor=(0.5, 0.5)),
        scene.text("willGetStarLabel", "0", font_size=34, color=TEXT, position=(300, 270), anchor=(0.5, 0.5)),
    ] + condition("get001", 470) + condition("get002", 270) + [
        scene.sprite("close", file("close.png"), position=(520, 610), anchor=(0.5, 0.5)),
    ], size=(560, 640), position=(104, 364))
    root = scene.layer("unlockLevel", [banner, gate])
    scene.write(os.path.join(resources, "game/json/unlockLevelLayer.json"), scene.scene_file(root))


# ---- the trail texture and the end dialog's sound

def write_trail_and_sound(resources):
    picture(os.path.join(resources, "game", "04_music", "quad_dot.png"), 32, 32, soft_dot(WHITE))
    name = "sound/drinks_007.mp3"
    audio.write_mp3(os.path.join(resources, name), audio.named_tone(name))


def main():
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "resources")
    write_progress_bar(resources)
    write_pause(resources)
    write_end(resources)
    write_dress_tips(resources)
    write_reward_dialog(resources)
    write_reward_reveal(resources)
    write_unlock_level(resources)
    write_trail_and_sound(resources)


if __name__ == "__main__":
    main()
