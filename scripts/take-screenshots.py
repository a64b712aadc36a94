#!/usr/bin/env python3
"""Takes the README's screenshots of the instruction dialog from the real
program, in English and in Japanese, on a virtual X display.

Usage: scripts/take-screenshots.py [BUILD_DIR]   (default: build)
Writes docs/screenshots/instructions-en.png and instructions-ja.png.
Needs what scripts/install-deps.sh installs (Xvfb, xdotool, ImageMagick's
import, a Japanese font).
"""

import os
import subprocess
import sys
import tempfile

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(top, "tests", "app"))
from end_to_end_test import Program, VirtualDisplay  # noqa: E402

LANGUAGES = {"en": "en_US.UTF-8", "ja": "ja_JP.UTF-8"}


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "build")
    app = os.path.join(build, "app", "quillmend")
    out = os.path.join(top, "docs", "screenshots")
    os.makedirs(out, exist_ok=True)
    for code, language in LANGUAGES.items():
        with tempfile.TemporaryDirectory() as scratch, VirtualDisplay() as display:
            program = Program(app, display.name, scratch, [], language=language)
            try:
                window = program.wait_for_window()
                path = os.path.join(out, "instructions-%s.png" % code)
                subprocess.run(["import", "-window", window, path], env=program.env, check=True)
                print(path)
            finally:
                program.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
