#!/usr/bin/env python3
"""The application's translation files (app/localize/*.ts) against its
sources: they hold what lupdate makes of the sources, every text is
translated into every language with its placeholders and access key, each
language names itself as the application chooses it, and English reads as
the sources word it.

Run by CTest, which names lupdate, its options, the application's folder and
the library's sources, as CMake lists (separated by semicolons)."""

import argparse
import difflib
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
parser.add_argument("--lupdate", required=True)
parser.add_argument("--lupdate-options", required=True)
parser.add_argument("--app-dir", required=True, type=pathlib.Path)
parser.add_argument("--sources", required=True, help="relative to the application's folder")
ARGS, UNITTEST_ARGS = parser.parse_known_args()
TRANSLATIONS = sorted((ARGS.app_dir / "localize").glob("*.ts"))


def library_sources():
    """The library's C++ sources, as the update_translations target gives
    them to lupdate (the target's list also names files that its build
    makes, which hold no texts)."""
    sources = [ARGS.app_dir / name for name in ARGS.sources.split(";")]
    return [str(path) for path in sources if path.suffix == ".cpp" and path.is_file()]


def messages(path):
    return ElementTree.parse(path).getroot().iter("message")


def forms(message):
    """A message's translation: its one text, or its plural forms."""
    translation = message.find("translation")
    numerus = translation.findall("numerusform")
    return [form.text or "" for form in numerus] if numerus else [translation.text or ""]


def placeholders(text):
    return sorted(set(re.findall(r"%[n1-9]", text)))


def access_key(text):
    """The letter after "&" that Qt underlines and Alt reaches, if any."""
    keys = re.findall(r"&(\w)", text)
    return keys[0].upper() if keys else None


class Translations(unittest.TestCase):
    def test_they_hold_what_lupdate_makes_of_the_sources(self):
        self.assertTrue(TRANSLATIONS)
        with tempfile.TemporaryDirectory() as scratch:
            copies = []
            for path in TRANSLATIONS:
                copies.append(pathlib.Path(scratch) / path.name)
                shutil.copyfile(path, copies[-1])
            subprocess.run([ARGS.lupdate, "-silent", *ARGS.lupdate_options.split(";"),
                            *library_sources(),
                            "-ts", *map(str, copies)], check=True, timeout=120)
            for path, copy in zip(TRANSLATIONS, copies):
                with self.subTest(path.name):
                    before = path.read_text(encoding="utf-8").splitlines(True)
                    after = copy.read_text(encoding="utf-8").splitlines(True)
                    if before != after:
                        self.fail("%s is not current: run\n"
                                  "  cmake --build BUILD --target update_translations\n%s"
                                  % (path, "".join(difflib.unified_diff(before, after, str(path),
                                                                        "lupdate"))))

    def test_every_text_is_translated_with_its_placeholders(self):
        for path in TRANSLATIONS:
            for message in messages(path):
                with self.subTest(path.name + ": " + message.get("id")):
                    translation = message.find("translation")
                    self.assertIsNone(translation.get("type"), "not finished")
                    expected = placeholders(message.find("source").text)
                    for form in forms(message):
                        self.assertTrue(form)
                        self.assertEqual(placeholders(form), expected, form)

    def test_access_keys_are_kept(self):
        # Languages without Latin letters write the key after the text, as
        # "打开(&O)…", so that Alt and the same letter reach it everywhere.
        for path in TRANSLATIONS:
            for message in messages(path):
                expected = access_key(message.find("source").text)
                with self.subTest(path.name + ": " + message.get("id")):
                    for form in forms(message):
                        self.assertEqual(access_key(form), expected, form)

    def test_each_language_names_itself(self):
        # kLocal is the language's tag as the application chooses it
        # (app_zh_Hant.ts: zh-Hant), from which the About item is built.
        for path in TRANSLATIONS:
            with self.subTest(path.name):
                tag = path.stem[len("app_"):].replace("_", "-")
                local = [m for m in messages(path) if m.get("id") == "ローカライズ.kLocal"]
                self.assertEqual([forms(m)[0] for m in local], [tag])

    def test_english_reads_as_the_sources_word_it(self):
        for message in messages(ARGS.app_dir / "localize" / "app_en.ts"):
            with self.subTest(message.get("id")):
                # A counted text's source is its plural, English's last form.
                self.assertEqual(forms(message)[-1], message.find("source").text)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + UNITTEST_ARGS, verbosity=2)
