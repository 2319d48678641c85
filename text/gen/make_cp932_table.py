#!/usr/bin/env python3
"""Builds text/cp932_table.inc from what Windows itself says about code page 932.

Windows is asked through probe_cp932.c, run under Wine (our stand-in for
Windows; with a Windows machine at hand, run the probe there and pass its
output with --probe-output). From the repository root:

    python3 text/gen/make_cp932_table.py
    python3 text/gen/make_cp932_table.py --probe-output cp932_probe.txt

The first form cross-compiles the probe with x86_64-w64-mingw32-gcc-posix and
runs it with the 64-bit Wine loader after sourcing scripts/wine-env.sh. The
script then checks that the lookup rules in text/ansi_codepage.cpp, fed with the
new table, give back every answer in the probe, and only then writes the table.
"""

import argparse
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROBE_SOURCE = os.path.join(ROOT, "text", "gen", "probe_cp932.c")
OUTPUT = os.path.join(ROOT, "text", "cp932_table.inc")

LEAD_BYTES = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
TRAIL_FIRST, TRAIL_LAST = 0x40, 0xFC
UNDEFINED = 0x30FB  # what the system puts for a double-byte code it does not know


def RunProbe():
    with tempfile.TemporaryDirectory() as work:
        exe = os.path.join(work, "probe_cp932.exe")
        subprocess.run(["x86_64-w64-mingw32-gcc-posix", "-O2", "-o", exe, PROBE_SOURCE], check=True)
        script = 'source scripts/wine-env.sh 2>/dev/null && "$ZANTU_WINE64" "$0"'
        done = subprocess.run(["bash", "-c", script, exe], cwd=ROOT, check=True,
                              stdout=subprocess.PIPE)
        return done.stdout.decode("ascii")


def ParseProbe(text):
    to_wide, to_bytes = {}, {}
    for line in text.splitlines():
        if not line.strip():
            continue
        kind, rest = line[0], line[1:]
        left, right = rest.split(":")
        key = tuple(int(x, 16) for x in left.split())
        fields = [x for x in right.split() if x != "-"]
        if kind == "M":
            to_wide[bytes(key)] = [int(x, 16) for x in fields]
        elif kind == "W":
            to_bytes[key] = bytes(int(x, 16) for x in fields[:-1])
        else:
            sys.exit("unexpected probe line: " + line)
    return to_wide, to_bytes


def Fail(message):
    sys.exit("make_cp932_table: " + message)


class Table:
    def __init__(self, to_wide, to_bytes):
        self.single = [0] * 256
        for b in range(256):
            units = to_wide[bytes([b])]
            if len(units) != 1:
                Fail("byte %02X gives %d units" % (b, len(units)))
            self.single[b] = units[0]
        leads = [b for b in range(256) if len(to_wide[bytes([b, 0x41])]) == 1]
        if leads != LEAD_BYTES:
            Fail("lead bytes differ from the expected ranges: %s" % [hex(b) for b in leads])
        self.double = []
        for lead in LEAD_BYTES:
            if self.single[lead] != UNDEFINED:
                Fail("a lone lead byte %02X gives U+%04X" % (lead, self.single[lead]))
            row = []
            for trail in range(1, 256):
                units = to_wide[bytes([lead, trail])]
                if len(units) != 1:
                    Fail("%02X %02X gives %d units" % (lead, trail, len(units)))
                if TRAIL_FIRST <= trail <= TRAIL_LAST:
                    row.append(units[0])
                elif units[0] != UNDEFINED:
                    Fail("%02X %02X lies outside the trail range yet gives U+%04X"
                         % (lead, trail, units[0]))
            self.double.append(row)
        self.to_byte_unit = []
        for u in range(0x10000):
            code = to_bytes[(u,)]
            if not 1 <= len(code) <= 2:
                Fail("U+%04X gives %d bytes" % (u, len(code)))
            self.to_byte_unit.append(code[0] if len(code) == 1 else code[0] << 8 | code[1])
        # The reverse map in pages of 256 code units; pages that are alike
        # (above all, the many that hold nothing but the default character)
        # are stored once.
        self.pages, self.page_of = [], []
        seen = {}
        for p in range(256):
            page = tuple(self.to_byte_unit[p * 256:(p + 1) * 256])
            if page not in seen:
                seen[page] = len(self.pages)
                self.pages.append(page)
            self.page_of.append(seen[page])

    # The same rules as text/ansi_codepage.cpp, so the table is checked whole
    # before it is written.
    def ToWide(self, data):
        out, i = [], 0
        while i < len(data):
            b = data[i]
            if b in LEAD_BYTES:
                if i + 1 < len(data) and data[i + 1] != 0:
                    trail = data[i + 1]
                    row = self.double[LEAD_BYTES.index(b)]
                    ok = TRAIL_FIRST <= trail <= TRAIL_LAST
                    out.append(row[trail - TRAIL_FIRST] if ok else UNDEFINED)
                    i += 2
                    continue
                out.append(UNDEFINED)
            else:
                out.append(self.single[b])
            i += 1
        return out

    def ToBytes(self, units):
        out = bytearray()
        for u in units:
            code = self.pages[self.page_of[u >> 8]][u & 0xFF]
            out += bytes([code >> 8, code & 0xFF]) if code > 0xFF else bytes([code])
        return bytes(out)


def Check(table, to_wide, to_bytes):
    for data, units in to_wide.items():
        if table.ToWide(data) != units:
            Fail("the table gives a different answer for bytes " + data.hex(" "))
    for units, data in to_bytes.items():
        if table.ToBytes(units) != data:
            Fail("the table gives a different answer for units %s" % [hex(u) for u in units])


def Rows(values, width, digits):
    fmt = "0x%0" + str(digits) + "X"
    for start in range(0, len(values), width):
        yield "    " + ", ".join(fmt % v for v in values[start:start + width]) + ","


def Write(table, path):
    lines = [
        "// Code page 932 as Windows converts it. Generated by",
        "// text/gen/make_cp932_table.py from the answers that",
        "// MultiByteToWideChar(932, 0) and WideCharToMultiByte(932, 0) gave, one by",
        "// one, for every byte, every lead and trail byte pair and every UTF-16 code",
        "// unit (text/gen/probe_cp932.c, run under Wine). Do not edit; run the script.",
        "// clang-format off",
        "",
        "// Every byte taken alone. A lead byte here is one with nothing after it.",
        "constexpr char16_t kSingleByte[256] = {",
        *Rows(table.single, 12, 4),
        "};",
        "",
        "// Lead bytes 0x%02X-0x%02X and 0x%02X-0x%02X in that order, one row each; trail bytes"
        % (0x81, 0x9F, 0xE0, 0xFC),
        "// 0x%02X-0x%02X. Any other trail byte gives U+%04X." % (TRAIL_FIRST, TRAIL_LAST, UNDEFINED),
        "constexpr char16_t kDoubleByte[%d][%d] = {" % (len(LEAD_BYTES), TRAIL_LAST - TRAIL_FIRST + 1),
    ]
    for lead, row in zip(LEAD_BYTES, table.double):
        lines.append("  {  // 0x%02X" % lead)
        lines.extend("  " + r for r in Rows(row, 12, 4))
        lines.append("  },")
    lines += [
        "};",
        "",
        "// UTF-16 to code page 932: the page of each high byte of a code unit, then",
        "// the pages. An entry above 0xFF is a lead and trail byte pair, any other a",
        "// single byte.",
        "constexpr unsigned char kPageOf[256] = {",
        *Rows(table.page_of, 16, 2),
        "};",
        "constexpr unsigned short kPages[%d][256] = {" % len(table.pages),
    ]
    for page in table.pages:
        lines.append("  {")
        lines.extend("  " + r for r in Rows(page, 12, 4))
        lines.append("  },")
    lines += ["};", "", "// clang-format on", ""]
    with open(path, "w", newline="\n") as out:
        out.write("\n".join(lines))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--probe-output", help="the probe's output, instead of running it")
    parser.add_argument("--output", default=OUTPUT)
    args = parser.parse_args()
    if args.probe_output:
        with open(args.probe_output, encoding="ascii") as f:
            text = f.read()
    else:
        text = RunProbe()
    to_wide, to_bytes = ParseProbe(text)
    table = Table(to_wide, to_bytes)
    Check(table, to_wide, to_bytes)
    Write(table, args.output)
    size = 2 * (256 + len(table.double) * len(table.double[0])) + 256 + 512 * len(table.pages)
    print("wrote %s: %d reverse pages, %d bytes of tables" % (args.output, len(table.pages), size))


if __name__ == "__main__":
    main()
