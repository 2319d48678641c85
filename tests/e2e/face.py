#!/usr/bin/python3
"""Reads the face of the program's window from the screen: an X server's
(DISPLAY), or a wlroots compositor's through grim when E2E_BACKEND is
wayland; or, with --image FILE, from a screenshot a runner took itself (the
web page's, tests/web/browser.mjs).

Compares the window's pixels exactly with the skin and emblem pictures and
says what the window shows:

  panel=0|1|2|none  the skin panel outside the controls and the emblem area
  emblem=-1..9|?    the emblem shown (-1: the bare panel, ?: neither)
  classlist=shown|hidden
  outside=ok|bad    the corners cut off by the rounded region show the root
  corners=ok|bad    ... and the pixels just inside them the panel's outline
  rest=DIGEST       of every pixel of the face but the name box's
  blocks=crisp|blurred  magnified (--scale N), whether every pixel of the
                    face outside the controls is a block of N x N alike

Positions are in the screen's device pixels; with --scale N the face there
is N times the window's own size.

  face.py look X Y               one look at the window whose face is at X, Y
  face.py wait X Y KEY=VALUE...  looks until all hold (--timeout seconds)
  face.py crop X Y FILE          saves the window's face as a picture, the
                                 cut-off corners transparent (--margin M:
                                 with M pixels of the desktop around it)
  face.py desktop 0 0            waits until the screen's corner shows the
                                 desktop's colour (--root)
  face.py serve                  answers commands, one a line on stdin as a
                                 JSON list of the arguments, with the line
                                 each prints: looks with --image, without a
                                 start for each
"""

import argparse
import hashlib
import io
import json
import os
import subprocess
import sys
import time

from PIL import Image, ImageGrab

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SKIN = Image.open(os.path.join(ROOT, "assets", "skin.bmp")).convert("RGB")
EMBLEMS = Image.open(os.path.join(ROOT, "assets", "emblems.bmp")).convert("RGB")

WIDTH, HEIGHT = 260, 170
EMBLEM_RECT = (52, 91, 212, 155)
EMBLEM_HEIGHT = 64
# The two controls' own rectangles: what they draw is theirs, not the skin's.
NAME_BOX = (59, 63, 250, 83)
CLASS_LIST = (144, 38, 250, 58)
# Rows of the window's rounded region, as left and right (exclusive) of each
# row from the top; the bottom rows mirror them.
REGION_TOP_ROWS = [(3, 257), (2, 258), (1, 259)]


def inside(rect, x, y):
    return rect[0] <= x < rect[2] and rect[1] <= y < rect[3]


def cut_off_corners():
    """Pixels of the 260 x 170 face outside the rounded region, and the
    pixels of the region just inside each cut."""
    outside, rim = [], []
    for row, (left, right) in enumerate(REGION_TOP_ROWS):
        for y in (row, HEIGHT - 1 - row):
            outside += [(x, y) for x in range(left)]
            outside += [(x, y) for x in range(right, WIDTH)]
            rim += [(left, y), (right - 1, y)]
    for y in (len(REGION_TOP_ROWS), HEIGHT - 1 - len(REGION_TOP_ROWS)):
        rim += [(0, y), (WIDTH - 1, y)]
    return outside, rim


OUTSIDE, RIM = cut_off_corners()
# The panel is compared everywhere on the face except the controls, the
# emblem area and the cut-off corners.
SKIN_POINTS = [
    (x, y)
    for y in range(HEIGHT)
    for x in range(WIDTH)
    if not (inside(NAME_BOX, x, y) or inside(CLASS_LIST, x, y) or inside(EMBLEM_RECT, x, y))
]
SKIN_POINTS = sorted(set(SKIN_POINTS) - set(OUTSIDE))


def pixels(image, box):
    return list(image.crop(box).getdata())


def panel_box(mode, rect):
    return (rect[0], rect[1] + HEIGHT * mode, rect[2], rect[3] + HEIGHT * mode)


def grab_screen(image=None):
    if image:
        return Image.open(image).convert("RGB")
    if os.environ.get("E2E_BACKEND") == "wayland":
        shot = subprocess.run(["grim", "-t", "ppm", "-"], check=True, capture_output=True).stdout
        return Image.open(io.BytesIO(shot)).convert("RGB")
    return ImageGrab.grab(xdisplay=os.environ["DISPLAY"])


def grab(x, y, scale=1, image=None):
    screen = grab_screen(image)
    return screen, screen.crop((x, y, x + WIDTH * scale, y + HEIGHT * scale))


def crisp(big, scale):
    """Whether each face pixel outside the controls is shown as a block of
    scale x scale device pixels of one colour."""
    px = big.load()
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if inside(NAME_BOX, x, y) or inside(CLASS_LIST, x, y):
                continue
            first = px[x * scale, y * scale]
            for dy in range(scale):
                for dx in range(scale):
                    if px[x * scale + dx, y * scale + dy] != first:
                        return False
    return True


def look(x, y, root_colour, scale=1, image=None):
    screen, big = grab(x, y, scale, image)
    face = big if scale == 1 else big.resize((WIDTH, HEIGHT), Image.NEAREST)
    face_px = face.load()
    skin_px = SKIN.load()
    panel = "none"
    for mode in range(3):
        top = HEIGHT * mode
        if all(face_px[p] == skin_px[p[0], p[1] + top] for p in SKIN_POINTS):
            panel = str(mode)
            break

    shown = pixels(face, EMBLEM_RECT)
    emblem = "?"
    if panel != "none" and shown == pixels(SKIN, panel_box(int(panel), EMBLEM_RECT)):
        emblem = "-1"
    for number in range(10):
        top = EMBLEM_HEIGHT * number
        if shown == pixels(EMBLEMS, (0, top, EMBLEMS.width, top + EMBLEM_HEIGHT)):
            emblem = str(number)

    field = pixels(face, CLASS_LIST)
    if panel != "none":
        hidden = field == pixels(SKIN, panel_box(int(panel), CLASS_LIST))
    else:
        # No panel under it: a hidden list leaves whatever the face holds,
        # one colour; a list shows at least its frame and its text.
        hidden = len(set(field)) < 3
    outline = skin_px[0, HEIGHT // 2]
    rest = face.copy()
    rest.paste((0, 0, 0), NAME_BOX)
    facts = {
        "panel": panel,
        "emblem": emblem,
        "classlist": "hidden" if hidden else "shown",
        "outside": "ok" if all(face_px[p] == root_colour for p in OUTSIDE) else "bad",
        "corners": "ok"
        if all(face_px[p] == root_colour for p in OUTSIDE)
        and all(face_px[p] == outline for p in RIM)
        else "bad",
        "rest": hashlib.sha1(rest.tobytes()).hexdigest()[:12],
    }
    if scale > 1:
        facts["blocks"] = "crisp" if crisp(big, scale) else "blurred"
    return facts, face


def show(facts):
    return " ".join(f"{key}={value}" for key, value in facts.items())


def serve():
    for line in sys.stdin:
        try:
            main(json.loads(line))
        except (Exception, SystemExit) as error:  # a picture not there, a word amiss
            print("error:", error or "bad arguments")
        sys.stdout.flush()


def main(argv=None):
    parser = argparse.ArgumentParser()
    parser.add_argument("command", choices=["look", "wait", "crop", "desktop"])
    parser.add_argument("x", type=int)
    parser.add_argument("y", type=int)
    parser.add_argument("rest", nargs="*")
    parser.add_argument("--root", default="#ff00ff", help="the root window's colour")
    parser.add_argument("--timeout", type=float, default=10)
    parser.add_argument("--scale", type=int, default=1, help="device pixels per window pixel")
    parser.add_argument("--margin", type=int, default=0, help="crop: desktop around the face")
    parser.add_argument("--image", help="a screenshot to look at instead of the screen")
    args = parser.parse_intermixed_args(argv)
    root_colour = tuple(int(args.root[i : i + 2], 16) for i in (1, 3, 5))

    if args.command == "crop":
        scale, margin = args.scale, args.margin
        if margin:
            # As the screen shows it, with the desktop around it.
            box = (args.x - margin, args.y - margin)
            box += (args.x + WIDTH * scale + margin, args.y + HEIGHT * scale + margin)
            grab_screen().crop(box).save(args.rest[0])
            return 0
        # The corners cut off by the window's region are left transparent.
        face = grab(args.x, args.y, scale)[1].convert("RGBA")
        for px, py in OUTSIDE:
            for dy in range(scale):
                for dx in range(scale):
                    face.putpixel((px * scale + dx, py * scale + dy), (0, 0, 0, 0))
        face.save(args.rest[0])
        return 0
    if args.command == "desktop":
        deadline = time.monotonic() + args.timeout
        while grab_screen().getpixel((0, 0)) != root_colour:
            if time.monotonic() > deadline:
                print("the desktop is not", args.root)
                return 1
            time.sleep(0.05)
        return 0
    wanted = dict(item.split("=", 1) for item in args.rest)
    deadline = time.monotonic() + args.timeout
    while True:
        facts, _ = look(args.x, args.y, root_colour, args.scale, args.image)
        if all(facts.get(key) == value for key, value in wanted.items()):
            print(show(facts))
            return 0
        if args.command == "look" or time.monotonic() > deadline:
            print(show(facts))
            return 1 if wanted else 0
        time.sleep(0.05)


if __name__ == "__main__":
    sys.exit(serve() if sys.argv[1:] == ["serve"] else main())
