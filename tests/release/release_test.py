#!/usr/bin/env python3
"""The release artefacts in dist/ (scripts/release.sh), checked as their
users meet them:

- every file named by the one version, and SHA256SUMS true of them;
- the Debian package: lintian finds no error and no warning, the binaries
  carry the hardening of Debian's own packages (hardening-check), and, run
  as root, it installs with apt-get; then quillmend-cli runs from the PATH,
  its manual page and bash completion are found, documents open with the
  application, which, started from its desktop entry's Exec line with a
  damaged document, writes the repaired copy; apt-get remove --purge leaves
  none of its files behind (the machine as it was: nothing else is
  installed or removed, as the build needs every library it depends on);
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
DEB = DIST / ("quillmend_%s_%s.deb" % (VERSION, ARCH))
PAGE = DIST / ("quillmend-%s.html" % VERSION)
WEB = DIST / ("quillmend-web-%s.zip" % VERSION)
MACOS = DIST / ("quillmend-cli-%s-macos.tar.gz" % VERSION)
INTACT = '{\nfamilyName = "\\U3086\\U3081";\nnote = "\\U3042";\n}\n'


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


class Artefacts(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not DEB.exists():
            raise unittest.SkipTest("no release in %s (scripts/release.sh)" % DIST)

    def test_every_file_is_summed_and_named_by_the_version(self):
        sums = (DIST / "SHA256SUMS").read_text().splitlines()
        named = {}
        for line in sums:
            digest, name = line.split("  ", 1)
            named[name] = digest
        self.assertEqual(sorted(named), sorted(p.name for p in DIST.iterdir() if p.name != "SHA256SUMS"))
        self.assertEqual(sorted(named), sorted(p.name for p in (DEB, PAGE, WEB, MACOS)))
        for name, digest in named.items():
            self.assertEqual(hashlib.sha256((DIST / name).read_bytes()).hexdigest(), digest, name)

    def test_lintian_finds_no_error_and_no_warning(self):
        result = run("lintian", "--fail-on", "error,warning", "--no-tag-display-limit", str(DEB))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_the_package_holds_what_a_desktop_needs(self):
        info = run("dpkg-deb", "--field", str(DEB), "Version", "Depends").stdout
        self.assertIn("Version: %s\n" % VERSION, info)
        # Computed from the binaries: Qt and the C++ library at least.
        self.assertRegex(info, r"Depends: .*libqt6widgets6.*libstdc\+\+6")
        contents = run("dpkg-deb", "--contents", str(DEB)).stdout
        for path in ["./usr/bin/quillmend", "./usr/bin/quillmend-cli",
                     "./usr/share/man/man1/quillmend.1.gz", "./usr/share/man/man1/quillmend-cli.1.gz",
                     "./usr/share/bash-completion/completions/quillmend-cli",
                     "./usr/share/applications/quillmend.desktop",
                     "./usr/share/mime/packages/quillmend.xml",
                     "./usr/share/icons/hicolor/scalable/apps/quillmend.svg",
                     "./usr/share/doc/quillmend/copyright"] + [
                "./usr/share/icons/hicolor/%dx%d/apps/quillmend.png" % (size, size)
                for size in (16, 24, 32, 48, 64, 128, 256, 512)]:
            self.assertIn(" %s\n" % path, contents)
        for line in contents.splitlines():
            self.assertIn("root/root", line)

    def test_binaries_are_hardened_as_debian_builds_them(self):
        """hardening-check finds every feature, but two that no binary of
        Debian 12 can show: the control-flow protection marker, which the
        linker drops because Debian 12's C start files (Scrt1.o, crti.o)
        lack it, so the test is that the code itself carries its landing
        pads (endbr64); and, for the application, protected calls, as every
        call of its own that _FORTIFY_SOURCE could check is on a buffer
        sized at run time (hardening-check then finds only unprotected
        ones)."""
        with tempfile.TemporaryDirectory() as folder:
            run("dpkg-deb", "-x", str(DEB), folder)
            for program, waived in (("quillmend-cli", ["--nocfprotection"]),
                                    ("quillmend", ["--nocfprotection", "--nofortify"])):
                binary = os.path.join(folder, "usr/bin", program)
                with self.subTest(program):
                    result = run("hardening-check", "--verbose", *waived, binary)
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                    self.assertIn("Stack protected: yes", result.stdout)
                    self.assertIn("Immediate binding: yes", result.stdout)
                    self.assertGreater(run("objdump", "-d", binary).stdout.count("endbr64"), 100)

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


@unittest.skipUnless(os.geteuid() == 0, "installing a package needs root")
class InstalledPackage(unittest.TestCase):
    """The package installed with apt-get, as a user installs it, then
    removed; every check in between."""

    @classmethod
    def setUpClass(cls):
        if not DEB.exists():
            raise unittest.SkipTest("no release in %s (scripts/release.sh)" % DIST)
        if run("dpkg-query", "-W", "quillmend").returncode == 0:
            raise unittest.SkipTest("quillmend is installed already: this test would remove it")
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        result = run("apt-get", "install", "-y", "-q", "--no-install-recommends", str(DEB), env=env)
        if result.returncode != 0:
            raise AssertionError("apt-get install failed:\n" + result.stdout + result.stderr)
        cls.files = [line for line in run("dpkg-query", "-L", "quillmend").stdout.splitlines()
                     if os.path.isfile(line) or os.path.islink(line)]

    @classmethod
    def tearDownClass(cls):
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        result = run("apt-get", "remove", "--purge", "-y", "-q", "quillmend", env=env)
        if result.returncode != 0:
            raise AssertionError("apt-get remove failed:\n" + result.stdout + result.stderr)
        left = [path for path in cls.files if os.path.lexists(path)]
        if left:
            raise AssertionError("left behind: %s" % left)

    def test_the_command_line_from_the_path(self):
        self.assertEqual(shutil.which("quillmend-cli"), "/usr/bin/quillmend-cli")
        self.assertEqual(run("quillmend-cli", "--version").stdout.strip(), "quillmend-cli %s" % VERSION)
        self.assertEqual(run("quillmend", "--version", env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
                         .stdout.strip(), "Quillmend %s" % VERSION)
        self.assertEqual(run("man", "-w", "quillmend-cli").stdout.strip(),
                         "/usr/share/man/man1/quillmend-cli.1.gz")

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
        entry = pathlib.Path("/usr/share/applications/quillmend.desktop").read_text(encoding="utf-8")
        command = re.search(r"^Exec=(.*)$", entry, re.MULTILINE).group(1).split()
        with tempfile.TemporaryDirectory() as scratch, VirtualDisplay() as display:
            document = os.path.join(scratch, "Font.glyphs")
            pathlib.Path(document).write_text(damage(INTACT), encoding="utf-8")
            arguments = [document if word == "%F" else word for word in command[1:]]
            program = Program(shutil.which(command[0]), display.name, scratch, arguments)
            program.answer_and_expect_exit(save_dialog_title("Font.glyphs"), "Return")
            self.assertEqual(pathlib.Path(scratch, "Fixed - Font.glyphs").read_text(encoding="utf-8"),
                             INTACT + "\n")


if __name__ == "__main__":
    unittest.main()
