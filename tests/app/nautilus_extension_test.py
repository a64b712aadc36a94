#!/usr/bin/env python3
"""GNOME Files' "Open with Quillmend" (app/linux/quillmend-nautilus.py),
with Nautilus's own extension library (gir1.2-nautilus-4.0): which
selections get the item, and that choosing it starts quillmend with them.

GNOME Files hands the extension its selection as file items; these tests
hand it items of their own for real files and folders, and put a quillmend
on the PATH that writes down its arguments.

Usage: nautilus_extension_test.py --extension app/linux/quillmend-nautilus.py
Run with Debian's python3, which has python3-gi.
"""

import argparse
import importlib.util
import os
import sys
import tempfile
import time
import unittest

import gi

gi.require_version("Nautilus", "4.0")
from gi.repository import Gio, Nautilus  # noqa: E402

parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
parser.add_argument("--extension", required=True)
ARGS, UNITTEST_ARGS = parser.parse_known_args()

spec = importlib.util.spec_from_file_location("quillmend_nautilus", ARGS.extension)
extension = importlib.util.module_from_spec(spec)
spec.loader.exec_module(extension)


class Item:
    """A file item as GNOME Files gives one, for a path or a URI."""

    def __init__(self, place):
        self.file = Gio.File.new_for_commandline_arg(place)

    def get_uri_scheme(self):
        return self.file.get_uri_scheme()

    def get_location(self):
        return self.file

    def is_directory(self):
        return self.file.query_file_type(Gio.FileQueryInfoFlags.NONE, None) == Gio.FileType.DIRECTORY


class OpenWithQuillmend(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name
        for name in ("Font.glyphspackage", "CAPITALS.GLYPHSPACKAGE", "Other", "-dash.glyphspackage"):
            os.mkdir(self.path(name))
        for name in ("Font.glyphs", "flat.glyphspackage", "notes.txt"):
            open(self.path(name), "w").close()
        self.menu = extension.QuillmendMenu()

    def path(self, name):
        return os.path.join(self.folder, name)

    def items(self, *names):
        return [Item(name if ":" in name else self.path(name)) for name in names]

    def test_the_selections_that_get_the_item(self):
        offered = [
            ["Font.glyphspackage"],
            ["CAPITALS.GLYPHSPACKAGE"],
            ["Font.glyphspackage", "Font.glyphs", "-dash.glyphspackage"],
        ]
        refused = [
            ["Other"],  # a folder not named as a package
            ["flat.glyphspackage"],  # a file named as one
            ["Font.glyphs"],  # documents alone: their own type opens them
            ["Font.glyphspackage", "notes.txt"],
            ["Font.glyphspackage", "Other"],
            ["trash:///Font.glyphspackage"],  # not a local folder
        ]
        for names, count in [(names, 1) for names in offered] + [(names, 0) for names in refused]:
            with self.subTest(names):
                # nautilus-python 4 gives the files alone; older versions
                # after the window.
                for arguments in ((self.items(*names),), (None, self.items(*names))):
                    items = self.menu.get_file_items(*arguments)
                    self.assertEqual(len(items), count)
                    for item in items:
                        self.assertIsInstance(item, Nautilus.MenuItem)
                        self.assertEqual(item.props.label, "Open with Quillmend")

    def test_the_label_in_the_user_language(self):
        # GLib reads LANGUAGE anew whenever it has changed.
        for language, label in (("ja_JP", "Quillmend\u3067\u958b\u304f"), ("de:zh_HK", "\u4ee5 Quillmend \u958b\u555f"),
                                ("zh_SG", "\u7528 Quillmend \u6253\u5f00"), ("ko_KR", "Quillmend\ub85c \uc5f4\uae30"),
                                ("en_GB:ja", "Open with Quillmend"), ("de", "Open with Quillmend")):
            with self.subTest(language):
                os.environ["LANGUAGE"] = language
                try:
                    self.assertEqual(extension.label(), label)
                finally:
                    del os.environ["LANGUAGE"]

    def test_choosing_it_starts_quillmend_with_the_selection(self):
        bin_folder = self.path("bin")
        os.mkdir(bin_folder)
        record = self.path("arguments")
        with open(os.path.join(bin_folder, "quillmend"), "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$@" > "%s.part" && mv "%s.part" "%s"\n' % (record, record, record))
        os.chmod(os.path.join(bin_folder, "quillmend"), 0o755)
        path = os.environ["PATH"]
        os.environ["PATH"] = bin_folder + os.pathsep + path
        try:
            [item] = self.menu.get_file_items(self.items("-dash.glyphspackage", "Font.glyphs"))
            item.activate()
        finally:
            os.environ["PATH"] = path
        deadline = time.monotonic() + 60
        while not os.path.exists(record) and time.monotonic() < deadline:
            time.sleep(0.05)
        with open(record) as f:
            self.assertEqual(f.read().splitlines(),
                             ["--", self.path("-dash.glyphspackage"), self.path("Font.glyphs")])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + UNITTEST_ARGS, verbosity=2)
