#!/usr/bin/env python3
"""Takes the README's screenshots of the real program, in each language it
speaks (English, Japanese, Simplified and Traditional Chinese, Korean), on a
virtual X display: the instruction dialog, the About window
opened from it, and what it says of a document with damage damaged again
and text that font tools refuse.

Usage: scripts/take-screenshots.py [BUILD_DIR [LANG...]]
BUILD_DIR defaults to build; LANG (en, ja, zh-Hans, zh-Hant, ko) to all.
Writes docs/screenshots/instructions-LANG.png, about-LANG.png and
findings-LANG.png.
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
from end_to_end_test import Program, VirtualDisplay  # noqa: E402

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
                shoot(program, program.press("Quillmend", not_windows=[instructions]),
                      os.path.join(out, "about-%s.png" % code))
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
    return 0


if __name__ == "__main__":
    sys.exit(main())
