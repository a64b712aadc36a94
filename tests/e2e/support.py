"""What the end-to-end tests share: where the executable is, a fresh folder
per test, the format's reference reader, and the command line run with the
preloaded fault shim (tools/fault_injection.cc)."""

import os
import pathlib
import shutil
import signal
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
SHIM = os.environ.get("QUILLMEND_FAULT_INJECTION")


def shim_environment(faults):
    """The environment that preloads the fault shim with `faults`."""
    return dict(os.environ, LD_PRELOAD=SHIM, QUILLMEND_FAULTS=faults,
                ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0")


def run_stopped(folder, faults, args, meanwhile):
    """Runs the command line in `folder` until a rule of `faults` stops it,
    calls `meanwhile`, and lets it go on to its end: (status, stdout,
    stderr), or None when it ended without being stopped."""
    process = subprocess.Popen([CLI, *args], cwd=folder, env=shim_environment(faults),
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    _, status = os.waitpid(process.pid, os.WUNTRACED)
    if not os.WIFSTOPPED(status):
        process.returncode = os.waitstatus_to_exitcode(status)
        process.communicate(timeout=60)
        return None
    meanwhile()
    process.send_signal(signal.SIGCONT)
    stdout, stderr = process.communicate(timeout=60)
    return process.returncode, stdout, stderr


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
