#!/usr/bin/env python3
"""Takes the README's screenshots of the real program, in each language it
speaks (English, Japanese, Simplified and Traditional Chinese, Korean), on a
virtual X display: the instruction dialog, the About window and the Open
dialog opened from it, what it says of a document with damage damaged again
and text that font tools refuse, the question before a copy is replaced,
the progress dialog of a large document, and the message that names a
saved copy.

Usage: scripts/take-screenshots.py [BUILD_DIR [LANG...]]
BUILD_DIR defaults to build; LANG (en, ja, zh-Hans, zh-Hant, ko) to all.
Writes docs/screenshots/instructions-LANG.png, about-LANG.png,
open-LANG.png, findings-LANG.png, replace-LANG.png, progress-LANG.png and
saved-LANG.png.
Needs what scripts/install-deps.sh installs (Xvfb, xdotool, ImageMagick's
import, the CJK fonts).
"""

import os
import subprocess
import sys
import tempfile
import time

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(top, "tests", "app"))
from end_to_end_test import Program, VirtualDisplay, write_large_document  # noqa: E402

# Each language, as its name in the screenshots' file names, and the LANG of
# a session in it.
LANGUAGES = {"en": "en_US.UTF-8", "ja": "ja_JP.UTF-8", "zh-Hans": "zh_CN.UTF-8", "zh-Hant": "zh_TW.UTF-8",
             "ko": "ko_KR.UTF-8"}

# A document whose glyph note was damaged twice (the broken writer saved
# its own output again), with half a surrogate pair and a control character
# beside it: the message after the copy is saved names each warning.
NOTE = "".join("\\UFF%02X" % b for b in "".join(
    chr(0xFF00 | b) for b in "\u3042\u3044".encode("utf-8")).encode("utf-8"))
FINDINGS = ('{\nfamilyName = "Sample";\nglyphs = (\n{\nglyphname = uni3042;\n'
            'note = "%s \\UD83D";\n},\n{\nglyphname = uni3044;\nnote = "bell\\007";\n}\n);\n}\n'
            % NOTE)


def shoot(program, window, path):
    time.sleep(0.5)  # drawn
    subprocess.run(["import", "-window", window, path], env=program.env, check=True)
    print(path)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "build")
    app = os.path.join(build, "app", "quillmend")
    out = os.path.join(top, "docs", "screenshots")
    os.makedirs(out, exist_ok=True)
    codes = sys.argv[2:] or list(LANGUAGES)
    for code in codes:
        language = LANGUAGES[code]
        with tempfile.TemporaryDirectory() as scratch, VirtualDisplay() as display:
            program = Program(app, display.name, scratch, [], language=language)
            try:
                instructions = program.press(None)
                shoot(program, instructions, os.path.join(out, "instructions-%s.png" % code))
                # The instructions' About button (the one after Quit).
                program.press(None, "Tab", "space")
                about = program.press("Quillmend", not_windows=[instructions])
                shoot(program, about, os.path.join(out, "about-%s.png" % code))
                program.press("Quillmend", "Escape", not_windows=[instructions])
                program.expect_gone(about)
                # The instructions again (a new window), and their Open….
                again = program.press(None, "alt+o", not_windows=[instructions, about])
                shoot(program, program.press(None, not_windows=[instructions, about, again]),
                      os.path.join(out, "open-%s.png" % code))
            finally:
                program.stop()
        with tempfile.TemporaryDirectory() as scratch, VirtualDisplay() as display:
            document = os.path.join(scratch, "Findings.glyphs")
            with open(document, "w", encoding="utf-8") as f:
                f.write(FINDINGS)
            program = Program(app, display.name, scratch, [document], language=language)
            try:
                # The Save dialog, confirmed as it proposes; then the message.
                dialog = program.press(None, "Return")
                program.expect_gone(dialog)
                shoot(program, program.press(None, not_windows=[dialog]),
                      os.path.join(out, "findings-%s.png" % code))
            finally:
                program.stop()
        with tempfile.TemporaryDirectory() as scratch, VirtualDisplay() as display:
            # An older copy to replace, then the copy saved.
            document = os.path.join(scratch, "Font.glyphs")
            with open(document, "w", encoding="utf-8") as f:
                f.write('{\nfamilyName = "\\UFFE3\\UFF81\\UFF82";\n}\n')
            with open(os.path.join(scratch, "Fixed - Font.glyphs"), "w") as f:
                f.write("{}")
            program = Program(app, display.name, scratch, [document], language=language)
            try:
                dialog = program.press(None, "Return")
                question = program.press(None, not_windows=[dialog])
                shoot(program, question, os.path.join(out, "replace-%s.png" % code))
                program.press(None, "alt+r", not_windows=[dialog])
                program.expect_gone(question)
                shoot(program, program.press(None, not_windows=[dialog, question]),
                      os.path.join(out, "saved-%s.png" % code))
            finally:
                program.stop()
        with tempfile.TemporaryDirectory() as scratch, VirtualDisplay() as display:
            document = os.path.join(scratch, "Big.glyphs")
            write_large_document(document, 512 << 20)
            program = Program(app, display.name, scratch, [document], language=language)
            try:
                # By its title: the progress dialog shows while the document
                # is surveyed, before the Save dialog.
                dialog = program.press(save_title(code, "Big.glyphs"), "Return")
                program.expect_gone(dialog)
                # The first window after the Save dialog: the progress dialog.
                shoot(program, first_window(program, [dialog]),
                      os.path.join(out, "progress-%s.png" % code))
            finally:
                program.stop()
    return 0


def save_title(code, document):
    """The Save dialog's title for `document` in the language `code`, from
    its translation file."""
    import xml.etree.ElementTree as ElementTree
    path = os.path.join(top, "app", "localize", "app_%s.ts" % code.replace("-", "_"))
    for message in ElementTree.parse(path).iter("message"):
        if message.get("id") == "\u30ed\u30fc\u30ab\u30e9\u30a4\u30ba.Save_the_repaired_copy_of":
            return message.find("translation").text.replace("%1", document)
    raise KeyError(code)


def first_window(program, not_windows):
    """The first window of the program other than `not_windows`, whatever
    its title."""
    while True:
        windows = [w for w in program.xdotool("search", "--all", "--onlyvisible", "--pid",
                                               str(program.process.pid)) if w not in not_windows]
        if windows:
            return windows[-1]
        if program.process.poll() is not None:
            raise RuntimeError("the program ended (status %d)" % program.process.returncode)
        time.sleep(0.05)


if __name__ == "__main__":
    sys.exit(main())
