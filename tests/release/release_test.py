#!/usr/bin/env python3
"""The release artefacts in dist/ (scripts/release.sh), checked as their
users meet them:

- every file named by the one version, and SHA256SUMS true of them;
- the two Debian packages: lintian (every tag, pedantic ones included)
  finds nothing, the binaries carry what the README says of their hardening
  (hardening-check), the command line's package needs no Qt, not even
  through the packages it depends on, and the application's depends on it;
- run as root, installed with apt-get, the command line's package alone
  first (it brings no other package with it), then the application's; then
  quillmend-cli runs from the PATH, both manual pages render without a
  warning and lose no word of their sources, the bash completion is found,
  the desktop entry and the AppStream metainfo pass their validators,
  documents open with the application, which, started from its desktop
  entry's Exec line with a damaged document, writes the repaired copy;
  apt-get remove --purge leaves none of their files behind (the machine as
  it was: nothing else is installed or removed, as the build needs every
  library they depend on);
- the macOS command line: one binary for arm64 and x86_64, for macOS 11 on,
  loading nothing outside /usr/lib and /System;
- the page as one file and as a zipped folder.

Run with Debian's python3 after scripts/release.sh; QUILLMEND_DIST names
another folder of artefacts.
"""

import hashlib
import io
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest
import zipfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
DIST = pathlib.Path(os.environ.get("QUILLMEND_DIST", ROOT / "dist"))
sys.path.insert(0, str(ROOT / "tests/tools"))
sys.path.insert(0, str(ROOT / "tests/app"))
from damage_glyphs import damage  # noqa: E402
from end_to_end_test import Program, save_dialog_title  # noqa: E402
from virtual_display import VirtualDisplay  # noqa: E402

VERSION = re.search(r"project\(Quillmend VERSION ([0-9.]+) ",
                    (ROOT / "CMakeLists.txt").read_text()).group(1)
ARCH = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True).stdout.strip()
CLI_DEB = DIST / ("quillmend-cli_%s_%s.deb" % (VERSION, ARCH))
APP_DEB = DIST / ("quillmend_%s_%s.deb" % (VERSION, ARCH))
PAGE = DIST / ("quillmend-%s.html" % VERSION)
WEB = DIST / ("quillmend-web-%s.zip" % VERSION)
MACOS = DIST / ("quillmend-cli-%s-macos.tar.gz" % VERSION)
INTACT = '{\nfamilyName = "\\U3086\\U3081";\nnote = "\\U3042";\n}\n'
# The manual pages as installed, and their sources.
MANUALS = {"quillmend-cli": ROOT / "cli/quillmend-cli.1.scd",
           "quillmend": ROOT / "app/linux/quillmend.1.scd"}
METAINFO = "/usr/share/metainfo/org.quillmend.quillmend.metainfo.xml"
DESKTOP_ENTRY = "/usr/share/applications/quillmend.desktop"


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


class Artefacts(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not APP_DEB.exists():
            raise unittest.SkipTest("no release in %s (scripts/release.sh)" % DIST)

    def test_every_file_is_summed_and_named_by_the_version(self):
        sums = (DIST / "SHA256SUMS").read_text().splitlines()
        named = {}
        for line in sums:
            digest, name = line.split("  ", 1)
            named[name] = digest
        self.assertEqual(sorted(named), sorted(p.name for p in DIST.iterdir() if p.name != "SHA256SUMS"))
        self.assertEqual(sorted(named), sorted(p.name for p in (CLI_DEB, APP_DEB, PAGE, WEB, MACOS)))
        for name, digest in named.items():
            self.assertEqual(hashlib.sha256((DIST / name).read_bytes()).hexdigest(), digest, name)

    def test_lintian_finds_nothing(self):
        result = run("lintian", "-EvIL", "+pedantic", "--tag-display-limit", "0", str(CLI_DEB), str(APP_DEB))
        tags = [line for line in result.stdout.splitlines() if re.match(r"[EWIPXCON]: ", line)]
        self.assertEqual(tags, [])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_package_holds_its_files(self):
        icons = ["./usr/share/icons/hicolor/%dx%d/apps/quillmend.png" % (size, size)
                 for size in (16, 22, 24, 32, 48, 64, 128, 256, 512)]
        for deb, paths in (
                (CLI_DEB, ["./usr/bin/quillmend-cli", "./usr/share/man/man1/quillmend-cli.1.gz",
                           "./usr/share/bash-completion/completions/quillmend-cli",
                           "./usr/share/doc/quillmend-cli/copyright",
                           "./usr/share/doc/quillmend-cli/changelog.gz"]),
                (APP_DEB, ["./usr/bin/quillmend", "./usr/share/man/man1/quillmend.1.gz",
                           "." + DESKTOP_ENTRY, "." + METAINFO,
                           "./usr/share/mime/packages/quillmend.xml",
                           "./usr/share/nautilus-python/extensions/quillmend.py",
                           "./usr/share/icons/hicolor/scalable/apps/quillmend.svg",
                           "./usr/share/doc/quillmend/copyright",
                           "./usr/share/doc/quillmend/changelog.gz"] + icons)):
            with self.subTest(deb.name):
                listing = run("dpkg-deb", "--contents", str(deb)).stdout.splitlines()
                for line in listing:
                    self.assertIn("root/root", line)
                files = sorted(line.split()[-1] for line in listing if not line.startswith("d"))
                self.assertEqual(files, sorted(paths))

    def test_the_fields_of_both_packages(self):
        fields = lambda deb: dict(re.findall(r"^(\S+): (.*)$", run("dpkg-deb", "--field", str(deb)).stdout,
                                             re.MULTILINE))
        cli, app = fields(CLI_DEB), fields(APP_DEB)
        for package in (cli, app):
            self.assertEqual(package["Version"], VERSION)
            self.assertEqual(package["Homepage"], "https://quillmend.org/")
            self.assertEqual(package["Maintainer"], "Quillmend developers <developers@quillmend.org>")
        # Computed from the binaries: the C++ library for both, Qt for the
        # application only, which takes the command line of its own version.
        self.assertIn("libstdc++6", cli["Depends"])
        self.assertNotIn("libqt", cli["Depends"])
        self.assertRegex(app["Depends"], r"^quillmend-cli \(= %s\), .*libqt6widgets6" % re.escape(VERSION))

    def test_the_command_line_needs_no_qt_however_deep(self):
        """What installing quillmend-cli can bring, on any machine: every
        package that its dependencies need in turn (apt-cache's closure,
        alternatives included), whether installed here or not."""
        depends = run("dpkg-deb", "--field", str(CLI_DEB), "Depends").stdout
        names = re.findall(r"(?:^|[,|]\s*)([a-z0-9][a-z0-9.+-]+)", depends)
        self.assertIn("libc6", names)
        closure = run("apt-cache", "depends", "--recurse", "--no-recommends", "--no-suggests",
                      "--no-conflicts", "--no-breaks", "--no-replaces", "--no-enhances", *names)
        self.assertEqual(closure.returncode, 0, closure.stderr)
        reached = set(re.findall(r"^\s*(?:\|?\w*Depends: )?<?([a-z0-9][a-z0-9.+:-]+)>?$",
                                 closure.stdout, re.MULTILINE))
        self.assertIn("libstdc++6", reached)
        self.assertEqual([name for name in reached if re.match(r"libqt|qt6|libx11|libxcb|libgl1|libegl", name)], [])

    def test_binaries_are_hardened_as_the_readme_says(self):
        """hardening-check's verdicts, line by line. Control-flow protection
        is not there: Debian 12's C start files are not marked for it, so no
        binary linked with them can be (scripts/release-flags.sh). Stack-clash
        protection is, but hardening-check looks only for the probe loop of
        frames sized at run time, which no function has: the probes of large
        fixed frames (or [rsp],0) show it instead."""
        expected = {"Position Independent Executable": "yes", "Stack protected": "yes",
                    "Fortify Source functions": "yes", "Read-only relocations": "yes",
                    "Immediate binding": "yes", "Stack clash protection": "unknown",
                    "Control flow integrity": "no"}
        with tempfile.TemporaryDirectory() as folder:
            for deb, program in ((CLI_DEB, "quillmend-cli"), (APP_DEB, "quillmend")):
                run("dpkg-deb", "-x", str(deb), folder)
                binary = os.path.join(folder, "usr/bin", program)
                with self.subTest(program):
                    report = run("hardening-check", binary).stdout
                    verdicts = {name: verdict.split(",")[0].split()[0] for name, verdict in
                                re.findall(r"^ (.+?): (.+)$", report, re.MULTILINE)}
                    self.assertEqual(verdicts, expected, report)
                    code = run("objdump", "-d", "-M", "intel", binary).stdout
                    self.assertRegex(code, r"or +QWORD PTR \[rsp(\+0x[0-9a-f]+)?\],0x0")

    def test_the_macos_command_line(self):
        with tempfile.TemporaryDirectory() as folder:
            with tarfile.open(MACOS) as archive:
                names = sorted(archive.getnames())
                archive.extractall(folder)
            top = "quillmend-cli-%s-macos" % VERSION
            self.assertEqual(names, [top] + ["%s/%s" % (top, n) for n in
                                             ("LICENSE", "README.txt", "quillmend-cli", "quillmend-cli.1")])
            binary = os.path.join(folder, top, "quillmend-cli")
            self.assertEqual(sorted(run("llvm-lipo-14", "-archs", binary).stdout.split()),
                             ["arm64", "x86_64"])
            for arch in ("arm64", "x86_64"):
                with self.subTest(arch):
                    libraries = run("llvm-objdump-14", "--macho", "--dylibs-used",
                                    "--arch=" + arch, binary).stdout.splitlines()[1:]
                    self.assertTrue(libraries)
                    for library in libraries:
                        self.assertRegex(library.strip(), r"^(/usr/lib/|/System/)")
                    headers = run("llvm-objdump-14", "--macho", "--private-headers",
                                  "--arch=" + arch, binary).stdout
                    build = headers[headers.index("cmd LC_BUILD_VERSION"):].split("Load command")[0]
                    self.assertRegex(build, r"\n\s*platform macos\n")
                    self.assertRegex(build, r"\n\s*minos 11\.0\n")
            self.assertIn("com.apple.quarantine",
                          pathlib.Path(folder, top, "README.txt").read_text(encoding="utf-8"))

    def test_the_page_as_one_file_and_as_a_folder(self):
        page = PAGE.read_text(encoding="utf-8")
        self.assertIn("Quillmend %s" % VERSION, page)
        self.assertNotRegex(page, r'<script src=|<link rel="stylesheet"')
        with zipfile.ZipFile(WEB) as archive:
            names = archive.namelist()
            self.assertIsNone(archive.testzip())
            folder = "quillmend-web-%s/" % VERSION
            index = archive.read(folder + "index.html").decode("utf-8")
            self.assertIn("Quillmend %s" % VERSION, index)
            # Every script and style that the page loads is in the folder.
            loaded = re.findall(r'<(?:script src|link rel="stylesheet" href)="([^"]+)"', index)
            self.assertIn("page.js", loaded)
            for name in loaded:
                self.assertIn(folder + name, names)


def installed_packages():
    listing = run("dpkg-query", "-W", "-f", "${Package}:${Architecture} ${db:Status-Abbrev}\n").stdout
    return {line.split()[0] for line in listing.splitlines() if line.split()[1].startswith("ii")}


def rendered_words(text):
    """The words of a text as a reader takes them: a word broken after a
    hyphen at a line's end is one word again."""
    return set(re.sub(r"(?<=\w-)\n\s*", "", text).split())


def source_words(scd):
    """The words of a manual's source (scdoc) as a reader should see them:
    the title line and headings out, emphasis marks and escapes undone."""
    words = []
    for line in scd.splitlines()[1:]:
        if line.startswith("#"):
            continue
        # An underscore between two letters or digits is one (LC_ALL).
        line = re.sub(r"(?<!\\)\*|(?<![A-Za-z0-9])_|_(?![A-Za-z0-9])", "", line)
        line = line.replace("\\\\", "\\").replace("\\*", "*")
        words += line.split()
    return words


@unittest.skipUnless(os.geteuid() == 0, "installing a package needs root")
class InstalledPackage(unittest.TestCase):
    """The packages installed with apt-get, as a user installs them (the
    command line alone first), then removed; every check in between."""

    @classmethod
    def setUpClass(cls):
        if not APP_DEB.exists():
            raise unittest.SkipTest("no release in %s (scripts/release.sh)" % DIST)
        before = installed_packages()
        if any(name.split(":")[0] in ("quillmend", "quillmend-cli") for name in before):
            raise unittest.SkipTest("quillmend is installed already: this test would remove it")
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        for deb in (CLI_DEB, APP_DEB):
            result = run("apt-get", "install", "-y", "-q", "--no-install-recommends", str(deb), env=env)
            if result.returncode != 0:
                raise AssertionError("apt-get install failed:\n" + result.stdout + result.stderr)
            if deb == CLI_DEB:
                cls.brought_by_the_command_line = installed_packages() - before
        cls.files = [line for package in ("quillmend", "quillmend-cli")
                     for line in run("dpkg-query", "-L", package).stdout.splitlines()
                     if os.path.isfile(line) or os.path.islink(line)]

    @classmethod
    def tearDownClass(cls):
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        result = run("apt-get", "remove", "--purge", "-y", "-q", "quillmend", "quillmend-cli", env=env)
        if result.returncode != 0:
            raise AssertionError("apt-get remove failed:\n" + result.stdout + result.stderr)
        left = [path for path in cls.files if os.path.lexists(path)]
        if left:
            raise AssertionError("left behind: %s" % left)

    def test_the_command_line_came_alone(self):
        self.assertEqual(self.brought_by_the_command_line, {"quillmend-cli:" + ARCH})

    def test_the_programs_from_the_path(self):
        self.assertEqual(shutil.which("quillmend-cli"), "/usr/bin/quillmend-cli")
        self.assertEqual(run("quillmend-cli", "--version").stdout.strip(), "quillmend-cli %s" % VERSION)
        self.assertEqual(run("quillmend", "--version", env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
                         .stdout.strip(), "Quillmend %s" % VERSION)

    def test_the_manuals_render_whole(self):
        """Each installed manual page, formatted as man shows it at 80
        columns: no warning of groff's of any kind (-ww; the page read as
        UTF-8, as lintian reads it), no line wider than the terminal, and
        every word of its source there as written (a line that roff takes
        for a request, such as one that begins with a dot, loses words)."""
        for page, source in MANUALS.items():
            with self.subTest(page):
                path = "/usr/share/man/man1/%s.1.gz" % page
                self.assertEqual(run("man", "-w", page).stdout.strip(), path)
                utf8 = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
                check = run("man", "--warnings=w", "-E", "UTF-8", "-l", "-Tutf8", "-Z", path, env=utf8)
                self.assertEqual((check.returncode, check.stderr), (0, ""))
                shown = run("man", "--no-hyphenation", "--no-justification", "-l", path, env=utf8)
                self.assertEqual((shown.returncode, shown.stderr), (0, ""))
                for line in shown.stdout.splitlines():
                    self.assertLessEqual(len(line), 80, line)
                words = rendered_words(shown.stdout)
                missing = [word for word in source_words(source.read_text(encoding="utf-8"))
                           if word not in words]
                self.assertEqual(missing, [])

    def test_the_desktop_files_pass_their_validators(self):
        entry = run("desktop-file-validate", DESKTOP_ENTRY)
        self.assertEqual((entry.returncode, entry.stdout + entry.stderr), (0, ""))
        # No network here: the homepage and screenshots are checked below.
        metainfo = run("appstreamcli", "validate", "--pedantic", "--no-net", METAINFO)
        self.assertEqual(metainfo.returncode, 0, metainfo.stdout + metainfo.stderr)
        self.assertEqual(metainfo.stdout.strip(), "\u2714 Validation was successful.")

    def test_the_metainfo_names_this_release_and_its_files(self):
        text = pathlib.Path(METAINFO).read_text(encoding="utf-8")
        date = run("git", "-C", str(ROOT), "log", "-1", "--format=%cd", "--date=format-local:%Y-%m-%d",
                   env=dict(os.environ, TZ="UTC")).stdout.strip()
        self.assertIn('<release version="%s" date="%s"/>' % (VERSION, date), text)
        launchable = re.search(r'<launchable type="desktop-id">([^<]+)<', text).group(1)
        self.assertTrue(os.path.exists("/usr/share/applications/" + launchable), launchable)
        for binary in re.findall(r"<binary>([^<]+)<", text):
            self.assertTrue(shutil.which(binary), binary)
        # Each screenshot is one of the project's, as published under the
        # homepage.
        shots = re.findall(r">https://quillmend\.org/screenshots/([^<]+)<", text)
        self.assertTrue(shots)
        for name in shots:
            self.assertTrue((ROOT / "docs/screenshots" / name).exists(), name)

    def test_the_completion_offers_documents_and_packages(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in ("Font.glyphspackage", "Other"):
                os.mkdir(os.path.join(folder, name))
            for name in ("Font.glyphs", "notes.txt"):
                pathlib.Path(folder, name).write_text("{}")
            script = ("source /usr/share/bash-completion/bash_completion; "
                      "source /usr/share/bash-completion/completions/quillmend-cli; "
                      "COMP_WORDS=(quillmend-cli \"$1\"); COMP_CWORD=1; COMP_LINE=\"quillmend-cli $1\"; "
                      "COMP_POINT=${#COMP_LINE}; _quillmend_cli; printf '%s\\n' \"${COMPREPLY[@]}\"")
            # As bash shows them: each once.
            offered = lambda word: sorted(set(run("bash", "-c", script, "complete", word,
                                                  cwd=folder).stdout.split("\n")[:-1]))
            self.assertEqual(offered("F"), ["Font.glyphs", "Font.glyphspackage"])
            self.assertIn("Other", offered(""))  # folders, on the way to documents
            self.assertNotIn("notes.txt", offered(""))
            self.assertIn("--check", offered("--"))

    def test_documents_open_with_the_application(self):
        for kind in ("application/x-glyphs", "application/x-glyphspackage"):
            self.assertEqual(run("xdg-mime", "query", "default", kind).stdout.strip(),
                             "quillmend.desktop", kind)

    def test_the_desktop_entry_repairs_a_document(self):
        entry = pathlib.Path(DESKTOP_ENTRY).read_text(encoding="utf-8")
        command = re.search(r"^Exec=(.*)$", entry, re.MULTILINE).group(1).split()
        with tempfile.TemporaryDirectory() as scratch, VirtualDisplay() as display:
            document = os.path.join(scratch, "Font.glyphs")
            pathlib.Path(document).write_text(damage(INTACT), encoding="utf-8")
            arguments = [document if word == "%F" else word for word in command[1:]]
            program = Program(shutil.which(command[0]), display.name, scratch, arguments)
            program.save_and_confirm(save_dialog_title("Font.glyphs"))
            self.assertEqual(pathlib.Path(scratch, "Fixed - Font.glyphs").read_text(encoding="utf-8"),
                             INTACT + "\n")


if __name__ == "__main__":
    unittest.main()
