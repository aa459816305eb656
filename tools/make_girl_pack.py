#!/usr/bin/env python3
"""Writes the main girl of the sample pack into resources/:

- game/skeleton/girl01/: her body skeleton girl01 and her two hair skeletons girl01hair (in front of
  the body) and girl01hairback (behind it), each a JSON file with its atlas and page picture. The
  three share the bones from the root to the head and move them alike in every animation: the idle
  loop "aniIdle01" and the talk moods "aniMood0101" to "aniMood0107". The body has the slots the
  dress categories paint on and the bone "mouth"; each hair skeleton has the skins "hair001" to
  "hair013", whose slots "hair/<s>01", "hair/<s>0102" (front) and "hair/<s>0101" (back) carry s, the
  skin's number.
- game/05_dressUp/<category folder>/...: the item pictures of every category the girl shows (all
  but the glasses), one per slot an item covers. Pictures of repainted slots (hair, coat, pants,
  dress, cloth, socks) have exactly the pixel size of the slot's atlas region, since they are
  written into the atlas page; the others have the size of the slot's picture. Items cover
  different subsets of their category's slots.
- game/json/girlStage.json: a stage with the girl's layout nodes "mainModel", "mainModelHairFront",
  "mainModelHairBack" and "mainModelBig" and the eight change particles.

Skeleton units are 4 atlas pixels (UNIT): the girl stands 640 units tall on pictures a quarter of
that size. Other scene scripts place her with `model_nodes` and `change_particles`.

Usage: tools/make_girl_pack.py [resources folder]
"""
import colorsys
import math
import os
import sys

from fspack import png, scene, shapes, skeleton
from gen_dress_items import CATEGORIES

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

UNIT = 4
SKELETON_FOLDER = "game/skeleton/girl01"
DRESS_FOLDER = "game/05_dressUp"
STAGE_LAYOUT = "game/json/girlStage.json"

# ---- bones: (name, parent, x, y) in units, all unrotated in the setup pose

CHAIN = [("root", None, 0, 0), ("hip", "root", 0, 300), ("torso", "hip", 0, 0), ("neck", "torso", 0, 170),
         ("head", "neck", 0, 20)]
BODY_BONES = CHAIN + [
    ("mouth", "head", 0, 40),
    ("armL", "torso", -62, 160), ("forearmL", "armL", 0, -120), ("handL", "forearmL", 0, -110),
    ("armR", "torso", 62, 160), ("forearmR", "armR", 0, -120), ("handR", "forearmR", 0, -110),
    ("legL", "hip", -26, 0), ("shinL", "legL", 0, -140), ("footL", "shinL", 0, -130),
    ("legR", "hip", 26, 0), ("shinR", "legR", 0, -140), ("footR", "shinR", 0, -130),
]

SKIN = (250, 218, 190, 255)
CLOTH_GREY = (214, 214, 222, 255)

# ---- body slots in draw order (back first): (slot, bone, x, y, width, height, default colour);
# sizes in units, multiples of UNIT. The girl's own skin has slots of its own; the clothing slots
# carry the names the dress categories use.

BODY_SLOTS = [
    ("bag06", "handR", 30, 56, 16, 120, CLOTH_GREY),
    ("thighSkinl", "legL", 0, -70, 40, 148, SKIN), ("shinSkinl", "shinL", 0, -66, 36, 136, SKIN),
    ("thighSkinr", "legR", 0, -70, 40, 148, SKIN), ("shinSkinr", "shinR", 0, -66, 36, 136, SKIN),
    ("footSkinl", "footL", -4, -8, 40, 24, SKIN), ("footSkinr", "footR", 4, -8, 40, 24, SKIN),
    ("socksl", "shinL", 0, -92, 40, 84, CLOTH_GREY), ("socksr", "shinR", 0, -92, 40, 84, CLOTH_GREY),
    ("shoel", "footL", -8, -10, 52, 32, CLOTH_GREY), ("shoer", "footR", 8, -10, 52, 32, CLOTH_GREY),
    ("trousersl", "legL", 0, -68, 52, 152, CLOTH_GREY), ("trousersr", "legR", 0, -68, 52, 152, CLOTH_GREY),
    ("trousersl01", "shinL", 0, -56, 44, 116, CLOTH_GREY), ("trousersrx", "shinR", 0, -56, 44, 116, CLOTH_GREY),
    ("trousersr01", "shinR", 0, -56, 44, 116, CLOTH_GREY),
    ("torsoSkin", "torso", 0, 88, 100, 176, SKIN),
    ("neckSkin", "neck", 0, 12, 32, 28, SKIN),
    ("head", "head", 0, 76, 132, 152, SKIN),
    ("eyes", "head", 0, 84, 84, 20, (70, 50, 60, 255)),
    ("mouthShape", "mouth", 0, 0, 28, 8, (220, 90, 110, 255)),
    ("trousersr02", "hip", 0, -16, 120, 64, CLOTH_GREY),
    ("coat02", "hip", 0, -72, 208, 160, CLOTH_GREY),
    ("coat01", "torso", 0, 96, 116, 168, CLOTH_GREY),
    ("body", "torso", 0, -8, 216, 336, CLOTH_GREY),
    ("necklace", "neck", 0, -12, 64, 40, CLOTH_GREY),
    ("body01", "torso", 0, 92, 120, 176, CLOTH_GREY),
    ("maox", "torso", 0, 12, 128, 24, CLOTH_GREY),
    ("maoz", "torso", 0, 168, 88, 28, CLOTH_GREY),
    ("armSkinl", "armL", 0, -60, 28, 124, SKIN),
    ("armls", "armL", 0, -52, 40, 112, CLOTH_GREY),
    ("armls01", "armL", 0, -16, 48, 48, CLOTH_GREY),
    ("armls02", "armL", 0, -92, 40, 40, CLOTH_GREY),
    ("maoys", "armL", 0, -108, 44, 20, CLOTH_GREY),
    ("forearmSkinl", "forearmL", 0, -56, 24, 112, SKIN),
    ("armlx", "forearmL", 0, -48, 36, 100, CLOTH_GREY),
    ("armlx01", "forearmL", 0, -92, 36, 24, CLOTH_GREY),
    ("armlx02", "forearmL", 0, -24, 36, 44, CLOTH_GREY),
    ("maoyx", "forearmL", 0, -100, 40, 16, CLOTH_GREY),
    ("bracelet01", "forearmL", 0, -96, 32, 16, CLOTH_GREY),
    ("handl", "handL", 0, -16, 32, 32, SKIN),
    ("armSkinr", "armR", 0, -60, 28, 124, SKIN),
    ("armrs", "armR", 0, -52, 40, 112, CLOTH_GREY),
    ("forearmSkinr", "forearmR", 0, -56, 24, 112, SKIN),
    ("armr01", "forearmR", 0, -48, 36, 100, CLOTH_GREY),
    ("bracelet", "forearmR", 0, -96, 32, 16, CLOTH_GREY),
    ("handr", "handR", 0, -16, 32, 32, SKIN),
    ("bag01", "handR", 28, -64, 80, 64, CLOTH_GREY),
    ("bag07", "handR", 28, -76, 56, 24, CLOTH_GREY),
    ("bag02", "handR", 28, -40, 80, 28, CLOTH_GREY),
    ("bag03", "handR", 28, -12, 48, 24, CLOTH_GREY),
    ("bag04", "handR", 28, -44, 16, 16, CLOTH_GREY),
    ("bag05", "handR", 60, -88, 20, 24, CLOTH_GREY),
]

# The skin each hair position wears (the character's table of hair skins).
HAIR_TO_SKIN = [10, 1, 12, 4, 9, 3, 8, 1, 1, 9, 4, 2, 3, 8, 8, 7, 1, 5, 13, 5,
                4, 6, 5, 2, 9, 6, 7, 2, 6, 3, 4, 7, 9, 3, 2, 5, 8, 6, 7, 11]
HAIR_SKINS = range(1, 14)

FRONT_HAIR_ACCESSORIES = [
    ("tire", "head", 0, 150, 96, 40, (255, 220, 90, 255)),
    ("earringl", "head", -68, 44, 12, 28, (255, 220, 90, 255)),
    ("earringr", "head", 68, 44, 12, 28, (255, 220, 90, 255)),
]
BACK_HAIR_ACCESSORIES = [("tire01", "head", 0, 146, 112, 28, (255, 220, 90, 255))]


def hair_slots(s):
    """The hair slots of skin s, front first: (slot, bone, x, y, width, height); the sizes differ
    from skin to skin, so hair pictures fit only the regions of their own skin."""
    return {
        "front": [(f"hair/{s}01", "head", 0, 100, 148, 96 + 8 * (s % 3)),
                  (f"hair/{s}0102", "head", 0, 40, 164, 80 + 16 * (s % 4))],
        "back": [(f"hair/{s}0101", "head", 0, 30 - 8 * (s % 3), 168 + 8 * (s % 3), 160 + 40 * (s % 4))],
    }


def pixels(units):
    return units // UNIT


# ---- pictures

def item_color(category, n):
    r, g, b = colorsys.hsv_to_rgb((n * 0.173 + len(category) * 0.07) % 1.0, 0.6, 0.9)
    return (round(r * 255), round(g * 255), round(b * 255), 255)


def darker(color, factor=0.7):
    return tuple(round(c * factor) for c in color[:3]) + (color[3],)


def hair_color(n):
    palette = [(120, 72, 40), (70, 44, 30), (230, 190, 110), (200, 110, 70), (240, 150, 190), (150, 110, 200),
               (40, 36, 40), (180, 150, 120)]
    return palette[n % len(palette)] + (255,)


def framed(width, height, color):
    """A flat picture of colour with a one-pixel darker frame: its middle is one colour."""
    edge = darker(color)
    return [[edge if x in (0, width - 1) or y in (0, height - 1) else color for x in range(width)]
            for y in range(height)]


def hair_piece(width, height, color, kind):
    """Front hair: a cap with bangs; side locks: two strands at the sides; back hair: a long
    rounded fall. Transparent elsewhere."""
    def cap(u, v):
        return v < 0.75 and math.hypot((u - 0.5) / 0.5, (v - 0.75) / 0.75) <= 1 and not (v > 0.55 and 0.3 < u < 0.7)

    def locks(u, v):
        return (u < 0.22 or u > 0.78) and v < 0.95 - 0.2 * abs(u - 0.5)

    def fall(u, v):
        return abs(u - 0.5) < 0.48 - 0.1 * v and v < 0.97

    inside = {"front": cap, "side": locks, "back": fall}[kind]
    return png.sample(width, height, lambda u, v: color if inside(u, v) else (0, 0, 0, 0))


def shaped(width, height, inside, color):
    """A picture of colour where inside holds, with soft edges."""
    return png.supersample(width, height, shapes.fill(inside, color))


def eyes(width, height, color):
    """Two round eyes on skin."""
    inside = lambda u, v: min(math.hypot((u - c) * width, (v - 0.5) * height) for c in (0.22, 0.78)) < height * 0.45
    return png.supersample(width, height, shapes.layered([(lambda u, v: True, SKIN), (inside, color)]))


def default_region(width, height, color, slot):
    if slot == "eyes":
        return eyes(width, height, color)
    if slot.startswith("hair/"):
        kind = "side" if slot.endswith("0102") else "back" if slot.endswith("0101") else "front"
        return hair_piece(width, height, color, kind)
    return framed(width, height, color)


# ---- skeletons

def bone_list(bones):
    out = []
    for name, parent, x, y in bones:
        bone = {"name": name}
        if parent:
            bone.update(parent=parent, x=x, y=y)
        out.append(bone)
    return out


# ---- animations: per animation its duration and the keys of each bone, as (time, value) lists

def keys(kind, frames):
    if kind == "rotate":
        return [{"time": t, "angle": a} for t, a in frames]
    return [{"time": t, "x": x, "y": y} for t, (x, y) in frames]


ANIMATIONS = {
    # name: {bone: {timeline kind: frames}}
    "aniIdle01": {
        "hip": {"translate": [(0, (0, 0)), (1.0, (0, -6)), (2.0, (0, 0))]},
        "torso": {"rotate": [(0, 0), (1.0, 1.5), (2.0, 0)]},
        "head": {"rotate": [(0, 0), (1.0, -2), (2.0, 0)]},
        "armL": {"rotate": [(0, 0), (1.0, 3), (2.0, 0)]},
        "armR": {"rotate": [(0, 0), (1.0, -3), (2.0, 0)]},
    },
    "aniMood0101": {  # happy: a wave and a tilt
        "head": {"rotate": [(0, 0), (0.4, 8), (1.0, -4), (1.6, 0)]},
        "armR": {"rotate": [(0, 0), (0.4, 40), (0.8, 20), (1.2, 40), (1.6, 0)]},
        "mouth": {"scale": [(0, (1, 1)), (0.4, (1, 2)), (0.8, (1, 1)), (1.2, (1, 2)), (1.6, (1, 1))]},
    },
    "aniMood0102": {  # surprised: arms out, a small hop
        "hip": {"translate": [(0, (0, 0)), (0.3, (0, 12)), (1.2, (0, 0))]},
        "torso": {"rotate": [(0, 0), (0.3, -4), (1.2, 0)]},
        "armL": {"rotate": [(0, 0), (0.3, -30), (1.2, 0)]},
        "armR": {"rotate": [(0, 0), (0.3, 30), (1.2, 0)]},
        "mouth": {"scale": [(0, (1, 1)), (0.3, (1.2, 2.5)), (1.2, (1, 1))]},
    },
    "aniMood0103": {  # shy: head down, arms in
        "head": {"rotate": [(0, 0), (0.5, 12), (1.3, 12), (1.8, 0)]},
        "torso": {"rotate": [(0, 0), (0.5, 3), (1.8, 0)]},
        "armL": {"rotate": [(0, 0), (0.5, -15), (1.8, 0)]},
        "armR": {"rotate": [(0, 0), (0.5, 15), (1.8, 0)]},
    },
    "aniMood0104": {  # a nod
        "head": {"rotate": [(0, 0), (0.25, -6), (0.5, 0), (0.75, -6), (1.0, 0)]},
        "mouth": {"scale": [(0, (1, 1)), (0.5, (1, 1.8)), (1.0, (1, 1))]},
    },
    "aniMood0105": {  # a shake of the head
        "head": {"rotate": [(0, 0), (0.3, 8), (0.6, -8), (0.9, 8), (1.2, 0)]},
    },
    "aniMood0106": {  # a happy jump
        "hip": {"translate": [(0, (0, 0)), (0.35, (0, 30)), (0.7, (0, 0)), (1.05, (0, 30)), (1.4, (0, 0))]},
        "armL": {"rotate": [(0, 0), (0.35, -60), (0.7, -20), (1.05, -60), (1.4, 0)]},
        "armR": {"rotate": [(0, 0), (0.35, 60), (0.7, 20), (1.05, 60), (1.4, 0)]},
        "mouth": {"scale": [(0, (1, 1)), (0.35, (1, 2)), (1.4, (1, 1))]},
    },
    "aniMood0107": {  # thinking: a hand to the chin
        "armR": {"rotate": [(0, 0), (0.5, 30), (1.5, 30), (2.0, 0)]},
        "forearmR": {"rotate": [(0, 0), (0.5, 100), (1.5, 100), (2.0, 0)]},
        "head": {"rotate": [(0, 0), (0.5, 6), (1.5, 6), (2.0, 0)]},
    },
}

CHAIN_BONES = {name for name, _, _, _ in CHAIN}


def animations(bone_names):
    """The animations over the bones a skeleton has: the hair skeletons get the same keys for the
    bones they share with the body, so they move with it."""
    out = {}
    for name, bones in ANIMATIONS.items():
        timelines = {}
        for bone, kinds in bones.items():
            if bone in bone_names:
                timelines[bone] = {kind: keys(kind, frames) for kind, frames in kinds.items()}
        out[name] = {"bones": timelines}
    return out


def region_picture(slot, width, height, color):
    return default_region(pixels(width), pixels(height), color, slot)


def write_body(folder):
    skeleton.write_atlas(folder, "girl01",
                         {slot: region_picture(slot, w, h, color) for slot, _, _, _, w, h, color in BODY_SLOTS})
    slots = [{"name": slot, "bone": bone, "attachment": slot} for slot, bone, *_ in BODY_SLOTS]
    default = {slot: {slot: skeleton.region_attachment(w, h, x, y)} for slot, _, x, y, w, h, _ in BODY_SLOTS}
    skeleton.write_skeleton(os.path.join(folder, "girl01.json"), bone_list(BODY_BONES), slots, {"default": default},
                            animations({name for name, *_ in BODY_BONES}), size=(240, 660))


def write_hair(folder, name, side, accessories):
    """One hair skeleton: its side's slots of every skin, each slot's attachment in its own skin,
    the accessories in the default skin."""
    regions, slots, skins = {}, [], {}
    for s in HAIR_SKINS:
        skin = {}
        for slot, bone, x, y, w, h in hair_slots(s)[side]:
            regions[slot] = region_picture(slot, w, h, hair_color(s))
            slots.append({"name": slot, "bone": bone, "attachment": slot})
            skin[slot] = {slot: skeleton.region_attachment(w, h, x, y)}
        skins[f"hair{s:03d}"] = skin
    default = {}
    for slot, bone, x, y, w, h, color in accessories:
        regions[slot] = region_picture(slot, w, h, color)
        slots.append({"name": slot, "bone": bone, "attachment": slot})
        default[slot] = {slot: skeleton.region_attachment(w, h, x, y)}
    skins = {"default": default, **skins}
    skeleton.write_atlas(folder, name, regions)
    skeleton.write_skeleton(os.path.join(folder, name + ".json"), bone_list(CHAIN), slots, skins,
                            animations(CHAIN_BONES), size=(240, 660))


# ---- item pictures

def items(category):
    for word, _, first, last, _ in CATEGORIES:
        if word == category:
            return range(first, last + 1)
    raise KeyError(category)


def body_slot_size(slot):
    for name, _, _, _, w, h, _ in BODY_SLOTS:
        if name == slot:
            return pixels(w), pixels(h)
    raise KeyError(slot)


def accessory_size(slot, accessories):
    for name, _, _, _, w, h, _ in accessories:
        if name == slot:
            return pixels(w), pixels(h)
    raise KeyError(slot)


def coat_slots(n):
    slots = ["body01", "armls", "armlx", "armrs", "armr01"]
    if n % 2:
        slots += ["maox", "maoz"]
    if n % 3 == 0:
        slots += ["armls01", "armls02", "armlx01"]
    if n % 4 == 0:
        slots += ["maoys", "maoyx"]
    return slots


def pants_slots(n):
    return ["trousersr", "trousersl", "trousersr02"] + (["trousersrx", "trousersl01"] if n % 2 else [])


def dress_slots(n):
    slots = ["coat01", "coat02", "armls", "armrs"]
    if n % 2 == 0:
        slots += ["armlx", "armr01", "armlx01", "armlx02"]
    if n % 3 == 0:
        slots += ["trousersl01", "trousersr01"]
    if n % 5 == 0:
        slots += ["armls01", "armls02"]
    return slots


def bag_slots(n):
    slots = ["bag01", "bag02", "bag03"]
    for slot, wanted in (("bag04", n % 2 == 0), ("bag05", n % 3 == 0), ("bag06", n % 4 == 0), ("bag07", n % 5 == 0)):
        if wanted:
            slots.append(slot)
    return slots


def write_picture(resources, path, rows):
    full = os.path.join(resources, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    png.write(full, rows)


def write_items(resources):
    d = DRESS_FOLDER
    for n in items("hair"):
        s = HAIR_TO_SKIN[n - 1]
        color = hair_color(n + 3)
        for suffix, (slot, _, _, _, w, h), kind in (("", hair_slots(s)["front"][0], "front"),
                                                    ("_2", hair_slots(s)["front"][1], "side"),
                                                    ("_1", hair_slots(s)["back"][0], "back")):
            write_picture(resources, f"{d}/01_hair/hair/{n:03d}{suffix}.png",
                          hair_piece(pixels(w), pixels(h), color, kind))
    for category, folder, slots_of in (("coat", "08_coat/coat", coat_slots), ("pants", "09_pants/pants", pants_slots),
                                       ("dress", "10_dress/dress", dress_slots)):
        for n in items(category):
            for slot in slots_of(n):
                write_picture(resources, f"{d}/{folder}/cloth{n:03d}_{slot}.png",
                              framed(*body_slot_size(slot), item_color(category, n)))
    for n in items("cloth"):
        write_picture(resources, f"{d}/11_cloth/cloth/cloth{n:02d}_body.png",
                      shaped(*body_slot_size("body"), shapes.dress, item_color("cloth", n)))
    for n in items("socks"):
        for slot in ("socksl", "socksr"):
            write_picture(resources, f"{d}/13_socks/socks/{slot}/cloth{n:03d}_{slot}.png",
                          framed(*body_slot_size(slot), item_color("socks", n)))
    shoe = lambda u, v: v > 0.3 and (u < 0.85 or math.hypot(u - 0.85, v - 0.65) < 0.35)
    for n in items("shoe"):
        for slot in ("shoel", "shoer"):
            write_picture(resources, f"{d}/12_shoe/shoe/{slot}/cloth{n:03d}_{slot}.png",
                          shaped(*body_slot_size(slot), shoe, item_color("shoe", n)))
    crown = lambda u, v: v > 0.45 or (v > 0.1 and abs(((u * 4) % 1) - 0.5) < 0.5 - v * 0.4)
    for n in items("tiara"):
        write_picture(resources, f"{d}/02_tiara/tiara/cloth{n:03d}_tire.png",
                      shaped(*accessory_size("tire", FRONT_HAIR_ACCESSORIES), crown, item_color("tiara", n)))
        if n % 2:
            write_picture(resources, f"{d}/02_tiara/tiara/cloth{n:03d}_tire01.png",
                          shaped(*accessory_size("tire01", BACK_HAIR_ACCESSORIES), shapes.rounded_rect(0.45),
                                 darker(item_color("tiara", n))))
    drop = lambda u, v: math.hypot(u - 0.5, v - 0.7) < 0.4 or (abs(u - 0.5) < 0.15 and v < 0.4)
    for n in items("earrings"):
        for slot in ("earringl", "earringr"):
            write_picture(resources, f"{d}/04_earrings/earrings/{slot}/cloth{n:03d}_{slot}.png",
                          shaped(*accessory_size(slot, FRONT_HAIR_ACCESSORIES), drop, item_color("earrings", n)))
    arc = lambda u, v: 0.25 < math.hypot((u - 0.5) / 0.5, v / 0.9) < 1.0
    for n in items("necklace"):
        write_picture(resources, f"{d}/05_necklace/necklace/cloth{n:03d}_necklace.png",
                      shaped(*body_slot_size("necklace"), arc, item_color("necklace", n)))
    for n in items("bracelet"):
        for slot in ("bracelet01", "bracelet"):
            write_picture(resources, f"{d}/06_bracelet/bracelet/{slot}/cloth{n:03d}_{slot}.png",
                          framed(*body_slot_size(slot), item_color("bracelet", n)))
    for n in items("bag"):
        for slot in bag_slots(n):
            write_picture(resources, f"{d}/07_bag/bag/cloth{n:03d}_{slot}.png",
                          shaped(*body_slot_size(slot), shapes.rounded_rect(0.25), item_color("bag", n)))


# ---- layout nodes

def model_nodes(position, scale=1.0, big=None, hair=True, animation="aniIdle01", hair_on_body=False):
    """The girl's placeholders for a scene layout, back hair first: "mainModelHairBack", "mainModel",
    "mainModelHairFront" at position (hair=False: the body alone, the character then makes the hair
    itself; hair_on_body=True: both hair skeletons as children of the body, so that hiding or fading
    the body takes all of her) and, with big=(position, scale), the hidden large placement
    "mainModelBig"."""
    def girl(name, json_name, skin=None, at=position, size=scale, children=()):
        return scene.skeleton(name, f"{SKELETON_FOLDER}/{json_name}.json", animation=animation, skin=skin,
                              children=children, position=at, scale=(size, size))
    # The hair wears the skin of the first hair until the character dresses her.
    hair_skin = f"hair{HAIR_TO_SKIN[0]:03d}"
    if hair and hair_on_body:
        nodes = [girl("mainModel", "girl01", children=[
            girl("mainModelHairBack", "girl01hairback", hair_skin, (0, 0), 1.0),
            girl("mainModelHairFront", "girl01hair", hair_skin, (0, 0), 1.0)])]
    else:
        nodes = [girl("mainModel", "girl01")]
        if hair:
            nodes = ([girl("mainModelHairBack", "girl01hairback", hair_skin)] + nodes
                     + [girl("mainModelHairFront", "girl01hair", hair_skin)])
    if big:
        (bx, by), bscale = big
        nodes.append(scene.skeleton("mainModelBig", f"{SKELETON_FOLDER}/girl01.json", animation=animation,
                                    position=(bx, by), scale=(bscale, bscale), visible=False))
    return nodes


def change_particles(position, scale=1.0):
    """The eight change effects the character restarts when an item goes on, placed on the girl
    standing at position with that scale."""
    x, y = position
    at = lambda height: (x, y + height * scale)
    return [
        scene.particle("changeHair", "particles/changehair.plist", position=at(590)),
        scene.particle("changeDress01", "particles/clothChange01.plist", position=at(400)),
        scene.particle("changeDress02", "particles/clothChange01.plist", position=at(260)),
        scene.particle("changeDress03", "particles/clothChange01.plist", position=at(140)),
        scene.particle("changeCoat", "particles/clothChange01.plist", position=at(390)),
        scene.particle("changePants", "particles/clothChange01.plist", position=at(200)),
        scene.particle("changeSocks", "particles/clothChange01.plist", position=at(40)),
        scene.particle("changeBag", "particles/clothChange01.plist", position=(x + 120 * scale, y + 200 * scale)),
    ]


def write_stage(resources):
    feet = (384, 300)
    root = scene.layer("girlStage", [scene.panel("stageBg", (768, 1363), color=(236, 244, 255))]
                       + model_nodes(feet, 1.0, big=((384, 60), 1.6)) + change_particles(feet))
    scene.write(os.path.join(resources, STAGE_LAYOUT), scene.scene_file(root))


def main():
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "resources")
    folder = os.path.join(resources, SKELETON_FOLDER)
    os.makedirs(folder, exist_ok=True)
    write_body(folder)
    write_hair(folder, "girl01hair", "front", FRONT_HAIR_ACCESSORIES)
    write_hair(folder, "girl01hairback", "back", BACK_HAIR_ACCESSORIES)
    write_items(resources)
    os.makedirs(os.path.join(resources, "game", "json"), exist_ok=True)
    write_stage(resources)


if __name__ == "__main__":
    main()
