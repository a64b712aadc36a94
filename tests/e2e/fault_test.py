#!/usr/bin/env python3
"""What the command line says when the system fails it, checked against
what is then really on the disk: the file system fails where each case asks
(a sync, a rename, an exchange of packages; tools/fault_injection.cc,
preloaded), or is changed by the test while the command line is stopped at
a chosen call; standard streams are left non-blocking by whoever shares
them. A copy reported saved is there; a copy reported not saved is not, and
leaves nothing behind; a package that could not be put back is named."""

import fcntl
import os
import re
import shutil
import subprocess
import threading
import unittest

from support import A, CLI, ROOT, SHIM, FolderTestCase, read_plist, run_stopped, shim_environment
DAMAGED = '{\nname = "%s";\n}\n' % A
REPAIRED = {"name": "\u3042"}
EIO = "Input/output error"
NOT_ON_DISK = "saved, but the system did not confirm that it is on the disk: " + EIO


class FaultTestCase(FolderTestCase):
    def setUp(self):
        if not SHIM:
            self.skipTest("QUILLMEND_FAULT_INJECTION names no preload library")
        super().setUp()

    def run_with(self, faults, *args):
        return subprocess.run([CLI, *args], cwd=self.dir, env=shim_environment(faults),
                              capture_output=True, text=True, timeout=60)

    def run_stopped(self, faults, args, meanwhile):
        """Runs the command line until a rule stops it, calls `meanwhile`,
        and lets it go on to its end."""
        result = run_stopped(self.dir, faults, args, meanwhile)
        if result is None:
            self.fail("the command line ended without reaching " + faults)
        return result

    def make_package(self, name="Font.glyphspackage"):
        """A damaged package of one file: its syncs are the same in every
        build, as it has no folder inside."""
        package = self.dir / name
        package.mkdir()
        (package / "fontinfo.plist").write_text('{\nfamilyName = "%s";\n}\n' % A)
        return package

    def make_old_copy(self):
        """A package where the copy goes, for --force to replace."""
        old = self.dir / "Fixed - Font.glyphspackage"
        old.mkdir()
        (old / "old.plist").write_text("{}")
        return old

    def empty_folder(self):
        for path in self.dir.iterdir():
            if path.is_dir() and not path.is_symlink():
                shutil.rmtree(path)
            else:
                path.unlink()

    def everything(self):
        return sorted(str(path.relative_to(self.dir)) for path in self.dir.rglob("*"))

    def unfinished(self):
        return [name for name in self.everything() if ".unfinished-" in name]


class CommitFaults(FaultTestCase):
    """Each step of putting a copy in place fails in turn."""

    def test_a_copy_saved_with_a_warning_is_status_2_as_the_help_and_manual_say(self):
        self.write("Font.glyphs", DAMAGED)
        result = self.run_with("sync:folder=EIO", "Font.glyphs")
        self.assertEqual((result.returncode, result.stderr),
                         (2, "quillmend-cli: Fixed - Font.glyphs: %s\n" % NOT_ON_DISK))
        self.assertEqual(read_plist(self.dir / "Fixed - Font.glyphs"), REPAIRED)
        usage = subprocess.run([CLI, "--help"], capture_output=True, text=True).stdout
        manual = (ROOT / "cli/quillmend-cli.1.scd").read_text()
        for text in (usage, manual):
            status_2 = re.search(r"\n\s*\*?2\*?\s(.*?)\n\s*\*?64", text, re.S).group(1)
            self.assertIn("saved with a warning", " ".join(status_2.split()))

    def test_a_file_copy(self):
        cases = [
            # name, faults, replaces an older copy, status, stderr, the copy is in place
            ("the copy's sync", "sync:file=EIO", False, 2,
             "quillmend-cli: Fixed - Font.glyphs: cannot write the repaired copy: %s\n" % EIO,
             False),
            ("the rename over an older copy", "rename=EIO", True, 2,
             "quillmend-cli: Fixed - Font.glyphs: cannot write the repaired copy: %s\n" % EIO,
             False),
            ("the folder's sync once renamed", "sync:folder=EIO", False, 2,
             "quillmend-cli: Fixed - Font.glyphs: %s\n" % NOT_ON_DISK, True),
            ("the folder's sync once renamed over an older copy", "sync:folder=EIO", True, 2,
             "quillmend-cli: Fixed - Font.glyphs: %s\n" % NOT_ON_DISK, True),
        ]
        for name, faults, replaces, status, stderr, in_place in cases:
            with self.subTest(name):
                self.empty_folder()
                self.write("Font.glyphs", DAMAGED)
                copy = self.dir / "Fixed - Font.glyphs"
                if replaces:
                    copy.write_text("{older = copy;}")
                result = self.run_with(faults, *(["-f"] if replaces else []), "Font.glyphs")
                self.assertEqual((result.returncode, result.stderr), (status, stderr))
                self.assertEqual(self.unfinished(), [])
                if in_place:
                    self.assertEqual(result.stdout, 'Font.glyphs: repaired 1 run; saved '
                                     '"Fixed - Font.glyphs"\n')
                    self.assertEqual(read_plist(copy), REPAIRED)
                elif replaces:
                    self.assertEqual(copy.read_text(), "{older = copy;}")
                else:
                    self.assertFalse(copy.exists())

    def test_a_copy_in_place_is_one_the_batch_keeps_off(self):
        """Saved, though not confirmed on the disk: the next document of
        the same name does not replace it, even with --force."""
        (self.dir / "out").mkdir()
        (self.dir / "other").mkdir()
        self.write("Font.glyphs", DAMAGED)
        self.write("other/Font.glyphs", DAMAGED.replace("name", "other"))
        result = self.run_with("sync:folder#1=EIO", "-f", "-d", "out", "Font.glyphs",
                               "other/Font.glyphs")
        self.assertEqual((result.returncode, result.stderr), (2, (
            "quillmend-cli: out/Fixed - Font.glyphs: %s\n"
            "quillmend-cli: out/Fixed - Font.glyphs: is the copy just saved for Font.glyphs; "
            "it is not replaced\n" % NOT_ON_DISK)))
        self.assertEqual(read_plist(self.dir / "out/Fixed - Font.glyphs"), REPAIRED)

    def test_a_package_copy(self):
        target = "Fixed - Font.glyphspackage"
        cases = [
            # name, faults, replaces an older copy, status, stderr, what is at the target
            ("the folder's sync once renamed", "sync:folder#2=EIO", False, 2,
             "quillmend-cli: %s: %s\n" % (target, NOT_ON_DISK), "copy"),
            ("the folder's sync once exchanged", "sync:folder#2=EIO", True, 2,
             "quillmend-cli: %s: %s\n" % (target, NOT_ON_DISK), "copy"),
            ("the rename after the old one is moved aside",
             "exchange=EINVAL,rename#2=EIO", True, 2,
             "quillmend-cli: %s: cannot write the repaired copy: %s\n" % (target, EIO), "old"),
        ]
        for name, faults, replaces, status, stderr, at_target in cases:
            with self.subTest(name):
                self.empty_folder()
                package = self.make_package()
                if replaces:
                    self.make_old_copy()
                result = self.run_with(faults, *(["-f"] if replaces else []), package.name)
                self.assertEqual((result.returncode, result.stderr), (status, stderr))
                self.assertEqual(self.unfinished(), [])
                if at_target == "copy":
                    self.assertEqual(self.everything(), [
                        target, target + "/fontinfo.plist",
                        package.name, package.name + "/fontinfo.plist"])
                    self.assertEqual(read_plist(self.dir / target / "fontinfo.plist"),
                                     {"familyName": "\u3042"})
                else:
                    self.assertEqual(sorted(os.listdir(self.dir / target)), ["old.plist"])

    def test_a_package_that_cannot_be_put_back_is_named(self):
        """Where packages cannot be exchanged, the old one is moved aside
        for the copy to take its name; when neither the copy nor the old
        package can then take it, the user is told where their package is."""
        package = self.make_package()
        self.make_old_copy()
        result = self.run_with("exchange=EINVAL,rename#2=EIO,rename#3=EIO", "-f", package.name)
        prefix = ("quillmend-cli: Fixed - Font.glyphspackage: cannot put the repaired copy in "
                  "place: %s; the package that was there is now at " % EIO)
        self.assertEqual(result.returncode, 2)
        self.assertTrue(result.stderr.startswith(prefix), result.stderr)
        aside = self.dir / result.stderr[len(prefix):].rstrip("\n")
        self.assertEqual(os.listdir(aside), ["old.plist"])
        self.assertEqual(self.unfinished(), [str(aside.relative_to(self.dir)),
                                             str(aside.relative_to(self.dir)) + "/old.plist"])
        self.assertFalse((self.dir / "Fixed - Font.glyphspackage").exists())


class TargetFolderGoes(FaultTestCase):
    """The folder that the copy goes into is moved away, or its name made
    to lead elsewhere, while the copy is written: the copy cannot be put
    where it was asked for, and what was written of it is removed, wherever
    its folder went."""

    CHANGES = [
        ("moved away", lambda out: out.rename(out.with_name("gone"))),
        ("replaced by a link", lambda out: (out.rename(out.with_name("gone")),
                                            out.with_name("elsewhere").mkdir(),
                                            out.symlink_to("elsewhere"))),
    ]

    def check(self, document, target):
        for name, change in self.CHANGES:
            with self.subTest(name):
                for folder in ("gone", "elsewhere", "out"):
                    shutil.rmtree(self.dir / folder, ignore_errors=True)
                    (self.dir / folder).unlink(missing_ok=True)
                out = self.dir / "out"
                out.mkdir()
                status, stdout, stderr = self.run_stopped(
                    "sync#1=stop", ["-d", "out", document], lambda: change(out))
                self.assertEqual((status, stderr), (2, (
                    "quillmend-cli: out/%s: cannot write the repaired copy: No such file or "
                    "directory\n" % target)))
                self.assertEqual(self.unfinished(), [])
                self.assertFalse((self.dir / "gone" / target).exists())

    def test_a_file_copy(self):
        self.write("Font.glyphs", DAMAGED)
        self.check("Font.glyphs", "Fixed - Font.glyphs")

    def test_a_package_copy(self):
        self.make_package()
        self.check("Font.glyphspackage", "Fixed - Font.glyphspackage")


def rewrite_keeping_times(path, old, new):
    """Rewrites `path` in place, `old` bytes become `new` ones of the same
    length, and gives it back its times, as touch -r does."""
    info = path.stat()
    data = path.read_bytes()
    assert len(old) == len(new) and old in data
    with open(path, "r+b") as f:
        f.write(data.replace(old, new))
    os.utime(path, ns=(info.st_atime_ns, info.st_mtime_ns))


class ChangedWhileRead(FaultTestCase):
    """A document changed while it is read, in ways that keep its size and
    modification time: no copy of half the old and half the new."""

    def test_a_document_rewritten_in_place(self):
        document = self.write("Font.glyphs", DAMAGED * 2000000)  # 52 MB
        with subprocess.Popen([CLI, "-o", "-", "Font.glyphs"], cwd=self.dir,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE) as process:
            got = process.stdout.read(65536)  # the copy is under way
            rewrite_keeping_times(document, b"name", b"NAME")
            got += process.stdout.read()
            stderr = process.stderr.read().decode()
        self.assertEqual(process.returncode, 2)
        self.assertEqual(stderr, "quillmend-cli: Font.glyphs: changed while it was read; "
                         "what standard output got is incomplete\n")
        self.assertNotIn(b"NAME", got)

    def test_a_package_file_changed_between_survey_and_copy(self):
        def rewritten(part):
            rewrite_keeping_times(part, b"familyName", b"FAMILYNAME")

        def replaced(part):
            info = part.stat()
            other = part.with_name("other")
            other.write_bytes(part.read_bytes().replace(b"familyName", b"FAMILYNAME"))
            os.utime(other, ns=(info.st_atime_ns, info.st_mtime_ns))
            other.rename(part)

        for name, change in (("rewritten in place", rewritten),
                             ("replaced by another", replaced)):
            with self.subTest(name):
                self.empty_folder()
                package = self.make_package()
                # Stopped as the copy's folder is made: the survey is done.
                status, _, stderr = self.run_stopped(
                    "mkdir#1=stop", [package.name], lambda: change(package / "fontinfo.plist"))
                self.assertEqual((status, stderr), (2, (
                    "quillmend-cli: Font.glyphspackage/fontinfo.plist: changed while it was "
                    "read; nothing was written, try again\n")))
                self.assertEqual(self.everything(), [package.name,
                                                     package.name + "/fontinfo.plist"])


class NonBlockingStreams(FolderTestCase):
    def test_both_standard_streams_non_blocking(self):
        """Standard input and output left non-blocking by whoever shares
        them, and small: the copy goes through whole, waiting for each."""
        document = (DAMAGED * 100000).encode()  # 2.6 MB
        expected = subprocess.run([CLI, "-o", "-", "-"], input=document, capture_output=True,
                                  timeout=60)
        self.assertEqual(expected.returncode, 0, expected.stderr)
        stdin_read, stdin_write = os.pipe()
        stdout_read, stdout_write = os.pipe()
        for fd in (stdin_read, stdout_write):
            os.set_blocking(fd, False)
            fcntl.fcntl(fd, fcntl.F_SETPIPE_SZ, 4096)
        with subprocess.Popen([CLI, "-o", "-", "-"], cwd=self.dir, stdin=stdin_read,
                              stdout=stdout_write, stderr=subprocess.PIPE) as process:
            os.close(stdin_read)
            os.close(stdout_write)

            def feed():
                with open(stdin_write, "wb") as f:
                    f.write(document)

            feeder = threading.Thread(target=feed)
            feeder.start()
            with open(stdout_read, "rb") as f:
                got = f.read()
            feeder.join()
            stderr = process.stderr.read().decode()
        self.assertEqual(process.returncode, 0, stderr)
        self.assertEqual(stderr, expected.stderr.decode())
        self.assertEqual(got, expected.stdout)


if __name__ == "__main__":
    unittest.main()
