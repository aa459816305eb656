#!/usr/bin/env python3
"""Makes the README's pictures of the game (docs/pictures/*.png) with the headless host program.

Each picture is one start of the game from a fresh writable folder, with saved progress given to
the host (its --saved values) where the picture needs a later point of the game, played by a replay
script (the host's --input) that ends with a screenshot.

    tools/make_readme_pictures.py [--host build/release/host/fashion_host] [--out docs/pictures]

scripts/run builds the host (Release) when it is not there.
"""
import argparse
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The title screen and the story.
TO_THE_STORY = """wait scene 1 within 400
wait 60
tap play
wait scene 12 within 2000
wait 66
"""
# From the title screen through the story, skipped, onto the town map, once the story was seen.
TO_THE_MAP = TO_THE_STORY + """tap skipButton
wait scene 2 within 2000
wait 60
"""


def open_level(level, scene):
    """On the map: the level's reward dialog and its start, into the level's game."""
    return TO_THE_MAP + f"""tap levelImg{level}
wait node archiveRewardFrame001 within 120
wait 30
tap archiveRewardFrame001
wait scene {scene} within 2000
"""


def stars_until(levels):
    """The saved star list with three stars on the first levels of the 24."""
    return "".join(f"{3 if n < levels else 0}!" for n in range(24))


SEEN = {"isFirstShowTalkOp": "false", "isFirstShowMainScene": "false"}
# The girl in hair 2 and nothing else.
HAIR_ONLY = {"modelDressUpState01": "002!" + "-01!" * 12}
# The first level's dress-up game, its talk skipped and its item chooser slid in.
DRESSING = open_level("1-1", 6) + "wait 100\ntap skipButton\nwait 210\n"

# name: (saved values, script without its screenshot)
PICTURES = {
    "welcome": ({}, "wait scene 1 within 400\nwait 100\n"),
    "story": ({}, TO_THE_STORY + "wait 200\n"),
    "map": (dict(SEEN, playerGetStar001=stars_until(6)), TO_THE_MAP + "wait 90\n"),
    "music": (dict(SEEN, playerGetStar001=stars_until(3)),
              open_level("2-1", 5) + "wait 100\ntap skipButton\nwait node off within 300\nwait 40\ntap off\n"
              "wait 600\n"),
    "cloth": (dict(SEEN, playerGetStar001=stars_until(15)),
              open_level("6-1", 3) + "wait 100\ntap skipButton\nwait 150\n"),
    # The juice's fruits on the board, after the juice is chosen and how to play is closed.
    "icecream": (dict(SEEN, playerGetStar001=stars_until(12)),
                 open_level("5-1", 4) + "wait 100\ntap skipButton\nwait node juice001 within 300\nwait 30\n"
                 "tap juice001\nwait node off within 300\nwait 40\ntap off\nwait 150\n"),
    # The dress list open and the second dress on the girl.
    "dressup": (dict(SEEN, **HAIR_ONLY), DRESSING + "tap page001/dress\nwait 60\ntap 670,702\nwait 60\n"),
    # The school show the dress won three stars for, its friends' picker open.
    "show": (dict(SEEN, **HAIR_ONLY),
             DRESSING + "tap 670,702\nwait 30\ntap page001/dress\nwait 60\ntap 670,702\nwait 30\ntap next\nwait scene 10 within 2000\n"
             "wait 200\n"),
}


def make(host, out, name, saved, script):
    with tempfile.TemporaryDirectory() as writable:
        picture = os.path.join(out, name + ".png")
        script_file = os.path.join(writable, "script.txt")
        with open(script_file, "w") as f:
            f.write(script + f"screenshot {picture}\n")
        values = [arg for key, value in saved.items() for arg in ("--saved", f"{key}={value}")]
        result = subprocess.run([host, "--headless", "--writable", writable + "/", "--input", script_file] + values,
                                capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit(f"{name}: the host gave exit {result.returncode}\n{result.stdout}\n{result.stderr}")
        print(picture)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--host", default=os.path.join(ROOT, "build/release/host/fashion_host"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs/pictures"))
    args = parser.parse_args()
    if not os.path.exists(args.host):
        subprocess.run([os.path.join(ROOT, "scripts/run"), "--headless", "--frames", "1"], check=True,
                       stdout=subprocess.DEVNULL)
    os.makedirs(args.out, exist_ok=True)
    for name, (saved, script) in PICTURES.items():
        make(args.host, args.out, name, saved, script)


if __name__ == "__main__":
    main()
