#!/usr/bin/env python3
"""Package documents (folders NAME.glyphspackage), end to end through
quillmend-cli: a real package damaged in both forms repairs to what the
format's reader saw in it before the damage, everything else in it is copied
as it was, nothing outside it is reached, and a copy appears whole or not at
all."""

import hashlib
import json
import os
import pathlib
import resource
import shutil
import signal
import stat
import subprocess
import time
import unittest

from support import A, CLI, ROOT, FolderTestCase, read_plist
from damage_glyphs import damage_package

FUSTAT = pathlib.Path(os.environ.get("QUILLMEND_SHARED_CORPUS", ROOT.parent / "shared/corpus"),
                      "Kief-Type-Foundry__Fustat/Fustat.glyphspackage")
NOTE = "\u300c\u3042\u300d\u306e\u5b57\u5f62\uff08\u4eee\uff09\U0001F600 \u00e9"
PARTS = (".plist", ".glyph")


def tree(folder):
    """Every entry under `folder`: its kind, mode, and bytes or link text."""
    entries = {}
    for path in sorted(folder.rglob("*")):
        info = path.lstat()
        if stat.S_ISLNK(info.st_mode):
            entries[str(path.relative_to(folder))] = ("link", os.readlink(path))
        elif stat.S_ISDIR(info.st_mode):
            entries[str(path.relative_to(folder))] = ("folder", oct(info.st_mode))
        else:
            entries[str(path.relative_to(folder))] = (
                "file", oct(info.st_mode), hashlib.sha256(path.read_bytes()).hexdigest())
    return entries


class PackageTestCase(FolderTestCase):
    def make_intact(self, name="Intact.glyphspackage"):
        """The real package, with text outside ASCII in every tenth glyph (its
        own has one such line), a file that is not a part, an empty folder,
        and a part that is read-only."""
        if not FUSTAT.is_dir():
            self.skipTest("the shared corpus is not here")
        intact = self.dir / name
        shutil.copytree(FUSTAT, intact)
        for folder in [intact, *intact.rglob("*")]:
            if folder.is_dir():
                folder.chmod(0o755)
        for i, path in enumerate(sorted((intact / "glyphs").glob("*.glyph"))):
            if i % 10 == 0:
                text = path.read_text(encoding="utf-8")
                path.write_text(text.replace("\n", '\nnote = "%s";\n' % NOTE, 1),
                                encoding="utf-8")
        (intact / "glyphs/.DS_Store").write_bytes(b"\x00\x01Bud1\xff\xfe\\UFFE3")
        (intact / "glyphs/.DS_Store").chmod(0o600)
        (intact / "Extras").mkdir(mode=0o750)
        (intact / "Extras").chmod(0o750)
        (intact / "glyphs/A_.glyph").chmod(0o444)
        return intact

    def unfinished(self, folder=None):
        return [name for name in os.listdir(folder or self.dir) if ".unfinished-" in name]

    def assert_same_package(self, copy, intact):
        """The copy holds what the intact package holds: the same entries
        with the same modes, parts that read the same, the rest the same
        bytes."""
        copied, expected = tree(copy), tree(intact)
        self.assertEqual(copied.keys(), expected.keys())
        for name, entry in expected.items():
            if pathlib.Path(name).suffix in PARTS and entry[0] == "file":
                self.assertEqual(copied[name][:2], entry[:2], name)
                self.assertEqual(read_plist(copy / name), read_plist(intact / name), name)
            else:
                self.assertEqual(copied[name], entry, name)


class RoundTrip(PackageTestCase):
    def test_a_real_package_damaged_in_either_form(self):
        intact = self.make_intact()
        for form in ("escaped", "raw"):
            with self.subTest(form=form):
                document = self.dir / ("Font-%s.glyphspackage" % form)
                damage_package(intact, document, raw=form == "raw")
                before = tree(document)
                result = self.run_cli(document.name + "/")  # as a shell completes it
                self.assertEqual(result.returncode, 0, result.stderr)
                copy = self.dir / ("Fixed - " + document.name)
                self.assertEqual(result.stdout, '%s: repaired 214 runs; saved "%s"\n'
                                 % (document.name, copy.name))
                self.assert_same_package(copy, intact)
                self.assertEqual(tree(document), before)  # never written to
                self.assertEqual(self.unfinished(), [])

    def test_a_package_without_damage_gets_no_copy(self):
        intact = self.make_intact("Font.GlyphsPackage")
        result = self.run_cli(intact.name)
        self.assertEqual((result.returncode, result.stdout),
                         (0, "Font.GlyphsPackage: no mojibake; nothing to repair\n"))
        self.assertEqual(sorted(os.listdir(self.dir)), ["Font.GlyphsPackage"])

    def test_the_report_names_the_file_inside(self):
        package = self.dir / "Font.glyphspackage"
        (package / "glyphs").mkdir(parents=True)
        (package / "fontinfo.plist").write_text('{\nfamilyName = "%s";\n}\n' % A)
        (package / "glyphs/a.glyph").write_text(
            '{\nglyphname = a;\nnote = "\\UFFE5\\UFF83\\UFF9E\\UFF70\\UFF80";\n}\n')
        result = self.run_cli("--check", package.name)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertEqual(result.stdout.splitlines(), [
            "Font.glyphspackage/fontinfo.plist:2: familyName: \uffe3\uff81\uff82 -> \u3042",
            "Font.glyphspackage/glyphs/a.glyph:3: glyph a, note: \uffe5\uff83\uff9e\uff70\uff80: left, "
            "may be genuine text",
            "Font.glyphspackage: 2 runs of damaged text; 1 can be repaired, 1 would be left"])
        report = json.loads(self.run_cli("--json", package.name).stdout)["documents"][0]
        self.assertEqual([(c["part"], c["line"]) for c in report["runs"]],
                         [("fontinfo.plist", 2), ("glyphs/a.glyph", 3)])
        self.assertEqual(report["outcome"], "saved")
        result = self.run_cli("-f", package.name)
        self.assertIn("quillmend-cli: Font.glyphspackage/glyphs/a.glyph:3: glyph a, note: left as it was, "
                      "may be genuine text", result.stderr)


    def test_warnings_and_code_pages_in_the_parts(self):
        """Each part's warnings name the part, the key and the glyph; text read
        in a code page is repaired in every part with --code-pages only."""
        package = self.dir / "Font.glyphspackage"
        (package / "glyphs").mkdir(parents=True)
        (package / "fontinfo.plist").write_text('{\nfamilyName = "contrase\u00c3\u00b1a";\n}\n',
                                                encoding="utf-8")
        (package / "glyphs/a.glyph").write_text(
            '{\nglyphname = a;\nnote = "bell\\007 \\U00C3\\U00A9";\n}\n', encoding="utf-8")
        result = self.run_cli("--check", package.name)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.splitlines()[:3], [
            "Font.glyphspackage/fontinfo.plist:2: familyName: warning: may be UTF-8 read in a "
            "code page: \u00c3\u00b1 -> \u00f1 (Latin-1); --code-pages repairs it",
            "Font.glyphspackage/glyphs/a.glyph:3: glyph a, note: warning: control character "
            "\\007; the format's readers and font tools refuse it",
            "Font.glyphspackage/glyphs/a.glyph:3: glyph a, note: warning: may be UTF-8 read in a "
            "code page: \\U00C3\\U00A9 -> \u00e9 (Latin-1); --code-pages repairs it"])
        self.assertFalse((self.dir / "Fixed - Font.glyphspackage").exists())
        result = self.run_cli("--code-pages", package.name)
        self.assertEqual(result.returncode, 0, result.stderr)
        copy = self.dir / "Fixed - Font.glyphspackage"
        self.assertEqual(read_plist(copy / "fontinfo.plist"), {"familyName": "contrase\u00f1a"})
        self.assertEqual((copy / "glyphs/a.glyph").read_bytes(),
                         b'{\nglyphname = a;\nnote = "bell\\007 \\U00E9";\n}\n\n')


class Contents(PackageTestCase):
    def make_damaged(self):
        package = self.dir / "Font.glyphspackage"
        (package / "glyphs").mkdir(parents=True)
        (package / "fontinfo.plist").write_text('{\nfamilyName = "%s";\n}\n' % A)
        return package

    def test_links_are_copied_as_links_and_never_followed(self):
        package = self.make_damaged()
        self.write("Outside.glyph", '{\nnote = "%s";\n}\n' % A)
        os.symlink("../../Outside.glyph", package / "glyphs/outside.glyph")
        os.symlink("/nonexistent/nowhere", package / "glyphs/dangling.glyph")
        os.symlink("..", package / "up")
        result = self.run_cli("--check", package.name)
        self.assertEqual(result.stdout.count("\u3042"), 1, result.stdout)  # fontinfo's only
        result = self.run_cli(package.name)
        self.assertEqual(result.returncode, 0, result.stderr)
        copy = tree(self.dir / "Fixed - Font.glyphspackage")
        self.assertEqual(copy["glyphs/outside.glyph"], ("link", "../../Outside.glyph"))
        self.assertEqual(copy["glyphs/dangling.glyph"], ("link", "/nonexistent/nowhere"))
        self.assertEqual(copy["up"], ("link", ".."))
        self.assertEqual((self.dir / "Outside.glyph").read_text(), '{\nnote = "%s";\n}\n' % A)

    def test_what_cannot_be_copied_refuses_the_package(self):
        package = self.make_damaged()
        os.mkfifo(package / "glyphs/pipe.glyph")
        result = self.run_cli(package.name)  # must not wait for a writer
        self.assertEqual((result.returncode, result.stderr), (2, (
            "quillmend-cli: Font.glyphspackage/glyphs/pipe.glyph: is a pipe; a package can "
            "hold only files, folders and links\n")))
        (package / "glyphs/pipe.glyph").unlink()
        secret = package / "glyphs/secret.bin"
        secret.write_bytes(b"x")
        secret.chmod(0)
        prefix = (["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
                  if os.geteuid() == 0 else [])
        result = self.run_cli("--check", package.name, prefix=prefix)
        self.assertEqual((result.returncode, result.stderr), (2, (
            "quillmend-cli: Font.glyphspackage/glyphs/secret.bin: cannot read: "
            "Permission denied\n")))
        self.assertEqual(sorted(os.listdir(self.dir)), ["Font.glyphspackage"])

    def test_a_package_named_by_a_file_or_sent_to_standard_output(self):
        self.write("Flat.glyphspackage", '{\nname = "%s";\n}\n' % A)
        result = self.run_cli("Flat.glyphspackage")
        self.assertEqual((result.returncode, result.stderr),
                         (2, "quillmend-cli: Flat.glyphspackage: cannot read: Not a directory\n"))
        self.make_damaged()
        result = self.run_cli("-o", "-", "Font.glyphspackage")
        self.assertEqual(result.returncode, 64)
        self.assertIn("a package's copy is a folder; it cannot go to standard output",
                      result.stderr)


class Limits(PackageTestCase):
    def test_a_package_deeper_than_a_copy_can_be(self):
        """Paths inside a package longer than the system takes: refused by
        the check as by the repair, with the reason, and nothing written."""
        package = self.dir / "Deep.glyphspackage"
        package.mkdir()
        (package / "fontinfo.plist").write_text('{\nfamilyName = "%s";\n}\n' % A)
        fd = os.open(package, os.O_RDONLY)
        depth = 0
        try:
            while depth * 201 < 4200:  # folders of 200 bytes, nested past 4096
                os.mkdir("d" * 200, dir_fd=fd)
                inner = os.open("d" * 200, os.O_RDONLY, dir_fd=fd)
                os.close(fd)
                fd = inner
                depth += 1
            with open(os.open("a.glyph", os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=fd), "w") as f:
                f.write("{}")
        finally:
            os.close(fd)
        try:
            for args in (["--check"], []):
                with self.subTest(args):
                    result = self.run_cli(*args, "Deep.glyphspackage")
                    self.assertEqual(result.returncode, 2)
                    self.assertRegex(result.stderr, r"^quillmend-cli: Deep\.glyphspackage/d{200}/"
                                     r".*: lies too deep in the package to be copied: a path "
                                     r"inside a package may be at most \d+ bytes long here; "
                                     r"nothing was written\n$")
                    self.assertEqual(sorted(os.listdir(self.dir)), ["Deep.glyphspackage"])
        finally:
            shutil.rmtree(package)

    def test_too_many_open_files_is_told_as_such(self):
        if "UBSAN_OPTIONS" in os.environ:
            self.skipTest("the sanitizers' checks open files of their own, which so low a limit "
                          "denies them")
        package = self.dir / "Font.glyphspackage"
        (package / "glyphs/a/b/c").mkdir(parents=True)
        (package / "fontinfo.plist").write_text('{\nfamilyName = "%s";\n}\n' % A)
        (package / "glyphs/a/b/c/a.glyph").write_text("{}")
        for limit in (5, 6, 7, 9):
            with self.subTest(limit=limit):
                result = subprocess.run(
                    [CLI, "-f", package.name], cwd=self.dir, capture_output=True, text=True,
                    timeout=60, preexec_fn=lambda: resource.setrlimit(
                        resource.RLIMIT_NOFILE, (limit, limit)))
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn("Too many open files", result.stderr)
                self.assertEqual(self.unfinished(), [])


class Targets(PackageTestCase):
    def setUp(self):
        super().setUp()
        self.package = self.dir / "Font.glyphspackage"
        (self.package / "glyphs").mkdir(parents=True)
        (self.package / "fontinfo.plist").write_text('{\nfamilyName = "%s";\n}\n' % A)
        (self.package / "glyphs/a.glyph").write_text('{\nglyphname = a;\n}\n')

    def test_force_replaces_an_existing_package_whole(self):
        old = self.dir / "Fixed - Font.glyphspackage"
        (old / "glyphs").mkdir(parents=True)
        (old / "glyphs/stale.glyph").write_text("{}")
        old.chmod(0o700)
        result = self.run_cli(self.package.name)
        self.assertEqual((result.returncode, result.stderr), (2, (
            "quillmend-cli: Fixed - Font.glyphspackage: already exists; use --force to "
            "replace it\n")))
        self.assertEqual(tree(old)["glyphs/stale.glyph"][0], "file")
        result = self.run_cli("-f", self.package.name)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(tree(old)), ["fontinfo.plist", "glyphs", "glyphs/a.glyph"])
        self.assertEqual(stat.S_IMODE(old.stat().st_mode), 0o700)  # its mode kept
        self.assertEqual(read_plist(old / "fontinfo.plist"), {"familyName": "\u3042"})
        self.assertEqual(sorted(os.listdir(self.dir)),
                         ["Fixed - Font.glyphspackage", "Font.glyphspackage"])

    def test_nothing_is_written_inside_any_package(self):
        other = self.dir / "Other.glyphspackage"
        other.mkdir()
        self.write("Font.glyphs", '{\nname = "%s";\n}\n' % A)
        for args in (["-o", "Other.glyphspackage/Fixed - Font.glyphs", "Font.glyphs"],
                     ["-d", "Other.glyphspackage", "Font.glyphs"],
                     ["-d", "Other.glyphspackage", "Font.glyphspackage"]):
            with self.subTest(args):
                result = self.run_cli(*args)
                self.assertEqual(result.returncode, 2)
                self.assertTrue(result.stderr.endswith(
                    ": is inside a package; a package is a document, and nothing is written "
                    "inside one\n"), result.stderr)
                self.assertEqual(os.listdir(other), [])

    def test_a_replaced_package_keeps_its_owner(self):
        """As root, --force over another user's package: the new package and
        everything in it are theirs, as a replaced file stays its owner's."""
        if os.geteuid() != 0:
            self.skipTest("needs root, to own files of another user")
        old = self.dir / "Fixed - Font.glyphspackage"
        old.mkdir()
        os.chown(old, 65534, 65534)
        result = self.run_cli("-f", self.package.name)
        self.assertEqual(result.returncode, 0, result.stderr)
        for path in [old, *old.rglob("*")]:
            info = path.lstat()
            self.assertEqual((info.st_uid, info.st_gid), (65534, 65534), path)

    def test_what_cannot_be_removed_of_a_replaced_package_is_named(self):
        """--force over a package holding a folder that the user may not
        empty: the copy is in place, and what is left of the old package is
        named, with status 2."""
        if os.geteuid() != 0:
            self.skipTest("needs root, to make a folder that the user may not empty")
        work = self.dir / "work"
        work.mkdir()
        shutil.move(self.package, work / "Font.glyphspackage")
        old = work / "Fixed - Font.glyphspackage"
        (old / "locked").mkdir(parents=True)
        (old / "locked/kept.glyph").write_text("{}")
        for path in (work, old, *(work / "Font.glyphspackage").rglob("*"),
                     work / "Font.glyphspackage"):
            os.chown(path, 65534, 65534)
        result = subprocess.run(["setpriv", "--reuid=nobody", "--regid=nogroup",
                                 "--clear-groups", CLI, "-f", "Font.glyphspackage"],
                                cwd=work, capture_output=True, text=True, timeout=60)
        left = self.unfinished(work)
        self.assertEqual(len(left), 1, os.listdir(work))
        self.assertEqual(
            (result.returncode, result.stderr),
            (2, "quillmend-cli: Fixed - Font.glyphspackage: saved, but the package it replaced "
                "could not be removed whole; what is left of it is in ./%s\n" % left[0]))
        self.assertEqual(read_plist(old / "fontinfo.plist"), {"familyName": "\u3042"})
        self.assertTrue((work / left[0] / "locked/kept.glyph").exists())

    def test_force_replaces_a_link_as_a_link(self):
        (self.dir / "Elsewhere").mkdir()
        (self.dir / "Elsewhere/keep.txt").write_text("keep")
        for link in ("Elsewhere", "nowhere"):
            with self.subTest(link):
                target = self.dir / "Fixed - Font.glyphspackage"
                target.unlink(missing_ok=True)
                os.symlink(link, target)
                result = self.run_cli("-f", self.package.name)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertFalse(target.is_symlink())
                self.assertEqual(sorted(os.listdir(target)), ["fontinfo.plist", "glyphs"])
                self.assertEqual(sorted(os.listdir(self.dir)), [
                    "Elsewhere", "Fixed - Font.glyphspackage", "Font.glyphspackage"])
                self.assertEqual(os.listdir(self.dir / "Elsewhere"), ["keep.txt"])
                shutil.rmtree(target)

    def test_the_file_size_limit_removes_the_unfinished_package(self):
        (self.package / "glyphs/big.bin").write_bytes(b"x" * (2 << 20))

        def limit_file_size():
            resource.setrlimit(resource.RLIMIT_FSIZE, (1 << 20, resource.RLIM_INFINITY))

        result = subprocess.run([CLI, self.package.name], cwd=self.dir, preexec_fn=limit_file_size,
                                capture_output=True, timeout=120)
        self.assertEqual(result.returncode, -signal.SIGXFSZ, result.stderr)
        self.assertEqual(sorted(os.listdir(self.dir)), ["Font.glyphspackage"])

    def test_force_replaces_nothing_but_a_package(self):
        (self.dir / "Work").mkdir()
        (self.dir / "Work/precious.txt").write_text("keep")
        self.write("File.glyphspackage", "keep")
        (self.dir / "Outer.glyphspackage").mkdir()
        shutil.move(self.package, self.dir / "Outer.glyphspackage/Font.glyphspackage")
        os.symlink("Outer.glyphspackage/Font.glyphspackage", self.package)
        cases = [
            (["-o", "Work"], "Work: is a folder; to save into it, use --output-dir"),
            (["-o", "File.glyphspackage"],
             "File.glyphspackage: is a file; a package's copy replaces only a package"),
            (["-d", "Font.glyphspackage/glyphs"], "Font.glyphspackage/glyphs/Fixed - "
             "Font.glyphspackage: is inside one of the packages given; documents are "
             "never written to"),
            (["-o", "Font.glyphspackage"], "Font.glyphspackage: is the document itself; "
             "the document is never written to"),
            (["-o", "Outer.glyphspackage"], "Outer.glyphspackage: holds one of the "
             "documents given; it is not replaced"),
        ]
        before = tree(self.dir)
        for args, message in cases:
            with self.subTest(args):
                result = self.run_cli("-f", *args, "Font.glyphspackage")
                self.assertEqual((result.returncode, result.stderr),
                                 (2, "quillmend-cli: %s\n" % message))
                self.assertEqual(tree(self.dir), before)

    def test_an_interrupted_replacement_leaves_the_old_package_or_the_new(self):
        """Signals at any moment of a --force run: no temporary folder is
        left, and the target is the old package or the whole new one."""
        for i in range(300):
            (self.package / ("glyphs/g%03d.glyph" % i)).write_text(
                '{\nglyphname = g%d;\nnote = "%s";\n}\n' % (i, A))
        old = self.dir / "Fixed - Font.glyphspackage"
        old.mkdir()
        (old / "old.plist").write_text("{}")
        seen = set()
        for delay in [0.002 * n for n in range(25)]:
            process = subprocess.Popen([CLI, "-f", self.package.name], cwd=self.dir,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(delay)
            process.send_signal(signal.SIGTERM)
            process.wait(timeout=60)
            self.assertEqual(self.unfinished(), [])
            names = sorted(os.listdir(old))
            if names == ["old.plist"]:
                seen.add("old")
            else:
                self.assertEqual(names, ["fontinfo.plist", "glyphs"])
                self.assertEqual(len(os.listdir(old / "glyphs")), 301)
                seen.add("new")
                shutil.rmtree(old)
                old.mkdir()
                (old / "old.plist").write_text("{}")
        self.assertIn("old", seen)



class SplitList(FolderTestCase):
    def test_the_runs_of_one_process_take_a_package_once_however_it_changes(self):
        """This test's process is the parent of each run, as pre-commit or
        xargs is: whatever it does between runs (here it grows by 256 MiB),
        it stays the process it was, and the runs given other options take
        the package for themselves. Without --split-list, every run takes
        it."""
        (self.dir / "Font.glyphspackage/glyphs").mkdir(parents=True)
        self.write("Font.glyphspackage/fontinfo.plist", '{\nfamilyName = "%s";\n}\n' % A)
        self.write("Font.glyphspackage/glyphs/a.glyph", '{\nglyphname = a;\n}\n')
        self.write("Font.glyphspackage/glyphs/b.glyph", '{\nglyphname = b;\n}\n')
        summary = "Font.glyphspackage: 1 run of damaged text; 1 can be repaired, 0 would be left\n"
        cases = [  # options, the file given, what the run says
            (["--split-list"], "a.glyph", summary),
            (["--split-list"], "b.glyph", ""),
            (["--split-list", "--strict"], "b.glyph", summary),
            ([], "b.glyph", summary),
            (["--split-list"], "a.glyph", ""),
        ]
        grown = []
        for options, part, said in cases:
            with self.subTest(options=options, part=part):
                run = self.run_cli("--check", "--whole-packages", *options, "--",
                                   "Font.glyphspackage/glyphs/" + part)
                self.assertEqual(run.stdout.splitlines(keepends=True)[-1:], [said] if said else [])
                self.assertEqual(run.returncode, 1 if said else 0)
                grown.append(bytearray(256 << 20))

if __name__ == "__main__":
    unittest.main()
