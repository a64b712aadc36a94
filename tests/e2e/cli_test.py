#!/usr/bin/env python3
"""End-to-end tests of quillmend-cli: the real executable on real files, and
the format's reference reader (python3-openstep-plist) to check that what it
writes reads back as the undamaged document."""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

import openstep_plist

HERE = pathlib.Path(__file__).resolve().parent
TESTS = HERE.parent
sys.path.insert(0, str(TESTS / "tools"))
from damage_glyphs import damage  # noqa: E402

CLI = os.environ.get("QUILLMEND_CLI", str(TESTS.parent / "build/cli/quillmend-cli"))
CORPUS_FOLDERS = [TESTS / "data/corpus",
                  pathlib.Path(os.environ.get("QUILLMEND_SHARED_CORPUS",
                                              TESTS.parent.parent / "shared/corpus"))]


def read_plist(path):
    with open(path, encoding="utf-8", newline="") as f:
        return openstep_plist.loads(f.read())


def with_line_feeds(text):
    return text.replace("\r\n", "\n").replace("\r", "\n")


class CliTestCase(unittest.TestCase):
    def setUp(self):
        self.dir = pathlib.Path(tempfile.mkdtemp(prefix="quillmend-e2e-"))

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def run_cli(self, *args):
        return subprocess.run([CLI, *map(str, args)], capture_output=True, text=True,
                              cwd=self.dir, timeout=120)

    def write(self, name, text):
        path = self.dir / name
        path.write_bytes(text.encode("utf-8") if isinstance(text, str) else text)
        return path

    def assert_repairs_to(self, intact_text, name="Font.glyphs"):
        """Damages `intact_text`, repairs it, and checks that the reader sees
        in the copy what it sees in the intact document."""
        damaged = damage(intact_text)
        document = self.write(name, damaged)
        result = self.run_cli(document)
        self.assertEqual(result.returncode, 0, result.stderr)
        copy = self.dir / ("Fixed - " + name)
        self.assertEqual(read_plist(copy), openstep_plist.loads(with_line_feeds(intact_text)))
        self.assertEqual(document.read_bytes(), damaged.encode("utf-8"))  # never written
        return copy


class RoundTrips(CliTestCase):
    def test_sample_document(self):
        shutil.copy(TESTS.parent / "examples/Sample.glyphs", self.dir)
        result = self.run_cli("Sample.glyphs")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Sample.glyphs: repaired 6 runs; saved", result.stdout)
        self.assertEqual(read_plist(self.dir / "Fixed - Sample.glyphs"),
                         read_plist(TESTS / "data/Sample-intact.glyphs"))

    def test_small_documents(self):
        documents = {
            "japanese": r'{familyName = "\U3086\U3081\U307F\U660E\U671D";}',
            "raw utf-8": '{familyName = "ゆめみ明朝 Regular";}',
            "accented": r'{designer = "Tar\U00F4 B\U0159ezina"; x = "\U00C6B";}',
            "emoji": r'{note = "ok \UD83D\UDC4D\UD83D\UDE00!";}',
            "fullwidth": r'{note = "\UFF01\UFF08\UFF21\UFF09 \UFF76\UFF85 \U3042";}',
            "newline escapes": r'{note = "\U3042\012\U3044\012";}',
            "escaped quotes": r'{note = "\U300C\"\U3042\"\U300D \"q\" \U00E9";}',
            "escaped backslashes": r'{note = "\\ \U3042 \\\\ \\UFF41";}',
            "crlf": '{\r\nnote = "\\U3042\r\nx";\r\n}\r\n',
            "astral": r'{note = "\UD840\UDC0B \UDBFF\UDFFF";}',
        }
        for label, text in documents.items():
            with self.subTest(label):
                self.assert_repairs_to(text, name=label + ".glyphs")

    def test_real_documents(self):
        seen = set()
        for folder in CORPUS_FOLDERS:
            for path in sorted(folder.glob("*.glyphs")) if folder.is_dir() else []:
                if path.name in seen:
                    continue  # the repository holds copies of a few
                with self.subTest(path.name):
                    intact = path.read_text(encoding="utf-8")
                    if damage(intact) == intact:
                        continue  # nothing outside ASCII to damage
                    self.assert_repairs_to(intact, name=path.name)
                    seen.add(path.name)
        self.assertTrue(seen)

    def test_real_documents_without_damage(self):
        for path in sorted((TESTS / "data/corpus").glob("*.glyphs")):
            with self.subTest(path.name):
                shutil.copy(path, self.dir)
                result = self.run_cli("--check", path.name)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout, path.name + ": no mojibake; nothing to repair\n")


class Outcomes(CliTestCase):
    DAMAGED = r'{name = "\UFFE3\UFF81\UFF82";}'

    def test_bad_input(self):
        self.write("Font.glyphs", self.DAMAGED)
        (self.dir / "Folder.glyphs").mkdir()
        self.write("Font.glyphs.txt", self.DAMAGED)
        self.write("Taken.glyphs", self.DAMAGED)
        self.write("Fixed - Taken.glyphs", "keep")
        os.symlink("Font.glyphs", self.dir / "Link.glyphs")
        self.write("file", "")
        cases = [
            (["Missing.glyphs"], 2, "quillmend-cli: Missing.glyphs: no such file\n"),
            (["Folder.glyphs"], 2,
             "quillmend-cli: Folder.glyphs: is a folder or special file, not a document\n"),
            (["Font.glyphs.txt"], 2, "quillmend-cli: Font.glyphs.txt: not a Glyphs document "
                                     "(the name must end in .glyphs)\n"),
            (["Taken.glyphs"], 2, "quillmend-cli: Fixed - Taken.glyphs: already exists; "
                                  "use --force to replace it\n"),
            (["-o", "Font.glyphs", "Font.glyphs"], 2,
             "quillmend-cli: Font.glyphs: is the document itself; the document is never "
             "written to\n"),
            (["-f", "-o", "Link.glyphs", "Font.glyphs"], 2,
             "quillmend-cli: Link.glyphs: is the document itself; the document is never "
             "written to\n"),
            (["-o", "file/copy.glyphs", "Font.glyphs"], 2,
             "quillmend-cli: file/copy.glyphs: cannot write the repaired copy: "
             "Not a directory\n"),
            ([], 64, "quillmend-cli: no document given\n"
                     "Try 'quillmend-cli --help' for more information.\n"),
        ]
        for args, status, stderr in cases:
            with self.subTest(args):
                result = self.run_cli(*args)
                self.assertEqual((result.returncode, result.stderr), (status, stderr))
        self.assertEqual((self.dir / "Font.glyphs").read_text(), self.DAMAGED)
        self.assertEqual((self.dir / "Fixed - Taken.glyphs").read_text(), "keep")
        self.assertEqual(sorted(p.name for p in self.dir.iterdir()),
                         ["Fixed - Taken.glyphs", "Folder.glyphs", "Font.glyphs",
                          "Font.glyphs.txt", "Link.glyphs", "Taken.glyphs", "file"])

    def test_upper_case_extension_is_a_document(self):
        self.write("FONT.GLYPHS", self.DAMAGED)
        result = self.run_cli("FONT.GLYPHS")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue((self.dir / "Fixed - FONT.GLYPHS").exists())

    def test_check_writes_nothing(self):
        self.write("Font.glyphs", self.DAMAGED)
        result = self.run_cli("--check", "Font.glyphs")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout,
                         "Font.glyphs: 1 run of damaged text; 1 can be repaired, 0 would be left\n")
        self.assertEqual(os.listdir(self.dir), ["Font.glyphs"])

    def test_runs_left_are_reported_and_the_rest_repaired(self):
        self.write("Font.glyphs", '{\na = "\\UFFE3\\UFF81\\UFF82\\UFFZ";\nb = "%s";\n}\n'
                   % self.DAMAGED[9:-3])
        result = self.run_cli("Font.glyphs")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, "quillmend-cli: Font.glyphs:2: damaged text left as it "
                                        "was: \\UFF without two hexadecimal digits\n")
        self.assertIn("repaired 1 run, left 1 as they were", result.stdout)
        copy = read_plist(self.dir / "Fixed - Font.glyphs")
        self.assertEqual(copy["b"], "あ")

    def test_output_options_and_force(self):
        self.write("A.glyphs", self.DAMAGED)
        self.write("B.glyphs", self.DAMAGED)
        (self.dir / "out").mkdir()
        self.assertEqual(self.run_cli("--output-dir", "out", "A.glyphs", "B.glyphs").returncode, 0)
        self.assertEqual(sorted(os.listdir(self.dir / "out")),
                         ["Fixed - A.glyphs", "Fixed - B.glyphs"])
        self.write("target.glyphs", "old")
        self.assertEqual(self.run_cli("-o", "target.glyphs", "A.glyphs").returncode, 2)
        self.assertEqual(self.run_cli("A.glyphs", "-f", "-o", "target.glyphs").returncode, 0)
        self.assertEqual(read_plist(self.dir / "target.glyphs"), {"name": "あ"})

    def test_help_and_version(self):
        result = self.run_cli("--help")
        self.assertEqual(result.returncode, 0)
        self.assertIn("exit status:", result.stdout)
        result = self.run_cli("--version")
        self.assertRegex(result.stdout, r"^quillmend-cli \d+\.\d+\.\d+\n$")


if __name__ == "__main__":
    unittest.main()
