"""What the end-to-end tests share: where the executable is, a fresh folder
per test, and the format's reference reader."""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

import openstep_plist

TESTS = pathlib.Path(__file__).resolve().parent.parent
ROOT = TESTS.parent
sys.path.insert(0, str(TESTS / "tools"))

CLI = os.environ.get("QUILLMEND_CLI", str(ROOT / "build/cli/quillmend-cli"))
A = r"\UFFE3\UFF81\UFF82"  # あ, damaged


def read_plist(path):
    with open(path, encoding="utf-8", newline="") as f:
        return openstep_plist.loads(f.read())


class FolderTestCase(unittest.TestCase):
    """Each test gets its own folder, which others may enter."""

    def setUp(self):
        self.dir = pathlib.Path(tempfile.mkdtemp(prefix="quillmend-e2e-"))
        self.dir.chmod(0o755)

    def tearDown(self):
        for path in self.dir.rglob("*"):
            if path.is_dir() and not path.is_symlink():
                path.chmod(0o755)
        shutil.rmtree(self.dir, ignore_errors=True)

    def write(self, name, data):
        path = self.dir / name
        path.write_bytes(data.encode("utf-8") if isinstance(data, str) else data)
        return path

    def run_cli(self, *args, prefix=(), text=True):
        return subprocess.run([*prefix, CLI, *map(str, args)], cwd=self.dir,
                              capture_output=True, text=text, timeout=600)
