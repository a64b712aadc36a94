#!/usr/bin/env python3
"""The web page in real browsers of the three engines: headless chromium
(chromium-driver), headless Firefox (firefox-esr, over WebDriver BiDi:
firefox_bidi.py) and WebKit, Safari's engine (WebKitWebDriver with
WebKitGTK's MiniBrowser, on a virtual display), each on the page opened
from its folder (file:) and from a local http server. Documents handed to its
file input give the same copy, byte for byte, as the command line gives,
the same messages as the application in English and Japanese, and no
request leaves the page. The one-file page (quillmend.html) is checked the
same way, opened from a Downloads folder of its own ("one-file"). In
Simplified and Traditional Chinese and Korean, each engine checks the page
from its folder (OtherLanguages).

Needs the built page (scripts/web.sh) and the command line:
QUILLMEND_WEB_PAGE=.../index.html QUILLMEND_CLI=.../quillmend-cli;
QUILLMEND_WEB_ENGINES ("chromium firefox webkit") and QUILLMEND_WEB_ORIGINS
("file http one-file") choose fewer.
"""

import base64
import functools
import io
import http.server
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse
import urllib.request
import zipfile

from selenium import webdriver
from selenium.webdriver.chrome.options import Options as ChromeOptions
from selenium.webdriver.chrome.service import Service as ChromeService
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.webkitgtk.options import Options as WebKitGTKOptions

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests/tools"))
from damage_glyphs import damage, damage_package, resave  # noqa: E402
from virtual_display import VirtualDisplay  # noqa: E402

sys.path.insert(0, str(ROOT / "tests/web"))
from firefox_bidi import FIREFOX, FirefoxDriver  # noqa: E402

PAGE = pathlib.Path(os.environ.get("QUILLMEND_WEB_PAGE", ROOT / "build-web/web/page/index.html"))
# The same page as one file, which the build writes beside the page's folder.
ONE_FILE = pathlib.Path(os.environ.get("QUILLMEND_WEB_ONE_FILE", PAGE.parent.parent / "quillmend.html"))
CLI = os.environ.get("QUILLMEND_CLI", str(ROOT / "build/cli/quillmend-cli"))
AXE = ROOT / "tests/web/node_modules/axe-core/axe.min.js"
WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
# Which engines, from where: every pair of them unless told otherwise.
ENGINES = os.environ.get("QUILLMEND_WEB_ENGINES", "chromium firefox webkit").split()
ORIGINS = os.environ.get("QUILLMEND_WEB_ORIGINS", "file http one-file").split()
CORPUS = pathlib.Path(os.environ.get("QUILLMEND_SHARED_CORPUS", ROOT.parent / "shared/corpus"))
FUSTAT = CORPUS / "Kief-Type-Foundry__Fustat/Fustat.glyphspackage"
A = r"\UFFE3\UFF81\UFF82"  # あ, damaged
# Generous bounds for a slow machine: they keep a broken run from hanging.
DEADLINE_SECONDS = 180


def texts(language):
    """The application's texts, as the page has them (texts.js)."""
    source = (PAGE.parent / "texts.js").read_text(encoding="utf-8")
    return json.loads(source[source.index("{"):source.rindex("}") + 1])[language]


def page_server(folder):
    """The page's folder served over http on a free loopback port: the page
    as a static host gives it. Returns the server and its index's address."""
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=str(folder))

    class Quiet(handler.func):
        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(
        Quiet, directory=str(folder)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/index.html" % server.server_address[1]


class Browser:
    """A real browser on the page, downloading into a folder of its own:
    headless chromium or Firefox, or WebKit's MiniBrowser (Safari's engine)
    on a virtual display."""

    def __init__(self, engine, address, downloads, language="en"):
        self.engine = engine
        self.downloads = downloads
        self.display = None
        if engine == "chromium":
            options = ChromeOptions()
            options.binary_location = "/usr/bin/chromium"
            for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                             "--lang=" + language):
                options.add_argument(argument)
            # Headless chromium on Linux takes the page's languages from this
            # setting, not from --lang.
            options.add_experimental_option("prefs", {
                "intl.accept_languages": language,
                "download.default_directory": str(downloads),
                "download.prompt_for_download": False,
            })
            options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
            self.driver = webdriver.Chrome(service=ChromeService("/usr/bin/chromedriver"),
                                           options=options)
        elif engine == "firefox":
            self.driver = FirefoxDriver(downloads, language)
        else:
            # MiniBrowser saves a download in its home folder, and speaks the
            # language of its locale.
            self.display = VirtualDisplay().__enter__()
            options = WebKitGTKOptions()
            options.binary_location = MINIBROWSER
            options.add_argument("--automation")
            saved = dict(os.environ)
            region = {"en": "en_US", "ja": "ja_JP"}.get(language, language.replace("-", "_"))
            os.environ.update(DISPLAY=self.display.name, HOME=str(downloads), LANGUAGE=region,
                              LANG=region + ".UTF-8", LC_ALL=region + ".UTF-8")
            try:
                self.driver = webdriver.WebKitGTK(executable_path=WEBKIT_DRIVER, options=options)
            except BaseException:
                self.display.__exit__()
                raise
            finally:
                os.environ.clear()
                os.environ.update(saved)
        try:
            self.driver.get(address)
            self.wait_for(lambda: self.driver.find_element(By.TAG_NAME, "body")
                          .get_attribute("data-ready") == "yes")
        except BaseException:
            self.close()
            raise

    def close(self):
        self.driver.quit()
        if self.display:
            self.display.__exit__()

    def wait_for(self, condition):
        deadline = time.monotonic() + DEADLINE_SECONDS
        while time.monotonic() < deadline:
            result = condition()
            if result:
                return result
            time.sleep(0.05)
        raise AssertionError("the page did not get there in time")

    def hand(self, *paths):
        """Hands documents to the page's file input; their entries, once
        each is done."""
        before = len(self.driver.find_elements(By.CSS_SELECTOR, "#results > li"))
        self.driver.find_element(By.ID, "pick").send_keys("\n".join(str(p) for p in paths))
        return self.wait_for(lambda: (lambda done: done if len(done) == before + len(paths)
                                      else None)(
            self.driver.find_elements(By.CSS_SELECTOR, "#results > li[data-outcome]")))[before:]

    def hand_package(self, package):
        """Hands the package folder `package` to the page's folder chooser;
        its entry, once done. Chromium's driver hands the folder itself; the
        drivers of Firefox and WebKit cannot hand a folder, so the page gets
        the package's files as its browser lists a chosen folder (each with
        its path from the folder), made of the same bytes."""
        before = len(self.driver.find_elements(By.CSS_SELECTOR, "#results > li"))
        if self.engine == "chromium":
            self.driver.find_element(By.ID, "pick-package").send_keys(str(package))
        else:
            files = [[str(path.relative_to(package.parent)),
                      base64.b64encode(path.read_bytes()).decode("ascii")]
                     for path in sorted(package.rglob("*")) if path.is_file()]
            self.driver.execute_script(
                "const transfer = new DataTransfer();"
                # Kept reachable: WebKit may make a File's wrapper anew,
                # without its path, once the old one is collected.
                "window.handedFiles = [];"
                "for (const [path, data] of arguments[0]) {"
                "  const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));"
                "  const file = new File([bytes], path.split('/').pop());"
                "  Object.defineProperty(file, 'webkitRelativePath', {value: path});"
                "  transfer.items.add(file);"
                "  window.handedFiles.push(file);"
                "}"
                "const input = document.getElementById('pick-package');"
                "input.files = transfer.files;"
                "input.dispatchEvent(new Event('change'));", files)
        return self.wait_for(lambda: (lambda done: done[before] if len(done) > before else None)(
            self.driver.find_elements(By.CSS_SELECTOR, "#results > li[data-outcome]")))

    def download(self, entry):
        """Takes the copy the entry offers: its name and bytes."""
        link = entry.find_element(By.CSS_SELECTOR, "a.download")
        name = link.get_attribute("download")
        link.click()
        return name, self.downloaded(name)

    def downloaded(self, name):
        """The bytes of the download `name`, once it is whole; the file goes."""
        # Firefox saves "%" in a name as "_".
        path = self.downloads / (name.replace("%", "_") if self.engine == "firefox" else name)
        partial = [path.parent / (path.name + suffix)
                   for suffix in (".crdownload", ".wkdownload", ".part")]

        def finished():
            # Firefox first makes the file empty, then writes NAME.part.
            if not path.exists() or path.stat().st_size == 0 or any(p.exists() for p in partial):
                return False
            size = path.stat().st_size
            time.sleep(0.2)  # WebKit writes the file in place: until it stops growing
            return path.stat().st_size == size
        self.wait_for(finished)
        data = path.read_bytes()
        path.unlink()
        return data

    def press_tab(self):
        if self.engine == "firefox":
            self.driver.press_key(Keys.TAB)
        else:
            ActionChains(self.driver).send_keys(Keys.TAB).perform()

    def set_width(self, width):
        """Makes the page's viewport `width` CSS pixels wide; None restores it."""
        if self.engine == "chromium":
            if width is None:
                self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            else:
                self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": 800, "deviceScaleFactor": 1, "mobile": False})
        elif self.engine == "firefox":
            self.driver.set_viewport(width or 1280, 800)
        else:
            self.driver.set_window_size(width or 1280, 800)

    def violations(self):
        """What axe-core finds against WCAG 2.2 AA in the page as it is."""
        self.driver.execute_script(AXE.read_text(encoding="utf-8"))
        return self.driver.execute_script(
            "return axe.run(document, {runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa',"
            " 'wcag22aa']}).then((r) => r.violations.map((v) =>"
            " v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', ')));")

    def requests(self):
        """Every URL the page and its worker asked for."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls


class PageTestCase:
    """The checks, for one engine and one origin (the subclasses made at the
    end of this file)."""
    language = "en"
    engine = "chromium"
    origin = "file"

    @classmethod
    def setUpClass(cls):
        if not PAGE.exists():
            raise unittest.SkipTest("the page is not built (scripts/web.sh)")
        if cls.engine == "webkit" and not os.path.exists(MINIBROWSER):
            raise unittest.SkipTest("WebKit's MiniBrowser is not installed")
        if cls.engine == "firefox" and not os.path.exists(FIREFOX):
            raise unittest.SkipTest("Firefox is not installed")
        cls.folder = pathlib.Path(tempfile.mkdtemp(prefix="quillmend-web-"))
        (cls.folder / "downloads").mkdir()
        cls.server = None
        address = PAGE.as_uri()
        if cls.origin == "http":
            cls.server, address = page_server(PAGE.parent)
        elif cls.origin == "one-file":
            # As a user has it: downloaded, alone in a folder, double-clicked.
            (cls.folder / "Downloads").mkdir()
            address = pathlib.Path(shutil.copy(ONE_FILE, cls.folder / "Downloads")).as_uri()
        cls.address = address
        cls.browser = Browser(cls.engine, address, cls.folder / "downloads", cls.language)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        if cls.server:
            cls.server.shutdown()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.clear()
        self.listen()

    def clear(self):
        """Empties the list, as Start over does (confirmed, where it asks),
        and leaves text read in a code page unrepaired, as the page starts."""
        driver = self.browser.driver
        if driver.find_elements(By.CSS_SELECTOR, "#results > li"):
            driver.find_element(By.ID, "start-over").click()
            if self.shown("confirm"):
                driver.find_element(By.ID, "clear-list").click()
            self.browser.wait_for(lambda: not driver.find_elements(By.CSS_SELECTOR, "#results > li"))
        self.choose_code_pages(False)

    def shown(self, name):
        """Whether the element of id `name` is shown."""
        return self.browser.driver.execute_script(
            "return document.getElementById(arguments[0]).getClientRects().length > 0", name)

    def listen(self):
        """From now on, every text the live region takes is kept, in order,
        as a screen reader would find it there (heard())."""
        self.browser.driver.execute_script(
            "const region = document.getElementById('announce');"
            "if (window.heardBy) window.heardBy.disconnect();"
            "window.heard = [];"
            "window.heardBy = new MutationObserver(() => window.heard.push(region.textContent));"
            "window.heardBy.observe(region, {childList: true, characterData: true, subtree: true});")

    def heard(self, last):
        """What the live region said since listen(), once it has said `last`."""
        self.browser.wait_for(lambda: last in self.browser.driver.execute_script("return window.heard"))
        return self.browser.driver.execute_script("return window.heard")

    def heard_until(self, done):
        """What the live region said since listen(), but for what it said of
        the list cleared before (it may come late), once `done` holds for it."""
        cleared = ("The list and every copy are cleared.",
                   "\u4e00\u89a7\u3068\u3059\u3079\u3066\u306e\u30b3\u30d4\u30fc\u3092\u6d88\u53bb"
                   "\u3057\u307e\u3057\u305f\u3002")
        said = lambda: [text for text in self.browser.driver.execute_script("return window.heard")
                        if text not in cleared]
        self.browser.wait_for(lambda: done(said()))
        return said()

    def drop(self, name, data):
        """Drops a file named `name` holding `data` on the page, as a file
        manager drops one."""
        self.browser.driver.execute_script(
            "const drop = new DataTransfer();"
            "drop.items.add(new File([Uint8Array.from(atob(arguments[1]), (c) => c.charCodeAt(0))],"
            " arguments[0]));"
            "document.getElementById('drop').dispatchEvent("
            "  new DragEvent('drop', {dataTransfer: drop, bubbles: true, cancelable: true}));",
            name, base64.b64encode(data.encode("utf-8") if isinstance(data, str) else data).decode("ascii"))

    def report(self, entry):
        """The engine's report of an entry's document, as the command line's
        --json gives it."""
        return json.loads(self.browser.driver.execute_script(
            "return JSON.stringify(arguments[0].report)", entry))

    def choose_code_pages(self, chosen):
        """Makes the choice to repair text that may be UTF-8 read in a code
        page as a user makes it: a click on its label."""
        state = "return document.getElementById('code-pages').checked"
        if self.browser.driver.execute_script(state) != chosen:
            self.browser.driver.find_element(By.CSS_SELECTOR, "label[for='code-pages']").click()
        self.assertEqual(self.browser.driver.execute_script(state), chosen)

    def rows(self):
        """The tables of what was found, as rows of their cells' texts."""
        return self.browser.driver.execute_script(
            "return Array.from(document.querySelectorAll('#results table.runs tr'),"
            " (row) => Array.from(row.cells, (cell) => cell.textContent));")

    def write(self, name, data):
        path = self.folder / name
        path.write_bytes(data.encode("utf-8") if isinstance(data, str) else data)
        return path

    def write_large(self, name, size):
        """A damaged document of about `size` bytes: glyphs with a damaged
        note and a long path each."""
        block = ('{\nglyphname = g;\nnote = "%s ok";\npath = "%s";\n},\n' % (A, "1 2 LINE " * 100))
        path = self.folder / name
        with open(path, "w", encoding="utf-8") as f:
            f.write("{\nglyphs = (\n")
            for _ in range(size // (len(block) * 1000)):
                f.write(block * 1000)
            f.write(");\n}\n")
        return path

    def cli_copy(self, document, *options):
        """The command line's copy of `document` (with `options`), or None if
        it makes none."""
        copy = self.folder / ("cli-" + document.name)
        copy.unlink(missing_ok=True)
        result = subprocess.run([CLI, *options, "-f", "-o", str(copy), str(document)],
                                capture_output=True)
        self.assertIn(result.returncode, (0, 1), result.stderr)
        return copy.read_bytes() if copy.exists() else None

    def message(self, entry):
        return entry.find_element(By.CSS_SELECTOR, ".message").text

    def refused(self, entry):
        """The paragraph on text that font tools refuse, or None."""
        found = entry.find_elements(By.CSS_SELECTOR, ".message.refused")
        return found[0].text if found else None

    def refused_naming(self, count, named):
        """The application's paragraph on `count` places that hold text font
        tools refuse, naming them as `named` (its words are the
        application's: texts.js)."""
        forms = texts(self.language)["Texts_that_font_tools_refuse"]
        form = forms[1 if self.language == "en" and count != 1 else 0]
        return form.replace("%n", str(count)).replace("%1", named)

    def cli_package_copy(self, package):
        """The command line's copy of `package` (its path) and its --json report."""
        work = self.folder / "cli"
        shutil.rmtree(work, ignore_errors=True)
        work.mkdir()
        copy = work / ("Fixed - " + package.name)
        result = subprocess.run([CLI, "--json", "-o", str(copy), package.name],
                                cwd=package.parent, capture_output=True, text=True)
        self.assertIn(result.returncode, (0, 1), result.stderr)
        report, = json.loads(result.stdout)["documents"]
        return copy, report

    def unzipped(self, data):
        """A zip archive's entries, {path: bytes, or None for a folder},
        every checksum checked."""
        with zipfile.ZipFile(io.BytesIO(data)) as archive:
            self.assertIsNone(archive.testzip())
            return {entry.filename.rstrip("/"): None if entry.is_dir() else archive.read(entry)
                    for entry in archive.infolist()}

    def tree(self, folder):
        """A folder's entries as unzipped gives them, under the folder's name."""
        entries = {folder.name: None}
        for path in folder.rglob("*"):
            entries[str(path.relative_to(folder.parent))] = None if path.is_dir() else path.read_bytes()
        return entries

    def assert_package_as_the_command_line(self, package, entry):
        """The page's copy of `package` (the zip its entry offers) unpacks to
        the command line's copy, file by file, and the reports agree."""
        copy, report = self.cli_package_copy(package)
        self.assertEqual(entry.get_attribute("data-outcome"), "repaired", entry.text)
        name, data = self.browser.download(entry)
        self.assertEqual(name, "Fixed - %s.zip" % package.name)
        self.assertEqual(self.unzipped(data), self.tree(copy))
        page = self.report(entry)
        for field in ("document", "runs_found", "runs_repaired", "runs_left", "left_runs"):
            self.assertEqual(page[field], report[field], field)

    def test_a_failing_download_all_is_shown(self):
        """A Download all that the browser refuses (here, the archive's
        address, refused once) is said on the page and to screen readers,
        in the page's language, and every copy is still offered alone."""
        said = {
            "en": "The copies could not be put into one zip archive: download them one by one.",
            "ja": "コピーを一つのzipアーカイブにまとめられませんでした。一つずつダウンロードしてください。",
        }[self.language]
        entries = self.browser.hand(self.write("One.glyphs", '{\nname = "%s";\n}\n' % A),
                                    self.write("Two.glyphs", '{\nnote = "%s";\n}\n' % A))
        driver = self.browser.driver
        driver.execute_script(
            "const give = URL.createObjectURL;"
            "URL.createObjectURL = () => { URL.createObjectURL = give; throw new Error('refused'); };")
        driver.find_element(By.ID, "download-all").click()
        note = self.browser.wait_for(lambda: driver.find_elements(By.CSS_SELECTOR, "#actions .message"))
        self.assertEqual([n.text for n in note], [said])
        self.heard(said)
        for entry in entries:
            self.assertEqual(len(entry.find_elements(By.CSS_SELECTOR, "a.download")), 1)

    def test_text_that_font_tools_refuse_is_listed_and_kept(self):
        """A byte order mark, a raw BEL after a damaged run, an escaped half
        of a surrogate pair and a byte that is not UTF-8, before another
        damaged run: the message says the outcome, then names them in the
        application's words, as a warning, each with its line and key; the
        table lists them among the runs, in the document's order, each with
        where it is and what it is; and the copy keeps their bytes, as the
        command line's copy does."""
        said = {
            "en": {
                "repaired": "2 damaged texts were repaired.",
                "byte-order-mark": "warning: byte order mark before the text",
                "control-character": "warning: control character, refused by font tools",
                "lone-surrogate": "warning: half of a surrogate pair, compilers stop on it",
                "not-utf8": "warning: bytes that are not UTF-8",
            },
            "ja": {
                "repaired": "文字化けしたテキストを2件修復しました。",
                "byte-order-mark": "警告：テキストの前のバイト順マーク",
                "control-character": "警告：制御文字（フォントツールが受け付けません）",
                "lone-surrogate": "警告：サロゲートペアの片方だけ（コンパイラが止まります）",
                "not-utf8": "警告：UTF-8 ではないバイト",
            },
        }[self.language]
        damaged = A.encode()
        document = self.write("Refused.glyphs", b'\xef\xbb\xbf{\nname = "%s\x07";\nhalf = "\\UD83D";\n'
                              b'e = "caf\xe9";\nnote = "%s";\n}\n' % (damaged, damaged))
        entry, = self.browser.hand(document)
        self.assertEqual(entry.get_attribute("data-outcome"), "repaired")
        refused = self.refused_naming(4, "1: <U+FEFF>, 2 (name): <U+0007>, 3 (half): \\UD83D, 4 (e): <E9>")
        self.assertEqual(self.message(entry), said["repaired"])
        self.assertEqual(self.refused(entry), refused)
        self.assertIn("warning", entry.find_element(By.CSS_SELECTOR, ".message").get_attribute("class"))
        self.heard("Refused.glyphs: %s %s" % (said["repaired"], refused))
        self.assertEqual(self.rows()[1:], [
            ["1", "", "<U+FEFF>", said["byte-order-mark"]],
            ["2", "name", "\uffe3\uff81\uff82", "\u3042"],
            ["2", "name", "<U+0007>", said["control-character"]],
            ["3", "half", "\\UD83D", said["lone-surrogate"]],
            ["4", "e", "<E9>", said["not-utf8"]],
            ["5", "note", "\uffe3\uff81\uff82", "\u3042"],
        ])
        copy = self.browser.download(entry)[1]
        self.assertEqual(copy, self.cli_copy(document))
        self.assertEqual(copy, b'\xef\xbb\xbf{\nname = "\\U3042\x07";\nhalf = "\\UD83D";\n'
                               b'e = "caf\xe9";\nnote = "\\U3042";\n}\n\n')

    def test_where_each_finding_is_and_text_read_in_a_code_page(self):
        """Damaged runs in a glyph's note (in a layer of a master, beside
        half of a surrogate pair and a run left as it may be genuine), in a
        custom parameter, in a feature's code, and in UTF-8 read as Latin-1
        before the damage, with UTF-8 read as Latin-1 undamaged in the
        familyName ("contraseÃ±a"): each row says where it is, as the
        command line does, and so do the message on the run left and the
        paragraph on the warnings, in the application's words. Without the
        choice the misreading is a warning that says what it would become,
        and the copy keeps it; with it, it is repaired, and its row says
        so. The copy is the command line's (with --code-pages for the
        choice)."""
        said = {
            "en": {
                "head": ["Line", "Where", "Text", "Becomes"],
                "familyName": "familyName",
                "code": "code of liga",
                "note": "glyph uni3042, layer Regular, note",
                "misreading": "warning: may be UTF-8 read as Latin-1; it would be \u201c\u00f1\u201d",
                "misread": "\u00f1 (UTF-8 read as Latin-1)",
                "then damaged": "\u00f1 (UTF-8 read as Latin-1, then damaged)",
                "lone-surrogate": "warning: half of a surrogate pair, compilers stop on it",
                "left": "left as it was: may be genuine text",
                "repaired": "The repaired copy \u201cFixed - Where.glyphs\u201d is ready to download, but 1 "
                            "text that looks damaged was left as it was, as it may be genuine text: %s",
            },
            "ja": {
                "head": ["\u884c", "\u5834\u6240", "\u30c6\u30ad\u30b9\u30c8", "\u4fee\u5fa9\u5f8c"],
                "familyName": "familyName",
                "code": "liga \u306e code",
                "note": "\u30b0\u30ea\u30d5 uni3042\u3001\u30ec\u30a4\u30e4\u30fc Regular\u3001note",
                "misreading": "\u8b66\u544a\uff1aLatin-1 \u3067\u8aad\u307e\u308c\u305f UTF-8 "
                              "\u304b\u3082\u3057\u308c\u307e\u305b\u3093\uff08\u4fee\u5fa9\u3059\u308b"
                              "\u3068\u300c\u00f1\u300d\uff09",
                "misread": "\u00f1\uff08Latin-1 \u3067\u8aad\u307e\u308c\u305f UTF-8\uff09",
                "then damaged": "\u00f1\uff08Latin-1 \u3067\u8aad\u307e\u308c\u305f UTF-8 "
                                "\u304c\u6587\u5b57\u5316\u3051\uff09",
                "lone-surrogate": "\u8b66\u544a\uff1a\u30b5\u30ed\u30b2\u30fc\u30c8\u30da\u30a2\u306e"
                                  "\u7247\u65b9\u3060\u3051\uff08\u30b3\u30f3\u30d1\u30a4\u30e9\u304c"
                                  "\u6b62\u307e\u308a\u307e\u3059\uff09",
                "left": "\u5143\u306e\u307e\u307e\u6b8b\u3057\u307e\u3057\u305f\uff08\u672c\u6765"
                        "\u306e\u30c6\u30ad\u30b9\u30c8\u304b\u3082\u3057\u308c\u307e\u305b\u3093\uff09",
                "repaired": "\u4fee\u5fa9\u3057\u305f\u30b3\u30d4\u30fc\u300cFixed - Where.glyphs\u300d"
                            "\u3092\u30c0\u30a6\u30f3\u30ed\u30fc\u30c9\u3067\u304d\u307e\u3059\u3002"
                            "\u305f\u3060\u3057\u3001\u6587\u5b57\u5316\u3051\u306b\u898b\u3048\u308b"
                            "\u30c6\u30ad\u30b9\u30c8\u306e\u3046\u3061" "1"
                            "\u4ef6\u306f\u672c\u6765\u306e\u30c6\u30ad\u30b9\u30c8\u304b\u3082\u3057"
                            "\u308c\u306a\u3044\u305f\u3081\u3001\u5143\u306e\u307e\u307e\u6b8b\u3057"
                            "\u3066\u3044\u307e\u3059\uff1a%s",
            },
        }[self.language]
        misread = "contrase\u00c3\u00b1a"
        document = self.write("Where.glyphs", (
            '{\nfamilyName = "%s";\ncustomParameters = (\n{\nname = versionString;\n'
            'value = "Version 1.0 %s";\n}\n);\ndesigner = "contrase\\UFFC3\\UFF83\\UFFC2\\UFFB1a";\n'
            'features = (\n{\ncode = "sub a by b; # %s";\ntag = liga;\n}\n);\n'
            'fontMaster = (\n{\nid = M1;\nname = Regular;\n}\n);\n'
            'glyphs = (\n{\nglyphname = uni3042;\nlayers = (\n{\nlayerId = M1;\n'
            'note = "%s \\UD83D %s\\UFF01";\n}\n);\n}\n);\n}\n' % (misread, A, A, A, A)))
        damaged = "\uffe3\uff81\uff82"
        # Each row: its line, where, text, and what it becomes without and
        # with the choice.
        table = [
            ["2", said["familyName"], "\u00c3\u00b1", said["misreading"], said["misread"]],
            ["6", "versionString", damaged, "\u3042", "\u3042"],
            ["9", "designer", "\uffc3\uff83\uffc2\uffb1", said["then damaged"], said["then damaged"]],
            ["12", said["code"], damaged, "\u3042", "\u3042"],
            ["28", said["note"], damaged, "\u3042", "\u3042"],
            ["28", said["note"], damaged + "\uff01", said["left"], said["left"]],
            ["28", said["note"], "\\UD83D", said["lone-surrogate"], said["lone-surrogate"]],
        ]
        for chosen in (False, True):
            with self.subTest(code_pages=chosen):
                self.clear()
                self.choose_code_pages(chosen)
                entry, = self.browser.hand(document)
                self.assertEqual(entry.get_attribute("data-outcome"), "repaired", entry.text)
                self.assertEqual(self.rows(), [said["head"]] + [row[:3] + [row[4 if chosen else 3]]
                                                                 for row in table])
                self.assertEqual(entry.find_element(By.CSS_SELECTOR, "table.runs tr:nth-child(2) td:last-child")
                                 .get_attribute("class"), "becomes" if chosen else "warning")
                # The misreading is among the warnings only while it is left
                # as it is.
                self.assertEqual(self.message(entry),
                                 said["repaired"] % ("28 (%s): %s\uff01" % (said["note"], damaged)))
                surrogate = "28 (%s): \\UD83D" % said["note"]
                self.assertEqual(self.refused(entry), self.refused_naming(1, surrogate) if chosen else
                                 self.refused_naming(2, "2 (familyName): \u00c3\u00b1 -> \u00f1 (Latin-1), "
                                                     + surrogate))
                copy = self.browser.download(entry)[1]
                self.assertEqual(copy, self.cli_copy(document, *(["--code-pages"] if chosen else [])))
                self.assertIn(('familyName = "%s";' % ("contrase\u00f1a" if chosen else misread)).encode(), copy)
        if self.language == "en":
            # Where each is, as the command line says it.
            result = subprocess.run([CLI, "--check", document.name], cwd=self.folder,
                                    capture_output=True, text=True)
            self.assertEqual([line.split(": ")[1] for line in result.stdout.split("\n")
                              if line.startswith("Where.glyphs:") and line.split(":")[1].isdigit()],
                             [row[1] for row in table])


    def test_four_documents_are_heard_as_one_summary(self):
        """Four documents handed at once: no outcome is written over another
        in the live region; once the last is done, one summary of them all
        is heard, and the line above the list says the same counts."""
        documents = [
            self.write("One.glyphs", '{\nname = "%s";\n}\n' % A),
            self.write("Two.glyphs", '{\nnote = "%s";\n}\n' % A),
            self.write("Kept.glyphs", '{\nnote = "%s\\UFF01";\n}\n' % A),
            self.write("Picture.glyphs", b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR" + bytes(range(256))),
        ]
        said = {
            "en": "4 documents: 2 repaired, 1 left as it was, 1 not a Glyphs document",
            "ja": "4\u4ef6\uff1a\u4fee\u5fa9 2\u4ef6\u3001\u5143\u306e\u307e\u307e 1\u4ef6\u3001"
                  "Glyphs\u30d5\u30a1\u30a4\u30eb\u3067\u306f\u306a\u3044 1\u4ef6",
        }[self.language]
        self.browser.hand(*documents)
        # (What the page said before, of the list cleared, may come late.)
        cleared = ("The list and every copy are cleared.",
                   "\u4e00\u89a7\u3068\u3059\u3079\u3066\u306e\u30b3\u30d4\u30fc\u3092\u6d88\u53bb"
                   "\u3057\u307e\u3057\u305f\u3002")
        self.assertEqual([text for text in self.heard(said) if text not in cleared], [said])
        self.assertEqual(self.browser.driver.find_element(By.ID, "summary").text, said)

    def test_the_batch_view(self):
        """Each document a row: its name, its state while it waits, is
        repaired and is done (a short outcome as its state, a warning as a
        word for its state and the message under it), its copy as a
        secondary button; the counts above the list, with Download all
        beside them once there are two copies; what was found folded."""
        driver = self.browser.driver
        large = self.write_large("Large.glyphs", 128 << 20)
        small = self.write("Small.glyphs", '{\nname = "%s";\nnote = "%s\\UFF01";\n}\n' % (A, A))
        clean = self.write("Clean.glyphs", '{\nname = "a";\n}\n')
        # Every state each row is shown in, as it changes.
        driver.execute_script(
            "window.states = new Set();"
            "new MutationObserver(() => { for (const li of document.querySelectorAll('#results > li'))"
            " window.states.add(li.querySelector('.name').textContent + ' ' + li.dataset.state); })"
            ".observe(document.getElementById('results'), {subtree: true, childList: true, attributes: true});")
        entries = self.browser.hand(large, small, clean)
        large.unlink()
        states = set(driver.execute_script("return Array.from(window.states)"))
        self.assertLessEqual({"Small.glyphs waiting", "Small.glyphs repairing", "Small.glyphs done"}, states)
        words = texts(self.language)
        left = {"en": "Repaired, 1 text left",
                "ja": "\u4fee\u5fa9\u6e08\u307f\uff081\u4ef6\u306f\u5143\u306e\u307e\u307e\uff09"}
        self.assertEqual([e.find_element(By.CSS_SELECTOR, ".state").text for e in entries], [
            self.message(entries[0]), left[self.language], words["This_file_does_not_have_the_mojibake"]])
        self.assertEqual(len(entries[1].find_elements(By.CSS_SELECTOR, "p.message.warning")), 1)
        for entry in entries[:2]:
            self.assertIn("secondary", entry.find_element(By.CSS_SELECTOR, "a.download").get_attribute("class"))
            self.assertFalse(entry.find_element(By.CSS_SELECTOR, "details").get_attribute("open"))
        self.assertTrue(self.shown("download-all"))
        self.assertTrue(driver.find_element(By.ID, "summary").text.startswith(
            {"en": "3 documents: 2 repaired, 1 without mojibake", "ja": "3\u4ef6\uff1a\u4fee\u5fa9 2\u4ef6"}[self.language]))
        # Beside the counts, above the rows.
        self.assertEqual(driver.execute_script(
            "const top = (id) => document.getElementById(id).getBoundingClientRect();"
            "const first = document.querySelector('#results > li').getBoundingClientRect();"
            "return [top('download-all').top < first.top, top('summary').bottom > top('download-all').top];"),
            [True, True])

    def test_advice_for_a_document_too_large(self):
        """A document larger than the page takes is told what to do next
        on the system the browser runs on (here Linux: the Debian package's
        application and command line), with its name."""
        large = self.folder / "Huge.glyphs"
        with open(large, "wb") as f:
            f.truncate(800 << 20)  # sparse: its size alone is too large
        try:
            entry, = self.browser.hand(large)
        finally:
            large.unlink()
        self.assertEqual(entry.get_attribute("data-too-large"), "yes")
        said = {
            "en": "This document is too large to repair in the browser. Repair it with the Quillmend "
                  "application or its command line (quillmend-cli \"Huge.glyphs\"), both in Quillmend\u2019s "
                  "Debian package.",
            "ja": "\u3053\u306e\u30d5\u30a1\u30a4\u30eb\u306f\u30d6\u30e9\u30a6\u30b6\u3067\u4fee"
                  "\u5fa9\u3059\u308b\u306b\u306f\u5927\u304d\u3059\u304e\u307e\u3059\u3002"
                  "Quillmend\u306eDebian\u30d1\u30c3\u30b1\u30fc\u30b8\u306b\u542b\u307e\u308c\u308b"
                  "\u30a2\u30d7\u30ea\u30b1\u30fc\u30b7\u30e7\u30f3\u304b\u30b3\u30de\u30f3\u30c9"
                  "\u30e9\u30a4\u30f3\uff08quillmend-cli \"Huge.glyphs\"\uff09\u3067\u4fee\u5fa9\u3057"
                  "\u3066\u304f\u3060\u3055\u3044\u3002",
        }[self.language]
        self.assertEqual(self.message(entry), said)


class SameCopyAsTheCommandLine(PageTestCase):
    def test_the_sample_and_damaged_real_documents(self):
        documents = [ROOT / "examples/Sample.glyphs"]
        for path in sorted(CORPUS.glob("*.glyphs"))[:4] if CORPUS.is_dir() else []:
            intact = path.read_text(encoding="utf-8")
            if damage(intact) != intact:
                documents.append(self.write("escaped-" + path.name, damage(intact)))
                documents.append(self.write("raw-" + path.name, resave(damage(intact))))
        entries = self.browser.hand(*documents)
        for document, entry in zip(documents, entries):
            with self.subTest(document.name):
                self.assertEqual(entry.get_attribute("data-outcome"), "repaired", entry.text)
                name, data = self.browser.download(entry)
                self.assertEqual(name, "Fixed - " + document.name)
                self.assertEqual(data, self.cli_copy(document))

    def test_a_real_package_damaged_in_either_form(self):
        """The real package, damaged as written and as saved again, with a
        file that is not a part (copied as it is, damage and all)."""
        if not FUSTAT.is_dir():
            self.skipTest("the corpus' package is not there")
        for form in ("escaped", "raw"):
            with self.subTest(form):
                package = self.folder / form / FUSTAT.name
                shutil.rmtree(package.parent, ignore_errors=True)
                damage_package(FUSTAT, package, raw=form == "raw")
                self.clear()
                self.write(package / "notes.txt", '{\nnote = "%s";\n}\n' % A)
                entry = self.browser.hand_package(package)
                self.assert_package_as_the_command_line(package, entry)
                # Chosen with the folder chooser, whose empty folders the
                # browser does not list: the row says so, once.
                self.assertEqual(len(entry.find_elements(By.CSS_SELECTOR, ".note")), 1)

    def test_packages_without_a_copy(self):
        words = texts("en")
        intact = self.folder / "Intact.glyphspackage"
        (intact / "glyphs").mkdir(parents=True, exist_ok=True)
        self.write(intact / "fontinfo.plist", '{\nname = "\\U3042";\n}\n')
        self.write(intact / "glyphs/a.glyph", '{\nglyphname = a;\nnote = "\x07";\n}\n')
        wide = self.folder / "Wide.glyphspackage"
        shutil.copytree(intact, wide, dirs_exist_ok=True)
        self.write(wide / "glyphs/a.glyph", ('{\nnote = "%s";\n}\n' % A).encode("utf-16"))
        folder = self.folder / "Fonts"
        shutil.copytree(intact, folder, dirs_exist_ok=True)
        outcomes = []
        for package in (intact, wide, folder):
            entry = self.browser.hand_package(package)
            outcomes.append((entry.get_attribute("data-outcome"), self.message(entry),
                             self.refused(entry)))
            self.assertEqual(entry.find_elements(By.CSS_SELECTOR, "a.download"), [])
        self.assertEqual(outcomes, [
            # The text that font tools refuse, named by the file that holds it.
            ("no-mojibake", words["This_file_does_not_have_the_mojibake"],
             self.refused_naming(1, "glyphs/a.glyph:3 (glyph a, note): <U+0007>")),
            ("not-utf8", words["The_document_is_not_UTF8_text"]
             .replace("%1", "Wide.glyphspackage/glyphs/a.glyph").replace("%2", "UTF-16"), None),
            ("not-a-document", words["This_is_not_a_Glyphs_file"], None),
        ])

    def test_a_package_dropped_on_the_page(self):
        """A folder dropped as a file manager drops it, empty folders and all
        (chromium alone takes a dropped folder from its driver)."""
        if self.engine != "chromium":
            self.skipTest("only chromium's driver drops a folder")
        package = self.folder / "Dropped.glyphspackage"
        shutil.rmtree(package, ignore_errors=True)
        (package / "glyphs").mkdir(parents=True)
        (package / "empty").mkdir()
        self.write(package / "fontinfo.plist", '{\nfamilyName = "%s";\n}\n' % A)
        self.write(package / "glyphs/a.glyph", '{\nglyphname = a;\n}\n')
        driver = self.browser.driver
        for kind in ("dragEnter", "dragOver", "drop"):
            driver.execute_cdp_cmd("Input.dispatchDragEvent", {
                "type": kind, "x": 100, "y": 200,
                "data": {"items": [], "files": [str(package)], "dragOperationsMask": 1}})
        entry = self.browser.wait_for(lambda: driver.find_elements(
            By.CSS_SELECTOR, "#results > li[data-outcome]"))[0]
        self.assert_package_as_the_command_line(package, entry)
        # Its empty folders were seen: no note that they may be missing.
        self.assertEqual(entry.find_elements(By.CSS_SELECTOR, ".note"), [])

    def test_download_all_and_documents_of_one_name(self):
        """Two documents named alike are told apart, on the page and in the
        one archive of every copy."""
        first = self.write("Same.glyphs", '{\nname = "%s";\n}\n' % A)
        (self.folder / "other").mkdir(exist_ok=True)
        second = self.write("other/Same.glyphs", '{\nnote = "%s";\n}\n' % A)
        entries = self.browser.hand(first, second)
        self.assertEqual([e.find_element(By.CSS_SELECTOR, ".name").text for e in entries],
                         ["Same.glyphs", "Same (2).glyphs"])
        self.assertEqual(entries[1].find_element(By.CSS_SELECTOR, "a.download").get_attribute("download"),
                         "Fixed - Same (2).glyphs")
        package = self.folder / "All.glyphspackage"
        shutil.rmtree(package, ignore_errors=True)
        package.mkdir()
        self.write(package / "fontinfo.plist", '{\nfamilyName = "%s";\n}\n' % A)
        self.browser.hand_package(package)
        self.browser.driver.find_element(By.ID, "download-all").click()
        self.assertEqual(self.unzipped(self.browser.downloaded("Fixed documents.zip")), {
            "Fixed - Same.glyphs": self.cli_copy(first),
            "Fixed - Same (2).glyphs": self.cli_copy(second),
            "Fixed - All.glyphspackage": None,
            "Fixed - All.glyphspackage/fontinfo.plist": b'{\nfamilyName = "\\U3042";\n}\n\n',
        })

    def test_the_runs_listed_are_the_reports(self):
        """Under a document, every run its report lists (the engine chooses
        how many), and the rest counted."""
        document = self.write("Many.glyphs", "{\n%s}\n" % "".join(
            'n%d = "%s";\n' % (i, A) for i in range(1200)))
        entry, = self.browser.hand(document)
        report = self.report(entry)
        self.assertLess(len(report["runs"]), report["runs_found"], "every run is listed: make more")
        rows = self.rows()
        self.assertEqual(rows[0], ["Line", "Where", "Text", "Becomes"])
        self.assertEqual(rows[1:-1], [[str(run["line"]), run["key"], "\uffe3\uff81\uff82", "\u3042"]
                                      for run in report["runs"]])
        self.assertEqual(rows[-1], ["", "and %d more" % (report["runs_found"] - len(report["runs"]))])

    def test_outcomes_without_a_copy(self):
        words = texts("en")
        intact = self.write("Intact.glyphs", '{\nname = "\\U3042";\n}\n')
        genuine = self.write("Genuine.glyphs", '{\nnote = "%s\\UFF01";\n}\n' % A)
        other = self.write("Font.txt", '{\nname = "%s";\n}\n' % A)
        wide = self.write("Wide.glyphs", ('{\nname = "%s";\n}\n' % A).encode("utf-16"))
        zeros = self.write("Zeros.glyphs", bytes(4096))
        bells = self.write("Bells.glyphs", "{\n%s}\n" % "".join('n%d = "\x07";\n' % i for i in range(6)))
        # An image under a document's name, damage and all by accident.
        picture = self.write("Picture.glyphs", b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR" + A.encode())
        entries = self.browser.hand(intact, genuine, other, wide, zeros, bells, picture)
        self.assertEqual((entries[6].get_attribute("data-outcome"), self.message(entries[6])),
                         ("not-a-document", words["This_is_not_a_Glyphs_file"]))
        entries = entries[:6]
        outcomes = [(e.get_attribute("data-outcome"), self.message(e)) for e in entries]
        self.assertEqual(outcomes[0], ("no-mojibake", words["This_file_does_not_have_the_mojibake"]))
        self.assertEqual(outcomes[1][0], "nothing-repaired")
        self.assertEqual(outcomes[1][1], words["The_damaged_text_could_not_be_repaired"]
                         .replace("%1", "Genuine.glyphs")
                         .replace("%2", "2 (note): \uffe3\uff81\uff82\uff01"))
        self.assertEqual(outcomes[2], ("not-a-document", words["This_is_not_a_Glyphs_file"]))
        self.assertEqual(outcomes[3], ("not-utf8", words["The_document_is_not_UTF8_text"]
                                       .replace("%1", "Wide.glyphs").replace("%2", "UTF-16")))
        self.assertEqual(outcomes[4], ("not-utf8", words["The_document_is_not_text"]
                                       .replace("%1", "Zeros.glyphs")))
        self.assertEqual(outcomes[5], ("no-mojibake", words["This_file_does_not_have_the_mojibake"]))
        # Only warnings: the message is a warning, and names the first five.
        self.assertEqual([self.refused(e) for e in entries], [None] * 5 + [self.refused_naming(
            6, "2 (n0): <U+0007>, 3 (n1): <U+0007>, 4 (n2): <U+0007>, 5 (n3): <U+0007>, "
            "6 (n4): <U+0007>, \u2026")])
        self.assertEqual([e.find_element(By.CSS_SELECTOR, ".message").get_attribute("class").split()[-1]
                          for e in (entries[0], entries[5])],
                         ["information", "warning"])
        for entry in entries:
            self.assertEqual(entry.find_elements(By.CSS_SELECTOR, "a.download"), [])
        self.assertIsNone(self.cli_copy(intact))
        self.assertIsNone(self.cli_copy(genuine))
        self.assertIsNone(self.cli_copy(bells))

    def test_an_empty_document_is_said_to_be_empty(self):
        """A document without a byte is said to be empty, in its row and in
        the counts, never to have no mojibake, and reported as the command
        line's --json reports it; a line feed is text, and a package whose
        part is empty is not an empty document."""
        words = texts("en")
        empty = self.write("Empty.glyphs", b"")
        line = self.write("Line.glyphs", b"\n")
        package = self.folder / "Blank.glyphspackage"
        shutil.rmtree(package, ignore_errors=True)
        package.mkdir()
        self.write(package / "fontinfo.plist", b"")
        entries = self.browser.hand(empty, line)
        entries.append(self.browser.hand_package(package))
        self.assertEqual([(e.get_attribute("data-outcome"), self.message(e)) for e in entries], [
            ("no-mojibake", words["The_document_is_empty"].replace("%1", "Empty.glyphs")),
            ("no-mojibake", words["This_file_does_not_have_the_mojibake"]),
            ("no-mojibake", words["This_file_does_not_have_the_mojibake"]),
        ])
        self.assertEqual(entries[0].find_element(By.CSS_SELECTOR, ".state").text, self.message(entries[0]))
        self.assertEqual(self.browser.driver.find_element(By.ID, "summary").text,
                         "3 documents: 2 without mojibake, 1 empty")
        result = subprocess.run([CLI, "--json", empty.name, line.name], cwd=self.folder,
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        cli = json.loads(result.stdout)["documents"] + [self.cli_package_copy(package)[1]]
        self.assertEqual([self.report(e) for e in entries], cli)
        self.assertEqual([report.get("empty") for report in cli], [True, None, None])

    def test_a_copy_with_texts_left_says_so(self):
        document = self.write("Partly %2.glyphs", '{\nname = "%s";\nnote = "%s\\UFF01";\n}\n' % (A, A))
        entry, = self.browser.hand(document)
        # On the page the copy is not saved yet: it is ready to download.
        self.assertEqual(self.message(entry), "The repaired copy \u201cFixed - Partly %2.glyphs\u201d is "
                         "ready to download, but 1 text that looks damaged was left as it was, as it "
                         "may be genuine text: 3 (note): \uffe3\uff81\uff82\uff01")
        self.assertEqual(self.browser.download(entry)[1], self.cli_copy(document))
        # Screen readers hear it too, the text left as words rather than
        # as its damage, and the list is named for the document.
        self.heard("Partly %2.glyphs: 1 damaged text was repaired. 1 text was left as it was, on line 3.")
        summary = entry.find_element(By.CSS_SELECTOR, "summary")
        self.assertEqual((summary.text, summary.get_attribute("aria-label")),
                         ("What was found", "What was found in \u201cPartly %2.glyphs\u201d"))

    def test_documents_refused_at_once_are_not_heard_to_be_repaired(self):
        """The live region's texts, in order: of documents refused at once
        (one too large, one no document by its name), however large, only
        their outcome, never that they are being repaired."""
        huge = self.folder / "Huge.glyphs"
        with open(huge, "wb") as f:
            f.truncate(800 << 20)  # sparse: its size alone is too large
        picture = self.write("Picture.png", bytes(8 << 20))
        try:
            self.browser.hand(huge, picture)
        finally:
            huge.unlink()
        summary = "2 documents: 1 not a Glyphs document, 1 not repaired"
        self.assertEqual(self.heard_until(lambda said: summary in said), [summary])

    def test_a_cancel_is_heard_as_it_is_done(self):
        """The live region's texts, in order: a Cancel is heard as it is
        done, and the document after it on its own, not as the counts of a
        batch once every document after the cancelled one is done."""
        driver = self.browser.driver
        large = self.write_large("Cancelled.glyphs", 256 << 20)
        after = self.write("After.glyphs", '{\nnote = "%s";\n}\n' % A)
        driver.find_element(By.ID, "pick").send_keys("%s\n%s" % (large, after))
        rows = self.browser.wait_for(lambda: (lambda rows: rows if len(rows) == 2 else None)(
            driver.find_elements(By.CSS_SELECTOR, "#results > li")))
        self.browser.wait_for(lambda: rows[0].get_attribute("data-state") == "repairing")
        rows[0].find_element(By.CSS_SELECTOR, "button.cancel").click()
        self.browser.wait_for(lambda: rows[1].get_attribute("data-outcome"))
        large.unlink()
        said = self.heard_until(lambda said: any(text.startswith(("After.glyphs", "2 documents"))
                                                 for text in said))
        # Its progress is heard if its turn in the live region came before
        # the Cancel.
        if said[:1] == ["Repairing \u201cCancelled.glyphs\u201d"]:
            said = said[1:]
        self.assertEqual(said, ["Cancelled.glyphs: The repair was cancelled; no copy was made.",
                                "After.glyphs: 1 damaged text was repaired."])

    def test_batches_ending_together_are_heard_as_one(self):
        """Many small documents, each dropped once the one before it is done
        (a batch each, all done well within the time a message stays in the
        live region): every document is heard of once, in at most two
        texts (the first may be heard alone, if the live region was silent),
        never a text each, which the live region would say seconds after
        the list showed the last one."""
        count = 8
        self.browser.driver.execute_script(
            "const results = document.getElementById('results');"
            "const done = (n) => new Promise((resolve) => {"
            "  const check = () => (results.querySelectorAll('li[data-outcome]').length === n"
            "    ? resolve() : setTimeout(check, 1));"
            "  check();"
            "});"
            "return (async () => {"
            "  for (let i = 1; i <= arguments[0]; ++i) {"
            "    const drop = new DataTransfer();"
            "    drop.items.add(new File([arguments[1]], 'Small ' + i + '.glyphs'));"
            "    document.getElementById('drop').dispatchEvent("
            "      new DragEvent('drop', {dataTransfer: drop, bubbles: true, cancelable: true}));"
            "    await done(i);"
            "  }"
            "})();", count, '{\nname = "%s";\n}\n' % A)

        def documents(text):
            """How many documents a text heard speaks of."""
            summary = re.fullmatch(r"(\d+) documents: \1 repaired", text)
            if summary:
                return int(summary.group(1))
            self.assertRegex(text, r"^Small \d\.glyphs: 1 damaged text was repaired\.$")
            return 1
        said = self.heard_until(lambda said: sum(map(documents, said)) >= count)
        self.assertEqual(sum(map(documents, said)), count, said)
        self.assertLessEqual(len(said), 2, said)

    def test_a_package_in_a_zip_archive_is_told_to_be_unzipped(self):
        """A zipped package is no document, and the page says to unzip it:
        by its name ("Font.glyphspackage.zip", whatever it holds) or,
        whatever its name, by the package folder at the top of its archive
        (a small archive, read with its name, and a large one, refused by
        its name unread), even larger than the page takes. A zip archive of
        anything else, or with a package below its top, is not a Glyphs
        file, nor is a file larger than the page takes that is no document
        by its name."""
        def archive(name, entries):
            path = self.folder / name
            with zipfile.ZipFile(path, "w") as written:
                for entry, data in entries:
                    written.writestr(entry, data)
            return path
        package = "Font.glyphspackage/"
        documents = [
            archive("Font.glyphspackage.zip", [(package + "fontinfo.plist", "{\n}\n")]),
            archive("Archive.zip", [("__MACOSX/._Font.glyphspackage", ""), (package, ""),
                                    (package + "fontinfo.plist", "{\n}\n")]),
            archive("Large.ZIP", [(package + "glyphs/a.glyph", os.urandom(2 << 20))]),
            archive("Download", [(package + "fontinfo.plist", "{\n}\n")]),
            self.write("Broken.glyphspackage.zip", b"not an archive"),
            archive("Other.zip", [("notes.txt", "text"), ("Fonts/", "")]),
            archive("Deeper.zip", [("Fonts/" + package + "fontinfo.plist", "{\n}\n")]),
        ]
        # Larger than the page takes: still told to be unzipped, not that
        # it is too large (nor is any other file that is no document).
        huge = self.folder / "Huge.glyphspackage.zip"
        with open(huge, "wb") as f:
            f.truncate(800 << 20)  # sparse
        documents.insert(1, huge)
        huge = self.folder / "Huge.bin"
        with open(huge, "wb") as f:
            f.truncate(800 << 20)
        documents.append(huge)
        try:
            entries = self.browser.hand(*documents)
        finally:
            for document in documents[1], documents[-1]:
                document.unlink()
        unzip = ("This is a Glyphs package in a zip archive: unzip it first, then drop the "
                 "package on the page or choose it with \u201cChoose a package\u2026\u201d.")
        other = texts("en")["This_is_not_a_Glyphs_file"]
        self.assertEqual([(e.get_attribute("data-outcome"), self.message(e)) for e in entries],
                         [("not-a-document", unzip)] * 6 + [("not-a-document", other)] * 3)
        self.heard_until(lambda said: "9 documents: 9 not Glyphs documents" in said)

    def test_a_name_that_turns_text_round_is_shown_as_it_is(self):
        """A document named with a right-to-left override, which a browser
        shows as "invoiceshpylg.png": its row, its buttons, its messages and
        what is heard name it with the override shown as its code point,
        as the findings show such characters (no override is left anywhere
        on the page); its copy is still offered under its real name."""
        name = "invoice\u202egnp.glyphs"
        shown = "invoice<U+202E>gnp.glyphs"
        data = '{\nname = "%s";\nnote = "%s\\UFF01";\n}\n' % (A, A)
        self.drop(name, data)
        driver = self.browser.driver
        entry = self.browser.wait_for(lambda: driver.find_elements(
            By.CSS_SELECTOR, "#results > li[data-outcome]"))[0]
        self.assertEqual(entry.find_element(By.CSS_SELECTOR, ".name").text, shown)
        self.assertEqual(self.message(entry), "The repaired copy \u201cFixed - %s\u201d is ready to "
                         "download, but 1 text that looks damaged was left as it was, as it may be "
                         "genuine text: 3 (note): \uffe3\uff81\uff82\uff01" % shown)
        labels = driver.execute_script(
            "return Array.from(arguments[0].querySelectorAll('[aria-label]'),"
            " (node) => node.getAttribute('aria-label'))", entry)
        self.assertEqual(labels, ["Download \u201cFixed - %s\u201d" % shown,
                                  "Remove \u201c%s\u201d from the list" % shown,
                                  "What was found in \u201c%s\u201d" % shown])
        self.assertEqual(self.heard_until(lambda said: len(said) > 0), [
            shown + ": 1 damaged text was repaired. 1 text was left as it was, on line 3."])
        self.assertNotIn("\u202e", driver.execute_script(
            "return document.body.innerText + Array.from(document.querySelectorAll('[aria-label]'),"
            " (node) => node.getAttribute('aria-label')).join('')"))
        # The copy is the command line's, offered under its real name (which
        # the browser may change as it saves it).
        link = entry.find_element(By.CSS_SELECTOR, "a.download")
        self.assertEqual(link.get_attribute("download"), "Fixed - " + name)
        link.click()
        partial = (".crdownload", ".wkdownload", ".part")
        saved = self.browser.wait_for(lambda: [path.name for path in self.browser.downloads.iterdir()
                                               if path.name.startswith("Fixed - invoice")
                                               and not path.name.endswith(partial)])
        self.assertEqual(self.browser.downloaded(saved[0]), self.cli_copy(self.write("invoice.glyphs", data)))

    def test_a_file_gone_after_it_was_chosen_is_not_read(self):
        """A document removed between its choice and its reading is said to
        be unreadable, with the reason, never judged on what the browser
        makes of it (nothing, or an error in the browser's words)."""
        large = self.write_large("Busy.glyphs", 256 << 20)
        second = self.write("Gone.glyphs", '{\nname = "%s";\n}\n' % A)
        before = len(self.browser.driver.find_elements(By.CSS_SELECTOR, "#results > li"))
        self.browser.driver.find_element(By.ID, "pick").send_keys("%s\n%s" % (large, second))
        # Once the page has both, and while the first is repaired, the
        # second goes.
        self.browser.wait_for(lambda: len(self.browser.driver.find_elements(
            By.CSS_SELECTOR, "#results > li")) == before + 2)
        second.unlink()
        entries = self.browser.wait_for(lambda: (lambda done: done if len(done) == before + 2 else None)(
            self.browser.driver.find_elements(By.CSS_SELECTOR, "#results > li[data-outcome]")))
        large.unlink()
        gone = entries[before + 1]
        self.assertEqual(entries[before].get_attribute("data-outcome"), "repaired")
        self.assertEqual(gone.get_attribute("data-outcome"), "unreadable")
        self.assertEqual(self.message(gone), "This document could not be read: it was changed, "
                         "moved or removed after it was chosen; choose it again.")
        self.assertEqual(gone.find_elements(By.CSS_SELECTOR, "a.download"), [])

    def test_the_same_report_as_the_command_line(self):
        """The page's report and the command line's --json, for a document
        and for a package that hold the same text (UTF-8 read as Latin-1
        among it), without and with the choice to repair text read in a
        code page (--code-pages): the same fields and runs, apart from where
        the copy went, and the same copy."""
        long_text = "\u660e\u671d" * 30  # longer than a message shows
        text = ('{\nfamilyName = "contrase\u00c3\u00b1a";\nname = "%s";\nnote = "%s\\UFF01";\n'
                'long = "%s";\nraw = "\uffe3\uff81\uff82";\nbell = "\x07";\n'
                'fontMaster = (\n{\nid = M1;\nname = Regular;\n}\n);\n'
                'glyphs = (\n{\nglyphname = a;\nlayers = (\n{\nlayerId = M1;\nnote = "%s";\n}\n);\n}\n);\n}\n'
                % (A, A, "".join("\\UFF%02X" % b for b in long_text.encode()), A))
        document = self.write("Report.glyphs", text)
        package = self.folder / "Report.glyphspackage"
        shutil.rmtree(package, ignore_errors=True)
        (package / "glyphs").mkdir(parents=True)
        self.write(package / "fontinfo.plist", text)
        self.write(package / "glyphs/b.glyph", '{\nglyphname = b;\nlayers = (\n{\nlayerId = M1;\n'
                                               'note = "%s";\n}\n);\n}\n' % A)
        work = self.folder / "cli"
        for chosen in (False, True):
            for given in (document, package):
                with self.subTest(given.name, code_pages=chosen):
                    self.clear()
                    self.choose_code_pages(chosen)
                    entry = self.browser.hand_package(given) if given.is_dir() else self.browser.hand(given)[0]
                    page = self.report(entry)
                    shutil.rmtree(work, ignore_errors=True)
                    work.mkdir()
                    copy = work / ("Fixed - " + given.name)
                    result = subprocess.run([CLI, "--json", *(["--code-pages"] if chosen else []), "-f",
                                             "-o", str(copy), given.name],
                                            cwd=self.folder, capture_output=True, text=True)
                    self.assertEqual(result.returncode, 1, result.stderr)
                    cli, = json.loads(result.stdout)["documents"]
                    self.assertEqual((page.pop("outcome"), page.pop("target")), ("repaired", copy.name))
                    self.assertEqual((cli.pop("outcome"), cli.pop("target")), ("saved", str(copy)))
                    self.assertEqual(page, cli)
                    # The text read in a code page: a run repaired with the
                    # choice, else a warning.
                    misread = {"line": 2, "key": "familyName", "text": "\u00c3\u00b1", "becomes": "\u00f1",
                               "code_page": "Latin-1"}
                    misread.update({"form": "raw", "misread": True} if chosen else {"kind": "misreading"})
                    if given.is_dir():
                        misread["part"] = "fontinfo.plist"
                    self.assertEqual([found for found in page["runs"] + page["warnings"]
                                      if found.get("key") == "familyName"], [misread])
                    self.assertIn(long_text, [run.get("becomes") for run in page["runs"]])
                    name, data = self.browser.download(entry)
                    if given.is_dir():
                        self.assertEqual(self.unzipped(data), self.tree(copy))
                    else:
                        self.assertEqual(data, copy.read_bytes())

    def test_characters_a_reader_cannot_see_are_shown(self):
        """Runs that stand for a right-to-left override, a C1 control and a
        line separator, and a raw run whose units include one drawn as
        nothing (U+FFA0), in a glyph whose name holds an override: the table
        shows each as its code point, where they are as well, as the
        command line does, and the report holds the characters."""
        first = "\u3042\u202e\u3044\u0085\u3046"
        second = "\u00e0\u2028"
        document = self.write("Hidden.glyphs", (
            '{\nname = "%s";\nglyphs = (\n{\nglyphname = "x\u202ey";\nraw = "%s";\n}\n);\n}\n' % (
                "".join("\\UFF%02X" % b for b in first.encode()),
                "".join(chr(0xFF00 | b) for b in second.encode()))))
        entry, = self.browser.hand(document)
        rows = self.rows()
        self.assertEqual(rows[1][3], "\u3042<U+202E>\u3044<U+0085>\u3046")
        self.assertEqual(rows[2][2:], ["\uffc3<U+FFA0>\uffe2\uff80\uffa8", "\u00e0<U+2028>"])
        self.assertEqual(rows[2][1], {"en": "glyph x<U+202E>y, raw",
                                      "ja": "\u30b0\u30ea\u30d5 x<U+202E>y\u3001raw"}[self.language])
        report = self.report(entry)
        self.assertEqual([run["becomes"] for run in report["runs"]], [first, second])
        self.assertEqual(report["runs"][1]["glyph"], "x\u202ey")
        result = subprocess.run([CLI, "--check", document.name], cwd=self.folder,
                                capture_output=True, text=True)
        lines = result.stdout.split("\n")[:2]
        self.assertEqual([line.split(" -> ")[1] for line in lines], [rows[1][3], rows[2][3]])
        if self.language == "en":
            self.assertEqual([line.split(": ")[1] for line in lines], [rows[1][1], rows[2][1]])

    def test_damage_damaged_again_says_how_many_times(self):
        """A run damaged twice is repaired whole, as by the command line, and
        its row says how many times its text was damaged."""
        twice = "".join("\\UFF%02X" % b for b in "\uffe3\uff81\uff82".encode())
        document = self.write("Twice.glyphs", '{\nname = "%s";\n}\n' % twice)
        entry, = self.browser.hand(document)
        cells = entry.find_elements(By.CSS_SELECTOR, "table.runs td.becomes")
        self.assertEqual([cell.get_attribute("textContent") for cell in cells],
                         ["\u3042 (damaged 2 times)"])
        self.assertEqual(self.browser.download(entry)[1], self.cli_copy(document))
        self.assertEqual(self.cli_copy(document), b'{\nname = "\\U3042";\n}\n\n')

    def test_the_same_characters_are_invisible_as_on_the_command_line(self):
        """The page's table (written in by the build from the core's) and the
        command line's, over every character a run can stand for."""
        code_points = [c for c in range(0x80, 0x110000) if not 0xD800 <= c <= 0xDFFF]
        document = self.write("Every.glyphs", "{\n%s}\n" % "".join(
            'c = "%s";\n' % "".join("\\UFF%02X" % b for b in chr(c).encode())
            for c in code_points))
        result = subprocess.run([CLI, "--check", document.name], cwd=self.folder,
                                capture_output=True, text=True)
        document.unlink()
        lines = result.stdout.split("\n")[:len(code_points)]
        self.assertEqual(len(lines), len(code_points))
        cli = [c for c, line in zip(code_points, lines) if " -> <U+" in line]
        page = self.browser.driver.execute_script(
            "const invisible = [];"
            "for (let c = 0x80; c < 0x110000; ++c) {"
            "  if (c >= 0xD800 && c <= 0xDFFF) continue;"
            "  if (visibleText(String.fromCodePoint(c)) !== String.fromCodePoint(c))"
            "    invisible.push(c);"
            "}"
            "return invisible;")
        self.assertEqual(page, cli)
        self.assertIn(0x202E, cli)

    def test_a_large_document_shows_its_progress(self):
        document = self.write_large("Large.glyphs", 100 << 20)
        # Every progress bar the page shows is remembered.
        self.browser.driver.execute_script(
            "window.progressShown = false;"
            "new MutationObserver(() => { if (document.querySelector('progress'))"
            " window.progressShown = true; }).observe(document.body,"
            " {childList: true, subtree: true});")
        entry, = self.browser.hand(document)
        self.assertTrue(self.browser.driver.execute_script("return window.progressShown"))
        self.assertEqual(entry.get_attribute("data-outcome"), "repaired")
        self.assertEqual(self.browser.download(entry)[1], self.cli_copy(document))
        document.unlink()

    def test_documents_dropped_on_the_page(self):
        """A drop, as a file manager makes one: the same as a choice."""
        driver = self.browser.driver
        before = len(driver.find_elements(By.CSS_SELECTOR, "#results > li"))
        driver.execute_script(
            "const drop = new DataTransfer();"
            "drop.items.add(new File([arguments[0]], 'Dropped.glyphs'));"
            "document.getElementById('drop').dispatchEvent("
            "  new DragEvent('drop', {dataTransfer: drop, bubbles: true, cancelable: true}));",
            '{\nname = "%s";\n}\n' % A)
        entry = self.browser.wait_for(lambda: (lambda done: done[before] if len(done) > before
                                               else None)(
            driver.find_elements(By.CSS_SELECTOR, "#results > li[data-outcome]")))
        self.assertEqual(self.browser.download(entry),
                         ("Fixed - Dropped.glyphs", b'{\nname = "\\U3042";\n}\n\n'))

    def test_accessible_in_every_state_and_at_320_pixels(self):
        """axe-core finds nothing against WCAG 2.2 AA in each state of the
        page (in light and in dark mode where the engine's driver can switch
        them: chromium), and at 320 CSS pixels nothing scrolls sideways: at
        the start, with the choice to repair text read in a code page made,
        and with outcomes of every kind, their tables saying where each
        finding is, without and with that choice."""
        if not AXE.exists():
            self.skipTest("axe-core is not installed (npm ci --prefix tests/web)")
        driver = self.browser.driver
        schemes = ("light", "dark") if self.engine == "chromium" else ("default",)
        other = self.write("Notes.txt", "not a document")
        genuine = self.write("Left.glyphs", '{\nnote = "%s\\UFF01";\nhalf = "\\UD83D";\n}\n' % A)
        # Where each finding is, at length, and text read in a code page,
        # alone and under the damage.
        found = self.write("Found.glyphs", (
            '{\nfamilyName = "contrase\u00c3\u00b1a";\ndesigner = "contrase\\UFFC3\\UFF83\\UFFC2\\UFFB1a";\n'
            'features = (\n{\ncode = "sub a by b; # %s";\ntag = liga;\n}\n);\n'
            'fontMaster = (\n{\nid = M1;\nname = "Regular Condensed Italic";\n}\n);\n'
            'glyphs = (\n{\nglyphname = uni3042.ss01.alternate;\nlayers = (\n{\nlayerId = M1;\n'
            'note = "%s \\UD83D";\n}\n);\n}\n);\n}\n' % (A, A)))
        package = self.folder / "Checked.glyphspackage"
        package.mkdir(exist_ok=True)
        self.write(package / "fontinfo.plist", '{\nfamilyName = "%s";\nnote = "\x07";\n}\n' % A)

        def check(state):
            for scheme in schemes:
                if scheme != "default":
                    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                        "features": [{"name": "prefers-color-scheme", "value": scheme}]})
                with self.subTest(scheme, state=state):
                    self.assertEqual(self.browser.violations(), [])
            self.browser.set_width(320)
            try:
                with self.subTest("320 pixels", state=state):
                    self.assertLessEqual(driver.execute_script(
                        "return document.documentElement.scrollWidth"
                        " - document.documentElement.clientWidth"), 0)
            finally:
                self.browser.set_width(None)

        try:
            check("start")
            self.browser.hand(ROOT / "examples/Sample.glyphs", ROOT / "examples/Sample.glyphs",
                              other, genuine, found)
            self.browser.hand_package(package)
            check("results")
            self.clear()
            self.choose_code_pages(True)
            check("start, code pages chosen")
            self.browser.hand(found)
            self.browser.hand_package(package)
            check("results, code pages chosen")
        finally:
            if self.engine == "chromium":
                driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})

    def test_keyboard_alone(self):
        """With the Tab key alone a user reaches both choosers and the choice
        to repair text read in a code page, then every copy, Download all and
        Start over, each showing its focus (but in Firefox, whose headless
        window never has the focus that shows it)."""
        driver = self.browser.driver
        self.browser.hand(ROOT / "examples/Sample.glyphs", self.write("Two.glyphs", '{\nn = "%s";\n}\n' % A))
        # From the top: the page's title, focused for the moment (a click on
        # it does not move where Firefox's Tab starts from, once the page was
        # scrolled).
        driver.execute_script("window.scrollTo(0, 0); const title = document.querySelector('h1');"
                              " title.tabIndex = -1; title.focus();")
        reached = []
        for _ in range(40):
            self.browser.press_tab()
            focused = driver.execute_script(
                "const e = document.activeElement;"
                "if (!e || e === document.body || e.dataset.reached) return null;"
                "e.dataset.reached = 'yes';"
                "const shown = getComputedStyle(e.closest('label') || e).outlineStyle !== 'none';"
                "return [e.id || e.getAttribute('download') || e.tagName.toLowerCase(), shown];")
            if focused is None:  # round again, or out of the page
                break
            reached.append(focused)
        names = [name for name, _ in reached]
        for wanted in ("pick", "pick-package", "code-pages", "Fixed - Sample.glyphs", "Fixed - Two.glyphs",
                       "download-all", "start-over"):
            self.assertIn(wanted, names)
        if self.engine != "firefox":
            self.assertEqual([name for name, shown in reached if not shown], [])

    def test_start_over_clears_every_copy(self):
        """Start over asks first while a copy was never downloaded, and Keep
        keeps the list; once confirmed, or at once when every copy was
        downloaded, the list and its copies go, the user hears so, and the
        focus is on the first chooser, where the user starts again."""
        driver = self.browser.driver
        sample = ROOT / "examples/Sample.glyphs"
        entry, = self.browser.hand(sample)
        start_over = driver.find_element(By.ID, "start-over")
        focused = "return document.activeElement.id"
        start_over.click()
        self.assertTrue(self.shown("confirm"))
        self.assertEqual(driver.execute_script(focused), "keep-list")
        driver.find_element(By.ID, "keep-list").click()
        self.assertEqual(len(driver.find_elements(By.CSS_SELECTOR, "#results > li")), 1)
        self.assertEqual(driver.execute_script(focused), "start-over")
        start_over.click()
        driver.find_element(By.ID, "clear-list").click()
        self.browser.wait_for(lambda: not driver.find_elements(By.CSS_SELECTOR, "#results > li"))
        self.heard("The list and every copy are cleared.")
        self.assertEqual(driver.execute_script(focused), "pick")
        # Hidden to the eye as well: nothing to start over from, nothing to download.
        self.assertEqual(driver.execute_script(
            "return getComputedStyle(document.getElementById('batch')).display"), "none")
        # The page goes on as before; a copy downloaded leaves nothing to ask.
        entry, = self.browser.hand(sample)
        self.assertEqual(self.browser.download(entry)[1], self.cli_copy(sample))
        start_over.click()
        self.browser.wait_for(lambda: not driver.find_elements(By.CSS_SELECTOR, "#results > li"))
        self.assertEqual(driver.execute_script(focused), "pick")

    def test_cancel_and_remove(self):
        """Cancel stops the document being repaired (no copy), and the next
        one is repaired; Remove takes a waiting document out of the queue,
        and a done one off the list with its copy."""
        driver = self.browser.driver
        large = self.write_large("Cancelled.glyphs", 256 << 20)
        waiting = self.write("Waiting.glyphs", '{\nname = "%s";\n}\n' % A)
        after = self.write("After.glyphs", '{\nnote = "%s";\n}\n' % A)
        driver.find_element(By.ID, "pick").send_keys("\n".join(map(str, (large, waiting, after))))
        rows = self.browser.wait_for(lambda: (lambda rows: rows if len(rows) == 3 else None)(
            driver.find_elements(By.CSS_SELECTOR, "#results > li")))
        rows[1].find_element(By.CSS_SELECTOR, "button.remove").click()
        self.browser.wait_for(lambda: rows[0].get_attribute("data-state") == "repairing")
        rows[0].find_element(By.CSS_SELECTOR, "button.cancel").click()
        self.browser.wait_for(lambda: rows[2].get_attribute("data-outcome"))
        large.unlink()
        self.assertEqual([row.get_attribute("data-outcome") for row in (rows[0], rows[2])],
                         ["cancelled", "repaired"], rows[2].text)
        self.assertEqual(rows[0].find_elements(By.CSS_SELECTOR, "a.download"), [])
        self.assertEqual(len(driver.find_elements(By.CSS_SELECTOR, "#results > li")), 2)
        self.assertEqual(self.browser.download(rows[2])[1], self.cli_copy(after))
        # A done row goes with its copy; the focus goes to the row left.
        rows[2].find_element(By.CSS_SELECTOR, "button.remove").click()
        self.assertEqual(len(driver.find_elements(By.CSS_SELECTOR, "#results > li")), 1)
        self.assertEqual(driver.execute_script(
            "return document.activeElement.closest('li') === arguments[0]", rows[0]), True)
        self.assertTrue(driver.find_element(By.ID, "summary").text.startswith(
            {"en": "1 document: 1 cancelled", "ja": "1\u4ef6"}[self.language]))

    def test_assistive_settings(self):
        """Under forced colours (chromium emulates them) every button keeps
        its border; a name holding a right-to-left override is isolated in
        its row and in its messages (the override shown as its code point);
        a very long text is shortened in the view and put whole in no
        attribute."""
        driver = self.browser.driver
        name = "x\u202eevil.glyphs"
        long_text = "\u3042" * 100000
        entry, = self.browser.hand(self.write(name, '{\nname = "%s";\nnote = "%s\\UFF01";\n}\n' % (
            "".join("\\UFF%02X" % b for b in long_text.encode()), A)))
        shown = "x<U+202E>evil.glyphs"
        self.assertEqual(entry.find_element(By.CSS_SELECTOR, ".name bdi").get_attribute("textContent"), shown)
        isolated = driver.execute_script(
            "return Array.from(arguments[0].querySelectorAll('.message bdi'), (b) => b.textContent)", entry)
        self.assertIn("Fixed - " + shown, isolated)
        self.assertLess(driver.execute_script(
            "let most = 0; for (const e of document.querySelectorAll('*'))"
            " for (const a of e.attributes) most = Math.max(most, a.value.length); return most;"), 1000)
        self.assertLess(len(entry.get_attribute("textContent")), 5000)
        self.assertEqual(len(self.report(entry)["runs"][0]["becomes"]), len(long_text))
        if self.engine == "chromium":
            driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                "features": [{"name": "forced-colors", "value": "active"}]})
            try:
                borders = driver.execute_script(
                    "return Array.from(document.querySelectorAll('.button'))"
                    ".filter((b) => b.offsetParent !== null)"
                    ".map((b) => [b.id || b.className, getComputedStyle(b).borderTopStyle,"
                    " getComputedStyle(b).borderTopWidth]);")
                self.assertGreater(len(borders), 3)
                for label, style, width in borders:
                    self.assertNotEqual((style, width), ("none", "0px"), label)
                    self.assertNotEqual(width, "0px", label)
            finally:
                driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})

    def test_installable_and_offline(self):
        """Served over http, the page names itself as an application (its
        manifest: a name, icons of 192 and 512 pixels, a window of its own,
        the .glyphs documents it opens) and, where the browser has service
        workers, opens and repairs with its server gone."""
        if self.origin != "http":
            self.skipTest("installed only from a server")
        driver = self.browser.driver
        server, address = page_server(PAGE.parent)
        try:
            driver.get(address)
            self.browser.wait_for(lambda: driver.execute_script("return document.body.dataset.ready"))
            link = driver.execute_script("return document.querySelector('link[rel=manifest]').href")
            with urllib.request.urlopen(link) as answer:
                manifest = json.load(answer)
            self.assertEqual((manifest["name"], manifest["display"], manifest["start_url"]),
                             ("Quillmend", "standalone", "./index.html"))
            for icon in manifest["icons"]:
                with urllib.request.urlopen(urllib.parse.urljoin(link, icon["src"])) as answer:
                    png = answer.read()
                side = int.from_bytes(png[16:20], "big")
                self.assertEqual(("%dx%d" % (side, int.from_bytes(png[20:24], "big"))), icon["sizes"])
            self.assertEqual(sorted(icon["sizes"] for icon in manifest["icons"]), ["192x192", "512x512"])
            self.assertEqual(manifest["file_handlers"][0]["accept"], {"application/x-glyphs": [".glyphs"]})
            if not driver.execute_script("return 'serviceWorker' in navigator"):
                self.skipTest("this engine has no service workers here")
            # Once the worker holds the page: the page it controls, reloaded.
            driver.execute_script("navigator.serviceWorker.ready.then(() => { window.kept = true; });")
            self.browser.wait_for(lambda: driver.execute_script("return window.kept === true"))
            server.shutdown()
            server.server_close()
            driver.get(address)
            self.browser.wait_for(lambda: driver.execute_script("return document.body.dataset.ready"))
            entry, = self.browser.hand(self.write("Offline.glyphs", '{\nname = "%s";\n}\n' % A))
            self.assertEqual(entry.get_attribute("data-outcome"), "repaired")
        finally:
            server.shutdown()
            server.server_close()
            # What this page asked of its own server is no request of the
            # page's own address (test_no_request_leaves_the_page).
            if self.engine == "chromium":
                self.browser.requests()
            driver.get(self.address)
            self.browser.wait_for(lambda: driver.execute_script("return document.body.dataset.ready"))

    def test_no_request_leaves_the_page(self):
        if self.engine != "chromium":
            self.skipTest("the requests are read from chromium's performance log")
        self.browser.hand(ROOT / "examples/Sample.glyphs")
        address = self.browser.driver.current_url
        base = address.rsplit("/", 1)[0]
        own = {address} if self.origin == "one-file" else {
            base + "/" + name
            for name in ("", "index.html", "style.css", "texts.js", "quillmend-worker.js", "zip.js",
                         "visible_text.js", "words.js", "engine.js", "intake.js", "queue.js", "outcomes.js",
                         "downloads.js", "announcer.js", "offline.js", "page.js", "manifest.webmanifest",
                         "service-worker.js", "icon-192.png", "icon-512.png")}
        for url in self.browser.requests():
            self.assertTrue(url in own or url.startswith("blob:"), url)


class Japanese(PageTestCase):
    language = "ja"

    def test_messages_in_japanese(self):
        words = texts("ja")
        intact = self.write("Intact.glyphs", '{\nname = "\\U3042";\n}\n')
        other = self.write("Font.txt", "{}")
        zipped = self.write("Font.glyphspackage.zip", "PK")
        empty = self.write("Void.glyphs", "")
        entries = self.browser.hand(intact, other, zipped, empty)
        self.assertEqual([self.message(e) for e in entries],
                         [words["This_file_does_not_have_the_mojibake"],
                          words["This_is_not_a_Glyphs_file"],
                          "\u3053\u308c\u306fzip\u30a2\u30fc\u30ab\u30a4\u30d6\u306b\u5165\u3063"
                          "\u305fGlyphs\u30d1\u30c3\u30b1\u30fc\u30b8\u3067\u3059\u3002\u5148\u306b"
                          "\u5c55\u958b\u3057\u3066\u304b\u3089\u3001\u30d1\u30c3\u30b1\u30fc\u30b8"
                          "\u3092\u30da\u30fc\u30b8\u306b\u30c9\u30ed\u30c3\u30d7\u3059\u308b\u304b"
                          "\u3001\u300c\u30d1\u30c3\u30b1\u30fc\u30b8\u3092\u9078\u629e\u2026\u300d"
                          "\u3067\u9078\u629e\u3057\u3066\u304f\u3060\u3055\u3044\u3002",
                          words["The_document_is_empty"].replace("%1", "Void.glyphs")])
        self.assertEqual(self.browser.driver.find_element(By.ID, "summary").text,
                         "4\u4ef6\uff1a\u6587\u5b57\u5316\u3051\u306a\u3057 1\u4ef6\u3001"
                         "\u7a7a\u306e\u30d5\u30a1\u30a4\u30eb 1\u4ef6\u3001"
                         "Glyphs\u30d5\u30a1\u30a4\u30eb\u3067\u306f\u306a\u3044 2\u4ef6")
        self.assertEqual(self.browser.driver.find_element(By.TAG_NAME, "html")
                         .get_attribute("lang"), "ja")
        # What the damage looks like, on the start screen.
        self.assertIn("\uffe3\uff81\uff82",
                      self.browser.driver.find_element(By.CSS_SELECTOR, ".example").text)


class OtherLanguages:
    """The page in each language it speaks besides English and Japanese, as
    the browser's language chooses it (the region choosing the Chinese
    script, as in the application): its lang, its text drawn by a face of
    the language (in chromium, which tells), every text in the language
    (none left in English, its texts named as English's are), nothing cut
    off at 320 CSS pixels nor at a desktop's width, and nothing axe-core
    finds, at the start and with outcomes of every kind shown at length."""
    engine = "chromium"

    # The browser's language, and the page's.
    LANGUAGES = (("zh-CN", "zh-Hans"), ("zh-TW", "zh-Hant"), ("zh-HK", "zh-Hant"), ("ko-KR", "ko"))
    # What stays in Latin letters in every language: names, formats, units,
    # and the copies' names ("Fixed - Sample.glyphs", as the application names
    # them); and the words of the documents handed to the page.
    LATIN = {"Quillmend", "Glyphs", "UTF", "Latin", "zip", "MiB", "glyphs", "glyphspackage",
             "Fixed", "Windows", "macOS", "Debian", "quillmend", "cli"}

    def setUp(self):
        if not PAGE.exists():
            self.skipTest("the page is not built (scripts/web.sh)")
        if self.engine == "webkit" and not os.path.exists(MINIBROWSER):
            self.skipTest("WebKit's MiniBrowser is not installed")
        if self.engine == "firefox" and not os.path.exists(FIREFOX):
            self.skipTest("Firefox is not installed")
        if not AXE.exists():
            self.skipTest("axe-core is not installed (npm ci --prefix tests/web)")
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="quillmend-web-"))
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        (self.folder / "downloads").mkdir()

    def write(self, name, data):
        path = self.folder / name
        path.write_text(data, encoding="utf-8")
        return path

    def test_each_language(self):
        documents = [ROOT / "examples/Sample.glyphs", self.write("Notes.txt", "not a document"),
                     self.write("Font.glyphspackage.zip", "PK"), self.write("Void.glyphs", ""),
                     self.write("Left.glyphs", '{\nnote = "%s\\UFF01";\nhalf = "\\UD83D";\n}\n' % A),
                     self.write("Found.glyphs", (
                         '{\nfamilyName = "contrase\u00c3\u00b1a";\n'
                         'designer = "contrase\\UFFC3\\UFF83\\UFFC2\\UFFB1a";\n'
                         'glyphs = (\n{\nglyphname = uni3042.alternate;\nlayers = (\n{\n'
                         'layerId = Regular;\nnote = "%s \\UD83D";\n}\n);\n}\n);\n}\n' % A))]
        latin = self.LATIN.union(*(re.findall(r"[A-Za-z]{3,}", str(path) + " " + path.read_text(encoding="utf-8"))
                                   for path in documents))
        for asked, language in self.LANGUAGES:
            with self.subTest(asked):
                browser = Browser(self.engine, PAGE.as_uri(), self.folder / "downloads", asked)
                try:
                    self.check(browser, language, documents, latin)
                finally:
                    browser.close()

    # The face that draws each language on Linux (fonts-noto-cjk), of those
    # its font stack names: never the Japanese one.
    FACES = {"zh-Hans": "Noto Sans CJK SC", "zh-Hant": "Noto Sans CJK TC", "ko": "Noto Sans CJK KR"}

    def check(self, browser, language, documents, latin):
        driver = browser.driver
        self.assertEqual(driver.find_element(By.TAG_NAME, "html").get_attribute("lang"), language)
        if self.engine == "chromium":
            # The fonts that really draw the page's first paragraph, as
            # chromium's developer tools show them.
            driver.execute_cdp_cmd("DOM.enable", {})
            driver.execute_cdp_cmd("CSS.enable", {})
            document = driver.execute_cdp_cmd("DOM.getDocument", {})["root"]["nodeId"]
            node = driver.execute_cdp_cmd("DOM.querySelector", {
                "nodeId": document, "selector": "#drop [data-text='drop']"})["nodeId"]
            fonts = driver.execute_cdp_cmd("CSS.getPlatformFontsForNode", {"nodeId": node})["fonts"]
            self.assertEqual(max(fonts, key=lambda font: font["glyphCount"])["familyName"],
                             self.FACES[language], fonts)
        # The page's texts and the application's, each named as English's.
        self.assertEqual(*driver.execute_script(
            "const names = (texts, prefix) => Object.entries(texts).flatMap(([name, value]) =>"
            "  value && typeof value === 'object' && !Array.isArray(value)"
            "  ? names(value, prefix + name + '.') : [prefix + name]).sort();"
            "return [names(PAGE_TEXTS[arguments[0]], ''), names(PAGE_TEXTS.en, '')];", language))
        self.assertEqual(*driver.execute_script(
            "return [Object.keys(QUILLMEND_TEXTS[arguments[0]]).sort(),"
            " Object.keys(QUILLMEND_TEXTS.en).sort()];", language))

        def check_state(state):
            # Every table and paragraph shown, as a user opens them.
            driver.execute_script("document.querySelectorAll('details').forEach((d) => { d.open = true; })")
            shown = driver.execute_script(
                "return [document.body.innerText, document.title].concat("
                " Array.from(document.querySelectorAll('[aria-label]'), (n) => n.getAttribute('aria-label')))"
                " .join('\\n')")
            with self.subTest(state=state, check="no English"):
                # Characters a reader cannot see are named by their code points.
                shown = re.sub(r"<U\+[0-9A-F]+>", "", shown)
                words = set(re.findall(r"[A-Za-z]{3,}", shown)) - latin
                self.assertEqual(words, set(), shown)
            with self.subTest(state=state, check="axe-core"):
                self.assertEqual(browser.violations(), [])
            for width in (320, 1280):
                browser.set_width(width)
                try:
                    with self.subTest(state=state, check="cut off", width=width):
                        self.assertEqual(driver.execute_script(
                            "const root = document.documentElement;"
                            "return Array.from(document.querySelectorAll('.button, button, th, summary'))"
                            " .filter((n) => n.getClientRects().length > 0"
                            "  && n.scrollWidth > n.clientWidth).map((n) => n.outerHTML)"
                            " .concat(root.scrollWidth > root.clientWidth ? ['the page'] : [])"), [])
                finally:
                    browser.set_width(None)

        check_state("start")
        browser.hand(*documents)
        check_state("results")


# Each set of checks for each engine and origin: SameCopyAsTheCommandLine_webkit_file, ...
for checks in (SameCopyAsTheCommandLine, Japanese):
    for engine in ENGINES:
        for origin in ORIGINS:
            name = "%s_%s_%s" % (checks.__name__, engine, origin)
            globals()[name] = type(name, (checks, unittest.TestCase),
                                   {"engine": engine, "origin": origin})
del checks
# The other languages in each engine, from the page's folder.
for engine in ENGINES:
    name = "OtherLanguages_%s" % engine
    globals()[name] = type(name, (OtherLanguages, unittest.TestCase), {"engine": engine})

if __name__ == "__main__":
    unittest.main()
