#!/usr/bin/python3
"""Repairs a damaged Glyphs document the way a user would script it with re.

The yardstick for bench/compare.sh: it writes the same bytes as
quillmend-cli. A run is a row of adjacent U+FF00-U+FFFF characters, as
\\UFFhh escapes (hexadecimal digits of either case; the first not the second
half of an escaped backslash) or raw in UTF-8; each stands for the byte hh.
A run of one form whose bytes are all 80-FF and decode as UTF-8 is replaced
by what it stands for: \\U escapes, one per UTF-16 code unit, or the raw
UTF-8. Any other run, one that mixes the forms included, stays as it is. Line
endings become line feeds and the copy ends with one extra line feed.

A package (a folder NAME.glyphspackage) is copied with each of its .plist
and .glyph files repaired that holds a run to repair.

Usage: reference_repair.py IN OUT
"""

import os
import re
import shutil
import sys

ESCAPE_START = re.compile(rb"\\U[Ff]{2}")
RUN = re.compile(rb"(?:\\U[Ff]{2}[0-9A-Fa-f]{2}|\xEF[\xBC-\xBF][\x80-\xBF])+")
LOOKS_DAMAGED = re.compile(rb"[\xC0-\xFF][\x80-\xBF]")


def run_bytes(run):
    """The bytes a run stands for; None for a run that mixes the forms."""
    if run[0] == ord("\\"):
        if b"\xEF" in run:
            return None
        return bytes(int(run[i + 4:i + 6], 16) for i in range(0, len(run), 6))
    if b"\\" in run:
        return None
    return bytes((run[i + 1] - 0xBC) * 64 + run[i + 2] - 0x80
                 for i in range(0, len(run), 3))


def escapes(text):
    encoded = text.encode("utf-16-be", "surrogatepass")
    return "".join("\\U%04X" % int.from_bytes(encoded[i:i + 2], "big")
                   for i in range(0, len(encoded), 2)).encode("ascii")


def escaped(data, start):
    """Whether the backslash at `start` is the second of an escaped pair."""
    before = start
    while before > 0 and data[before - 1] == ord("\\"):
        before -= 1
    return (start - before) % 2 == 1


def runs(data):
    """Each run, left to right: a search looks for where one may start
    ("\\UFF" in either case, or the byte EF), the pattern reads it."""
    pos, next_escape, next_raw = 0, -1, -1
    while True:
        if next_escape != len(data) and next_escape < pos:
            found = ESCAPE_START.search(data, pos)
            next_escape = len(data) if found is None else found.start()
        if next_raw != len(data) and next_raw < pos:
            next_raw = data.find(b"\xEF", pos)
            next_raw = len(data) if next_raw < 0 else next_raw
        start = min(next_escape, next_raw)
        if start == len(data):
            return
        match = RUN.match(data, start)
        if match is None or (start == next_escape and escaped(data, start)):
            pos = start + 1
            continue
        yield match
        pos = match.end()


def repair(data):
    data = data.replace(b"\r\n", b"\n").replace(b"\r", b"\n")
    out, copied = [], 0
    for match in runs(data):
        run = match.group()
        damaged = run_bytes(run)
        if damaged is None or not LOOKS_DAMAGED.search(damaged) or min(damaged) < 0x80:
            continue
        try:
            text = damaged.decode("utf-8")
        except UnicodeDecodeError:
            continue
        out.append(data[copied:match.start()])
        out.append(escapes(text) if run[0] == ord("\\") else damaged)
        copied = match.end()
    out.append(data[copied:])
    out.append(b"\n")
    return b"".join(out)


def repair_file(source_path, target_path):
    with open(source_path, "rb") as source:
        data = source.read()
    with open(target_path, "wb") as target:
        target.write(repair(data))


def repair_package(source, target):
    """A package (a folder): its .plist and .glyph files repaired when they
    hold a run to repair, everything else copied as it is."""
    shutil.copytree(source, target, symlinks=True)
    for folder, _, names in os.walk(target):
        for name in names:
            path = os.path.join(folder, name)
            if name.lower().endswith((".plist", ".glyph")) and not os.path.islink(path):
                with open(path, "rb") as part:
                    data = part.read()
                repaired = repair(data)
                unchanged = data.replace(b"\r\n", b"\n").replace(b"\r", b"\n") + b"\n"
                if repaired != unchanged:  # a run was repaired
                    with open(path, "wb") as part:
                        part.write(repaired)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    if os.path.isdir(argv[1]):
        repair_package(argv[1], argv[2])
    else:
        repair_file(argv[1], argv[2])


if __name__ == "__main__":
    main(sys.argv)
