#!/usr/bin/env python3
"""Bad input, end to end through quillmend-cli: every case gets a clear
message and exit status, and loses nothing: the document stays byte for byte
as it was, and no partial copy is left behind."""

import hashlib
import os
import pathlib
import shutil
import subprocess
import tempfile
import unittest

import openstep_plist

from support import A, CLI, FolderTestCase

DAMAGED = '{\nname = "%s";\n}\n' % A


def as_unprivileged():
    """Permissions mean nothing to root: run as nobody where we are root."""
    if os.geteuid() != 0:
        return []
    return ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]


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
        self.assertEqual((result.returncode, result.stderr.decode()), (status, stderr))
        if stdout is not None:
            self.assertEqual(result.stdout.decode(), stdout)
        after = self.snapshot()
        for name in new_files:
            self.assertIn(name, after)
            del after[name]
        self.assertEqual(after, before)
        return result

    def copy_of(self, name):
        return (self.dir / ("Fixed - " + name)).read_bytes()

    def test_files_that_are_not_documents(self):
        self.write("Font.glyphs", DAMAGED)
        (self.dir / "Folder.glyphs").mkdir()
        self.write("Font.glyphs.txt", DAMAGED)
        fifo = self.dir / "Pipe.glyphs"
        os.mkfifo(fifo)
        cases = [
            ("Missing.glyphs", "no such file"),
            ("Folder.glyphs", "is a folder, not a document"),
            ("Pipe.glyphs", "is a pipe, not a document"),
            ("Font.glyphs.txt", "not a Glyphs document (the name must end in .glyphs)"),
        ]
        for name, message in cases:
            with self.subTest(name):
                self.check([name], 2, "quillmend-cli: %s: %s\n" % (name, message))

    def test_unreadable_document(self):
        self.write("Font.glyphs", DAMAGED).chmod(0o200)
        self.check(["Font.glyphs"], 2, "quillmend-cli: Font.glyphs: cannot read: "
                   "Permission denied\n", prefix=as_unprivileged())

    def test_contents(self):
        cases = [
            # name, bytes, status, expected copy (None: no copy)
            ("empty", b"", 0, None),
            ("binary", bytes(range(256)) * 64, 0, None),
            ("no damage, invalid UTF-8", b'{n = "\xff\xfe\xc3";}', 0, None),
            ("UFF at the very end", b'{n = "x";}\\UFF', 0, None),
            ("cut-short bytes are no damage", b'{n = "\\UFFE3\\UFF81";}', 0, None),
            ("invalid UTF-8 outside the run", b'{m = "\xff"; n = "%s";}' % A.encode(), 0,
             b'{m = "\xff"; n = "\\U3042";}\n'),
            ("NUL bytes", b'{m = "\0"; n = "%s\0";}' % A.encode(), 0,
             b'{m = "\0"; n = "\\U3042\\U0000";}\n'),
            ("byte order mark", b'\xef\xbb\xbf{n = "%s";}' % A.encode(), 0,
             b'\xef\xbb\xbf{n = "\\U3042";}\n'),
            ("CR only", b'{\rn = "%s";\r}\r' % A.encode(), 0, b'{\nn = "\\U3042";\n}\n\n'),
            ("mixed line ends", b'{\r\nn = "%s\rx";\n}\r' % A.encode(), 0,
             b'{\nn = "\\U3042\\U000A\\U0078";\n}\n\n'),
            ("a run without a closing quote", b'{n = "%s x' % A.encode(), 0,
             b'{n = "\\U3042\\U0020\\U0078\n'),
        ]
        for label, data, status, copy in cases:
            with self.subTest(label):
                name = label.replace(" ", "-") + ".glyphs"
                self.write(name, data)
                if copy is None:
                    self.check([name], status, stdout=name + ": no mojibake; nothing to repair\n")
                else:
                    self.check([name], status, new_files=["Fixed - " + name])
                    self.assertEqual(self.copy_of(name), copy)

    def test_runs_that_cannot_be_repaired(self):
        self.write("Left.glyphs", '{\na = "%s\\UFFZZ";\nb = "%s\\351";\n}\n' % (A, A))
        self.check(["Left.glyphs"], 1,
                   "quillmend-cli: Left.glyphs:2: damaged text left as it was: "
                   "\\UFF without two hexadecimal digits\n"
                   "quillmend-cli: Left.glyphs:3: damaged text left as it was: "
                   "an escape that cannot be written back unchanged\n",
                   stdout="Left.glyphs: 2 runs of damaged text could not be repaired; "
                          "no copy written\n")

    def test_targets_that_must_not_be_written(self):
        self.write("Font.glyphs", DAMAGED)
        self.write("Fixed - Font.glyphs", "keep me")
        os.symlink("Font.glyphs", self.dir / "Link.glyphs")
        os.link(self.dir / "Font.glyphs", self.dir / "Hard.glyphs")
        self.write("file", "")
        itself = "is the document itself; the document is never written to"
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
        ]
        for args, message in cases:
            with self.subTest(args):
                self.check(args, 2, "quillmend-cli: %s\n" % message)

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
        repaired_block = ('{\nglyphname = g;\nnote = "\\U3042\\U0020\\U006F\\U006B";\n'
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
