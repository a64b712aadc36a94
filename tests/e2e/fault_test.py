#!/usr/bin/env python3
"""What the command line does when the system fails it, checked against
what is then really on the disk: standard streams are left non-blocking by
whoever shares them."""

import fcntl
import os
import subprocess
import threading
import unittest

from support import A, CLI, FolderTestCase

DAMAGED = '{\nname = "%s";\n}\n' % A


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
