#!/usr/bin/python3
"""Runs profile_probe.exe under Wine on INI files made for each question.

Build:  x86_64-w64-mingw32-g++-posix -static -o profile_probe.exe \
          settings/probe/profile_probe.cpp
Usage:  source scripts/wine-env.sh; python3 settings/probe/probe_cases.py profile_probe.exe
Prints one line per case: its name and what GetPrivateProfileStringA gave.
"""
import os
import subprocess
import sys
import tempfile

K = b"zantuProcMode"


def u16le(s):
    return b"\xff\xfe" + s.encode("utf-16-le")


def u16be(s):
    return b"\xfe\xff" + s.encode("utf-16-be")


CASES = [
    ("plain", b"[zantu]\r\nzantuProcMode=1\r\n"),
    ("case of names", b"[ZANTU]\r\nZANTUPROCMODE=1\r\n"),
    ("second section ignored", b"[zantu]\r\nx=1\r\n[zantu]\r\nzantuProcMode=1\r\n"),
    ("first key wins", b"[zantu]\r\nzantuProcMode=1\r\nzantuProcMode=0\r\n"),
    ("key without = first", b"[zantu]\r\nzantuProcMode\r\nzantuProcMode=1\r\n"),
    ("blanks around", b"  [zantu]  \r\n \t zantuProcMode \t = \t 1 \t \r\n"),
    ("blanks in header", b"[ zantu ]\r\nzantuProcMode=1\r\n"),
    ("header junk", b"[zantu] junk\r\nzantuProcMode=1\r\n"),
    ("header two brackets", b"[zantu] ;x]\r\nzantuProcMode=1\r\n"),
    ("header unclosed", b"[zantu\r\nzantuProcMode=1\r\n"),
    ("double quotes", b'[zantu]\r\nzantuProcMode="1"\r\n'),
    ("single quotes", b"[zantu]\r\nzantuProcMode='1'\r\n"),
    ("mixed quotes", b"[zantu]\r\nzantuProcMode='1\"\r\n"),
    ("quote alone", b'[zantu]\r\nzantuProcMode="\r\n'),
    ("empty quotes", b'[zantu]\r\nzantuProcMode=""\r\n'),
    ("quoted blanks", b'[zantu]\r\nzantuProcMode=" 1 "\r\n'),
    ("comment ;", b"[zantu]\r\n;zantuProcMode=1\r\nzantuProcMode=0\r\n"),
    ("comment #", b"[zantu]\r\n#zantuProcMode=1\r\nzantuProcMode=0\r\n"),
    ("inline ; stays", b"[zantu]\r\nzantuProcMode=1 ; one\r\n"),
    ("LF", b"[zantu]\nzantuProcMode=1\n"),
    ("CR", b"[zantu]\rzantuProcMode=1\r"),
    ("no final newline", b"[zantu]\r\nzantuProcMode=1"),
    ("utf8 bom", b"\xef\xbb\xbf[zantu]\r\nzantuProcMode=1\r\n"),
    ("utf8 bom value", b"\xef\xbb\xbf[zantu]\r\nzantuProcMode=\xe3\x81\x82\r\n"),
    ("utf16le bom", u16le("[zantu]\r\nzantuProcMode=1\r\n")),
    ("utf16be bom", u16be("[zantu]\r\nzantuProcMode=1\r\n")),
    ("utf16le no bom", "[zantu]\r\nzantuProcMode=1\r\n".encode("utf-16-le")),
    ("utf16le value", u16le("[zantu]\r\nzantuProcMode=\u3042\r\n")),
    ("ideographic space", b"\xef\xbb\xbf[zantu]\r\nzantuProcMode=\xe3\x80\x801\xe3\x80\x80\r\n"),
    ("ideographic space ansi", b"[zantu]\r\nzantuProcMode=\x81\x401\x81\x40\r\n"),
    ("ctrl-z", b"[zantu]\r\nzantuProcMode=1\x1a\r\n"),
    ("vertical tab ff", b"[zantu]\r\nzantuProcMode=\x0b\x0c1\r\n"),
    ("nbsp ansi a0", b"[zantu]\r\nzantuProcMode=\xa01\r\n"),
    ("nul in value", b"[zantu]\r\nzantuProcMode=1\x002\r\n"),
    ("trail byte ]", b"[\x83\x5d]\r\nzantuProcMode=1\r\n[zantu]\r\nzantuProcMode=0\r\n"),
    ("lead byte before LF", b"[zantu]\r\nx=\x83\nzantuProcMode=1\r\n"),
    ("sjis value", b"[zantu]\r\nzantuProcMode=\x82\xa0\r\n"),
    ("key before section", b"zantuProcMode=1\r\n[zantu]\r\n"),
    ("2047 zeros then 1", b"[zantu]\r\nzantuProcMode=" + b"0" * 2047 + b"1\r\n"),
    ("2046 zeros then 1", b"[zantu]\r\nzantuProcMode=" + b"0" * 2046 + b"1\r\n"),
    ("long quoted 2047", b'[zantu]\r\nzantuProcMode="' + b"0" * 2046 + b'1"\r\n'),
    ("long quoted 2048", b'[zantu]\r\nzantuProcMode="' + b"0" * 2047 + b'1"\r\n'),
    ("long sjis", b"[zantu]\r\nzantuProcMode=" + b"\x82\xa0" * 1100 + b"\r\n"),
    ("value 0x1", b"[zantu]\r\nzantuProcMode=0x1\r\n"),
    ("blank lines", b"\r\n\r\n[zantu]\r\n\r\n\r\nzantuProcMode=1\r\n\r\n"),
    ("equals in value", b"[zantu]\r\nzantuProcMode==1\r\n"),
    ("empty key name", b"[zantu]\r\n=1\r\nzantuProcMode=1\r\n"),
]


def main():
    exe = sys.argv[1]
    wine = os.environ.get("ZANTU_WINE64", "/usr/lib/wine/wine64")
    d = tempfile.mkdtemp(prefix="zantu-probe-")
    for i, (name, data) in enumerate(CASES):
        path = os.path.join(d, "c%02d.ini" % i)
        with open(path, "wb") as f:
            f.write(data)
        out = subprocess.run([wine, exe, "read", "Z:" + path.replace("/", "\\")],
                             capture_output=True, text=True).stdout.strip()
        print("%-26s %s" % (name, out))


if __name__ == "__main__":
    main()
