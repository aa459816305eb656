#!/usr/bin/env python3
"""Writes the seed inputs of the resource-reader fuzzers that the sample pack does not hold: small
files of each format (tiled maps, Bezier paths, a key-value store, WAV and JPEG sounds and pictures)
and the hostile values found against the readers. Run from the repository root; the sample pack's
own files are copied beside them."""

import math
import os
import shutil
import sqlite3
import struct
import wave
import zlib
import base64

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")
RESOURCES = os.path.join(ROOT, "resources")


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(os.path.join(folder, name), mode) as out:
        out.write(data)


def copy(target, resource, name=None):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    shutil.copyfile(os.path.join(RESOURCES, resource), os.path.join(folder, name or os.path.basename(resource)))


def plist(entries):
    """An XML property list of a dictionary: entries are (key, kind, text)."""
    body = "".join(f"<key>{key}</key><{kind}>{text}</{kind}>" for key, kind, text in entries)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>' + body +
            "</dict></plist>\n")


# ---- particle lists

def particle_lists():
    copy("particle_list", "demo/sparkles.plist")
    base = [("emitterType", "integer", "1"), ("particleLifespan", "real", "0.5"),
            ("maxRadius", "real", "80"), ("minRadius", "real", "4"), ("rotatePerSecond", "real", "90"),
            ("textureFileName", "string", "dot.png")]
    write("particle_list", "radius.plist", plist([("maxParticles", "integer", "40")] + base))
    # Room for 2^31 - 1 particles asked of a list: about 200 GB once.
    write("particle_list", "huge_count.plist", plist([("maxParticles", "integer", "2147483647")] + base))
    write("particle_list", "forty_million.plist", plist([("maxParticles", "integer", "40000000")] + base))


# ---- tiled maps

TILESET = ('<tileset firstgid="1" name="dots" tilewidth="4" tileheight="4" spacing="0" margin="0">'
           '<image source="demo/dot.png" width="16" height="16"/>'
           '<tile id="1"><properties><property name="solid" type="bool" value="true"/></properties></tile>'
           "</tileset>")


def tiled_map(layer_attributes, data, tileset=TILESET, orientation="orthogonal"):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.2" orientation="{orientation}" '
            'width="4" height="3" tilewidth="4" tileheight="4">'
            '<properties><property name="title" value="Garden"/></properties>' + tileset +
            f'<layer name="ground" {layer_attributes} opacity="0.5" offsetx="2" offsety="3">'
            '<properties><property name="depth" type="int" value="3"/></properties>' + data +
            "</layer></map>\n")


def tiled_maps():
    tiles = [1, 0, 0, 2, 0, 2, 0, 0, 0, 0, 1, 2 | 0x40000000]
    sizes = 'width="4" height="3"'
    csv = ",".join(str(t) for t in tiles)
    raw = b"".join(struct.pack("<I", t) for t in tiles)
    write("tiled_map", "csv.tmx", tiled_map(sizes, f'<data encoding="csv">{csv}</data>'))
    write("tiled_map", "zlib.tmx", tiled_map(
        sizes, '<data encoding="base64" compression="zlib">' + base64.b64encode(zlib.compress(raw)).decode() +
        "</data>"))
    write("tiled_map", "elements.tmx", tiled_map(
        sizes, "<data>" + "".join(f'<tile gid="{t}"/>' for t in tiles) + "</data>"))
    # 2^32 x 2^32 cells wrap to 0 in 64 bits, which an empty tile list matched.
    write("tiled_map", "cells_wrap.tmx", tiled_map('width="4294967296" height="4294967296"',
                                                    '<data encoding="csv"></data>'))
    write("tiled_map", "negative_size.tmx", tiled_map('width="-4" height="-3"', f'<data encoding="csv">{csv}</data>'))
    write("tiled_map", "infinite_size.tmx", tiled_map('width="inf" height="1"', '<data encoding="csv">1</data>'))
    write("tiled_map", "negative_spacing.tmx", tiled_map(
        sizes, f'<data encoding="csv">{csv}</data>', TILESET.replace('spacing="0"', 'spacing="-4"')))


# ---- Bezier paths

def bezier_paths():
    points = ["{100,200}|{80,200}|{120,200}", "{200,260}|{180,250}|{220,270}", "{300,200}|{280,210}|{320,190}",
              "{400,240}|{390,240}|{410,240}"]
    def path(points, curves):
        return ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict><key>points</key><array>' +
                "".join(f"<string>{p}</string>" for p in points) + "</array><key>curves</key><array>" +
                "".join(f"<string>{c}</string>" for c in curves) + "</array></dict></plist>\n")
    write("bezier_path", "path.plist", path(points, ["0,1,2,3", "3,2,1,0,0", "2"]))
    # Coordinates so far out that a segment's length asks for more points than an int holds.
    write("bezier_path", "far_out.plist", path(["{0,0}|{0,0}|{1e30,0}", "{1e30,1e30}|{-1e30,0}|{0,0}"], ["0,1"]))


# ---- key-value store

def key_value_stores():
    folder = os.path.join(CORPUS, "key_value_store")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "store.sqlite")
    if os.path.exists(path):
        os.remove(path)
    with sqlite3.connect(path) as db:
        db.execute("CREATE TABLE data(key TEXT PRIMARY KEY NOT NULL, value TEXT)")
        db.executemany("INSERT INTO data VALUES(?, ?)", [("isBGMusicMute", "false"), ("isEffectMute", "1"),
                                                         ("LanguageType", "2"), ("isFirstPlay", "0")])
    db.close()
    # A store truncated to nothing: it opens as a fresh store.
    write("key_value_store", "empty.sqlite", b"")


# ---- sounds

def sounds():
    copy("audio", "sound/beep.mp3")
    folder = os.path.join(CORPUS, "audio")
    for channels, width in ((1, 2), (2, 1)):
        name = os.path.join(folder, f"tone_{channels}ch_{8 * width}bit.wav")
        with wave.open(name, "wb") as out:
            out.setnchannels(channels)
            out.setsampwidth(width)
            out.setframerate(8000)
            frames = bytearray()
            for i in range(64):
                level = math.sin(i / 4)
                for _ in range(channels):
                    if width == 2:
                        frames += struct.pack("<h", int(level * 12000))
                    else:
                        frames += struct.pack("<B", int(128 + level * 100))
            out.writeframes(bytes(frames))


# ---- pictures

def jpeg_gray(width, height, levels):
    """A baseline grayscale JPEG whose 8 x 8 blocks are flat at the given levels (row by row): DC
    coefficients only, a quantisation table of ones and small Huffman tables of its own."""
    def segment(marker, payload):
        return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload
    dc_bits = [0, 0, 0, 12] + [0] * 12  # twelve DC categories, four-bit codes 0000..1011
    dht_dc = bytes([0x00]) + bytes(dc_bits) + bytes(range(12))
    ac_bits = [1] + [0] * 15  # the end-of-block symbol alone, code "0"
    dht_ac = bytes([0x10]) + bytes(ac_bits) + bytes([0x00])
    bits = []
    previous = 0
    for level in levels:
        dc = (level - 128) * 8
        diff = dc - previous
        previous = dc
        size = abs(diff).bit_length()
        bits += [int(b) for b in format(size, "04b")]
        if size:
            value = diff if diff > 0 else diff + (1 << size) - 1
            bits += [int(b) for b in format(value, f"0{size}b")]
        bits.append(0)  # end of block
    bits += [1] * (-len(bits) % 8)
    data = bytearray()
    for i in range(0, len(bits), 8):
        byte = int("".join(map(str, bits[i:i + 8])), 2)
        data.append(byte)
        if byte == 0xFF:
            data.append(0x00)
    return (b"\xFF\xD8" + segment(0xDB, bytes([0x00]) + bytes([1] * 64)) +
            segment(0xC0, struct.pack(">BHHB", 8, height, width, 1) + bytes([1, 0x11, 0])) +
            segment(0xC4, dht_dc) + segment(0xC4, dht_ac) +
            segment(0xDA, bytes([1, 1, 0x00, 0, 63, 0])) + bytes(data) + b"\xFF\xD9")


def pictures():
    for picture in ("base/none.png", "demo/dot.png", "button/music_def_on.png", "game/json/wardrobe/digits.png"):
        copy("image", picture)
    write("image", "gray_blocks.jpg", jpeg_gray(16, 16, [200, 100, 50, 255]))


# ---- scene-file timelines

def scene2x(children, animation):
    return ('{"Content": {"Content": {"ObjectData": {"ctype": "LayerObjectData", "Name": "root", "Children": [' +
            children + ']}, ' + animation + '}}}\n')


def sprite2x(name, tag):
    return f'{{"ctype": "SpriteObjectData", "Name": "{name}", "ActionTag": {tag}, "Children": []}}'


def position_frames(frames):
    return ", ".join(f'{{"FrameIndex": {index}, "X": {x}, "Y": 0}}' for index, x in frames)


def animation2x(duration, timelines, ranges, speed=1):
    return (f'"Animation": {{"Duration": {duration}, "Speed": {speed}, "Timelines": [{timelines}]}}, '
            f'"AnimationList": [{ranges}]')


def scene_timelines():
    first, last = -2**31, 2**31 - 1
    moving = '{"ActionTag": 1, "Property": "Position", "Frames": [' + position_frames([(0, 0), (30, 60)]) + "]}"
    # Keyframes and ranges the whole int range apart: their differences overflow an int.
    write("layer_json_2x", "wide_frames.json", scene2x(sprite2x("a", 1), animation2x(
        60, '{"ActionTag": 1, "Property": "Position", "Frames": [' + position_frames([(first, 0), (last, 100)]) + "]}",
        f'{{"Name": "all", "StartIndex": {first}, "EndIndex": {last}}}')))
    # A speed that makes one step pass the loop 10^30 times, and one that never moves.
    write("layer_json_2x", "huge_speed.json", scene2x(sprite2x("a", 1), animation2x(
        60, moving, '{"Name": "move", "StartIndex": 0, "EndIndex": 30}', "1e30")))
    write("layer_json_2x", "speed_zero.json", scene2x(sprite2x("a", 1), animation2x(
        60, moving, '{"Name": "move", "StartIndex": 0, "EndIndex": 30}', 0)))
    # A nested file's keyframe at the first int frame: the outer duration less it overflows.
    write("layer_json_2x", "inner_first_frame.json", scene2x(
        '{"ctype": "ProjectNodeObjectData", "Name": "part", "ActionTag": 9, '
        '"FileData": {"Path": "game/json/showroom_curtain.json"}, "Children": []}',
        animation2x(60, '{"ActionTag": 9, "Property": "ActionValue", "Frames": [{"FrameIndex": ' + str(first) +
                    ', "InnerActionType": "NoLoopAction", "CurrentAniamtionName": "-- ALL --"}]}',
                    f'{{"Name": "early", "StartIndex": {first}, "EndIndex": 0}}')))
    # Frames of 10^-30 s in a looping 1.x animation.
    write("layer_json_1x", "tiny_unit_time.json",
          '{"widgetTree": {"classname": "Panel", "options": {"classname": "Panel", "name": "root", "width": 200, '
          '"height": 100}, "children": [{"classname": "ImageView", "options": {"classname": "ImageView", '
          '"name": "a"}, "children": []}]}, "animation": {"actionlist": [{"name": "blink", "loop": true, '
          '"unittime": 1e-30, "actionnodelist": [{"name": "a", "ActionTag": 1, "actionframelist": ['
          '{"frameid": 0, "positionx": 0, "positiony": 0}, {"frameid": 10, "positionx": 60, "positiony": 0}]}]}]}}\n')


def sample_pack_seeds():
    copy("sprite_sheet", "demo/demo_sheet.plist")
    copy("sprite_sheet", "game/json/boutique_1x_sheet.plist")
    copy("property_list", "demo/demo_sheet.plist")
    copy("property_list", "demo/sparkles.plist")
    copy("skeleton", "game/skeleton/sample_girl.json")
    copy("atlas", "game/skeleton/sample_girl.atlas")
    copy("bitmap_font", "game/json/wardrobe/digits.fnt")
    copy("obj_mesh", "3d/gift_box.obj")
    copy("animation_3d", "3d/gift_box.anim.json")
    for table in sorted(os.listdir(os.path.join(RESOURCES, "configXml"))):
        copy("xml_table", os.path.join("configXml", table))


def main():
    particle_lists()
    tiled_maps()
    bezier_paths()
    key_value_stores()
    sounds()
    pictures()
    scene_timelines()
    sample_pack_seeds()


if __name__ == "__main__":
    main()
