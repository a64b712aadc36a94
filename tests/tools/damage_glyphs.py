#!/usr/bin/env python3
"""Damages a Glyphs document the way the broken writer did.

Every character outside ASCII inside a quoted string, whether written raw or
as a \\U escape (surrogate pairs included), is replaced by the bytes of its
UTF-8 form, each written as "\\UFF" and the byte's two hexadecimal digits:
\\U3042 (or a raw "あ") becomes \\UFFE3\\UFF81\\UFF82. Everything else is
kept byte for byte. With --raw, the damaged document is then saved again the
way current editors write, every escape as its raw character: the damage then
shows as the raw characters U+FFhh ("￣ﾁﾂ").

Usage: damage_glyphs.py [--raw] IN OUT
"""

import re
import shutil
import sys

_ESCAPE = re.compile(r'\\U([0-9A-Fa-f]{4})(?:\\U([Dd][C-Fc-f][0-9A-Fa-f]{2}))?')


def _damaged(character):
    return "".join("\\UFF%02X" % byte for byte in character.encode("utf-8"))


def _damage_string_body(body):
    """Damages the inside of one quoted string (without its quotes)."""
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c == "\\":
            match = _ESCAPE.match(body, i)
            if match:
                code = int(match.group(1), 16)
                if match.group(2) and 0xD800 <= code <= 0xDBFF:
                    low = int(match.group(2), 16)
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00)
                    out.append(_damaged(chr(code)))
                elif code >= 0x80 and not 0xD800 <= code <= 0xDFFF:
                    out.append(_damaged(chr(code)))
                    out.append(match.group(2) and body[i + 6:match.end()] or "")
                else:
                    out.append(match.group(0))
                i = match.end()
            else:
                out.append(body[i:i + 2])  # any other escape, kept
                i += 2
        elif ord(c) >= 0x80:
            out.append(_damaged(c))
            i += 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def damage(text):
    """Returns the damaged form of a document's text."""
    out = []
    i = 0
    while i < len(text):
        quote = text.find('"', i)
        if quote < 0:
            out.append(text[i:])
            break
        out.append(text[i:quote + 1])
        end = quote + 1
        while end < len(text) and text[end] != '"':
            end += 2 if text[end] == "\\" else 1
        out.append(_damage_string_body(text[quote + 1:end]))
        out.append(text[end:end + 1])
        i = end + 1
    return "".join(out)


def resave(text):
    """The text as an editor that writes raw UTF-8 saves it: every \\U escape
    (a surrogate pair as one character) becomes its character."""
    def character(match):
        code = int(match.group(1), 16)
        if match.group(2) and 0xD800 <= code <= 0xDBFF:
            return chr(0x10000 + ((code - 0xD800) << 10) + (int(match.group(2), 16) - 0xDC00))
        if 0xD800 <= code <= 0xDFFF or code < 0x80:
            return match.group(0)
        return chr(code) + (match.group(2) and resave(match.group(0)[6:]) or "")
    out = []
    i = 0
    while i < len(text):
        if text.startswith("\\\\", i):  # an escaped backslash
            out.append("\\\\")
            i += 2
            continue
        match = _ESCAPE.match(text, i)
        if match:
            out.append(character(match))
            i = match.end()
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def damage_package(intact, damaged, raw=False):
    """A copy of the package `intact` (a pathlib.Path) at `damaged` with
    every part (.plist and .glyph file) damaged, as the broken writer (and,
    with `raw`, an editor saving that again) left it."""
    shutil.copytree(intact, damaged, symlinks=True)
    for path in damaged.rglob("*"):
        if path.suffix in (".plist", ".glyph") and not path.is_symlink():
            text = damage(path.read_text(encoding="utf-8"))
            mode = path.stat().st_mode
            path.chmod(0o644)
            path.write_text(resave(text) if raw else text, encoding="utf-8")
            path.chmod(mode)


def main(argv):
    raw = "--raw" in argv
    argv = [arg for arg in argv if arg != "--raw"]
    if len(argv) != 3:
        sys.exit(__doc__)
    with open(argv[1], encoding="utf-8", newline="") as source:
        text = source.read()
    damaged = damage(text)
    with open(argv[2], "w", encoding="utf-8", newline="") as target:
        target.write(resave(damaged) if raw else damaged)


if __name__ == "__main__":
    main(sys.argv)
