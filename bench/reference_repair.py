#!/usr/bin/python3
"""Repairs a damaged Glyphs document the way a user would script it with re.

The yardstick for bench/compare.sh: it writes the same bytes as
quillmend-cli. A damaged run starts at an unescaped "\\UFF" and reaches to
the next double quote (or the end of the file). Escapes \\UFFhh that together
spell a well-formed UTF-8 sequence of bytes 80-FF are the damaged bytes of
one character; everything else in the run is read the way the format's
readers read a quoted string. A run with damage in it is written back as one
\\U escape per UTF-16 code unit of each of its characters; a run that cannot
be read faithfully is left alone. Line endings become line feeds and the copy
ends with one extra line feed.

Usage: reference_repair.py IN OUT
"""

import re
import sys

RUN = re.compile(rb'\\UFF[^"]+')
TOKEN = re.compile(
    rb"""(?P<bytes>(?:\\UFF[89A-Fa-f][0-9A-Fa-f]){2,4})  # damaged bytes?
       | (?P<bad>\\UFF(?![0-9A-Fa-f]{2}))               # \\UFF without hex
       | \\U(?P<unit>[0-9A-Fa-f]{0,4})                  # \\Uhhhh, 1-4 digits
       | \\(?P<octal>[0-7]{1,3})
       | \\(?P<control>[abfnrtv])
       | \\(?P<char>[\x00-\x7F]|[\x80-\xFF][\x80-\xBF]*)  # \\c: c itself
       | (?P<text>[^\\]+)
    """,
    re.VERBOSE | re.DOTALL,
)
CONTROLS = {b"a": 7, b"b": 8, b"f": 12, b"n": 10, b"r": 13, b"t": 9, b"v": 11}
UTF8_LENGTH = [0] * 0xC2 + [2] * 30 + [3] * 16 + [4] * 5 + [0] * 11


class CannotRepair(Exception):
    pass


def damaged_character(escapes):
    """The character spelled by the leading "\\UFFhh" escapes, and how many
    of them it takes; None when they spell no well-formed sequence."""
    data = bytes(int(escapes[i + 4:i + 6], 16) for i in range(0, len(escapes), 6))
    length = UTF8_LENGTH[data[0]]
    if length < 2 or length > len(data):
        return None
    try:
        return data[:length].decode("utf-8"), length
    except UnicodeDecodeError:
        return None


def decode_run(run):
    """The UTF-16 code units the run stands for, whether it holds damage,
    and whether it ends in the backslash of an escaped quote."""
    units, damaged, pos = [], False, 0
    while pos < len(run):
        if pos == len(run) - 1 and run[pos] == ord("\\"):
            return units, damaged, True
        token = TOKEN.match(run, pos)
        kind, value = token.lastgroup, token.group(token.lastgroup)
        pos = token.end()
        if kind == "bytes":
            found = damaged_character(value)
            if found:
                character, escapes = found
                units.extend(to_units(character))
                damaged = True
                pos = token.start() + 6 * escapes
            else:  # a genuine \UFFhh: the character U+FFhh
                units.append(int(value[2:6], 16))
                pos = token.start() + 6
        elif kind == "bad":
            raise CannotRepair()
        elif kind == "unit":
            if not value:
                raise CannotRepair()
            units.append(int(value, 16))
        elif kind == "octal":
            if len(value) != 3 or int(value, 8) >= 0x80:
                raise CannotRepair()
            units.append(int(value, 8))
        elif kind == "control":
            units.append(CONTROLS[value])
        else:  # "char" and "text": UTF-8 characters
            try:
                units.extend(to_units(value.decode("utf-8")))
            except UnicodeDecodeError:
                raise CannotRepair()
    return units, damaged, False


def to_units(text):
    encoded = text.encode("utf-16-be", "surrogatepass")
    return [int.from_bytes(encoded[i:i + 2], "big") for i in range(0, len(encoded), 2)]


def repair_run(run):
    try:
        units, damaged, quote_backslash = decode_run(run)
    except CannotRepair:
        return run
    if not damaged:
        return run
    escapes = "".join("\\U%04X" % unit for unit in units).encode("ascii")
    return escapes + (b"\\" if quote_backslash else b"")


def escaped(data, start):
    """Whether the backslash at `start` is the second of an escaped pair."""
    before = start
    while before > 0 and data[before - 1] == ord("\\"):
        before -= 1
    return (start - before) % 2 == 1


def repair(data):
    data = data.replace(b"\r\n", b"\n").replace(b"\r", b"\n")
    out, copied, pos = [], 0, 0
    while True:
        match = RUN.search(data, pos)
        if match is None:
            break
        if escaped(data, match.start()):
            pos = match.start() + 4
            continue
        out.append(data[copied:match.start()])
        out.append(repair_run(match.group()))
        copied = pos = match.end()
    out.append(data[copied:])
    out.append(b"\n")
    return b"".join(out)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    with open(argv[1], "rb") as source:
        data = source.read()
    with open(argv[2], "wb") as target:
        target.write(repair(data))


if __name__ == "__main__":
    main(sys.argv)
