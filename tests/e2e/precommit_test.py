#!/usr/bin/env python3
"""The hooks of .pre-commit-hooks.yaml as a font project meets them: Debian's
pre-commit runs them (try-repo, and a real commit through an installed hook)
in a scratch git repository, with the quillmend-cli under test on the PATH,
as `language: system` finds the installed one."""

import os
import pathlib
import shutil
import stat
import subprocess
import unittest

from support import A, CLI, ROOT, TESTS, FolderTestCase, read_plist

DAMAGED = (ROOT / "examples/Sample.glyphs").read_bytes()
INTACT = TESTS / "data/Sample-intact.glyphs"
FONTINFO = '{\n.formatVersion = 3;\nfamilyName = "%s";\n}\n' % A
GLYPH = '{\nglyphname = a;\nunicode = 97;\n}\n'


class PreCommitTestCase(FolderTestCase):
    def setUp(self):
        super().setUp()
        self.env = dict(os.environ,
                        PATH=str(pathlib.Path(CLI).resolve().parent) + os.pathsep +
                        os.environ["PATH"],
                        PRE_COMMIT_HOME=str(self.dir / "cache"),
                        GIT_CONFIG_GLOBAL=os.devnull, GIT_CONFIG_NOSYSTEM="1",
                        GIT_AUTHOR_NAME="Designer", GIT_AUTHOR_EMAIL="d@example.org",
                        GIT_COMMITTER_NAME="Designer", GIT_COMMITTER_EMAIL="d@example.org")
        # The hooks as a project would fetch them: a repository with the
        # file at its root.
        self.hooks = self.dir / "hooks"
        self.hooks.mkdir()
        shutil.copy(ROOT / ".pre-commit-hooks.yaml", self.hooks)
        self.git(self.hooks, "init", "-q")
        self.git(self.hooks, "add", ".pre-commit-hooks.yaml")
        self.git(self.hooks, "commit", "-qm", "hooks")
        self.font = self.dir / "font"
        self.font.mkdir()
        self.git(self.font, "init", "-q")

    def git(self, where, *args):
        return subprocess.run(["git", *args], cwd=where, env=self.env, check=True,
                              capture_output=True, text=True)

    def add(self, name, data):
        path = self.font / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data.encode() if isinstance(data, str) else data)
        self.git(self.font, "add", name)
        return path

    def try_hook(self, hook):
        """pre-commit try-repo on the staged files; its exit status and what
        the user reads."""
        run = subprocess.run(["pre-commit", "try-repo", "--color", "never", str(self.hooks), hook],
                             cwd=self.font, env=self.env, capture_output=True, text=True,
                             timeout=300)
        return run.returncode, run.stdout + run.stderr

    def add_package(self):
        self.add("Font.glyphspackage/fontinfo.plist", FONTINFO)
        self.add("Font.glyphspackage/glyphs/a.glyph", GLYPH)


class CheckHookTest(PreCommitTestCase):
    def test_a_damaged_document_stops_the_commit_with_each_run_named(self):
        self.add("Font.glyphs", DAMAGED)
        self.add("Intact.glyphs", INTACT.read_bytes())
        status, output = self.try_hook("quillmend-check")
        self.assertEqual(status, 1, output)
        self.assertIn("Glyphs documents hold no mojibake", output)
        self.assertIn("Failed", output)
        self.assertIn("Font.glyphs:5: familyName: ", output)
        self.assertIn("-> \u3086\u3081\u307f\u660e\u671d", output)
        self.assertIn("Intact.glyphs: no mojibake", output)

    def test_clean_documents_pass(self):
        self.add("Intact.glyphs", INTACT.read_bytes())
        self.add("notes.txt", "\\UFFE3\\UFF81\\UFF82 is not a document")
        status, output = self.try_hook("quillmend-check")
        self.assertEqual(status, 0, output)
        self.assertRegex(output, r"Glyphs documents hold no mojibake\.+Passed")

    def test_a_file_of_a_package_is_checked_as_its_package_once(self):
        self.add_package()
        status, output = self.try_hook("quillmend-check")
        self.assertEqual(status, 1, output)
        self.assertIn("Font.glyphspackage/fontinfo.plist:3: familyName: ", output)
        # Both files were staged; the package is read and reported once.
        self.assertEqual(output.count("Font.glyphspackage: 1 run of damaged text"), 1, output)
        self.assertNotIn("not a Glyphs document", output)

        # Committed without the hook, then only a clean glyph changes: the
        # damage elsewhere in the package still stops the commit.
        self.git(self.font, "commit", "-qm", "package")
        self.add("Font.glyphspackage/glyphs/a.glyph", GLYPH.replace("97", "98"))
        status, output = self.try_hook("quillmend-check")
        self.assertEqual(status, 1, output)
        self.assertIn("Font.glyphspackage/fontinfo.plist:3: familyName: ", output)


class RepairHookTest(PreCommitTestCase):
    def test_repairs_in_place_and_stops_the_commit_for_the_repair_to_be_staged(self):
        document = self.add("Font.glyphs", DAMAGED)
        document.chmod(0o640)
        self.add_package()
        intact = self.add("Intact.glyphs", INTACT.read_bytes())
        before = intact.stat()
        # What the command line makes of the document, as a filter.
        expected = subprocess.run([CLI, "-o", "-", "-"], input=DAMAGED, capture_output=True,
                                  check=True).stdout

        status, output = self.try_hook("quillmend-repair")
        self.assertEqual(status, 1, output)
        self.assertIn("files were modified by this hook", output)
        self.assertEqual(document.read_bytes(), expected)
        self.assertEqual(read_plist(document), read_plist(INTACT))
        self.assertEqual(stat.S_IMODE(document.stat().st_mode), 0o640)
        self.assertEqual(read_plist(self.font / "Font.glyphspackage/fontinfo.plist")["familyName"],
                         "\u3042")
        self.assertEqual((self.font / "Font.glyphspackage/glyphs/a.glyph").read_text(), GLYPH)
        # A document without damage is not written at all; no copy, no
        # unfinished file is left beside any.
        self.assertEqual(intact.stat().st_ino, before.st_ino)
        self.assertEqual(sorted(p.name for p in self.font.iterdir()),
                         [".git", "Font.glyphs", "Font.glyphspackage", "Intact.glyphs"])

        # Staged as repaired, the commit goes through both hooks.
        self.git(self.font, "add", "-A")
        for hook in ("quillmend-repair", "quillmend-check"):
            status, output = self.try_hook(hook)
            self.assertEqual(status, 0, output)


class LongListTest(PreCommitTestCase):
    """pre-commit hands a hook at most 128 KiB of names a run, so the files
    of a large package staged whole come in several runs of the command
    line, one after another: each package is still checked, or repaired,
    once, and said once to be what it is. A file whose name starts with "-"
    is a file."""

    GLYPHS = 20000
    DAMAGED_GLYPHS = range(0, GLYPHS, 10)  # 2,000 of them, all over the list

    def setUp(self):
        super().setUp()
        glyphs = self.font / "Font.glyphspackage/glyphs"
        glyphs.mkdir(parents=True)
        (self.font / "Font.glyphspackage/fontinfo.plist").write_text(FONTINFO)
        damaged = set(self.DAMAGED_GLYPHS)
        for i in range(self.GLYPHS):
            (glyphs / ("uni%05X.glyph" % (0xE000 + i))).write_text(
                '{\nglyphname = g%d;\nnote = "%s";\n}\n' % (i, A if i in damaged else "ok"))
        (self.font / "-v.glyphs").write_text(FONTINFO)
        (self.font / "Intact.glyphs").write_bytes(INTACT.read_bytes())
        self.git(self.font, "add", "-A")
        self.runs = 1 + len(self.DAMAGED_GLYPHS)  # fontinfo's familyName and the notes

    def test_a_package_in_several_runs_is_checked_once(self):
        status, output = self.try_hook("quillmend-check")
        self.assertEqual(status, 1, output[-2000:])
        self.assertEqual(output.count("\nFont.glyphspackage/"), self.runs)
        self.assertEqual(output.count("Font.glyphspackage: %d runs of damaged text" % self.runs),
                         1)
        self.assertEqual(output.count("Font.glyphspackage"), self.runs + 1)
        self.assertIn("-v.glyphs:3: familyName: ", output)
        self.assertIn("Intact.glyphs: no mojibake", output)
        self.assertNotIn("quillmend-cli:", output)  # no error, no unknown option
        # Another run of pre-commit checks it again, as a new list.
        status, again = self.try_hook("quillmend-check")
        self.assertEqual(status, 1)
        self.assertEqual(again.count("Font.glyphspackage: %d runs of damaged text" % self.runs), 1)

    def test_a_package_in_several_runs_is_repaired_once_and_said_so(self):
        status, output = self.try_hook("quillmend-repair")
        self.assertEqual(status, 1, output[-2000:])
        self.assertIn("files were modified by this hook", output)
        self.assertEqual(output.count("Font.glyphspackage"), 1, output[-2000:])
        self.assertIn("Font.glyphspackage: repaired %d runs; saved in its place" % self.runs,
                      output)
        self.assertIn("-v.glyphs: repaired 1 run; saved in its place", output)
        self.assertEqual(read_plist(self.font / "Font.glyphspackage/glyphs/uni0E00A.glyph")["note"],
                         "\u3042")
        self.assertEqual(read_plist(self.font / "-v.glyphs")["familyName"], "\u3042")


class InstalledHookTest(PreCommitTestCase):
    def test_git_commit_stops_on_damage_and_goes_through_once_repaired(self):
        # The configuration the README gives, with this repository's hooks.
        rev = self.git(self.hooks, "rev-parse", "HEAD").stdout.strip()
        (self.font / ".pre-commit-config.yaml").write_text(
            "repos:\n"
            f"  - repo: {self.hooks}\n"
            f"    rev: {rev}\n"
            "    hooks:\n"
            "      - id: quillmend-check\n")
        self.git(self.font, "add", ".pre-commit-config.yaml")
        self.git(self.font, "config", "color.ui", "never")
        subprocess.run(["pre-commit", "install"], cwd=self.font, env=self.env, check=True,
                       capture_output=True)
        self.add("Font.glyphs", DAMAGED)
        commit = subprocess.run(["git", "commit", "-m", "Font"], cwd=self.font, env=self.env,
                                capture_output=True, text=True, timeout=300)
        if os.environ.get("QUILLMEND_SHOW_HOOK"):
            print(commit.stdout + commit.stderr)
        self.assertNotEqual(commit.returncode, 0)
        self.assertIn("Font.glyphs:5: familyName: ", commit.stdout + commit.stderr)
        self.assertNotEqual(subprocess.run(["git", "rev-parse", "-q", "--verify", "HEAD"],
                                           cwd=self.font, env=self.env,
                                           capture_output=True).returncode, 0)

        subprocess.run([CLI, "--in-place", "Font.glyphs"], cwd=self.font, check=True,
                       capture_output=True)
        self.git(self.font, "add", "Font.glyphs")
        commit = subprocess.run(["git", "commit", "-m", "Font"], cwd=self.font, env=self.env,
                                capture_output=True, text=True, timeout=300)
        self.assertEqual(commit.returncode, 0, commit.stdout + commit.stderr)


if __name__ == "__main__":
    unittest.main()
