"""A small source tree of a test's own, in a temporary folder, for the tests
of the source checks: each test case gets a fresh one, removed after it."""
import pathlib
import subprocess
import sys
import tempfile
import unittest


def run(script, root):
    """Runs a check script on a tree and returns the finished process."""
    return subprocess.run([sys.executable, str(script), str(root)], capture_output=True, text=True)


class TreeCase(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.tmp.name)

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, relative, text):
        path = self.root / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
