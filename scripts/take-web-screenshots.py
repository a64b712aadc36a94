#!/usr/bin/env python3
"""Takes the README's screenshots of the web page from the real page, in
English and in Japanese, in a headless chromium: the page after it has
repaired the bundled sample and been handed a file that is not a document.

Usage: scripts/take-web-screenshots.py [PAGE_FOLDER]   (default: build-web/web/page)
Writes docs/screenshots/web-en.png and web-ja.png. Needs the built page
(scripts/web.sh) and what scripts/install-deps.sh installs.
"""

import os
import pathlib
import shutil
import sys
import tempfile

top = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(top / "tests" / "web"))
import web_test  # noqa: E402  the browser as the tests drive it


def main():
    page = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else top / "build-web/web/page")
    web_test.PAGE = (page / "index.html").resolve()
    out = top / "docs" / "screenshots"
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        other = scratch / "Notes.txt"
        other.write_text("not a document")
        for language in ("en", "ja"):
            browser = web_test.Browser("chromium", web_test.PAGE.as_uri(), scratch, language)
            try:
                browser.driver.set_window_size(900, 1100)
                browser.hand(top / "examples" / "Sample.glyphs", other)
                browser.driver.save_screenshot(str(out / ("web-%s.png" % language)))
            finally:
                browser.close()
    print("wrote", ", ".join(str(out / ("web-%s.png" % code)) for code in ("en", "ja")))


if __name__ == "__main__":
    main()
