#!/usr/bin/env python3
"""--in-place, the repair a commit hook makes: the document is replaced by
its repaired copy only once the copy is whole, keeps its mode, owner, group,
extended attributes and, inside a package, the times of the files it did
not change; it is reached through a link without the link being replaced,
stays exactly as it was when the copy cannot be put in its place, and is
not replaced at all when another program saves it while the copy is made."""

import errno
import os
import stat
import subprocess
import unittest

from support import A, CLI, SHIM, FolderTestCase, read_plist, run_stopped, shim_environment

DAMAGED = '{\nfamilyName = "%s";\n}\n' % A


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
        # A copy is exchanged with its document, or, where names cannot be
        # exchanged (and in the portable build, which never exchanges),
        # renamed over it (a package's after it is moved aside): the
        # exchange fails, and the rename in both ways.
        for name, faults in (("Font.glyphs", "exchange=EIO,rename=EIO"),
                             ("Font.glyphs", "exchange=EINVAL,rename=EIO"),
                             ("Font.glyphspackage", "exchange=EIO,rename#2=EIO"),
                             ("Font.glyphspackage", "exchange=EINVAL,rename#2=EIO")):
            with self.subTest(name=name, faults=faults):
                # Each from the damaged documents, whatever an earlier one did.
                self.write("Font.glyphs", DAMAGED)
                self.write("Font.glyphspackage/fontinfo.plist", DAMAGED)
                run = subprocess.run([CLI, "--in-place", name], cwd=self.dir, capture_output=True,
                                     text=True, env=shim_environment(faults))
                self.assertEqual(run.returncode, 2, run.stdout)
                self.assertIn("cannot", run.stderr)
                self.assertEqual(document.read_text(), DAMAGED)
                self.assertEqual((package / "fontinfo.plist").read_text(), DAMAGED)
                self.assertEqual(sorted(p.name for p in self.dir.iterdir()),
                                 ["Font.glyphs", "Font.glyphspackage"], faults)


def rewrite_in_place(path, old, new):
    """Another program writes into `path` itself (same file, same size)."""
    data = path.read_bytes()
    assert len(old) == len(new) and old in data
    with open(path, "r+b") as f:
        f.write(data.replace(old, new))


def rename_over(path, data):
    """Another program saves `path` as editors do: a new file renamed over it."""
    new = path.with_name(path.name + ".saving")
    new.write_bytes(data)
    new.rename(path)


@unittest.skipUnless(SHIM, "QUILLMEND_FAULT_INJECTION names no preload library")
class SavedMeanwhileTest(FolderTestCase):
    """Another program saves the document once its copy is whole, while the
    copy is synced to the disk (the command line is stopped there by the
    preloaded shim, tools/fault_injection.cc): the copy never replaces that
    save. The last sync before the copy takes the document's place is a
    file's for a file and a folder's for a package (syncfs, or the top
    folder's fsync in the portable build: the package has no inner folder)."""

    def make_package(self):
        package = self.dir / "Font.glyphspackage"
        package.mkdir()
        self.write("Font.glyphspackage/fontinfo.plist", DAMAGED)
        self.write("Font.glyphspackage/order.plist", "(\n)\n")
        return package

    def run_stopped(self, document, faults, meanwhile):
        result = run_stopped(self.dir, faults, ["--in-place", document], meanwhile)
        if result is None:
            self.fail("the command line ended without reaching " + faults)
        return result

    def test_a_save_meanwhile_is_kept(self):
        saved = DAMAGED.replace("familyName", "FAMILYNAME").encode()
        font = self.dir / "Font.glyphs"
        package = self.dir / "Font.glyphspackage"
        info = package / "fontinfo.plist"

        def renamed_package():
            other = self.dir / "Other.glyphspackage"
            other.mkdir()
            (other / "fontinfo.plist").write_bytes(saved)
            package.rename(self.dir / "Old.glyphspackage")
            other.rename(package)

        cases = [
            # name, document, faults, what another program does, what it leaves
            ("a file renamed over", "Font.glyphs", "sync:file#1=stop",
             lambda: rename_over(font, saved), {"Font.glyphs": saved}),
            ("a file written in place", "Font.glyphs", "sync:file#1=stop",
             lambda: rewrite_in_place(font, b"familyName", b"FAMILYNAME"),
             {"Font.glyphs": saved}),
            ("a package's file rewritten", "Font.glyphspackage", "sync:folder#1=stop",
             lambda: rewrite_in_place(info, b"familyName", b"FAMILYNAME"),
             {"fontinfo.plist": saved}),
            ("a package's file renamed over", "Font.glyphspackage", "sync:folder#1=stop",
             lambda: rename_over(info, saved), {"fontinfo.plist": saved}),
            ("a file added to a package", "Font.glyphspackage", "sync:folder#1=stop",
             lambda: (package / "a.glyph").write_bytes(saved), {"a.glyph": saved}),
            ("a file removed from a package", "Font.glyphspackage", "sync:folder#1=stop",
             lambda: (package / "order.plist").unlink(), {"order.plist": None}),
            ("the package renamed over", "Font.glyphspackage", "sync:folder#1=stop",
             renamed_package, {"fontinfo.plist": saved, "order.plist": None}),
        ]
        for name, document, faults, change, expected in cases:
            with self.subTest(name):
                for path in self.dir.iterdir():
                    subprocess.run(["rm", "-rf", str(path)], check=True)
                self.write("Font.glyphs", DAMAGED)
                self.make_package()
                status, stdout, stderr = self.run_stopped(document, faults, change)
                self.assertEqual(status, 2, stdout)
                self.assertIn("changed while it was read; nothing was written", stderr)
                self.assertNotIn("saved", stdout)
                for inside, data in expected.items():
                    path = self.dir / inside if document == "Font.glyphs" else package / inside
                    self.assertEqual(path.read_bytes() if path.exists() else None, data, inside)
                self.assertEqual([p.name for p in self.dir.iterdir() if "unfinished" in p.name],
                                 [])

    def test_a_save_at_the_moment_of_the_exchange_is_given_its_name_back(self):
        """Saved after the last look, as the copy is exchanged with its
        document (the command line stopped at the exchange itself): what the
        exchange displaced is not what was looked at, and the names are
        exchanged back. The portable build never exchanges names."""
        saved = DAMAGED.replace("familyName", "FAMILYNAME").encode()
        font = self.dir / "Font.glyphs"
        package = self.dir / "Font.glyphspackage"

        def renamed_package():
            other = self.dir / "Other.glyphspackage"
            other.mkdir()
            (other / "fontinfo.plist").write_bytes(saved)
            other.rename(package)  # over the old one, which is moved away first
        cases = [
            ("a file renamed over", "Font.glyphs", lambda: rename_over(font, saved),
             lambda: font.read_bytes()),
            ("a file written in place, longer", "Font.glyphs",
             lambda: font.write_bytes(saved + b"\n"), lambda: font.read_bytes()[:-1]),
            ("the package renamed over", "Font.glyphspackage",
             lambda: (package.rename(self.dir / "Old.glyphspackage"), renamed_package()),
             lambda: (package / "fontinfo.plist").read_bytes()),
        ]
        for name, document, change, read_back in cases:
            with self.subTest(name):
                for path in self.dir.iterdir():
                    subprocess.run(["rm", "-rf", str(path)], check=True)
                self.write("Font.glyphs", DAMAGED)
                self.make_package()
                result = run_stopped(self.dir, "exchange#1=stop", ["--in-place", document],
                                     change)
                if result is None:
                    self.skipTest("names are not exchanged here")
                status, stdout, stderr = result
                self.assertEqual(status, 2, stdout)
                self.assertIn("changed while it was read; nothing was written", stderr)
                self.assertEqual(read_back(), saved)
                self.assertEqual([p.name for p in self.dir.iterdir() if "unfinished" in p.name],
                                 [])

    def test_without_a_save_meanwhile_the_copy_takes_its_place(self):
        for document, faults, repaired in (
                ("Font.glyphs", "sync:file#1=stop", "Font.glyphs"),
                ("Font.glyphspackage", "sync:folder#1=stop",
                 "Font.glyphspackage/fontinfo.plist")):
            with self.subTest(document):
                self.write("Font.glyphs", DAMAGED)
                if not (self.dir / "Font.glyphspackage").exists():
                    self.make_package()
                status, stdout, stderr = self.run_stopped(document, faults, lambda: None)
                self.assertEqual(status, 0, stderr)
                self.assertIn("saved in its place", stdout)
                self.assertEqual(read_plist(self.dir / repaired)["familyName"], "\u3042")


def xattrs_supported(folder):
    probe = folder / ".xattr-probe"
    probe.write_bytes(b"")
    try:
        os.setxattr(probe, "user.quillmend.probe", b"1")
        return True
    except OSError as error:
        if error.errno in (errno.ENOTSUP, errno.EPERM):
            return False
        raise
    finally:
        probe.unlink()


class KeepsWhatItReplacesTest(FolderTestCase):
    """A document replaced in place keeps, for every entry: all twelve mode
    bits (setuid, setgid, sticky), owner and group (set by root to others'
    here), extended attributes, and, for a file of a package whose bytes
    did not change, its access and modification times."""

    NOGROUP = 65534

    def setUp(self):
        super().setUp()
        if os.geteuid() != 0:
            self.skipTest("giving files to other users and groups takes root")
        self.xattrs = xattrs_supported(self.dir)

    def tearDown(self):
        # Said, not passed over: the rest of the table holds without them.
        with self.subTest("extended attributes"):
            if not self.xattrs:
                self.skipTest("the file system of %s takes no user.* extended attributes"
                              % self.dir)
        super().tearDown()

    def snapshot(self, path):
        info = path.lstat()
        kept = {"mode": oct(stat.S_IMODE(info.st_mode)), "owner": (info.st_uid, info.st_gid)}
        if self.xattrs and not path.is_symlink():
            kept["xattrs"] = {name: os.getxattr(path, name) for name in os.listxattr(path)
                              if name.startswith("user.")}
        if stat.S_ISREG(info.st_mode):
            kept["times"] = (info.st_atime_ns, info.st_mtime_ns)
        elif stat.S_ISLNK(info.st_mode):
            # Following a link to list the package reads it, which sets its
            # time of access as the system sees fit (relatime).
            kept["times"] = (None, info.st_mtime_ns)
        return kept

    def tag(self, path, value):
        if self.xattrs:
            os.setxattr(path, "user.xdg.tags", value, follow_symlinks=False)

    def test_a_package(self):
        package = self.dir / "Font.glyphspackage"
        (package / "glyphs").mkdir(parents=True)
        (package / "shared").mkdir()
        self.write("Font.glyphspackage/fontinfo.plist", DAMAGED)
        self.write("Font.glyphspackage/order.plist", "(\na\n)\n")
        self.write("Font.glyphspackage/glyphs/a.glyph", "{\nglyphname = a;\n}\n")
        self.write("Font.glyphspackage/shared/tool", "#!/bin/sh\n")
        os.symlink("../order.plist", package / "glyphs/order")
        rows = [
            # entry, mode, uid, gid, a tag
            ("", 0o2775, 0, self.NOGROUP, b"red"),
            ("fontinfo.plist", 0o640, 0, 0, b"blue"),
            ("order.plist", 0o644, self.NOGROUP, 0, b""),
            ("glyphs", 0o2770, 0, 0, b"green"),
            ("glyphs/a.glyph", 0o660, 0, self.NOGROUP, b"x" * 3000),
            ("shared", 0o1777, self.NOGROUP, self.NOGROUP, None),
            ("shared/tool", 0o4751, 0, 0, None),
        ]
        for entry, mode, uid, gid, tag in rows:
            path = package / entry
            os.chown(path, uid, gid)
            path.chmod(mode)
            if tag is not None:
                self.tag(path, tag)
        os.chown(package / "glyphs/order", self.NOGROUP, self.NOGROUP, follow_symlinks=False)
        # Times well in the past, which a copy made now could not have.
        for entry in ("order.plist", "glyphs/a.glyph", "shared/tool"):
            os.utime(package / entry, ns=(1_000_000_123, 2_000_000_456))
        os.utime(package / "glyphs/order", ns=(3_000_000_000, 4_000_000_000),
                 follow_symlinks=False)
        entries = sorted(str(p.relative_to(package)) for p in package.rglob("*")) + [""]
        before = {entry: self.snapshot(package / entry) for entry in entries}

        run = self.run_cli("--in-place", "Font.glyphspackage")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("saved in its place", run.stdout)
        self.assertEqual(read_plist(package / "fontinfo.plist")["familyName"], "\u3042")
        self.assertEqual(sorted(str(p.relative_to(package)) for p in package.rglob("*")) + [""],
                         entries)
        for entry in entries:
            with self.subTest(entry=entry or "the package"):
                expected = dict(before[entry])
                got = self.snapshot(package / entry)
                if entry == "fontinfo.plist":  # repaired: written now
                    self.assertGreater(got.pop("times")[1], expected.pop("times")[1])
                self.assertEqual(got, expected)

    def test_a_file(self):
        (self.dir / "shared").mkdir()
        os.chown(self.dir / "shared", 0, self.NOGROUP)
        (self.dir / "shared").chmod(0o2775)
        rows = [
            # name, mode, uid, gid, a tag
            ("Plain.glyphs", 0o644, 0, 0, b"red"),
            ("Setuid.glyphs", 0o4751, 0, 0, None),
            ("Setgid.glyphs", 0o2640, self.NOGROUP, self.NOGROUP, b"blue"),
            ("Sticky.glyphs", 0o1604, 0, self.NOGROUP, None),
            ("shared/Root.glyphs", 0o664, 0, 0, b"green"),
            ("shared/Others.glyphs", 0o600, self.NOGROUP, 0, b"x" * 3000),
        ]
        for name, mode, uid, gid, tag in rows:
            with self.subTest(name):
                path = self.write(name, DAMAGED)
                os.chown(path, uid, gid)
                path.chmod(mode)
                if tag is not None:
                    self.tag(path, tag)
                expected = self.snapshot(path)
                run = self.run_cli("--in-place", name)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(read_plist(path)["familyName"], "\u3042")
                got = self.snapshot(path)
                got.pop("times"), expected.pop("times")  # its bytes changed
                self.assertEqual(got, expected)


if __name__ == "__main__":
    unittest.main()
