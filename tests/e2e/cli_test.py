#!/usr/bin/env python3
"""End-to-end tests of quillmend-cli: the real executable on real files, and
the format's reference reader (python3-openstep-plist) to check that what it
writes reads back as the undamaged document."""

import base64
import json
import os
import pathlib
import shutil
import subprocess
import unittest

import openstep_plist

from support import A, CLI, ROOT, TESTS, FolderTestCase, read_plist
from damage_glyphs import damage, resave

CORPUS_FOLDERS = [TESTS / "data/corpus",
                  pathlib.Path(os.environ.get("QUILLMEND_SHARED_CORPUS",
                                              ROOT.parent / "shared/corpus"))]


def with_line_feeds(text):
    return text.replace("\r\n", "\n").replace("\r", "\n")


class CliTestCase(FolderTestCase):
    def assert_repairs_to(self, intact_text, name="Font.glyphs"):
        """Damages `intact_text`, in the escaped form and in the raw form that
        an editor saving it again gives, repairs each, and checks that the
        reader sees in the copy what it sees in the intact document."""
        for form, damaged in (("escaped", damage(intact_text)),
                              ("raw", resave(damage(intact_text)))):
            with self.subTest(form=form):
                document = self.write(name, damaged)
                copy = self.dir / ("Fixed - " + name)
                if copy.exists():
                    copy.unlink()
                result = self.run_cli(document)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(read_plist(copy),
                                 openstep_plist.loads(with_line_feeds(intact_text)))
                self.assertEqual(document.read_bytes(), damaged.encode("utf-8"))  # never written


class RoundTrips(CliTestCase):
    def test_sample_document(self):
        shutil.copy(ROOT / "examples/Sample.glyphs", self.dir)
        result = self.run_cli("Sample.glyphs")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Sample.glyphs: repaired 10 runs; saved", result.stdout)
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

    def test_damage_damaged_again_comes_off_in_one_run(self):
        """A damaged document saved by the broken writer once more (or
        saved again by an editor in between) is repaired whole, layer by
        layer, in one run: the copy reads, to the format's reader and to the
        font builders' (glyphsLib), as the intact document."""
        import glyphsLib  # Debian's python3-glyphslib
        path = TESTS / "data/corpus/go108go__Chokokutai__Chokokutai.glyphs"
        intact = path.read_text(encoding="utf-8")
        expected = glyphsLib.dumps(glyphsLib.GSFont(str(path)))
        layered = {
            "twice, escaped over raw": damage(resave(damage(intact))),
            "twice, raw": resave(damage(resave(damage(intact)))),
            "three times": damage(resave(damage(resave(damage(intact))))),
        }
        for label, damaged in layered.items():
            with self.subTest(label):
                self.write("Font.glyphs", damaged)
                copy = self.dir / "Fixed - Font.glyphs"
                copy.unlink(missing_ok=True)
                result = self.run_cli("Font.glyphs")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(read_plist(copy), openstep_plist.loads(intact))
                self.assertEqual(glyphsLib.dumps(glyphsLib.GSFont(str(copy))), expected)
        # Each run says how many times its text was damaged.
        self.write("Font.glyphs", damage(resave(damage('{\nname = "\u3042";\n}\n'))))
        result = self.run_cli("--check", "Font.glyphs")
        self.assertIn(":2: ", result.stdout)
        self.assertIn(" -> \u3042 (damaged 2 times)\n", result.stdout)
        run, = json.loads(self.run_cli("--json", "--check", "Font.glyphs").stdout)[
            "documents"][0]["runs"]
        self.assertEqual((run["becomes"], run["layers"]), ("\u3042", 2))

    def test_real_documents_without_damage(self):
        for path in sorted((TESTS / "data/corpus").glob("*.glyphs")):
            with self.subTest(path.name):
                shutil.copy(path, self.dir)
                result = self.run_cli("--check", path.name)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout, path.name + ": no mojibake; nothing to repair\n")


class Outcomes(CliTestCase):
    DAMAGED = '{name = "%s";}' % A

    def test_usage_error(self):
        result = self.run_cli()
        self.assertEqual((result.returncode, result.stderr),
                         (64, "quillmend-cli: no document given\n"
                              "Try 'quillmend-cli --help' for more information.\n"))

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
                         "Font.glyphs:1: name: \uffe3\uff81\uff82 -> \u3042\n"
                         "Font.glyphs: 1 run of damaged text; 1 can be repaired, 0 would be left\n")
        self.assertEqual(os.listdir(self.dir), ["Font.glyphs"])

    def test_text_that_may_be_genuine_is_left_and_reported(self):
        # Damage followed by a fullwidth ! typed later, and a yen sign before
        # halfwidth katakana: each is kept as it is, and named.
        self.write("Font.glyphs", '{\na = "\\UFFE3\\UFF81\\UFF82\\UFF01";\nb = "%s";\n'
                   'c = "\uffe5\uff83\uff9e\uff70\uff80";\n}\n' % self.DAMAGED[9:-3])
        result = self.run_cli("Font.glyphs")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr,
                         "quillmend-cli: Font.glyphs:2: a: left as it was, may be genuine text: "
                         "\uffe3\uff81\uff82\uff01\n"
                         "quillmend-cli: Font.glyphs:4: c: left as it was, may be genuine text: "
                         "\uffe5\uff83\uff9e\uff70\uff80\n")
        self.assertIn("repaired 1 run, left 2 as they were", result.stdout)
        copy = read_plist(self.dir / "Fixed - Font.glyphs")
        self.assertEqual(copy, {"a": "\uffe3\uff81\uff82\uff01", "b": "\u3042",
                                "c": "\uffe5\uff83\uff9e\uff70\uff80"})

    def test_verbose_and_json_reports(self):
        self.write("Font.glyphs", '{\na = "%s";\nb = "\uffe3\uff81\uff82\uff01";\n}\n'
                   % self.DAMAGED[9:-3])
        result = self.run_cli("--verbose", "Font.glyphs")
        self.assertEqual(result.stdout,
                         "Font.glyphs:2: a: \uffe3\uff81\uff82 -> \u3042\n"
                         "Font.glyphs:3: b: \uffe3\uff81\uff82\uff01: left, may be genuine text\n"
                         "Font.glyphs: repaired 1 run, left 1 as they were; "
                         "saved \"Fixed - Font.glyphs\"\n")
        # What is left is a warning, on stderr, with or without the list.
        self.assertEqual(result.stderr,
                         "quillmend-cli: Font.glyphs:3: b: left as it was, may be genuine text: "
                         "\uffe3\uff81\uff82\uff01\n")
        result = self.run_cli("--json", "--check", "Font.glyphs", "Missing.glyphs")
        self.assertEqual(result.returncode, 2)
        self.assertEqual(json.loads(result.stdout), {"documents": [
            {"document": "Font.glyphs", "outcome": "repairable", "runs_found": 2,
             "runs_repaired": 1, "runs_left": 1, "runs": [
                 {"line": 2, "key": "a", "form": "escaped", "text": "\uffe3\uff81\uff82",
                  "becomes": "\u3042"},
                 {"line": 3, "key": "b", "form": "raw", "text": "\uffe3\uff81\uff82\uff01",
                  "left": "may be genuine text"}],
             "left_runs": [{"line": 3, "key": "b", "text": "\uffe3\uff81\uff82\uff01"}],
             "left_named": "3 (b): \uffe3\uff81\uff82\uff01",
             "warnings_found": 0, "warnings": []},
            # Never read: no counts, which would say it holds no damage.
            {"document": "Missing.glyphs", "outcome": "missing", "runs": [],
             "error": "no such file"}]})

    def test_characters_a_reader_cannot_see_are_shown_and_escaped(self):
        """A run that stands for a right-to-left override and a C1 control
        (NEXT LINE): the lines for people show each as its code point, where
        raw they would turn the line round and break it; --json escapes each
        and reads back as the characters themselves."""
        becomes = "\u3042\u202e\u3044\u0085\u3046"
        units = "".join("\\UFF%02X" % b for b in becomes.encode())
        self.write("Font.glyphs", '{\nname = "%s";\n}\n' % units)
        shown = ("Font.glyphs:2: name: %s -> \u3042<U+202E>\u3044<U+0085>\u3046\n"
                 % "".join(chr(0xFF00 | b) for b in becomes.encode()))
        result = self.run_cli("--check", "Font.glyphs")
        self.assertEqual(result.stdout.splitlines(keepends=True)[0], shown)
        result = self.run_cli("--verbose", "Font.glyphs")
        self.assertEqual(result.stdout.splitlines(keepends=True)[0], shown)
        result = self.run_cli("--json", "--check", "Font.glyphs")
        self.assertIn('"becomes": "\u3042\\u202e\u3044\\u0085\u3046"', result.stdout)
        self.assertNotIn("\u202e", result.stdout)
        self.assertNotIn("\u0085", result.stdout)
        run, = json.loads(result.stdout)["documents"][0]["runs"]
        self.assertEqual(run["becomes"], becomes)

    def test_text_that_breaks_font_builds_is_warned_of_and_kept(self):
        """Control characters, half a surrogate pair, a byte order mark and
        bytes that are not UTF-8: each named with its line in every report,
        kept byte for byte in the copy; the status changes only with
        --strict."""
        document = (b"\xef\xbb\xbf{\nfamilyName = \"caf\xe9\";\nnote = \"\\UD83D and \\U0007\";\n"
                    b"n = \"%s\";\nbell = \"a\x07b\";\n}\n" % self.DAMAGED[9:-3].encode())
        (self.dir / "Font.glyphs").write_bytes(document)
        said = ["Font.glyphs:1: warning: byte order mark <U+FEFF> before the text; "
                "readers of the format refuse it",
                "Font.glyphs:2: familyName: warning: bytes that are not UTF-8: <E9>",
                "Font.glyphs:3: note: warning: \\UD83D is half of a surrogate pair, without its "
                "other half; font compilers stop on it",
                "Font.glyphs:3: note: warning: control character \\U0007; the format's readers "
                "and font tools refuse it",
                "Font.glyphs:5: bell: warning: control character <U+0007>; the format's readers "
                "and font tools refuse it"]
        summary = "Font.glyphs: 5 warnings; the text they name is left as it is"
        result = self.run_cli("--check", "Font.glyphs")
        self.assertEqual(result.returncode, 1)  # for the damage
        self.assertEqual(result.stdout.splitlines(),
                         said[:4] + ["Font.glyphs:4: n: \uffe3\uff81\uff82 -> \u3042", said[4],
                                     "Font.glyphs: 1 run of damaged text; 1 can be repaired, "
                                     "0 would be left", summary])
        result = self.run_cli("Font.glyphs")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr.splitlines(), ["quillmend-cli: " + line for line in said])
        self.assertEqual(result.stdout.splitlines()[-1], summary)
        expected = document.replace(self.DAMAGED[9:-3].encode(), b"\\U3042") + b"\n"
        self.assertEqual((self.dir / "Fixed - Font.glyphs").read_bytes(), expected)
        for strict in ([], ["--strict"]):
            with self.subTest(strict=strict):
                result = self.run_cli(*strict, "--force", "Font.glyphs")
                self.assertEqual(result.returncode, 1 if strict else 0, result.stderr)
        report, = json.loads(self.run_cli("--json", "--check", "Font.glyphs").stdout)["documents"]
        self.assertEqual(report["warnings_found"], 5)
        self.assertEqual([(w["line"], w["kind"], w["text"]) for w in report["warnings"]],
                         [(1, "byte-order-mark", "<U+FEFF>"), (2, "not-utf8", "<E9>"),
                          (3, "lone-surrogate", "\\UD83D"), (3, "control-character", "\\U0007"),
                          (5, "control-character", "<U+0007>")])
        # Warnings alone: no damage, status 0, or 1 with --strict.
        self.write("Clean.glyphs", '{\nnote = "\\UDE00";\n}\n')
        self.assertEqual(self.run_cli("--check", "Clean.glyphs").returncode, 0)
        self.assertEqual(self.run_cli("--check", "--strict", "Clean.glyphs").returncode, 1)

    def test_text_read_in_a_code_page_is_repaired_only_when_asked(self):
        """Outside damaged runs, UTF-8 read as Latin-1 is a warning naming what
        it would become; --code-pages repairs it, in its own form."""
        self.write("Font.glyphs", '{\nfamilyName = "contrase\u00c3\u00b1a";\n'
                   'note = "\\U00C3\\U00A9t\\U00C3\\U00A9 caf\u00e9 \u00ab\u00e9cole\u00bb";\n}\n')
        result = self.run_cli("--check", "Font.glyphs")
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stdout.splitlines()[:2], [
            "Font.glyphs:2: familyName: warning: may be UTF-8 read in a code page: "
            "\u00c3\u00b1 -> \u00f1 (Latin-1); --code-pages repairs it",
            "Font.glyphs:3: note: warning: may be UTF-8 read in a code page: "
            "\\U00C3\\U00A9 -> \u00e9 (Latin-1); --code-pages repairs it"])
        self.assertEqual(self.run_cli("--check", "--strict", "Font.glyphs").returncode, 1)
        self.assertFalse((self.dir / "Fixed - Font.glyphs").exists())
        result = self.run_cli("--code-pages", "--json", "Font.glyphs")
        self.assertEqual(result.returncode, 0, result.stderr)
        report, = json.loads(result.stdout)["documents"]
        self.assertEqual([(r["key"], r["becomes"], r["code_page"], r["misread"])
                          for r in report["runs"]],
                         [("familyName", "\u00f1", "Latin-1", True)] +
                         [("note", "\u00e9", "Latin-1", True)] * 2)
        self.assertEqual(read_plist(self.dir / "Fixed - Font.glyphs"),
                         {"familyName": "contrase\u00f1a",
                          "note": "\u00e9t\u00e9 caf\u00e9 \u00ab\u00e9cole\u00bb"})
        self.assertIn('note = "\\U00E9t\\U00E9 caf\u00e9',
                      (self.dir / "Fixed - Font.glyphs").read_text(encoding="utf-8"))

    def test_json_names_every_file_exactly_and_one_outcome_per_situation(self):
        name = b"F\xffont.glyphs"  # not UTF-8, as file names may be
        (self.dir / os.fsdecode(name)).write_bytes(self.DAMAGED.encode())
        self.write("Genuine.glyphs", '{\nn = "\\UFFE5\\UFF83\\UFF9E\\UFF70";\n}\n')
        (self.dir / "out").mkdir()
        result = subprocess.run([CLI, "--json", "-d", "out", name, "Genuine.glyphs"],
                                cwd=self.dir, capture_output=True, timeout=60)
        font, genuine = json.loads(result.stdout)["documents"]
        self.assertEqual((font["document"], font["document_base64"]),
                         ("F\ufffdont.glyphs", base64.b64encode(name).decode()))
        self.assertEqual(base64.b64decode(font["target_base64"]), b"out/Fixed - " + name)
        self.assertTrue((self.dir / os.fsdecode(base64.b64decode(font["target_base64"]))).exists())
        self.assertNotIn("document_base64", genuine)
        checked = json.loads(self.run_cli("--json", "--check", "Genuine.glyphs").stdout)
        self.assertEqual((genuine["outcome"], checked["documents"][0]["outcome"]),
                         ("nothing-repaired", "nothing-repaired"))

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

    def test_the_readme_names_what_the_executable_writes(self):
        """Every kind of warning that --json gives is among those the README
        lists, and the README counts the fuzz targets there are."""
        self.write("Warned.glyphs", b'\xef\xbb\xbf{\na = "x\\U0007";\nb = "\\UD83D";\n'
                   b'c = "\xff";\nd = "contrase\xc3\x83\xc2\xb1a";\n}\n')
        result = self.run_cli("--json", "--check", "Warned.glyphs")
        kinds = {w["kind"] for w in json.loads(result.stdout)["documents"][0]["warnings"]}
        self.assertEqual(len(kinds), 5, kinds)
        readme = (ROOT / "README.md").read_text()
        json_paragraph = readme[readme.index("`--json` prints `{"):]
        json_paragraph = json_paragraph[:json_paragraph.index("\n\n")]
        for kind in kinds:
            self.assertIn("`%s`" % kind, json_paragraph)
        targets = len(list((ROOT / "fuzz").glob("*_fuzzer.cc")))
        numbers = ["One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"]
        self.assertIn("\n%s libFuzzer targets" % numbers[targets - 1], readme)


if __name__ == "__main__":
    unittest.main()
