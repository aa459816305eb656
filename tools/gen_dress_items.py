#!/usr/bin/env python3
"""Writes config/IapAndGetFreeCountRows.inc, the rows of the dress-up item table.

The level rewards, the cloth-game rewards, the glasses and a few ordinary rows are fixed data
(GIVEN, GLASSES). Every other row is content of this project, made here by fixed rules within the
table's limits: category ranges and weights, one style family or "0", fits from 0.41 to 1.0 (one of
them 1.0 in 118 of the 138 styled rows), clashes only with other families. The items that the
level table suggests (TIP_STYLE) fit the style their level asks for fully and weigh the most.

Run from the repository root: python3 tools/gen_dress_items.py
"""

import pathlib

# word, designer's word, first number, last number, weights
CATEGORIES = [
    ("coat", "上衣", 1, 43, (18, 21, 24)),
    ("pants", "裤子", 1, 43, (18, 21, 24)),
    ("dress", "连衣裙", 44, 83, (36, 42, 48)),
    ("shoe", "鞋子", 1, 16, (9, 10, 11)),
    ("hair", "发型", 1, 40, (14, 15, 16)),
    ("tiara", "头饰", 1, 11, (3, 4, 5)),
    ("glasses", "眼镜", 1, 10, (0,)),
    ("earrings", "耳环", 1, 15, (3, 4, 5)),
    ("necklace", "项链", 1, 10, (3, 4, 5)),
    ("bracelet", "手链", 1, 10, (3, 4, 5)),
    ("bag", "包包", 1, 16, (3, 4, 5)),
    ("cloth", "礼服", 1, 5, (37,)),
    ("socks", "袜子", 1, 15, (2, 3, 4)),
]
STYLED = {"coat", "pants", "dress", "cloth"}
STYLED_SHOES = {6, 9, 12, 13, 14, 15, 16}
FAMILIES = [(1, 2, 3), (4, 5, 6), (7, 8, 9), (10, 11, 12), (13, 14, 15)]
FIT_VALUES = [0.98, 0.93, 0.88, 0.84, 0.79, 0.74, 0.69, 0.64, 0.58, 0.53, 0.49, 0.45, 0.41]
FULL_FIT_ROWS = 118

CLOTH_CLASH = "1,2,3,4,5,6,7,8,9,13,14,15"
# key: styleIds, fit1, fit2, fit3, wrongStyleIds, scoreWeight, unlockKind, rewardLevel, rewardStars
GIVEN = {
    "DressUp_tiara003": ("0", 0, 0, 0, "0", 3, 4, "1-3", 3),
    "DressUp_tiara004": ("0", 0, 0, 0, "0", 3, 4, "2-1", 3),
    "DressUp_tiara005": ("0", 0, 0, 0, "13,14,15", 4, 4, "5-1", 3),
    "DressUp_tiara006": ("0", 0, 0, 0, "0", 4, 4, "5-2", 2),
    "DressUp_tiara007": ("0", 0, 0, 0, "0", 5, 4, "6-1", 3),
    "DressUp_tiara008": ("0", 0, 0, 0, "0", 4, 4, "6-1", 2),
    "DressUp_tiara009": ("0", 0, 0, 0, "0", 5, 4, "6-3", 3),
    "DressUp_tiara010": ("0", 0, 0, 0, "0", 5, 4, "8-1", 2),
    "DressUp_tiara011": ("0", 0, 0, 0, "0", 5, 4, "8-1", 3),
    "DressUp_earrings003": ("0", 0, 0, 0, "0", 3, 4, "1-1", 2),
    "DressUp_earrings004": ("0", 0, 0, 0, "0", 3, 4, "1-2", 3),
    "DressUp_earrings006": ("0", 0, 0, 0, "0", 3, 4, "2-1", 2),
    "DressUp_earrings007": ("0", 0, 0, 0, "0", 3, 4, "3-1", 3),
    "DressUp_earrings008": ("0", 0, 0, 0, "0", 3, 4, "4-2", 2),
    "DressUp_earrings009": ("0", 0, 0, 0, "0", 4, 4, "4-3", 3),
    "DressUp_earrings010": ("0", 0, 0, 0, "0", 4, 4, "5-2", 3),
    "DressUp_earrings011": ("0", 0, 0, 0, "0", 5, 4, "5-3", 2),
    "DressUp_earrings012": ("0", 0, 0, 0, "0", 5, 4, "6-2", 3),
    "DressUp_earrings013": ("0", 0, 0, 0, "0", 5, 4, "7-1", 2),
    "DressUp_earrings014": ("0", 0, 0, 0, "0", 5, 4, "7-2", 2),
    "DressUp_earrings015": ("0", 0, 0, 0, "0", 5, 4, "8-2", 2),
    "DressUp_necklace003": ("0", 0, 0, 0, "0", 3, 4, "1-3", 2),
    "DressUp_necklace004": ("0", 0, 0, 0, "0", 3, 4, "2-2", 3),
    "DressUp_necklace005": ("0", 0, 0, 0, "0", 3, 4, "2-3", 2),
    "DressUp_necklace006": ("0", 0, 0, 0, "0", 4, 4, "3-1", 2),
    "DressUp_necklace007": ("0", 0, 0, 0, "0", 4, 4, "3-3", 3),
    "DressUp_necklace008": ("0", 0, 0, 0, "0", 5, 4, "6-3", 2),
    "DressUp_necklace009": ("0", 0, 0, 0, "0", 5, 4, "7-3", 3),
    "DressUp_necklace010": ("0", 0, 0, 0, "0", 5, 4, "8-3", 3),
    "DressUp_bracelet003": ("0", 0, 0, 0, "13,14,15", 3, 4, "2-3", 3),
    "DressUp_bracelet004": ("0", 0, 0, 0, "0", 4, 4, "3-2", 2),
    "DressUp_bracelet006": ("0", 0, 0, 0, "0", 4, 4, "3-2", 3),
    "DressUp_bracelet007": ("0", 0, 0, 0, "13,14,15", 4, 4, "6-2", 2),
    "DressUp_bracelet008": ("0", 0, 0, 0, "0", 5, 4, "7-3", 2),
    "DressUp_bracelet009": ("0", 0, 0, 0, "0", 5, 4, "8-2", 3),
    "DressUp_bracelet010": ("0", 0, 0, 0, "0", 5, 4, "8-3", 2),
    "DressUp_bag004": ("0", 0, 0, 0, "10,11,12,13,14,15", 3, 4, "1-1", 3),
    "DressUp_bag005": ("0", 0, 0, 0, "10,11,12", 3, 4, "1-2", 2),
    "DressUp_bag006": ("0", 0, 0, 0, "10,11,12,13,14,15", 4, 4, "2-2", 2),
    "DressUp_bag007": ("0", 0, 0, 0, "0", 4, 4, "3-3", 2),
    "DressUp_bag008": ("0", 0, 0, 0, "10,11,12,13,14,15", 4, 4, "4-1", 2),
    "DressUp_bag009": ("0", 0, 0, 0, "10,11,12,13,14,15", 5, 4, "4-1", 3),
    "DressUp_bag010": ("0", 0, 0, 0, "10,11,12", 5, 4, "4-2", 3),
    "DressUp_bag011": ("0", 0, 0, 0, "0", 4, 4, "4-3", 2),
    "DressUp_bag012": ("0", 0, 0, 0, "10,11,12", 4, 4, "5-1", 2),
    "DressUp_bag013": ("0", 0, 0, 0, "10,11,12", 4, 4, "5-3", 3),
    "DressUp_bag014": ("0", 0, 0, 0, "10,11,12", 5, 4, "7-1", 3),
    "DressUp_bag015": ("0", 0, 0, 0, "10,11,12", 5, 4, "7-2", 3),
    "DressUp_cloth001": ("10,11,12", 1.0, 1.0, 1.0, CLOTH_CLASH, 37, 5, "6-1", 3),
    "DressUp_cloth002": ("10,11,12", 1.0, 1.0, 1.0, CLOTH_CLASH, 37, 5, "6-1 or 6-2", 3),
    "DressUp_cloth003": ("10,11,12", 1.0, 1.0, 1.0, CLOTH_CLASH, 37, 5, "6-1 or 6-2 or 6-3", 3),
    "DressUp_cloth004": ("10,11,12", 1.0, 1.0, 1.0, CLOTH_CLASH, 37, 5, "6-2 or 6-3", 3),
    "DressUp_cloth005": ("10,11,12", 1.0, 1.0, 1.0, CLOTH_CLASH, 37, 5, "6-3", 3),
    "DressUp_coat001": ("4,5,6", 0.98, 0.86, 0.98, "1,2,3,8,9,10,11,12,13,14,15", 18, 1, "", 0),
    "DressUp_coat002": ("1,2,3", 1.0, 0.91, 0.64, "4,5,6,7,8,9,10,11,12,13,14,15", 21, 1, "", 0),
    "DressUp_coat003": ("7,8,9", 0.49, 1.0, 0.41, "1,2,3,10,11,12,14,15", 24, 1, "", 0),
    "DressUp_pants001": ("4,5,6", 1.0, 0.98, 0.98, "1,2,3,8,9,10,11,12,13,14,15", 18, 1, "", 0),
    "DressUp_dress044": ("4,5,6", 1.0, 0.84, 0.98, "1,2,3,7,8,9,10,11,12,13,14,15", 36, 1, "", 0),
    "DressUp_shoe001": ("0", 0, 0, 0, "13,14,15", 9, 1, "", 0),
    "DressUp_hair001": ("0", 0, 0, 0, "0", 14, 1, "", 0),
    "DressUp_bag001": ("0", 0, 0, 0, "10,11,12,13,14,15", 3, 1, "", 0),
    "DressUp_socks001": ("0", 0, 0, 0, "0", 2, 1, "", 0),
}
GLASSES = ("0", 0, 0, 0, "0", 0, 0, "0", 0)

# The items that the level table suggests, with the style id their level asks for.
TIP_STYLE = {
    "DressUp_coat004": 1, "DressUp_pants005": 1, "DressUp_dress046": 1,
    "DressUp_pants014": 3, "DressUp_dress052": 3,
    "DressUp_pants011": 2, "DressUp_coat015": 2,
    "DressUp_coat005": 6, "DressUp_dress049": 6,
    "DressUp_coat019": 4, "DressUp_pants018": 4,
    "DressUp_dress048": 5, "DressUp_coat020": 5,
    "DressUp_coat023": 7, "DressUp_dress073": 7,
    "DressUp_pants025": 9, "DressUp_dress071": 9,
    "DressUp_coat029": 8, "DressUp_dress058": 8,
    "DressUp_coat008": 1, "DressUp_dress055": 1,
    "DressUp_pants033": 12, "DressUp_dress069": 12,
    "DressUp_pants032": 11, "DressUp_dress075": 11,
    "DressUp_coat040": 13, "DressUp_dress081": 13,
    "DressUp_pants037": 14, "DressUp_dress083": 14,
    "DressUp_pants043": 15, "DressUp_dress080": 15,
}


def ids(values):
    return ",".join(str(v) for v in values) if values else "0"


def clash_of(family, number):
    """Every other family's ids, tolerating none, the next, the previous or both neighbours."""
    tolerated = {family}
    mode = number % 4
    if mode in (1, 3):
        tolerated.add((family + 1) % 5)
    if mode in (2, 3):
        tolerated.add((family - 1) % 5)
    return ids([i for f in range(5) if f not in tolerated for i in FAMILIES[f]])


def fits_of(number, salt, full_at):
    """Three fits from FIT_VALUES; 1.0 at position full_at unless it is None."""
    fits = [FIT_VALUES[(number * 5 + position * 7 + salt) % len(FIT_VALUES)] for position in range(3)]
    if full_at is not None:
        fits[full_at] = 1.0
    return fits


def styled_row(word, number, salt, weights, partial):
    key = f"DressUp_{word}{number:03d}"
    if key in TIP_STYLE:
        style = TIP_STYLE[key]
        family, full_at, weight = (style - 1) // 3, (style - 1) % 3, max(weights)
    else:
        family, full_at, weight = (number + salt) % 5, number % 3, weights[number % len(weights)]
        if partial:
            full_at = None
    f1, f2, f3 = fits_of(number, salt, full_at)
    return (ids(FAMILIES[family]), f1, f2, f3, clash_of(family, number), weight, 1, "", 0)


def plain_row(word, number, weights):
    weight = weights[(number - 1) % len(weights)]
    if word == "shoe":
        clash = ["13,14,15", "10,11,12", "0"][(number - 1) % 3]
    elif word in ("bag", "socks") or number % 4 == 2:
        clash = ["0", "13,14,15", "10,11,12"][number % 3]
    else:
        clash = "0"
    return ("0", 0, 0, 0, clash, weight, 1, "", 0)


def build_rows():
    rows = []
    generated_styled = 0
    for index, (word, label, first, last, weights) in enumerate(CATEGORIES):
        for number in range(first, last + 1):
            key = f"DressUp_{word}{number:03d}"
            styled = word in STYLED or (word == "shoe" and number in STYLED_SHOES)
            if key in GIVEN:
                values = GIVEN[key]
            elif word == "glasses":
                values = GLASSES
            elif styled:
                partial = key not in TIP_STYLE and generated_styled % 5 == 4
                if key not in TIP_STYLE:
                    generated_styled += 1
                values = styled_row(word, number, index, weights, partial)
            else:
                values = plain_row(word, number, weights)
            rows.append((key, f"{label}{number}") + tuple(values))
    return rows


def check(rows):
    assert len(rows) == 274, len(rows)
    styled = [r for r in rows if r[2] != "0"]
    assert len(styled) == 138, len(styled)
    full = [r for r in styled if 1.0 in r[3:6]]
    assert len(full) == FULL_FIT_ROWS, len(full)
    assert all(min(r[3:6]) >= 0.41 for r in styled)


def cpp_float(value):
    return f"{float(value)!r}f"


def main():
    rows = build_rows()
    check(rows)
    lines = ["// Generated by tools/gen_dress_items.py; edit the script, not this file.\n"]
    for key, label, style, f1, f2, f3, clash, weight, kind, level, stars in rows:
        lines.append(f'{{"{key}", "{label}", "{style}", {cpp_float(f1)}, {cpp_float(f2)}, {cpp_float(f3)}, '
                     f'"{clash}", {weight}, {kind}, "{level}", {stars}}},\n')
    out = pathlib.Path(__file__).resolve().parent.parent / "config" / "IapAndGetFreeCountRows.inc"
    out.write_text("".join(lines), encoding="utf-8")


if __name__ == "__main__":
    main()
