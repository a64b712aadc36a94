#!/usr/bin/env python3
"""The real quillmend program's command line, as a terminal and a file
manager use it.

What a terminal asks (the help, the version) and the mistakes it may make
are answered before anything needs a display: each such command line is
run with a display and without one (no DISPLAY, WAYLAND_DISPLAY or
QT_QPA_PLATFORM, as over ssh or in a script), and must answer the same. A
document named like an option is reached after "--", and Qt's own options
still reach Qt: that run shows its window on a virtual X display.

Usage: options_test.py --app QUILLMEND --sample DAMAGED.glyphs
Run with Debian's python3, as end_to_end_test.py is.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from end_to_end_test import Program, VirtualDisplay, save_dialog_title  # noqa: E402

APP = None
SAMPLE = None

VERSION = r"Quillmend \d+\.\d+\.\d+\n"
USAGE = r"usage: quillmend \[options\] .*\n  -v, --version +show the version\n"
HELP = r"(?!.*-platform)" + USAGE + r".*\nexit status:\n.*"
HELP_ALL = USAGE + r".*\nQt's options.*\n  -platform NAME.*\n  -reverse .*\nexit status:\n.*"
TRY_HELP = "Try 'quillmend --help' for more information.\n"

# The arguments, the exit status, what standard output and standard error
# must be (a pattern for the whole of it: "" for nothing).
ANSWERS = [
    (["-v"], 0, VERSION, ""),
    (["--version"], 0, VERSION, ""),
    (["-h"], 0, HELP, ""),
    (["--help"], 0, HELP, ""),
    (["--help-all"], 0, HELP_ALL, ""),
    # Options may follow documents, as file names rarely do in a terminal.
    (["Font.glyphs", "-v"], 0, VERSION, ""),
    (["--version", "--help"], 0, HELP, ""),
    # Qt's options, with their values, are no mistake and no document.
    (["-style", "Fusion", "--platform", "xcb", "-reverse", "-v"], 0, VERSION, ""),
    (["-style=Fusion", "-v"], 0, VERSION, ""),
    (["--frobnicate"], 64, "", re.escape("quillmend: unknown option '--frobnicate'\n" + TRY_HELP)),
    (["Font.glyphs", "-x"], 64, "", re.escape("quillmend: unknown option '-x'\n" + TRY_HELP)),
    # Before "--", a document named like an option is taken as one.
    (["-v.glyphs"], 64, "", re.escape("quillmend: unknown option '-v.glyphs'\n" + TRY_HELP)),
    # A mistake wins over what else is asked, wherever it is.
    (["--help", "-hv"], 64, "", re.escape("quillmend: unknown option '-hv'\n" + TRY_HELP)),
    (["-v", "-platform"], 64, "",
     re.escape("quillmend: option '-platform' needs a value\n" + TRY_HELP)),
    # A terminal's escape in an argument is not passed on to the terminal.
    (["-\x1b[2J"], 64, "", re.escape("quillmend: unknown option '-?[2J'\n" + TRY_HELP)),
    # After "--" everything is a document: "-v" is one, and the help wins.
    (["--help", "--", "-v", "--frobnicate"], 0, HELP, ""),
]


def environment(scratch, display):
    env = {name: value for name, value in os.environ.items()
           if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env["HOME"] = scratch
    if display:
        env["DISPLAY"] = display
    return env


class OptionsTest(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.scratch = scratch.name
        self.display = VirtualDisplay().__enter__()
        self.addCleanup(self.display.__exit__, None, None, None)

    def test_answers_with_and_without_a_display(self):
        for display in (self.display.name, None):
            for arguments, status, stdout, stderr in ANSWERS:
                with self.subTest(arguments=arguments, display=display):
                    result = subprocess.run([APP] + arguments, capture_output=True, text=True,
                                            timeout=60, cwd=self.scratch,
                                            env=environment(self.scratch, display))
                    self.assertEqual(result.returncode, status, result.stderr)
                    self.assertRegex(result.stdout, re.compile("^%s$" % stdout, re.DOTALL))
                    self.assertRegex(result.stderr, re.compile("^%s$" % stderr, re.DOTALL))

    def test_what_qt_says_as_it_starts_is_passed_on(self):
        # Qt's messages are held while it starts, so that a start without a
        # display is said in one line (language_choice_test.py); a start
        # that worked passes them on, here the warning of a style unknown.
        program = Program(APP, self.display.name, self.scratch, ["-style", "Bogus", "gone.glyphs"],
                          stderr=subprocess.PIPE)
        try:
            program.press(None, "Return")  # not found: OK
            program.expect_exit()
        finally:
            program.stop()
        self.assertIn("QApplication: invalid style override 'Bogus' passed, ignoring it.",
                      program.process.stderr.read().decode())

    def test_a_document_named_like_an_option_after_the_double_dash(self):
        # A damaged document named "-v.glyphs", in the working folder; Qt's
        # -display names the display, which the environment does not. Its
        # Save dialog shows that the program took "-v.glyphs" as a document
        # and Qt took the display; cancelling it ends the run.
        shutil.copyfile(SAMPLE, os.path.join(self.scratch, "-v.glyphs"))
        cwd = os.getcwd()
        os.chdir(self.scratch)
        try:
            program = Program(APP, "", self.scratch, ["-display", self.display.name, "--", "-v.glyphs"])
        finally:
            os.chdir(cwd)
        program.env["DISPLAY"] = self.display.name  # for xdotool alone
        try:
            program.press(save_dialog_title("-v.glyphs"), "Escape")
            program.expect_exit()
        finally:
            program.stop()


def main():
    global APP, SAMPLE
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", required=True, help="the quillmend executable")
    parser.add_argument("--sample", required=True, help="a damaged document")
    args, rest = parser.parse_known_args()
    APP, SAMPLE = os.path.abspath(args.app), os.path.abspath(args.sample)
    unittest.main(argv=[sys.argv[0]] + rest)


if __name__ == "__main__":
    main()
