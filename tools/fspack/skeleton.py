"""Skeletons in the project's skeleton JSON with a texture atlas (engine/skeleton/README.md)."""
import json


def atlas_text(page, size, regions):
    """regions: (name, x, y, w, h) rectangles of the page picture, top-left origin, none turned."""
    lines = ["", page, f"size: {size[0]}, {size[1]}", "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    for name, x, y, w, h in regions:
        lines += [name, "  rotate: false", f"  xy: {x}, {y}", f"  size: {w}, {h}", f"  orig: {w}, {h}",
                  "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"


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
