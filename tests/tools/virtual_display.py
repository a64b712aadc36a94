"""A private X display for the tests that drive real windows (the desktop
application, WebKit's browser): an Xvfb server on a display number of its
own.

The number is drawn at random from a wide range rather than left to Xvfb's
own search from :0: tests run in parallel, and a server that is ending
removes its socket after its lock, so a new server that took the lowest
free number at that moment could lose its socket to the old one, and the
program under test would find no display there. The server never resets
(-noreset): by default it does when its last client leaves, and a program
that a test starts next would be refused while it does."""

import os
import random
import subprocess


class VirtualDisplay:
    ATTEMPTS = 20

    def __enter__(self):
        for _ in range(self.ATTEMPTS):
            number = random.randrange(100, 30000)
            read_end, write_end = os.pipe()
            # With a number, -displayfd still says it once the server is
            # ready for clients, or says nothing when the number is taken.
            server = subprocess.Popen(
                ["Xvfb", ":%d" % number, "-displayfd", str(write_end), "-screen", "0",
                 "1280x800x24", "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_end)
            with os.fdopen(read_end) as announcement:
                announced = announcement.readline().strip()
            if announced:
                self.server = server
                self.name = ":" + announced
                return self
            server.kill()
            server.wait()
        raise RuntimeError("Xvfb did not start")

    def __exit__(self, *exc):
        self.server.terminate()
        self.server.wait()
