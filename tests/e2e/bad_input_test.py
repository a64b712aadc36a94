#!/usr/bin/env python3
"""Bad input, end to end through quillmend-cli: every case gets a clear
message and exit status, and loses nothing: the document stays byte for byte
as it was, and no partial copy is left behind."""

import hashlib
import json
import os
import pathlib
import shutil
import socket
import stat
import subprocess
import tempfile
import unittest

import openstep_plist

from support import A, CLI, FolderTestCase

DAMAGED = '{\nname = "%s";\n}\n' % A
SHOWN_A = "name: \uffe3\uff81\uff82 -> \u3042"  # how --check lists A in DAMAGED
GENUINE = '{n = "\\UFFE5\\UFF83\\UFF9E\\UFF70\\UFF80";}'  # genuine halfwidth text


def as_unprivileged():
    """Permissions mean nothing to root: run as nobody where we are root."""
    if os.geteuid() != 0:
        return []
    return ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]


def current_umask():
    mask = os.umask(0)
    os.umask(mask)
    return mask


class BadInput(FolderTestCase):
    def snapshot(self):
        """Every file under the test folder with a hash of its bytes."""
        files = {}
        for path in sorted(self.dir.rglob("*")):
            if path.is_file() and not path.is_symlink():
                files[str(path.relative_to(self.dir))] = hashlib.sha256(
                    path.read_bytes()).hexdigest()
            else:
                files[str(path.relative_to(self.dir))] = "link" if path.is_symlink() else "dir"
        return files

    def check(self, args, status, stderr="", stdout=None, new_files=(), prefix=()):
        """Runs the command line and checks its answer; every file that was
        there stays as it was, and only `new_files` appear."""
        before = self.snapshot()
        result = self.run_cli(*args, prefix=prefix, text=False)
        if stderr is None:
            self.assertEqual(result.returncode, status)
        else:
            self.assertEqual((result.returncode, result.stderr.decode()), (status, stderr))
        if stdout is not None:
            self.assertEqual(result.stdout.decode(), stdout)
        after = self.snapshot()
        for name in new_files:
            self.assertIn(name, after)
            del after[name]
        self.assertEqual(after, before)
        return result

    def copy_of(self, name, folder="."):
        return (self.dir / folder / ("Fixed - " + name)).read_bytes()

    def test_files_that_are_not_documents(self):
        self.write("Font.glyphs", DAMAGED)
        (self.dir / "Folder.glyphs").mkdir()
        self.write("Font.glyphs.txt", DAMAGED)
        os.mkfifo(self.dir / "Pipe.glyphs")
        listener = socket.socket(socket.AF_UNIX)
        self.addCleanup(listener.close)
        listener.bind(str(self.dir / "Socket.glyphs"))
        os.symlink("Loop.glyphs", self.dir / "Loop.glyphs")
        long_name = "x" * 250 + ".glyphs"
        cases = [
            ("Missing.glyphs", "no such file"),
            ("Folder.glyphs", "is a folder, not a document"),
            ("Pipe.glyphs", "is a pipe, not a document"),
            ("Socket.glyphs", "is a socket, not a document"),
            ("Loop.glyphs", "cannot read: Too many levels of symbolic links"),
            (long_name, "cannot read: File name too long"),
            ("Font.glyphs/x.glyphs", "cannot read: Not a directory"),
            ("Font.glyphs.txt", "not a Glyphs document (the name must end in .glyphs or .glyphspackage)"),
        ]
        for name, message in cases:
            with self.subTest(name):
                self.check([name], 2, "quillmend-cli: %s: %s\n" % (name, message))

    def test_folder_that_may_not_be_entered(self):
        (self.dir / "locked").mkdir()
        self.write("locked/Font.glyphs", DAMAGED)
        (self.dir / "locked").chmod(0o700)
        self.check(["locked/Font.glyphs"], 2, "quillmend-cli: locked/Font.glyphs: cannot read: "
                   "Permission denied\n", prefix=as_unprivileged())

    def test_files_whose_size_reads_zero(self):
        """Files that the system makes up as they are read are read to their
        end, not taken as empty."""
        os.symlink("/proc/self/environ", self.dir / "environ.glyphs")
        before = self.snapshot()
        result = subprocess.run([CLI, "--check", "environ.glyphs"], cwd=self.dir,
                                capture_output=True, text=True, timeout=60,
                                env={"{": "", **os.environ, "DAMAGED": '"%s"' % A})
        # It begins as a document does (the variable named "{" comes first),
        # so its NUL bytes between the variables are warned of, not taken
        # for binary content.
        self.assertEqual(result.returncode, 1)
        lines = result.stdout.splitlines()
        self.assertIn("environ.glyphs:1: DAMAGED: \uffe3\uff81\uff82 -> \u3042", lines)
        self.assertIn("environ.glyphs: 1 run of damaged text; 1 can be repaired, 0 would be "
                      "left", lines)
        self.assertEqual(self.snapshot(), before)

    def test_unreadable_document(self):
        self.write("Font.glyphs", DAMAGED).chmod(0o200)
        self.check(["Font.glyphs"], 2, "quillmend-cli: Font.glyphs: cannot read: "
                   "Permission denied\n", prefix=as_unprivileged())

    def test_contents(self):
        cases = [
            # name, bytes, status, expected copy (None: no copy), warnings
            ("empty", b"", 0, None, 0),
            ("no damage, invalid UTF-8", b'{n = "\xff\xfe\xc3";}', 0, None, 1),
            ("UFF at the very end", b'{n = "x";}\\UFF', 0, None, 0),
            ("invalid UTF-8 outside the run", b'{m = "\xff"; n = "%s";}' % A.encode(), 0,
             b'{m = "\xff"; n = "\\U3042";}\n', 1),
            ("NUL bytes", b'{m = "\0"; n = "%s\0";}' % A.encode(), 0,
             b'{m = "\0"; n = "\\U3042\0";}\n', 2),
            ("byte order mark", b'\xef\xbb\xbf{n = "%s";}' % A.encode(), 0,
             b'\xef\xbb\xbf{n = "\\U3042";}\n', 1),
            ("CR only", b'{\rn = "%s";\r}\r' % A.encode(), 0, b'{\nn = "\\U3042";\n}\n\n', 0),
            ("mixed line ends", b'{\r\nn = "%s\rx";\n}\r' % A.encode(), 0,
             b'{\nn = "\\U3042\nx";\n}\n\n', 0),
            ("a string without a closing quote", b'{n = "%s x' % A.encode(), 0,
             b'{n = "\\U3042 x\n', 0),
            ("a single-quoted string", b"{n = '%s';\no = \"plain\";}" % A.encode(), 0,
             b"{n = '\\U3042';\no = \"plain\";}\n", 0),
            # Readers take the digits in either case, as %04x writes them.
            ("lower-case digits", b'{n = "\\Uffe3\\Uff81\\Uff82";}', 0, b'{n = "\\U3042";}\n', 0),
            ("digits of both cases", b'{n = "\\UFFe3\\UfF81\\UFf82";}', 0,
             b'{n = "\\U3042";}\n', 0),
        ]
        for label, data, status, copy, warnings in cases:
            with self.subTest(label):
                name = label.replace(" ", "-") + ".glyphs"
                self.write(name, data)
                # Text that breaks the format's readers is warned of on
                # stderr (at most 20 named, then how many more) and kept.
                if copy is None:
                    result = self.check([name], status, stderr=None)
                    self.assertEqual(result.stdout.decode().splitlines()[0],
                                     name + (": empty" if not data else ": no mojibake") +
                                     "; nothing to repair")
                else:
                    result = self.check([name], status, stderr=None,
                                        new_files=["Fixed - " + name])
                    self.assertEqual(self.copy_of(name), copy)
                warned = [line for line in result.stderr.decode().splitlines()
                          if ": warning: " in line]
                self.assertEqual(len(warned), min(warnings, 20))
                summary = result.stdout.decode().splitlines()[-1]
                self.assertEqual("%d warning" % warnings in summary, warnings > 0)

    def test_an_empty_document_is_said_to_be_empty(self):
        """No byte at all is nothing to look at: said so, not "no mojibake",
        which tells of a document looked through. A line feed is text."""
        self.write("Empty.glyphs", b"")
        self.write("Line.glyphs", b"\n")
        cases = [  # arguments, standard input, status, stdout, stderr
            (["Empty.glyphs"], None, 0, "Empty.glyphs: empty; nothing to repair\n", ""),
            (["--check", "Empty.glyphs"], None, 0,
             "Empty.glyphs: empty; nothing to repair\n", ""),
            (["--check", "-"], b"", 0, "standard input: empty; nothing to repair\n", ""),
            (["-o", "-", "-"], b"", 0, "", "standard input: empty; nothing to repair\n"),
            (["Line.glyphs"], None, 0, "Line.glyphs: no mojibake; nothing to repair\n", ""),
        ]
        for args, stdin, status, stdout, stderr in cases:
            with self.subTest(args=args):
                before = self.snapshot()
                result = subprocess.run([CLI, *args], cwd=self.dir, input=stdin or b"",
                                        capture_output=True, timeout=60)
                self.assertEqual((result.returncode, result.stdout.decode(),
                                  result.stderr.decode()), (status, stdout, stderr))
                self.assertEqual(self.snapshot(), before)
        result = self.run_cli("--json", "Empty.glyphs", "Line.glyphs")
        reports = json.loads(result.stdout)["documents"]
        self.assertEqual([(r["outcome"], r.get("empty")) for r in reports],
                         [("no-mojibake", True), ("no-mojibake", None)])

    def test_a_filter_says_what_it_passed_through(self):
        """-o - promises the document on standard output whatever becomes of
        it: what could not be looked at goes through as it is, and the
        message says so; written to a file, it is not written at all."""
        png = b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR" + A.encode() + bytes(range(256))
        utf16 = '{\nname = "%s";\n}\n' % A
        cases = [  # name, bytes, what it is
            ("image.glyphs", png, "not a Glyphs document (its content is not text); "),
            ("zeros.glyphs", bytes(1000), "is not text; documents are UTF-8 text, "),
            ("utf-16.glyphs", utf16.encode("utf-16"),
             "is UTF-16 text, not UTF-8; documents are UTF-8 text, "),
        ]
        for name, data, what in cases:
            with self.subTest(name):
                self.write(name, data)
                for args, stdin, shown in ((["-o", "-", name], None, name),
                                           (["-o", "-", "-"], data, "standard input")):
                    result = subprocess.run([CLI, *args], cwd=self.dir, input=stdin,
                                            capture_output=True, timeout=60)
                    self.assertEqual((result.returncode, result.stdout, result.stderr.decode()),
                                     (2, data, "quillmend-cli: %s: %spassed through as it "
                                      "is\n" % (shown, what)))
                self.check([name], 2, "quillmend-cli: %s: %snothing was written\n" % (
                    name, what))

    def test_documents_in_other_encodings(self):
        """Text that is not UTF-8 gets no verdict on its damage: it is said
        to be what it is, and nothing is written."""
        text = '{\nname = "%s";\nnote = "\u3042";\n}\n' % A
        cases = [
            ("UTF-16", "utf-16"),        # little-endian, with a byte order mark
            ("UTF-16", "utf-16-be"),     # without one
            ("UTF-16", "utf-16-le"),
            ("UTF-32", "utf-32"),
            ("UTF-32", "utf-32-be"),
        ]
        for encoding, codec in cases:
            with self.subTest(codec):
                name = codec + ".glyphs"
                self.write(name, text.encode(codec))
                self.check([name], 2, "quillmend-cli: %s: is %s text, not UTF-8; documents are "
                           "UTF-8 text, nothing was written\n" % (name, encoding))
        result = self.run_cli("--json", "--check", "utf-16.glyphs")
        report = json.loads(result.stdout)["documents"][0]
        self.assertEqual((report["outcome"], report["encoding"]), ("not-utf8", "UTF-16"))
        # As a filter, the document goes through as it is, and is said to.
        result = subprocess.run([CLI, "-o", "-", "-"], input=text.encode("utf-16"),
                                capture_output=True, timeout=60)
        self.assertEqual((result.returncode, result.stdout, result.stderr.decode()),
                         (2, text.encode("utf-16"), "quillmend-cli: standard input: is UTF-16 "
                          "text, not UTF-8; documents are UTF-8 text, passed through as it "
                          "is\n"))
        # Zeros, as a failed copy leaves them, are no text at all, not UTF-32.
        self.write("zeros.glyphs", bytes(10000))
        self.check(["zeros.glyphs"], 2, "quillmend-cli: zeros.glyphs: is not text; documents "
                   "are UTF-8 text, nothing was written\n")
        # Within a package, a part in another encoding refuses the package.
        (self.dir / "P.glyphspackage/glyphs").mkdir(parents=True)
        self.write("P.glyphspackage/fontinfo.plist", '{\nfamilyName = "%s";\n}\n' % A)
        self.write("P.glyphspackage/glyphs/a.glyph", text.encode("utf-16"))
        self.check(["P.glyphspackage"], 2, "quillmend-cli: P.glyphspackage/glyphs/a.glyph: is "
                   "UTF-16 text, not UTF-8; documents are UTF-8 text, nothing was written\n")

    def test_content_that_is_not_text(self):
        """An image, an archive or a document of another program under a
        document's name is no Glyphs document, whatever it holds by
        accident; within a package, such a part refuses the package. A real
        document with stray control characters stays a document."""
        png = b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR" + A.encode() + bytes(range(256))
        cases = [
            ("image.glyphs", png),
            ("archive.glyphs", b"PK\x03\x04\x14\0\0\0" + A.encode()),
            ("pdf.glyphs", b"%PDF-1.7\n" + A.encode()),
            ("noise.glyphs", bytes(range(32)) * 40 + A.encode()),
            ("every-byte.glyphs", bytes(range(256)) * 64),
        ]
        for name, data in cases:
            with self.subTest(name):
                self.write(name, data)
                self.check([name], 2, "quillmend-cli: %s: not a Glyphs document (its content is "
                           "not text); nothing was written\n" % name)
                result = self.run_cli("--json", "--check", name)
                report = json.loads(result.stdout)["documents"][0]
                self.assertEqual(report["outcome"], "not-a-document")
        self.write("Stray.glyphs", '{\nname = "%s\x07\x01";\n}\n' % A)
        self.check(["Stray.glyphs"], 0, stderr=None, new_files=["Fixed - Stray.glyphs"])
        # However many control characters real text holds, in however small
        # a file, it is text: a note with a word processor's line breaks in
        # a 56-byte part, a string of 130 bells. Repaired, and warned of.
        self.write("Bells.glyphs", '{\nname = "%s";\nnote = "%s";\n}\n' % (A, "\x07" * 130))
        self.check(["Bells.glyphs"], 0, stderr=None, new_files=["Fixed - Bells.glyphs"])
        (self.dir / "V.glyphspackage/glyphs").mkdir(parents=True)
        self.write("V.glyphspackage/fontinfo.plist", '{\nfamilyName = "%s";\n}\n' % A)
        self.write("V.glyphspackage/glyphs/a.glyph",
                   '{\nglyphname = a;\nnote = "%s";\n}\n' % ("ab\x0b" * 8 + "ab"))
        self.assertEqual(len((self.dir / "V.glyphspackage/glyphs/a.glyph").read_bytes()), 56)
        result = self.check(["V.glyphspackage"], 0, stderr=None,
                            new_files=["Fixed - V.glyphspackage",
                                       "Fixed - V.glyphspackage/fontinfo.plist",
                                       "Fixed - V.glyphspackage/glyphs",
                                       "Fixed - V.glyphspackage/glyphs/a.glyph"])
        self.assertNotIn(b"not text", result.stderr + result.stdout)
        self.assertIn(b"control", result.stderr + result.stdout)
        (self.dir / "B.glyphspackage/glyphs").mkdir(parents=True)
        self.write("B.glyphspackage/fontinfo.plist", '{\nfamilyName = "%s";\n}\n' % A)
        self.write("B.glyphspackage/glyphs/a.glyph", png)
        self.check(["B.glyphspackage"], 2, "quillmend-cli: B.glyphspackage/glyphs/a.glyph: is "
                   "not text; documents are UTF-8 text, nothing was written\n")

    def test_text_that_may_be_genuine(self):
        """Runs that look damaged but hold what the broken writer never
        wrote are kept byte for byte and named; no copy without a repair."""
        self.write("Left.glyphs", '{\na = "\\UFFE3\\UFF81";\nb = "\\UFFC0\\UFFAF";\n'
                   'c = "%s\\UFF01";\n}\n' % A)
        self.check(["Left.glyphs"], 1,
                   "quillmend-cli: Left.glyphs:2: a: left as it was, may be genuine text: "
                   "\uffe3\uff81\n"
                   "quillmend-cli: Left.glyphs:3: b: left as it was, may be genuine text: "
                   "\uffc0\uffaf\n"
                   "quillmend-cli: Left.glyphs:4: c: left as it was, may be genuine text: "
                   "\uffe3\uff81\uff82\uff01\n",
                   stdout="Left.glyphs: 3 runs of text that looks damaged left as it was, as it "
                          "may be genuine; no copy written\n")
        cases = [
            # Byte A0 is U+FFA0, which draws as nothing: shown as its code
            # point, in the list and in the warning alike.
            ("Filler.glyphs", "\\UFFE3\\UFFA0", "\uffe3<U+FFA0>"),
            # A run that changes form (\UFFE3, then raw U+FF81 U+FF82) is no
            # writer's output: named, and kept.
            ("Mixed.glyphs", "\\UFFE3\uff81\uff82", "\uffe3\uff81\uff82"),
        ]
        for name, run, shown in cases:
            with self.subTest(name):
                self.write(name, '{\na = "%s";\n}\n' % run)
                self.check([name], 1,
                           "quillmend-cli: %s:2: a: left as it was, may be genuine text: %s\n"
                           % (name, shown),
                           stdout="%s: 1 run of text that looks damaged left as it was, as it "
                                  "may be genuine; no copy written\n" % name)
                self.assertIn("%s:2: a: %s: left, may be genuine text\n" % (name, shown),
                              self.run_cli("--check", name).stdout)

    def test_targets_that_must_not_be_written(self):
        self.write("Font.glyphs", DAMAGED)
        self.write("Fixed - Font.glyphs", "keep me")
        os.symlink("Font.glyphs", self.dir / "Link.glyphs")
        os.link(self.dir / "Font.glyphs", self.dir / "Hard.glyphs")
        self.write("file", "")
        (self.dir / "folder").mkdir()
        os.mkfifo(self.dir / "pipe")
        os.symlink("pipe", self.dir / "link to pipe")
        os.symlink("folder", self.dir / "link to folder")
        listener = socket.socket(socket.AF_UNIX)
        self.addCleanup(listener.close)
        listener.bind(str(self.dir / "socket"))
        itself = "is the document itself; the document is never written to"
        to_folder = "is a folder; to save into it, use --output-dir"
        cases = [
            (["Font.glyphs"], "Fixed - Font.glyphs: already exists; use --force to replace it"),
            (["-f", "-o", "Font.glyphs", "Font.glyphs"], "Font.glyphs: " + itself),
            (["-f", "-o", "Link.glyphs", "Font.glyphs"], "Link.glyphs: " + itself),
            (["-f", "-o", "Hard.glyphs", "Font.glyphs"], "Hard.glyphs: " + itself),
            (["-f", "-o", "./Font.glyphs", "Font.glyphs"], "./Font.glyphs: " + itself),
            (["-o", "file/copy.glyphs", "Font.glyphs"],
             "file/copy.glyphs: cannot write the repaired copy: Not a directory"),
            (["-o", "no/copy.glyphs", "Font.glyphs"],
             "no/copy.glyphs: cannot write the repaired copy: No such file or directory"),
            # Only a regular file is ever replaced, and no --force is offered
            # for anything else.
            (["-o", "folder", "Font.glyphs"], "folder: " + to_folder),
            (["-f", "-o", "folder", "Font.glyphs"], "folder: " + to_folder),
            (["-f", "-o", "link to folder", "Font.glyphs"], "link to folder: " + to_folder),
            (["-o", "pipe", "Font.glyphs"], "pipe: is a pipe; a copy replaces only a regular file"),
            (["-f", "-o", "pipe", "Font.glyphs"],
             "pipe: is a pipe; a copy replaces only a regular file"),
            (["-f", "-o", "link to pipe", "Font.glyphs"],
             "link to pipe: is a pipe; a copy replaces only a regular file"),
            (["-f", "-o", "socket", "Font.glyphs"],
             "socket: is a socket; a copy replaces only a regular file"),
        ]
        try:
            os.mknod(self.dir / "null", stat.S_IFCHR | 0o666, os.makedev(1, 3))
            cases.append((["-f", "-o", "null", "Font.glyphs"],
                          "null: is a device; a copy replaces only a regular file"))
        except PermissionError:
            pass  # no device nodes here without privileges
        for args, message in cases:
            with self.subTest(args):
                self.check(args, 2, "quillmend-cli: %s\n" % message)

    def test_a_target_is_refused_before_the_document_is_read(self):
        """A copy that may not be written is said at once: the document is
        not read first, so even one with nothing to repair gets the answer
        that its target would get."""
        self.write("Clean.glyphs", "{}")
        self.write("Fixed - Clean.glyphs", "keep me")
        self.check(["Clean.glyphs"], 2, "quillmend-cli: Fixed - Clean.glyphs: already exists; "
                   "use --force to replace it\n")
        self.check(["-f", "Clean.glyphs"], 0, stdout="Clean.glyphs: no mojibake; nothing to "
                   "repair\n")
        # Not read, so no counts, which would say that it holds no damage.
        report = json.loads(self.run_cli("--json", "Clean.glyphs").stdout)["documents"][0]
        self.assertEqual((report["outcome"], "runs_found" in report), ("not-saved", False))

    def test_a_copy_is_named_for_its_kind(self):
        """A document's copy is a file, a package's a folder named as a
        package: neither goes under the other's name, where the editor would
        take it for what it is not."""
        self.write("Font.glyphs", DAMAGED)
        (self.dir / "P.glyphspackage").mkdir()
        self.write("P.glyphspackage/fontinfo.plist", DAMAGED)
        cases = [
            (["-o", "Out.glyphspackage", "Font.glyphs"],
             "Out.glyphspackage: is named as a package; a document's copy is a file"),
            (["-o", "Out.glyphs", "P.glyphspackage"], "Out.glyphs: is not named as a package; "
             "a package's copy is a folder named *.glyphspackage"),
            (["-o", "Out", "P.glyphspackage"], "Out: is not named as a package; "
             "a package's copy is a folder named *.glyphspackage"),
        ]
        for args, message in cases:
            with self.subTest(args):
                self.check(args, 2, "quillmend-cli: %s\n" % message)

    def test_a_name_of_standard_output_is_standard_output(self):
        """/dev/stdout, /dev/fd/1 and a link to either are where the copy is
        streamed, as with -o -; the system's link is never replaced by a
        file, not with --force and not as root."""
        self.write("Font.glyphs", DAMAGED)
        os.symlink("/dev/stdout", self.dir / "out.glyphs")
        repaired = b'{\nname = "\\U3042";\n}\n\n'
        for target in ("/dev/stdout", "/dev/fd/1", "/proc/self/fd/1", "out.glyphs"):
            with self.subTest(target):
                result = subprocess.run([CLI, "-f", "-o", target, "Font.glyphs"], cwd=self.dir,
                                        capture_output=True, timeout=60)
                self.assertEqual((result.returncode, result.stdout, result.stderr.decode()),
                                 (0, repaired, "Font.glyphs: repaired 1 run; written to "
                                  "standard output\n"))
                self.assertEqual(os.readlink(self.dir / "out.glyphs"), "/dev/stdout")
        self.assertTrue(os.path.islink("/dev/stdout") or
                        stat.S_ISCHR(os.stat("/dev/stdout").st_mode))

    def test_a_stream_stops_when_the_document_changes(self):
        """-o - has given out what it has given out: when the document
        changes meanwhile, the stream ends there and says it is incomplete,
        instead of going on with what the document no longer holds."""
        document = self.write("Font.glyphs", DAMAGED * 2000000)  # 52 MB
        process = subprocess.Popen([CLI, "-o", "-", "Font.glyphs"], cwd=self.dir,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        got = process.stdout.read(65536)  # the copy is under way
        with open(document, "r+b") as f:  # rewritten in place, as an editor might
            f.write(b"{}" + bytes(len(DAMAGED) * 2000000 - 2))
        got += process.stdout.read()
        stderr = process.stderr.read().decode()
        self.assertEqual(process.wait(timeout=60), 2)
        self.assertEqual(stderr, "quillmend-cli: Font.glyphs: changed while it was read; "
                         "what standard output got is incomplete\n")
        self.assertLess(len(got), len(DAMAGED) * 2000000)
        self.assertNotIn(b"\0", got)

    def test_option_errors_name_the_option_as_written(self):
        """Each mistake is named as getopt names it, and an argument is
        shown quoted as names are: it may hold a terminal's escapes."""
        self.write("Font.glyphs", DAMAGED)
        cases = [
            (["--force=yes"], "option --force takes no value"),
            (["--json=1"], "option --json takes no value"),
            (["-fo"], "option -o needs a value"),
            (["--output"], "option --output needs a value"),
            (["--frobnicate"], "unknown option --frobnicate"),
            (["-x"], "unknown option -x"),
            (["-fx"], "unknown option -x"),
            (["--\x1b]2;owned\x07"], "unknown option $'--\\E]2;owned\\x07'"),
        ]
        for args, message in cases:
            with self.subTest(args):
                self.check([*args, "Font.glyphs"] if args != ["-fo"] and args != ["--output"]
                           else ["Font.glyphs", *args], 64,
                           "quillmend-cli: %s\nTry 'quillmend-cli --help' for more "
                           "information.\n" % message)

    def test_one_run_never_writes_over_what_it_was_given_or_wrote(self):
        """`-f *.glyphs` in a folder that holds a copy, and two documents of
        one name sent to one folder."""
        self.write("A.glyphs", DAMAGED)
        precious = 'b = "precious %s";\n' % A
        self.write("Fixed - A.glyphs", precious)
        for folder in ("a", "b", "out"):
            (self.dir / folder).mkdir()
        self.write("a/F.glyphs", DAMAGED)
        self.write("b/F.glyphs", DAMAGED.replace("name", "other"))
        cases = [
            (["-f", "A.glyphs", "Fixed - A.glyphs"],
             "quillmend-cli: Fixed - A.glyphs: is one of the documents given; documents are "
             "never written to\n", ["Fixed - Fixed - A.glyphs"]),
            (["-f", "Fixed - A.glyphs", "A.glyphs"],
             "quillmend-cli: Fixed - A.glyphs: is one of the documents given; documents are "
             "never written to\n", ["Fixed - Fixed - A.glyphs"]),
            (["-f", "-d", "out", "a/F.glyphs", "b/F.glyphs"],
             "quillmend-cli: out/Fixed - F.glyphs: is the copy just saved for a/F.glyphs; it is "
             "not replaced\n", ["out/Fixed - F.glyphs"]),
        ]
        for args, message, new_files in cases:
            with self.subTest(args):
                self.check(args, 2, message, new_files=new_files)
                for name in new_files:
                    (self.dir / name).unlink()
        # The copy in out/ is a's: the second document did not replace it.
        self.check(["-f", "-d", "out", "a/F.glyphs", "b/F.glyphs"], 2,
                   new_files=["out/Fixed - F.glyphs"],
                   stderr="quillmend-cli: out/Fixed - F.glyphs: is the copy just saved for "
                          "a/F.glyphs; it is not replaced\n")
        self.assertIn(b"name = ", self.copy_of("F.glyphs", "out"))
        self.assertEqual((self.dir / "Fixed - A.glyphs").read_text(), precious)

    def test_force_replaces_a_link_as_a_link(self):
        self.write("Font.glyphs", DAMAGED)
        self.write("elsewhere.glyphs", "keep me")
        os.symlink("elsewhere.glyphs", self.dir / "Fixed - Font.glyphs")
        result = self.run_cli("-f", "Font.glyphs")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertFalse((self.dir / "Fixed - Font.glyphs").is_symlink())
        self.assertEqual(self.copy_of("Font.glyphs"), b'{\nname = "\\U3042";\n}\n\n')
        self.assertEqual((self.dir / "elsewhere.glyphs").read_text(), "keep me")

    def test_permissions_as_an_editor_saves(self):
        """A new copy is as private as its document; a replaced file keeps
        its mode and owner."""
        self.write("Private.glyphs", DAMAGED).chmod(0o600)
        self.write("Shared.glyphs", DAMAGED).chmod(0o664)
        replaced = self.write("Fixed - Shared.glyphs", "old")
        replaced.chmod(0o640)
        if os.geteuid() == 0:
            os.chown(replaced, 65534, 65534)
        result = self.run_cli("-f", "Private.glyphs", "Shared.glyphs")
        self.assertEqual(result.returncode, 0, result.stderr)
        copy = (self.dir / "Fixed - Private.glyphs").stat()
        self.assertEqual(stat.S_IMODE(copy.st_mode), 0o600 & ~current_umask())
        info = replaced.stat()
        self.assertEqual(stat.S_IMODE(info.st_mode), 0o640)
        if os.geteuid() == 0:
            self.assertEqual((info.st_uid, info.st_gid), (65534, 65534))
        self.assertNotEqual(replaced.read_text(), "old")

    def test_new_copies_take_the_umask_the_process_runs_with(self):
        """The system takes the umask away as it makes a new copy (the
        program never sets one, which other threads would see): a file's
        and a package's, whatever the umask, even one that leaves the
        owner no right to write."""
        for umask, document_mode in ((0o022, 0o664), (0o077, 0o644), (0o027, 0o666),
                                     (0o277, 0o755), (0o000, 0o604)):
            with self.subTest(umask=oct(umask), document=oct(document_mode)):
                for path in self.dir.iterdir():
                    subprocess.run(["chmod", "-R", "u+rwx", str(path)], check=True)
                    subprocess.run(["rm", "-rf", str(path)], check=True)
                self.write("Font.glyphs", DAMAGED).chmod(document_mode)
                package = self.dir / "Font.glyphspackage"
                package.mkdir()
                self.write("Font.glyphspackage/fontinfo.plist", DAMAGED)
                package.chmod(document_mode | 0o700)
                result = subprocess.run([CLI, "Font.glyphs", "Font.glyphspackage"], cwd=self.dir,
                                        capture_output=True, text=True, timeout=60,
                                        preexec_fn=lambda: os.umask(umask))
                self.assertEqual(result.returncode, 0, result.stderr)
                for copy, mode in (("Fixed - Font.glyphs", document_mode),
                                   ("Fixed - Font.glyphspackage", document_mode | 0o700)):
                    self.assertEqual(oct(stat.S_IMODE((self.dir / copy).stat().st_mode)),
                                     oct(mode & ~umask), copy)
                self.assertEqual([p.name for p in self.dir.iterdir() if "unfinished" in p.name],
                                 [])

    def test_names_at_the_length_limit(self):
        """The temporary file's name is shortened to fit; only a name that is
        itself too long is refused as such."""
        self.write("Font.glyphs", DAMAGED)
        longest = "x" * 248 + ".glyphs"
        self.check(["-o", longest, "Font.glyphs"], 0, new_files=[longest])
        document = "y" * 240 + ".glyphs"
        self.write(document, DAMAGED)
        self.check([document], 0, new_files=["Fixed - " + document])
        too_long = "z" * 241 + ".glyphs"
        self.write(too_long, DAMAGED)
        self.check([too_long], 2, "quillmend-cli: Fixed - %s: cannot write the repaired copy: "
                   "File name too long\n" % too_long)

    def test_standard_streams(self):
        """- reads the document from standard input; -o - writes the copy to
        standard output, and the report then goes to standard error."""
        self.write("Font.glyphs", DAMAGED)
        repaired = b'{\nname = "\\U3042";\n}\n\n'
        cases = [
            # arguments, standard input (None: the terminal's), status, stdout, stderr
            (["-o", "-", "Font.glyphs"], None, 0, repaired,
             "Font.glyphs: repaired 1 run; written to standard output\n"),
            (["-o", "-", "-"], DAMAGED, 0, repaired,
             "standard input: repaired 1 run; written to standard output\n"),
            (["--check", "-"], DAMAGED, 1,
             ("standard input:2: %s\nstandard input: 1 run of damaged text; 1 can be repaired, "
              "0 would be left\n" % SHOWN_A).encode(), ""),
            # As a filter, the output is the document, repaired or as it is.
            (["-o", "-", "-"], "{}", 0, b"{}", "standard input: no mojibake; nothing to repair\n"),
            (["-o", "-", "-"], "\r\n", 0, b"\r\n",
             "standard input: no mojibake; nothing to repair\n"),
            (["-o", "-", "-"], GENUINE, 1, GENUINE.encode(),
             "quillmend-cli: standard input:1: n: left as it was, may be genuine text: "
             "\uffe5\uff83\uff9e\uff70\uff80\n"
             "standard input: 1 run of text that looks damaged left as it was, as it may be "
             "genuine; no copy written\n"),
            (["-"], DAMAGED, 64, b"", "quillmend-cli: a document on standard input (-) needs "
             "-o FILE or --check\nTry 'quillmend-cli --help' for more information.\n"),
            (["-o", "x.glyphs", "-o", "y.glyphs", "Font.glyphs"], None, 64, b"",
             "quillmend-cli: -o given twice\nTry 'quillmend-cli --help' for more information.\n"),
            (["-o", "", "Font.glyphs"], None, 64, b"", "quillmend-cli: option -o needs a file "
             "name, not an empty one\nTry 'quillmend-cli --help' for more information.\n"),
        ]
        for args, stdin, status, stdout, stderr in cases:
            with self.subTest(args):
                before = self.snapshot()
                result = subprocess.run([CLI, *args], cwd=self.dir, capture_output=True,
                                        input=None if stdin is None else stdin.encode(),
                                        timeout=60)
                self.assertEqual((result.returncode, result.stdout, result.stderr.decode()),
                                 (status, stdout, stderr))
                self.assertEqual(self.snapshot(), before)
        # Standard input that is the target, and standard output that is
        # the document: each is refused, and neither is touched.
        itself = "is the document itself; the document is never written to\n"
        self.check(["-o", "Font.glyphs", "-"], 2, prefix=("sh", "-c", '"$@" < Font.glyphs', "-"),
                   stderr="quillmend-cli: Font.glyphs: " + itself)
        self.check(["-o", "-", "Font.glyphs"], 2, prefix=("sh", "-c", '"$@" >> Font.glyphs', "-"),
                   stderr="quillmend-cli: standard output: " + itself)

    def test_write_errors_on_standard_output(self):
        self.write("Font.glyphs", DAMAGED)
        cases = [
            (["--check", "Font.glyphs"],
             "quillmend-cli: write error on standard output: No space left on device\n"),
            (["-o", "-", "Font.glyphs"],
             "quillmend-cli: standard output: cannot write the repaired copy: "
             "No space left on device\n"),
        ]
        for args, message in cases:
            with self.subTest(args):
                with open("/dev/full", "wb") as full:
                    result = subprocess.run([CLI, *args], cwd=self.dir, stdout=full,
                                            stderr=subprocess.PIPE, text=True, timeout=60)
                self.assertEqual((result.returncode, result.stderr), (2, message))
        # A closed standard output: the copy is made, and the report's
        # failure is told.
        self.check(["Font.glyphs"], 2, prefix=("sh", "-c", '"$@" >&-', "-"),
                   stderr="quillmend-cli: write error on standard output: Bad file descriptor\n",
                   new_files=["Fixed - Font.glyphs"])
        self.assertEqual(self.copy_of("Font.glyphs"), b'{\nname = "\\U3042";\n}\n\n')

    def test_closed_standard_streams_never_reach_the_copy(self):
        """The copy is never opened as descriptor 0, 1 or 2, so nothing meant
        for a closed stream (the report, a listing) can end up in it."""
        # Longer than a block of the copy, so that the copy is open while the
        # listing is written out.
        self.write("Font.glyphs", DAMAGED * 50000)
        repaired = b'{\nname = "\\U3042";\n}\n' * 50000 + b"\n"
        cases = [
            # the shell's redirections, arguments, the report's failure
            (">&-", ["-v", "-o", "out.glyphs", "-"], "write error on standard output"),
            (">&-", ["--json", "-o", "out.glyphs", "-"], "write error on standard output"),
            ("<&- >&-", ["-v", "-o", "out.glyphs", "Font.glyphs"],
             "write error on standard output"),
            ("2>&- >&-", ["-v", "-o", "out.glyphs", "Font.glyphs"], None),
        ]
        for redirections, args, failure in cases:
            with self.subTest(redirections=redirections, args=args):
                (self.dir / "out.glyphs").unlink(missing_ok=True)
                script = '"$@" %s < Font.glyphs' % redirections if "<&-" not in redirections \
                    else '"$@" %s' % redirections
                result = subprocess.run(["sh", "-c", script, "-", CLI, *args], cwd=self.dir,
                                        capture_output=True, text=True, timeout=60)
                self.assertEqual(result.returncode, 2)
                if failure is not None:
                    self.assertIn(failure, result.stderr)
                self.assertEqual((self.dir / "out.glyphs").read_bytes(), repaired)

    def test_names_with_control_characters_are_quoted(self):
        name = "new\nline \x1b[31mred\x1b[0m it's.glyphs"
        self.write(name, DAMAGED)
        self.check(["--check", name, "gone\t.glyphs"], 2,
                   stdout="$'new\\nline \\E[31mred\\E[0m it\\'s.glyphs':2: %s\n"
                          "$'new\\nline \\E[31mred\\E[0m it\\'s.glyphs': 1 run of damaged "
                          "text; 1 can be repaired, 0 would be left\n" % SHOWN_A,
                   stderr="quillmend-cli: $'gone\\t.glyphs': no such file\n")

    def test_names_that_would_turn_the_line_round_are_shown_by_code_point(self):
        """A right-to-left override in a name would show invoice\u202egnp.glyphs
        as "invoiceshpylg.png"; such characters, as findings show them, are
        shown by their code point, in a form the shell takes back."""
        cases = [  # name, as shown
            ("invoice\u202egnp.glyphs", "$'invoice\\u202Egnp.glyphs'"),
            ("a\u2066b\u2069.glyphs", "$'a\\u2066b\\u2069.glyphs'"),   # isolates
            ("zero\u200bwidth.glyphs", "$'zero\\u200Bwidth.glyphs'"),
            ("\u05d0\u05d1.glyphs", "\u05d0\u05d1.glyphs"),  # Hebrew, seen as it is
        ]
        for name, shown in cases:
            with self.subTest(name=name):
                self.write(name, DAMAGED)
                self.check(["--check", name], 1, stdout="%s:2: %s\n%s: 1 run of damaged text; "
                           "1 can be repaired, 0 would be left\n" % (shown, SHOWN_A, shown))
                copy = "Fixed - " + name
                shown_copy = shown.replace("$'", "$'Fixed - ") if shown[0] == "$" else (
                    '"Fixed - %s"' % shown)
                self.check([name], 0, stdout="%s: repaired 1 run; saved %s\n" % (
                    shown, shown_copy), new_files=[copy])
                self.check(["-o", copy, name], 2, "quillmend-cli: %s: already exists; use "
                           "--force to replace it\n" % shown_copy.strip('"'))
                (self.dir / copy).unlink()
                (self.dir / name).unlink()
                self.check(["gone" + name], 2, "quillmend-cli: %s: no such file\n" % (
                    shown.replace("$'", "$'gone") if shown[0] == "$" else "gone" + shown))
                # Pasted into a shell, the quoted name is the file's.
                pasted = subprocess.run(["bash", "-c", "printf %s " + shown],
                                        capture_output=True, text=True, check=True)
                self.assertEqual(pasted.stdout, name)

    def test_a_long_list_of_left_runs_ends_with_a_count(self):
        text = "{\n" + "".join('k%d = "%s\\UFF01";\n' % (i, A) for i in range(23)) + "}\n"
        self.write("Left.glyphs", text)
        result = self.check(["Left.glyphs"], 1, stderr=None)
        lines = result.stderr.decode().splitlines()
        self.assertEqual(len(lines), 21)
        self.assertEqual(lines[19], "quillmend-cli: Left.glyphs:21: k19: left as it was, may be "
                         "genuine text: \uffe3\uff81\uff82\uff01")
        self.assertEqual(lines[20], "quillmend-cli: Left.glyphs: and 3 more left as they were")

    def test_a_file_system_without_hard_links(self):
        """Without hard links or a no-replace rename, the target's name is
        reserved by an exclusive create and then replaced by the copy."""
        shim = os.environ.get("QUILLMEND_NO_LINKS")
        if not shim:
            self.skipTest("QUILLMEND_NO_LINKS names no preload library")
        self.write("Font.glyphs", DAMAGED)
        env = dict(os.environ, LD_PRELOAD=shim,
                   ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0")

        def run(*args):
            return subprocess.run([CLI, *args], cwd=self.dir, capture_output=True, text=True,
                                  env=env, timeout=60)

        result = run("Font.glyphs")
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertEqual(self.copy_of("Font.glyphs"), b'{\nname = "\\U3042";\n}\n\n')
        before = self.snapshot()
        result = run("Font.glyphs")
        self.assertEqual((result.returncode, result.stderr), (2, "quillmend-cli: Fixed - "
                         "Font.glyphs: already exists; use --force to replace it\n"))
        self.assertEqual(self.snapshot(), before)

    def test_output_folder_without_write_permission(self):
        self.write("Font.glyphs", DAMAGED).chmod(0o644)
        (self.dir / "locked").mkdir(mode=0o555)
        self.check(["--output-dir", "locked", "Font.glyphs"], 2,
                   "quillmend-cli: locked/Fixed - Font.glyphs: cannot write the repaired copy: "
                   "Permission denied\n", prefix=as_unprivileged())

    def test_full_disk(self):
        # A small file system of our own, in a user and mount namespace.
        disk = self.dir / "disk"
        disk.mkdir()
        probe = subprocess.run(["unshare", "-rm", "true"], capture_output=True)
        if probe.returncode != 0:
            self.skipTest("cannot make a small file system here: unshare -rm fails")
        self.write("Big.glyphs", '{\nn = "%s";\nx = "%s";\n}\n' % (A, "x" * 200_000))
        script = ('mount -t tmpfs -o size=64k tmpfs disk && '
                  '"$0" -o disk/copy.glyphs Big.glyphs; status=$?; ls -A disk; exit $status')
        before = self.snapshot()
        result = subprocess.run(["unshare", "-rm", "sh", "-c", script, CLI], cwd=self.dir,
                                capture_output=True, timeout=60)
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stderr.decode(), "quillmend-cli: disk/copy.glyphs: cannot write "
                         "the repaired copy: No space left on device\n")
        self.assertEqual(result.stdout.decode(), "")  # nothing left on the full disk
        self.assertEqual(self.snapshot(), before)

    def test_one_gigabyte_document(self):
        size = 1 << 30
        if shutil.disk_usage(self.dir).free < 3 * size:
            self.skipTest("the temp folder lacks the 3 GiB this case needs")
        block = ('{\nglyphname = g;\nnote = "%s ok";\npath = "%s";\n},\n'
                 % (A, "1 2 LINE " * 100)).encode()
        repaired_block = ('{\nglyphname = g;\nnote = "\\U3042 ok";\n'
                          'path = "%s";\n},\n' % ("1 2 LINE " * 100)).encode()
        chunk = block * ((1 << 20) // len(block))
        with open(self.dir / "Huge.glyphs", "wb") as f:
            for _ in range(size // len(chunk)):
                f.write(chunk)
        result = self.check(["Huge.glyphs"], 0, new_files=["Fixed - Huge.glyphs"])
        blocks = size // len(chunk) * (len(chunk) // len(block))
        self.assertIn(b"repaired %d runs" % blocks, result.stdout)
        expected = hashlib.sha256()
        for _ in range(size // len(chunk)):
            expected.update(repaired_block * (len(chunk) // len(block)))
        expected.update(b"\n")
        actual = hashlib.sha256()
        with open(self.dir / "Fixed - Huge.glyphs", "rb") as f:
            while piece := f.read(1 << 24):
                actual.update(piece)
        self.assertEqual(actual.hexdigest(), expected.hexdigest())


class NoChildProcess(unittest.TestCase):
    def test_shell_and_interpreter_syntax_stays_text(self):
        if shutil.which("strace") is None:
            self.skipTest("strace is not installed")
        folder = pathlib.Path(tempfile.mkdtemp(prefix="quillmend-exec-"))
        self.addCleanup(shutil.rmtree, folder, True)
        hostile = ["' ; touch pwned ; '", "$(touch pwned)", "`touch pwned`", '\\"\\"\\"',
                   "\\\\x41 %s", "'''); import os; os.system('touch pwned') #"]
        text = "{\n" + "".join('k%d = "%s %s";\n' % (i, A, h) for i, h in enumerate(hostile)) + "}\n"
        (folder / "Font.glyphs").write_text(text)
        trace = folder / "trace"
        # LeakSanitizer, in a sanitizer build, cannot work under ptrace.
        env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
        result = subprocess.run(["strace", "-f", "-qq", "-e", "trace=execve", "-o", str(trace),
                                 CLI, "Font.glyphs"], cwd=folder, capture_output=True, timeout=60,
                                env=env)
        self.assertEqual(result.returncode, 0, result.stderr)
        calls = [line for line in trace.read_text().splitlines() if "execve(" in line]
        self.assertEqual(len(calls), 1, calls)
        self.assertIn(os.path.realpath(CLI), os.path.realpath(calls[0].split('"')[1]))
        self.assertFalse((folder / "pwned").exists())
        copy = openstep_plist.loads((folder / "Fixed - Font.glyphs").read_text())
        intact = openstep_plist.loads(text.replace(A, r"\U3042"))
        self.assertEqual(copy, intact)


if __name__ == "__main__":
    unittest.main()
