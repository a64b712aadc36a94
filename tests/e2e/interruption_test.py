#!/usr/bin/env python3
"""The copy's life through the real executable: a signal that ends the run
removes the unfinished copy first and ends the process by that signal, and a
copy is on the disk before it takes its name and before it is reported."""

import os
import resource
import shutil
import signal
import subprocess
import time
import unittest

from support import A, CLI, FolderTestCase

BLOCK = ('{\nglyphname = g;\nnote = "%s ok";\npath = "%s";\n},\n'
         % (A, "1 2 LINE " * 100)).encode()


def no_leak_checks():
    """LeakSanitizer, in a sanitizer build, cannot work under ptrace, and
    reports nothing useful for a process ended by a signal."""
    return dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")


def no_core_file():
    """SIGQUIT and SIGXCPU would leave a core file in the folder."""
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


class Interruption(FolderTestCase):
    SIZE = 256 << 20

    def make_document(self, name, size):
        chunk = BLOCK * ((1 << 20) // len(BLOCK))
        with open(self.dir / name, "wb") as f:
            for _ in range(size // len(chunk)):
                f.write(chunk)

    def unfinished(self):
        return [name for name in os.listdir(self.dir) if ".unfinished-" in name]

    def test_each_signal_removes_the_unfinished_copy(self):
        if shutil.disk_usage(self.dir).free < 3 * self.SIZE:
            self.skipTest("the temp folder lacks the space this case needs")
        self.make_document("Big.glyphs", self.SIZE)
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGPIPE,
                       signal.SIGQUIT, signal.SIGALRM, signal.SIGUSR1, signal.SIGUSR2,
                       signal.SIGXCPU, signal.SIGVTALRM, signal.SIGPROF, signal.SIGRTMIN,
                       signal.SIGRTMAX):
            with self.subTest(signal.Signals(number).name):
                self.interrupt_while_writing(number)
                self.assertEqual(sorted(os.listdir(self.dir)), ["Big.glyphs"])

    def interrupt_while_writing(self, number):
        # The copy is written in a fraction of a second; the signal goes as
        # soon as its temporary file is seen, and the run is tried again in
        # the rare case that it finished first.
        for _ in range(5):
            process = subprocess.Popen([CLI, "Big.glyphs"], cwd=self.dir, env=no_leak_checks(),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                       preexec_fn=no_core_file)
            while process.poll() is None and not self.unfinished():
                time.sleep(0.0005)
            if process.poll() is None:
                process.send_signal(number)
                _, stderr = process.communicate(timeout=120)
                self.assertEqual(process.returncode, -number, stderr)
                return
            (self.dir / "Fixed - Big.glyphs").unlink(missing_ok=True)
        self.fail("the copy was always finished before it could be interrupted")

    def test_the_file_size_limit_removes_the_unfinished_copy(self):
        self.make_document("Big.glyphs", 4 << 20)

        def limit_file_size():
            resource.setrlimit(resource.RLIMIT_FSIZE, (1 << 20, resource.RLIM_INFINITY))

        result = subprocess.run([CLI, "Big.glyphs"], cwd=self.dir, env=no_leak_checks(),
                                preexec_fn=limit_file_size, capture_output=True, timeout=120)
        self.assertEqual(result.returncode, -signal.SIGXFSZ, result.stderr)
        self.assertEqual(sorted(os.listdir(self.dir)), ["Big.glyphs"])

    def test_a_nohup_run_keeps_hangups_ignored(self):
        """A signal ignored by whoever started the run stays ignored."""
        self.make_document("Big.glyphs", 4 << 20)
        result = subprocess.run(["sh", "-c", 'trap "" HUP; kill -HUP $$; exec "$0" Big.glyphs',
                                 CLI], cwd=self.dir, capture_output=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr)


class Durability(FolderTestCase):
    def test_the_copy_is_synced_before_it_is_named_and_reported(self):
        if shutil.which("strace") is None:
            self.skipTest("strace is not installed")
        self.write("Font.glyphs", '{\nname = "%s";\n}\n' % A)
        trace = self.dir.parent / (self.dir.name + ".trace")
        self.addCleanup(trace.unlink, True)
        result = subprocess.run(
            ["strace", "-f", "-qq", "-y", "-o", str(trace), "-e",
             "trace=fsync,fdatasync,fcntl,rename,renameat,renameat2,link,linkat,write",
             CLI, "Font.glyphs"], cwd=self.dir, capture_output=True, text=True, timeout=60,
            env=no_leak_checks())
        self.assertEqual(result.returncode, 0, result.stderr)
        calls = trace.read_text().splitlines()

        def first(predicate, what):
            for index, call in enumerate(calls):
                if predicate(call):
                    return index
            self.fail("no %s in:\n%s" % (what, "\n".join(calls)))

        synced = first(lambda c: "sync(" in c and ".unfinished-" in c, "sync of the copy")
        named = first(lambda c: ("rename" in c or "link" in c) and "Fixed - Font.glyphs\"" in c,
                      "rename into place")
        folder = first(lambda c: "fsync(" in c and c.split("<")[1].startswith(str(self.dir))
                       and ".glyphs" not in c, "sync of the folder")
        reported = first(lambda c: c.startswith(tuple("0123456789")) and "write(1" in c
                         and "repaired 1 run" in c, "report")
        self.assertLess(synced, named)
        self.assertLess(named, folder)
        self.assertLess(folder, reported)


if __name__ == "__main__":
    unittest.main()
