#!/usr/bin/env python3
"""The language the real quillmend program speaks for a desktop's language
settings (LANGUAGE, LC_ALL, LANG), as a Linux session sets them, with a
display and without one.

Each case starts the program with a damaged document on a virtual X display
and reads the title of its Save dialog, which names the document in the
language chosen; the titles expected are those of the translation files
(app/localize/app_*.ts), so a case fails when the program chooses another
language, or English for want of one.

Usage: language_choice_test.py --app QUILLMEND --sample DAMAGED.glyphs
                               --app-dir APP_SOURCE_FOLDER
Run with Debian's python3, as end_to_end_test.py is.
"""

import argparse
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from virtual_display import VirtualDisplay  # noqa: E402

parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
parser.add_argument("--app", required=True)
parser.add_argument("--sample", required=True)
parser.add_argument("--app-dir", required=True)
ARGS, UNITTEST_ARGS = parser.parse_known_args()

# Only keeps a broken run from hanging; measures nothing.
WINDOW_DEADLINE_SECONDS = 60

# The settings, and the language (its translation file's name) they choose.
# LANGUAGE lists languages in order and wins over LC_ALL and LANG, as
# gettext has it; Chinese goes by its script, which the region implies.
CASES = [
    ({"LANGUAGE": "zh_TW:en", "LANG": "zh_TW.UTF-8"}, "zh_Hant"),
    ({"LANG": "zh_HK.UTF-8"}, "zh_Hant"),
    ({"LANG": "zh_MO.UTF-8"}, "zh_Hant"),
    ({"LANG": "zh_CN.UTF-8"}, "zh_Hans"),
    ({"LANG": "zh_SG.UTF-8"}, "zh_Hans"),
    ({"LANGUAGE": "zh", "LANG": "C.UTF-8"}, "zh_Hans"),
    ({"LC_ALL": "ko_KR.UTF-8", "LANG": "en_US.UTF-8"}, "ko"),
    ({"LANGUAGE": "fr:zh_TW", "LANG": "fr_FR.UTF-8"}, "zh_Hant"),
    ({"LANGUAGE": "en:zh_CN", "LANG": "zh_CN.UTF-8"}, "en"),
    ({"LANG": "ja_JP.UTF-8"}, "ja"),
    ({"LANG": "de_DE.UTF-8"}, "en"),
]

DOCUMENT = "Sample.glyphs"


def translations(name):
    """The text named `name` ("Save_the_repaired_copy_of") in each language,
    by the translation file's name."""
    texts = {}
    for path in sorted(os.listdir(os.path.join(ARGS.app_dir, "localize"))):
        if not path.endswith(".ts"):
            continue
        root = ElementTree.parse(os.path.join(ARGS.app_dir, "localize", path)).getroot()
        for message in root.iter("message"):
            if message.get("id") == "ローカライズ." + name:
                texts[path[len("app_"):-len(".ts")]] = message.find("translation").text
    return texts


def save_dialog_titles():
    """The Save dialog's title for DOCUMENT in each language."""
    return {language: title.replace("%1", DOCUMENT)
            for language, title in translations("Save_the_repaired_copy_of").items()}


class LanguageChoice(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.titles = save_dialog_titles()
        cls.display = VirtualDisplay().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.display.__exit__(None, None, None)

    def xdotool(self, env, *arguments):
        return subprocess.run(["xdotool"] + list(arguments), env=env,
                              capture_output=True, text=True).stdout.split("\n")

    def title_shown(self, settings):
        """The title of the first window of the program, started with
        `settings`, whose title is a Save dialog's."""
        with tempfile.TemporaryDirectory() as home:
            runtime = os.path.join(home, "runtime")
            os.mkdir(runtime, 0o700)
            document = os.path.join(home, DOCUMENT)
            shutil.copyfile(ARGS.sample, document)
            # A plain session (no desktop theme), with nothing of the
            # caller's language settings.
            env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home,
                   "XDG_CONFIG_HOME": os.path.join(home, "config"), "XDG_RUNTIME_DIR": runtime,
                   "DISPLAY": self.display.name, "QT_QPA_PLATFORM": "xcb", **settings}
            program = subprocess.Popen([ARGS.app, document], env=env)
            try:
                deadline = time.monotonic() + WINDOW_DEADLINE_SECONDS
                while time.monotonic() < deadline and program.poll() is None:
                    for window in self.xdotool(env, "search", "--all", "--onlyvisible", "--pid",
                                               str(program.pid)):
                        if not window:
                            continue
                        name = self.xdotool(env, "getwindowname", window)[0]
                        if name in self.titles.values():
                            return name
                    time.sleep(0.1)
                self.fail("no Save dialog appeared")
            finally:
                program.kill()
                program.wait()

    def test_without_a_display_the_language_is_the_same(self):
        """Without a display (none named, as over ssh, or one that does not
        answer) the program says so in one line, in the language it would
        have shown its windows in, read before Qt could start; it exits with
        69, not by a signal, so no core is dumped."""
        said = {language: "quillmend: %s\n" % text for language, text in translations("No_display").items()}
        self.assertEqual(len(set(said.values())), len(said), said)
        with tempfile.TemporaryDirectory() as home:
            document = os.path.join(home, DOCUMENT)
            shutil.copyfile(ARGS.sample, document)
            no_display = [({}, CASES), ({"DISPLAY": ":29999"}, [({"LANG": "C.UTF-8"}, "en")])]
            for display, cases in no_display:
                for settings, language in cases:
                    for arguments in ([], [document]):
                        with self.subTest(display=display, settings=settings, arguments=arguments):
                            env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home,
                                   **display, **settings}
                            # Core dumps allowed, in the working folder.
                            result = subprocess.run(
                                [ARGS.app] + arguments, env=env, cwd=home, capture_output=True,
                                timeout=WINDOW_DEADLINE_SECONDS, preexec_fn=lambda: resource.setrlimit(
                                    resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY)))
                            self.assertEqual((result.returncode, result.stdout.decode(), result.stderr.decode()),
                                             (69, "", said[language]))
            self.assertEqual(os.listdir(home), [DOCUMENT])

    def test_settings_choose_the_language(self):
        # A title tells its language only while no two languages share it.
        self.assertEqual(len(set(self.titles.values())), len(self.titles), self.titles)
        for settings, language in CASES:
            with self.subTest(" ".join("%s=%s" % item for item in settings.items())):
                self.assertEqual(self.title_shown(settings), self.titles[language])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + UNITTEST_ARGS, verbosity=2)
