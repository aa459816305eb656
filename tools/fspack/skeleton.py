"""Skeletons in the project's skeleton JSON with a texture atlas (engine/skeleton/README.md)."""
import json
import os

from fspack import png


def atlas_text(page, size, regions):
    """regions: (name, x, y, w, h) rectangles of the page picture, top-left origin, none turned."""
    lines = ["", page, f"size: {size[0]}, {size[1]}", "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    for name, x, y, w, h in regions:
        lines += [name, "  rotate: false", f"  xy: {x}, {y}", f"  size: {w}, {h}", f"  orig: {w}, {h}",
                  "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"


def pack(sizes, width=256, gap=2):
    """Shelf packing of {name: (w, h)} on a page width pixels wide, tallest first: ({name: (x, y)},
    the height used). gap transparent pixels keep neighbours from bleeding into each other."""
    places, x, y, shelf = {}, 0, 0, 0
    for name, (w, h) in sorted(sizes.items(), key=lambda item: (-item[1][1], item[0])):
        if x + w > width:
            x, y, shelf = 0, y + shelf + gap, 0
        places[name] = (x, y)
        x += w + gap
        shelf = max(shelf, h)
    return places, y + shelf


def write_atlas(folder, name, regions, width=256):
    """One page for the regions {region: picture rows}: writes name.png (its height a power of two) and
    name.atlas into folder."""
    places, used = pack({r: (len(rows[0]), len(rows)) for r, rows in regions.items()}, width)
    height = 1 << max(0, (used - 1).bit_length())
    page = png.blank(width, height)
    for region, rows in regions.items():
        png.blit(page, rows, *places[region])
    png.write(os.path.join(folder, name + ".png"), page)
    entries = [(r, *places[r], len(rows[0]), len(rows)) for r, rows in sorted(regions.items())]
    with open(os.path.join(folder, name + ".atlas"), "w") as f:
        f.write(atlas_text(name + ".png", (width, height), entries))


def region_attachment(width, height, x=0, y=0, path=None):
    attachment = {"x": x, "y": y, "width": width, "height": height}
    if path:
        attachment["path"] = path
    return attachment


def write_skeleton(path, bones, slots, skins, animations, events=None, size=(100, 100)):
    """bones: [{"name", "parent", ...}], slots: [{"name", "bone", "attachment"}], skins: {skin: {slot:
    {attachment: {...}}}}, animations: {name: {...timelines...}}."""
    data = {"skeleton": {"width": size[0], "height": size[1]}, "bones": bones, "slots": slots, "skins": skins,
            "animations": animations}
    if events:
        data["events"] = events
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")
