#!/usr/bin/python3
"""Draws bench/results.json as docs/performance.png: every row's cost as a
multiple of its floor's, on a log scale, with its goal marked.

    bench/plot.py [bench/results.json [docs/performance.png]]
"""
import json
import math
import sys

from PIL import Image, ImageDraw, ImageFont


def cost_and_limit(r):
    """The row's cost relative to its floor (higher is worse) and the highest
    cost its goal allows, or None where there is no floor or only a report."""
    if r["ratio"] is None:
        return None, None
    if r["unit"] == "MB/s":  # a rate: the cost is time per byte
        return 1 / r["ratio"], 1.0
    if r["goal"].startswith("<= floor +"):
        extra = float(r["goal"].split("+")[1].split()[0])
        return r["ratio"], (r["floor"] + extra) / r["floor"]
    if r["goal"].startswith("<="):
        return r["ratio"], float(r["goal"].split()[1].rstrip("x"))
    return r["ratio"], None


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else "bench/results.json"
    dst = sys.argv[2] if len(sys.argv) > 2 else "docs/performance.png"
    with open(src) as f:
        rows = [r for r in json.load(f)["rows"] if cost_and_limit(r)[0] is not None]
    try:
        font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 13)
    except OSError:
        font = ImageFont.load_default()
    label_w, bar_w, row_h, top = 520, 560, 24, 40
    width, height = label_w + bar_w + 30, top + row_h * len(rows) + 50
    img = Image.new("RGB", (width, height), "white")
    d = ImageDraw.Draw(img)
    # The calculators cost a ten-thousandth of a keystroke; start-up ratios
    # lie about 1.
    lo, hi = 1e-5, 100.0
    x_of = lambda v: label_w + bar_w * (math.log(max(lo, min(hi, v))) - math.log(lo)) / (
        math.log(hi) - math.log(lo))
    d.text((10, 10), "Cost as a multiple of the floor (log scale); | marks the goal", font=font,
           fill="black")
    for tick in [1e-5, 1e-4, 1e-3, 0.01, 0.1, 1, 10, 100]:
        x = x_of(tick)
        d.line([(x, top - 4), (x, height - 40)], fill="#dddddd" if tick != 1 else "#888888")
        d.text((x - 8, height - 34), f"{tick:g}x", font=font, fill="black")
    for i, r in enumerate(rows):
        cost, limit = cost_and_limit(r)
        y = top + i * row_h
        d.text((10, y + 4), r["name"][:72], font=font, fill="black")
        colour = "#999999" if r["met"] is None else ("#3b8a3e" if r["met"] else "#c0392b")
        d.rectangle([x_of(lo), y + 5, x_of(cost), y + row_h - 5], fill=colour)
        if limit is not None:
            x = x_of(limit)
            d.line([(x, y + 1), (x, y + row_h - 1)], fill="black", width=3)
    d.text((10, height - 18), "green: goal met   red: goal not met   grey: reported only",
           font=font, fill="black")
    img.save(dst)


if __name__ == "__main__":
    main()
