"""Scene files of the UI editor's 2.x format, as KQLayerJson reads them.

A file is {"Content": {"Content": {"ObjectData": root, "Animation": {...}, "AnimationList": [...]}}}.
Every node is a dict with "ctype" (its kind), "Name", its options and "Children". The helpers below
build the kinds the game uses; `node` builds any other. Positions, sizes, anchors and scales are
(x, y) pairs; `tag` is the engine tag, `action_tag` the number timelines refer to, `user_data` the
text framework nodes keep as their user string.
"""
import json


def _pair(value, keys=("X", "Y")):
    return {keys[0]: value[0], keys[1]: value[1]}


def _file(path):
    return {"Type": "Normal", "Path": path}


def node(ctype, name, children=(), position=None, size=None, anchor=None, scale=None, rotation=None,
         visible=None, alpha=None, color=None, tag=None, action_tag=None, user_data=None, **options):
    """A node of kind ctype ("SpriteObjectData", ...); options are written as they are given."""
    data = {"ctype": ctype, "Name": name}
    if tag is not None:
        data["Tag"] = tag
    if action_tag is not None:
        data["ActionTag"] = action_tag
    if position is not None:
        data["Position"] = _pair(position)
    if size is not None:
        data["Size"] = _pair(size)
    if anchor is not None:
        data["AnchorPoint"] = _pair(anchor, ("ScaleX", "ScaleY"))
    if scale is not None:
        data["Scale"] = _pair(scale, ("ScaleX", "ScaleY"))
    if rotation is not None:
        data["Rotation"] = rotation
    if visible is not None:
        data["VisibleForFrame"] = visible
    if alpha is not None:
        data["Alpha"] = alpha
    if color is not None:
        data["CColor"] = {"R": color[0], "G": color[1], "B": color[2]}
    if user_data is not None:
        data["UserData"] = user_data
    data.update(options)
    data["Children"] = list(children)
    return data


def layer(name, children=(), size=(768, 1363), **general):
    return node("LayerObjectData", name, children, size=size, **general)


def panel(name, size, children=(), color=None, back_alpha=255, gradient=None, clip=False, **general):
    """A panel: a plain colour (color), a vertical gradient (gradient=(top, bottom)) or nothing behind."""
    options = {}
    if color is not None:
        options.update(ComboBoxIndex=1, SingleColor={"R": color[0], "G": color[1], "B": color[2]})
    elif gradient is not None:
        top, bottom = gradient
        options.update(ComboBoxIndex=2, FirstColor={"R": top[0], "G": top[1], "B": top[2]},
                       EndColor={"R": bottom[0], "G": bottom[1], "B": bottom[2]},
                       ColorVector={"ScaleX": 0, "ScaleY": -1})
    if back_alpha != 255:
        options["BackColorAlpha"] = back_alpha
    if clip:
        options["ClipAble"] = True
    return node("PanelObjectData", name, children, size=size, **options, **general)


def sprite(name, path, children=(), **general):
    return node("SpriteObjectData", name, children, FileData=_file(path), **general)


def image_view(name, path, size, children=(), **general):
    return node("ImageViewObjectData", name, children, size=size, FileData=_file(path), **general)


def button(name, normal, pressed=None, text=None, font_size=32, children=(), **general):
    options = {"NormalFileData": _file(normal)}
    if pressed:
        options["PressedFileData"] = _file(pressed)
    if text is not None:
        options.update(ButtonText=text, FontSize=font_size)
    return node("ButtonObjectData", name, children, **options, **general)


def text(name, label, font_size=32, color=(255, 255, 255), centred=True, **general):
    options = {"LabelText": label, "FontSize": font_size}
    if centred:
        options["HorizontalAlignmentType"] = "HT_Center"
    return node("TextObjectData", name, color=color, **options, **general)


def single_node(name, children=(), **general):
    return node("SingleNodeObjectData", name, children, **general)


def particle(name, plist, **general):
    return node("ParticleObjectData", name, FileData=_file(plist), **general)


def skeleton(name, json_path, animation=None, loop=True, skin=None, children=(), **general):
    """A skeleton node; its children (in the skeleton's own space) are nodes of the layout too."""
    options = {"JsonFile": _file(json_path)}
    if skin:
        options["Skin"] = skin
    if animation:
        options.update(Animation=animation, Loop=loop)
    return node("ZDSpineObjectData", name, children, **options, **general)


def project_node(name, path, **general):
    """A nested scene file."""
    return node("ProjectNodeObjectData", name, FileData=_file(path), **general)


# ---- timelines: frames are (frame index, value) pairs; easing is the editor's easing number

def _frames(frames, value_of, easing):
    out = []
    for index, value in frames:
        frame = {"FrameIndex": index}
        frame.update(value_of(value))
        if easing is not None:
            frame["EasingData"] = {"Type": easing}
        out.append(frame)
    return out


def position_timeline(action_tag, frames, easing=None):
    return {"ActionTag": action_tag, "Property": "Position",
            "Frames": _frames(frames, lambda p: {"X": p[0], "Y": p[1]}, easing)}


def scale_timeline(action_tag, frames, easing=None):
    return {"ActionTag": action_tag, "Property": "Scale",
            "Frames": _frames(frames, lambda s: {"X": s[0], "Y": s[1]}, easing)}


def rotation_timeline(action_tag, frames, easing=None):
    return {"ActionTag": action_tag, "Property": "RotationSkew",
            "Frames": _frames(frames, lambda r: {"X": r, "Y": r}, easing)}


def alpha_timeline(action_tag, frames, easing=None):
    return {"ActionTag": action_tag, "Property": "Alpha", "Frames": _frames(frames, lambda a: {"Value": a}, easing)}


def visible_timeline(action_tag, frames):
    """frames: (frame index, shown) pairs."""
    return {"ActionTag": action_tag, "Property": "VisibleForFrame",
            "Frames": _frames(frames, lambda shown: {"Value": shown, "Tween": False}, None)}


def event_timeline(action_tag, frames):
    return {"ActionTag": action_tag, "Property": "FrameEvent",
            "Frames": _frames(frames, lambda name: {"Value": name, "Tween": False}, None)}


def scene_file(root, timelines=(), animations=(), duration=None, speed=1.0):
    """The file's content: the root node, its timelines and its named ranges (name, start, end)."""
    content = {"ObjectData": root}
    if timelines or animations:
        end = max([a[2] for a in animations] + [f["FrameIndex"] for t in timelines for f in t["Frames"]])
        content["Animation"] = {"Duration": duration if duration is not None else end, "Speed": speed,
                                "Timelines": list(timelines)}
        content["AnimationList"] = [{"Name": n, "StartIndex": s, "EndIndex": e} for n, s, e in animations]
    return {"Content": {"Content": content}}


def write(path, content):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(content, f, indent=2, ensure_ascii=False)
        f.write("\n")
