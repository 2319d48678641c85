#!/usr/bin/python3
"""Turns the raw measurements of bench/run.sh into one table and results.json.

Every row is a value beside its floor from the same run; the ratio is
value / floor, and the goal says which way it must lie.
"""
import argparse
import json
import os
import statistics


def medians(path):
    """Median CPU time (ns) and rate of every benchmark in a Google Benchmark JSON file."""
    with open(path) as f:
        data = json.load(f)
    out = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
        out[b["run_name"]] = {"ns": b["cpu_time"] * scale,
                              "bytes_per_second": b.get("bytes_per_second")}
    return out


def startups(path):
    """name -> list of {ms, hwm_kb, ...} from first_paint's lines."""
    runs = {}
    with open(path) as f:
        for line in f:
            name, *fields = line.split()
            runs.setdefault(name, []).append(
                {k: float(v) for k, v in (field.split("=") for field in fields)})
    return runs


def row(name, value, unit, floor, goal, met, ratio=None):
    if ratio is None and floor:
        ratio = value / floor
    return {"name": name, "value": value, "unit": unit, "floor": floor, "ratio": ratio,
            "goal": goal, "met": met}


def within(limit):
    return lambda r: r["ratio"] <= limit


KEYSTROKE = ("Qt keystroke to the screen (floor: a key typed into the Qt window with the same"
             " controls, its face repainted from a picture)")
KEYSTROKE_REPAINT = "Qt keystroke to the screen (floor: repaint of an unchanged face)"
SCRIPTS = {"ascii": "ASCII", "japanese": "Japanese"}


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--out", required=True)
    # A measurement left out keeps its rows from --previous (bench/run.sh
    # with the names of some micro-benchmarks runs only those).
    for opt in ["calc", "keystroke", "linux", "wine64", "wine32", "exe", "previous"]:
        p.add_argument("--" + opt)
    p.add_argument("--runs", type=int, required=True)
    a = p.parse_args()
    previous = []
    if a.previous:
        with open(a.previous) as f:
            previous = json.load(f)["rows"]
    rows = []

    if a.keystroke:
        keys = medians(a.keystroke)
        us = {name: keys[name]["ns"] / 1e3
              for name in ["BM_Keystroke", "BM_KeystrokeFloor", "BM_RepaintFloor"]}
        r = row(KEYSTROKE, us["BM_Keystroke"], "us", us["BM_KeystrokeFloor"], "<= 1.1x floor",
                None)
        r["met"] = r["ratio"] <= 1.1
        rows.append(r)
        rows.append(row(KEYSTROKE_REPAINT, us["BM_Keystroke"], "us", us["BM_RepaintFloor"],
                        "report", None))

    if a.calc:
        # Each calculator beside the keystroke it is part of: the slowest of
        # the twelve name lengths, which the name of the row gives.
        keystroke = next((r for r in rows + previous if r["name"] == KEYSTROKE), None)
        if keystroke is None:
            raise SystemExit("the calculators are set beside the keystroke: run keystroke_bench too")
        keystroke_ns = keystroke["value"] * 1e3
        with open(a.calc) as f:
            runs = [b for b in json.load(f)["benchmarks"] if b.get("aggregate_name") == "median"]
        for mode in range(3):
            for script, label in SCRIPTS.items():
                times = {}
                for b in runs:
                    # BM_Calc/<mode>/<script>/<length>[/min_time:...]
                    m, s_, length = b["run_name"].split("/")[1:4]
                    if int(m) == mode and ["ascii", "japanese"][int(s_)] == script:
                        times[int(length)] = b["cpu_time"]  # ns
                length = max(times, key=times.get)
                r = row(f"calculator mode {mode}, {label} names of 1 to 12 characters, slowest"
                        " (floor: one keystroke)", times[length], "ns", keystroke_ns,
                        "<= 0.01x floor", None)
                r["slowest_length"] = length
                r["met"] = r["ratio"] <= 0.01
                rows.append(r)

    if a.linux:
        linux = startups(a.linux)
        ms = {k: [run["ms"] for run in v] for k, v in linux.items()}
        mb = {k: [run["hwm_kb"] / 1024 for run in v] for k, v in linux.items()}
        for stat, fn in [("median", statistics.median), ("min", min)]:
            r = row(f"start-up to first paint, {stat} (floor: Qt window with the same controls)",
                    fn(ms["zantu"]), "ms", fn(ms["qt_controls"]), "<= 1.1x floor", None)
            r["met"] = r["ratio"] <= 1.1
            rows.append(r)
            for floor, label in [("qt", "bare Qt window"), ("xlib", "bare Xlib window")]:
                rows.append(row(f"start-up to first paint, {stat} (floor: {label})",
                                fn(ms["zantu"]), "ms", fn(ms[floor]), "report", None))
        value = statistics.median(mb["zantu"])
        floor = statistics.median(mb["qt_controls"])
        rows.append(row("peak RSS at first paint (floor: Qt window with the same controls)", value,
                        "MB", floor, "<= floor + 1 MB", value - floor <= 1))
        for floor, label in [("qt", "bare Qt window"), ("xlib", "bare Xlib window")]:
            rows.append(row(f"peak RSS at first paint (floor: {label})", value, "MB",
                            statistics.median(mb[floor]), "report", None))

    for bits, path in [(64, a.wine64), (32, a.wine32)]:
        if not path:
            continue
        wine = startups(path)
        wms = {k: [run["ms"] for run in v] for k, v in wine.items()}
        for stat, fn in [("median", statistics.median), ("min", min)]:
            name = (f"zantu.exe ({bits}-bit) start-up under Wine, {stat}"
                    f" (floor: bare {bits}-bit Win32 window)")
            if bits == 64:
                r = row(name, fn(wms["zantu"]), "ms", fn(wms["win32"]), "<= 1.2x floor", None)
                r["met"] = r["ratio"] <= 1.2
            else:
                # Through the emulator the times are the emulator's: the ratio
                # alone is kept.
                r = row(name + ", emulated", None, "-", None, "report", None,
                        ratio=fn(wms["zantu"]) / fn(wms["win32"]))
            rows.append(r)

    if a.exe:
        size = os.path.getsize(a.exe)
        rows.append(row("zantu.exe size (32-bit, shipped build)", size, "bytes", None, "< 1 MB",
                        size < 1024 * 1024))

    if previous:
        # Fresh rows take the places of the rows they replace; a fresh row
        # new to the table goes before the next of its measurement's rows.
        names = [r["name"] for r in rows]
        fresh = {r["name"]: r for r in rows}
        merged = []
        for r in previous:
            if r["name"] not in fresh:
                merged.append(r)
                continue
            for name in names[:names.index(r["name"]) + 1]:
                if name in fresh:
                    merged.append(fresh.pop(name))
        rows = merged + [fresh[name] for name in names if name in fresh]

    with open(a.out, "w") as f:
        json.dump({"runs": a.runs, "rows": rows}, f, indent=1)
        f.write("\n")
    print_table(rows)


def fmt(x):
    if x is None:
        return "-"
    if isinstance(x, bool):
        return "yes" if x else "NO"
    if abs(x) >= 100:
        return f"{x:,.0f}"
    return f"{x:.3g}" if abs(x) < 10 else f"{x:.1f}"


def fmt_ratio(x):
    if x is None:
        return "-"
    return f"{x:.2f}x" if x >= 0.1 else f"{x:.2g}x"


def print_table(rows):
    head = ["row", "value", "unit", "floor", "ratio", "goal", "met?"]
    cells = [[r["name"], fmt(r["value"]), r["unit"], fmt(r["floor"]),
              fmt_ratio(r["ratio"]), r["goal"],
              "-" if r["met"] is None else fmt(r["met"])] for r in rows]
    widths = [max(len(c[i]) for c in cells + [head]) for i in range(len(head))]
    print("| " + " | ".join(h.ljust(w) for h, w in zip(head, widths)) + " |")
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for c in cells:
        print("| " + " | ".join(x.ljust(w) if i in (0, 2, 5) else x.rjust(w)
                                for i, (x, w) in enumerate(zip(c, widths))) + " |")


if __name__ == "__main__":
    main()
