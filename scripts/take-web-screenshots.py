#!/usr/bin/env python3
"""Takes the README's screenshots of the web page from the real page, in a
headless chromium: each state of the page (the start screen, a document
being repaired, and the outcomes of every kind: repaired, left for review,
nothing to do, not a document, a package repaired), in English and in
Japanese, at a desktop's width and at 320 CSS pixels; and, at a desktop's
width, what was found in one document: damage damaged again, text read in
a code page, and warnings, each where it is in the font; and a batch of 22
documents at 320 CSS pixels, in the light and the dark scheme and under
forced colours (as Windows' contrast themes force them). In Simplified and
Traditional Chinese and Korean, the start screen and what was found, at a
desktop's width.

Usage: scripts/take-web-screenshots.py [PAGE_FOLDER [STATE...]]
(default: build-web/web/page, and every state: start, repairing, outcomes,
findings, batch). Writes docs/screenshots/web-STATE-LANGUAGE-WIDTH.png
(LANGUAGE as the page's lang names it: en, ja, zh-Hans, zh-Hant, ko)
(web-batch-LANGUAGE-SCHEME-320.png for the batch). Needs the built page
(scripts/web.sh) and what scripts/install-deps.sh installs.
"""

import pathlib
import shutil
import subprocess
import sys
import tempfile

from selenium.webdriver.common.by import By

top = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(top / "tests" / "web"))
import web_test  # noqa: E402  the browser as the tests drive it

A = web_test.A
WIDTHS = {"desktop": 900, "320": 320}
STATES = ("start", "repairing", "outcomes", "findings", "batch")
# The languages: as the browser asks for it, as the page names it, and the
# states shown in it, at a desktop's width only (None: every state, at
# every width).
LANGUAGES = (
    ("en", "en", None),
    ("ja", "ja", None),
    ("zh-CN", "zh-Hans", ("start", "findings")),
    ("zh-TW", "zh-Hant", ("start", "findings")),
    ("ko-KR", "ko", ("start", "findings")),
)
# The schemes the batch is shown in, as media features chromium emulates.
SCHEMES = {
    "light": [{"name": "prefers-color-scheme", "value": "light"}],
    "dark": [{"name": "prefers-color-scheme", "value": "dark"}],
    "forced": [{"name": "forced-colors", "value": "active"}],
}
# What was found in one font: あ damaged twice, and, in the same note, half
# of a surrogate pair; UTF-8 read as Latin-1 alone (a warning) and under the
# damage; damage in a feature's code; a control character in another glyph.
FINDINGS = (
    '{\nfamilyName = "Contrase\u00c3\u00b1a Sans";\n'
    'designer = "Jos\\UFFC3\\UFF83\\UFFC2\\UFFA9 Mu\\UFFC3\\UFF83\\UFFC2\\UFFB1oz";\n'
    'features = (\n{\ncode = "sub a by a.alt; # %s";\ntag = liga;\n}\n);\n'
    'fontMaster = (\n{\nid = M1;\nname = Regular;\n}\n);\n'
    'glyphs = (\n{\nglyphname = uni3042;\nlayers = (\n{\nlayerId = M1;\n'
    'note = "\\UFFEF\\UFFBF\\UFFA3\\UFFEF\\UFFBE\\UFF81\\UFFEF\\UFFBE\\UFF82 \\UD83D";\n}\n);\n},\n'
    '{\nglyphname = a;\nlayers = (\n{\nlayerId = M1;\nnote = "stem\\U0007";\n}\n);\n}\n);\n}\n' % A)


def shoot(browser, path, width):
    """The whole page, `width` CSS pixels wide, as a PNG at `path`."""
    driver = browser.driver
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": 10, "deviceScaleFactor": 1, "mobile": False})
    height = driver.execute_script("return document.documentElement.scrollHeight")
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
    driver.save_screenshot(str(path))
    driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    # A tall page in few colours, where ImageMagick is there: a third of
    # the bytes, and no difference to see.
    if height > 2000 and shutil.which("convert"):
        subprocess.run(["convert", str(path), "-colors", "128", "PNG8:" + str(path)], check=True)


def main():
    page = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else top / "build-web/web/page")
    states = sys.argv[2:] or STATES
    unknown = set(states) - set(STATES)
    if unknown:
        sys.exit("no such state: %s (states: %s)" % (", ".join(sorted(unknown)), ", ".join(STATES)))
    web_test.PAGE = (page / "index.html").resolve()
    out = top / "docs" / "screenshots"
    out.mkdir(parents=True, exist_ok=True)
    written = []
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        other = scratch / "Notes.txt"
        other.write_text("not a document")
        left = scratch / "Review.glyphs"
        left.write_text('{\nfamilyName = "%s";\nnote = "%s\\UFF01";\n}\n' % (A, A))
        intact = scratch / "Intact.glyphs"
        intact.write_text('{\nfamilyName = "\\U3042";\n}\n')
        package = scratch / "Sample.glyphspackage"
        (package / "glyphs").mkdir(parents=True)
        (package / "fontinfo.plist").write_bytes((top / "examples/Sample.glyphs").read_bytes())
        (package / "glyphs/a.glyph").write_text('{\nglyphname = a;\nnote = "%s";\n}\n' % A)
        findings = scratch / "Findings.glyphs"
        findings.write_text(FINDINGS, encoding="utf-8")
        large = scratch / "Large.glyphs"
        with open(large, "w", encoding="utf-8") as f:
            block = '{\nglyphname = g;\nnote = "%s ok";\npath = "%s";\n},\n' % (A, "1 2 LINE " * 100)
            f.write("{\nglyphs = (\n" + block * 300000 + ");\n}\n")

        for asked, language, few in LANGUAGES:
            shown = [state for state in states if few is None or state in few]
            widths = WIDTHS if few is None else {"desktop": WIDTHS["desktop"]}

            def path(state, width):
                written.append(out / ("web-%s-%s-%s.png" % (state, language, width)))
                return written[-1]

            def start_over():
                if driver.find_elements(By.CSS_SELECTOR, "#results > li"):
                    driver.find_element(By.ID, "start-over").click()
                    if driver.execute_script("return !document.getElementById('confirm').hidden"):
                        driver.find_element(By.ID, "clear-list").click()
                browser.wait_for(lambda: not driver.find_elements(By.CSS_SELECTOR, "#results > li"))

            if not shown:
                continue
            browser = web_test.Browser("chromium", web_test.PAGE.as_uri(), scratch, asked)
            try:
                driver = browser.driver
                if "start" in shown:
                    for width, pixels in widths.items():
                        shoot(browser, path("start", width), pixels)
                if "repairing" in shown:
                    # A document being repaired: its progress bar, until its outcome.
                    driver.find_element(By.ID, "pick").send_keys(str(large))
                    browser.wait_for(lambda: driver.find_elements(By.TAG_NAME, "progress"))
                    for width, pixels in widths.items():
                        shoot(browser, path("repairing", width), pixels)
                    browser.wait_for(lambda: driver.find_elements(By.CSS_SELECTOR, "li[data-outcome]"))
                if "outcomes" in shown:
                    start_over()
                    browser.hand(top / "examples" / "Sample.glyphs", left, intact, other)
                    browser.hand_package(package)
                    for width, pixels in widths.items():
                        shoot(browser, path("outcomes", width), pixels)
                if "findings" in shown:
                    start_over()
                    browser.hand(findings)
                    driver.execute_script("for (const d of document.querySelectorAll('details')) d.open = true;")
                    shoot(browser, path("findings", "desktop"), WIDTHS["desktop"])
                if "batch" in shown:
                    # A folder of 22 documents: most repaired, a few left
                    # for review, intact, or no Glyphs file at all.
                    start_over()
                    batch = []
                    for number in range(22):
                        document = scratch / ("Font %02d.glyphs" % (number + 1))
                        kind = number % 7
                        if kind == 3:
                            document.write_text('{\nnote = "%s\\UFF01";\n}\n' % A)
                        elif kind == 5:
                            document.write_text('{\nfamilyName = "\\U3042";\n}\n')
                        elif kind == 6 and number > 10:
                            document = scratch / ("Font %02d.glyphs.png" % (number + 1))
                            document.write_bytes(b"\x89PNG\r\n\x1a\n")
                        else:
                            document.write_text('{\nfamilyName = "%s";\nnote = "%s";\n}\n' % (A, A))
                        batch.append(document)
                    browser.hand(*batch)
                    for scheme, features in SCHEMES.items():
                        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": features})
                        shoot(browser, path("batch", scheme + "-320"), WIDTHS["320"])
                    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})
            finally:
                browser.close()
    print("wrote", ", ".join(str(p.relative_to(top)) for p in written))


if __name__ == "__main__":
    main()
