#!/usr/bin/env python3
"""--in-place, the repair a commit hook makes: the document is replaced by
its repaired copy only once the copy is whole, keeps its mode, is reached
through a link without the link being replaced, and stays exactly as it was
when the copy cannot be put in its place."""

import os
import stat
import subprocess
import unittest

from support import A, CLI, FolderTestCase, read_plist

DAMAGED = '{\nfamilyName = "%s";\n}\n' % A
SHIM = os.environ.get("QUILLMEND_FAULT_INJECTION")


class InPlaceTest(FolderTestCase):
    def test_the_document_is_replaced_by_its_copy(self):
        document = self.write("Font.glyphs", DAMAGED)
        document.chmod(0o604)
        run = self.run_cli("--in-place", "Font.glyphs")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("Font.glyphs: repaired 1 run; saved in its place", run.stdout)
        self.assertEqual(read_plist(document)["familyName"], "\u3042")
        self.assertEqual(stat.S_IMODE(document.stat().st_mode), 0o604)
        self.assertEqual(sorted(p.name for p in self.dir.iterdir()), ["Font.glyphs"])

    def test_through_a_link_the_file_is_repaired_and_the_link_stays(self):
        (self.dir / "sources").mkdir()
        document = self.write("sources/Font.glyphs", DAMAGED)
        (self.dir / "Font.glyphs").symlink_to("sources/Font.glyphs")
        run = self.run_cli("--in-place", "Font.glyphs")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertTrue((self.dir / "Font.glyphs").is_symlink())
        self.assertEqual(read_plist(document)["familyName"], "\u3042")

    def test_a_document_without_damage_is_not_written(self):
        document = self.write("Font.glyphs", '{\nfamilyName = "\\U3042";\n}\n')
        before = document.stat()
        run = self.run_cli("--in-place", "Font.glyphs")
        self.assertEqual(run.returncode, 0, run.stderr)
        after = document.stat()
        self.assertEqual((after.st_ino, after.st_mtime_ns), (before.st_ino, before.st_mtime_ns))

    @unittest.skipUnless(SHIM, "QUILLMEND_FAULT_INJECTION names no preload library")
    def test_a_copy_that_cannot_take_its_place_leaves_the_document_as_it_was(self):
        document = self.write("Font.glyphs", DAMAGED)
        package = self.dir / "Font.glyphspackage"
        (package / "glyphs").mkdir(parents=True)
        self.write("Font.glyphspackage/fontinfo.plist", DAMAGED)
        # A file's copy is renamed over it; a package's is exchanged with
        # it, or, where names cannot be exchanged (and in the portable
        # build, which never exchanges), renamed after it is moved aside:
        # the second rename fails in both ways.
        for name, faults in (("Font.glyphs", "rename=EIO"),
                             ("Font.glyphspackage", "exchange=EIO,rename#2=EIO"),
                             ("Font.glyphspackage", "exchange=EINVAL,rename#2=EIO")):
            with self.subTest(name=name, faults=faults):
                # Each from the damaged documents, whatever an earlier one did.
                self.write("Font.glyphs", DAMAGED)
                self.write("Font.glyphspackage/fontinfo.plist", DAMAGED)
                run = subprocess.run([CLI, "--in-place", name], cwd=self.dir, capture_output=True,
                                     text=True, env=dict(os.environ, LD_PRELOAD=SHIM,
                                                         QUILLMEND_FAULTS=faults,
                                                         ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "")
                                                         + ":verify_asan_link_order=0"))
                self.assertEqual(run.returncode, 2, run.stdout)
                self.assertIn("cannot", run.stderr)
                self.assertEqual(document.read_text(), DAMAGED)
                self.assertEqual((package / "fontinfo.plist").read_text(), DAMAGED)
                self.assertEqual(sorted(p.name for p in self.dir.iterdir()),
                                 ["Font.glyphs", "Font.glyphspackage"], faults)


if __name__ == "__main__":
    unittest.main()
