#!/usr/bin/python3
"""Turns the raw measurements of bench/run.sh into one table and results.json.

Every row is a value beside its floor from the same run; the ratio is
value / floor, and the goal says which way it must lie.
"""
import argparse
import json
import os
import statistics

NAME_LABELS = ["ascii10", "japanese10", "ascii1k", "japanese1k"]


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


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--out", required=True)
    # A measurement left out keeps its rows from --previous (bench/run.sh
    # with the names of some micro-benchmarks runs only those).
    for opt in ["calc", "redraw", "keystroke", "linux", "wine", "exe", "previous"]:
        p.add_argument("--" + opt)
    p.add_argument("--runs", type=int, required=True)
    a = p.parse_args()
    rows = []

    if a.calc:
        calc = medians(a.calc)
        for mode in range(3):
            for i, label in enumerate(NAME_LABELS):
                value = calc[f"BM_Calc/{mode}/{i}"]["ns"]
                floor = calc[f"BM_SumFloor/{i}"]["ns"]
                r = row(f"calculator mode {mode}, {label} name", value, "ns", floor, "<= 3x floor",
                        None)
                r["met"] = r["ratio"] <= 3
                rows.append(r)
        mbps = lambda name: calc[name]["bytes_per_second"] / 1e6
        for ours, theirs, label in [("BM_AnsiToUtf16", "BM_IconvToUtf16", "CP932 -> UTF-16"),
                                    ("BM_Utf16ToAnsi", "BM_IconvToAnsi", "UTF-16 -> CP932")]:
            r = row(f"code page converter {label} (floor: iconv)", mbps(ours), "MB/s", mbps(theirs),
                    "> 1x floor (faster)", None)
            r["met"] = r["ratio"] > 1
            rows.append(r)

    if a.redraw:
        redraw = medians(a.redraw)
        r = row("Redraw composition: panel + emblem (floor: memcpy)",
                redraw["BM_Compose"]["ns"] / 1e3, "us", redraw["BM_MemcpyFloor"]["ns"] / 1e3,
                "<= 2x floor", None)
        r["met"] = r["ratio"] <= 2
        rows.append(r)

    if a.keystroke:
        keys = medians(a.keystroke)
        rows.append(row("Qt keystroke to repaint done (floor: repaint unchanged)",
                        keys["BM_Keystroke"]["ns"] / 1e3, "us", keys["BM_RepaintFloor"]["ns"] / 1e3,
                        "report", None))

    if a.linux:
        linux = startups(a.linux)
        ms = {k: [run["ms"] for run in v] for k, v in linux.items()}
        mb = {k: [run["hwm_kb"] / 1024 for run in v] for k, v in linux.items()}
        for stat, fn in [("median", statistics.median), ("min", min)]:
            r = row(f"start-up to first paint, {stat} (floor: bare Qt window)", fn(ms["zantu"]),
                    "ms", fn(ms["qt"]), "<= 1.3x floor", None)
            r["met"] = r["ratio"] <= 1.3
            rows.append(r)
            rows.append(row(f"start-up to first paint, {stat} (floor: bare Xlib window)",
                            fn(ms["zantu"]), "ms", fn(ms["xlib"]), "report", None))
        value, floor = statistics.median(mb["zantu"]), statistics.median(mb["qt"])
        rows.append(row("peak RSS at first paint (floor: bare Qt window)", value, "MB", floor,
                        "<= floor + 4 MB", value - floor <= 4))
        rows.append(row("peak RSS at first paint (floor: bare Xlib window)", value, "MB",
                        statistics.median(mb["xlib"]), "report", None))

    if a.wine:
        wine = startups(a.wine)
        wms = {k: [run["ms"] for run in v] for k, v in wine.items()}
        for stat, fn in [("median", statistics.median), ("min", min)]:
            r = row(f"zantu.exe (64-bit build) start-up under Wine, {stat}"
                    " (floor: bare Win32 window)",
                    fn(wms["zantu"]), "ms", fn(wms["win32"]), "<= 1.2x floor", None)
            r["met"] = r["ratio"] <= 1.2
            rows.append(r)

    if a.exe:
        size = os.path.getsize(a.exe)
        rows.append(row("zantu.exe size (32-bit, shipped build)", size, "bytes", None, "< 1 MB",
                        size < 1024 * 1024))

    if a.previous:
        with open(a.previous) as f:
            previous = json.load(f)["rows"]
        fresh = {r["name"]: r for r in rows}
        rows = [fresh.pop(r["name"], r) for r in previous] + list(fresh.values())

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


def print_table(rows):
    head = ["row", "value", "unit", "floor", "ratio", "goal", "met?"]
    cells = [[r["name"], fmt(r["value"]), r["unit"], fmt(r["floor"]),
              "-" if r["ratio"] is None else f"{r['ratio']:.2f}x", r["goal"],
              "-" if r["met"] is None else fmt(r["met"])] for r in rows]
    widths = [max(len(c[i]) for c in cells + [head]) for i in range(len(head))]
    print("| " + " | ".join(h.ljust(w) for h, w in zip(head, widths)) + " |")
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for c in cells:
        print("| " + " | ".join(x.ljust(w) if i in (0, 2, 5) else x.rjust(w)
                                for i, (x, w) in enumerate(zip(c, widths))) + " |")


if __name__ == "__main__":
    main()
