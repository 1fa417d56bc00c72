#!/usr/bin/env python3
"""The test stages of scripts/test.sh and scripts/valgrind.sh over planted
builds: with DISPLAY naming no server (a stale variable) the window tests and
the programs under valgrind still reach a display of their own; a window
test or a valgrind run that skips, or a window stage that finds no test,
fails the stage; a test that hangs is ended at the stage's time limit and
named. The golden-format check fails, saying so, without gfortran.

Arguments: the scripts folder, the source root."""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPTS = pathlib.Path(sys.argv[1]).resolve()
ROOT = pathlib.Path(sys.argv[2]).resolve()

# Prints what a GoogleTest program prints when it ran one test, or when its
# test skipped itself for want of a display; it records a display it reached.
GTEST_LIKE = """#!/bin/sh
if xdpyinfo >/dev/null 2>&1; then
  echo ran >> "{marker}"
  echo "[  PASSED  ] 1 test."
else
  echo "[  PASSED  ] 0 tests."
  echo "[  SKIPPED ] 1 test, listed below:"
fi
"""


def environment():
    env = dict(os.environ)
    # A display variable naming no server.
    env["DISPLAY"] = ":4711"
    env.pop("XAUTHORITY", None)
    return env


class Planted:
    """A build folder whose CTestTestfile.cmake lists the given tests."""

    def __init__(self, tests):
        self.dir = pathlib.Path(tempfile.mkdtemp(prefix="kolva_stage_"))
        self.marker = self.dir / "displays.txt"
        script = self.dir / "gtest_like.sh"
        script.write_text(GTEST_LIKE.format(marker=self.marker))
        script.chmod(0o755)
        lines = []
        for name, command, labels in tests:
            command = command.format(gtest_like=script)
            lines.append(f'add_test({name} "sh" "-c" "{command}")')
            props = 'SKIP_REGULAR_EXPRESSION "\\\\[  SKIPPED \\\\]"'
            if labels:
                props += f" LABELS {labels}"
            lines.append(f"set_tests_properties({name} PROPERTIES {props})")
        (self.dir / "CTestTestfile.cmake").write_text("\n".join(lines) + "\n")

    def stage(self, which, env=None, timeout=120):
        command = f'source "{SCRIPTS}/ctest_stage.sh" && kolva_ctest "{self.dir}" {which} 2'
        return subprocess.run(["bash", "-c", "set -euo pipefail; " + command], env=env or environment(),
                              capture_output=True, text=True, timeout=timeout)

    def displays(self):
        return len(self.marker.read_text().splitlines()) if self.marker.exists() else 0

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


class WindowStage(unittest.TestCase):
    def planted(self, tests):
        p = Planted(tests)
        self.addCleanup(p.close)
        return p

    def test_window_tests_reach_a_display_of_their_own(self):
        p = self.planted([("win_a", "{gtest_like}", "window"), ("win_b", "{gtest_like}", "window"),
                          ("other", "{gtest_like}", "")])
        r = p.stage("window")
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertEqual(p.displays(), 2, r.stdout)
        r = p.stage("other")
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertEqual(p.displays(), 3, r.stdout)

    def test_a_skipped_window_test_fails_the_stage(self):
        skip = "echo '[  SKIPPED ] no display'"
        p = self.planted([("win_runs", "{gtest_like}", "window"), ("win_skips", skip, "window")])
        r = p.stage("window")
        self.assertNotEqual(r.returncode, 0, r.stdout)
        self.assertIn("win_skips", r.stderr)
        self.assertNotIn("win_runs", r.stderr)

    def test_a_window_stage_that_finds_no_test_fails(self):
        p = self.planted([("other", "true", "")])
        r = p.stage("window")
        self.assertNotEqual(r.returncode, 0, r.stdout)
        self.assertIn("ran nothing", r.stderr)

    def test_a_hanging_test_is_ended_and_named(self):
        p = self.planted([("hangs", "sleep 600", ""), ("quick", "true", "")])
        env = environment()
        env["KOLVA_TEST_TIMEOUT"] = "3"
        r = p.stage("other", env=env, timeout=90)
        self.assertNotEqual(r.returncode, 0, r.stdout)
        self.assertRegex(r.stdout, r"hangs[ .]*\*\*\*Timeout")

    def test_without_xvfb_run_the_stage_fails(self):
        p = self.planted([("win", "true", "window")])
        env = environment()
        # A PATH with the shell tools but not xvfb-run.
        bin_dir = p.dir / "bin"
        bin_dir.mkdir()
        for tool in ("ctest", "nproc", "grep", "tee", "sh", "bash"):
            found = shutil.which(tool)
            if found:
                (bin_dir / tool).symlink_to(found)
        env["PATH"] = str(bin_dir)
        r = p.stage("window", env=env)
        self.assertNotEqual(r.returncode, 0, r.stdout)
        self.assertIn("xvfb-run is missing", r.stdout + r.stderr)


class ValgrindStage(unittest.TestCase):
    def plant(self, program):
        build = pathlib.Path(tempfile.mkdtemp(prefix="kolva_valgrind_"))
        self.addCleanup(shutil.rmtree, build, True)
        (build / "tests").mkdir()
        marker = build / "displays.txt"
        for name in ("kit_tests", "entries_tests"):
            f = build / "tests" / name
            f.write_text(program.format(marker=marker))
            f.chmod(0o755)
        return build, marker

    def run_valgrind(self, build):
        env = environment()
        env["KOLVA_VALGRIND_BUILD"] = str(build)
        # valgrind.sh runs from the source root (its suppressions).
        work = pathlib.Path(tempfile.mkdtemp(prefix="kolva_valgrind_root_"))
        self.addCleanup(shutil.rmtree, work, True)
        (work / "scripts").mkdir()
        for f in ("valgrind.sh", "ctest_stage.sh"):
            shutil.copy(SCRIPTS / f, work / "scripts" / f)
        shutil.copytree(ROOT / "tests" / "valgrind", work / "tests" / "valgrind")
        return subprocess.run(["bash", str(work / "scripts" / "valgrind.sh")], env=env, capture_output=True,
                              text=True, timeout=300)

    @unittest.skipUnless(shutil.which("valgrind"), "valgrind missing")
    def test_the_programs_reach_a_display_of_their_own(self):
        build, marker = self.plant(GTEST_LIKE)
        r = self.run_valgrind(build)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertEqual(len(marker.read_text().splitlines()), 2)

    @unittest.skipUnless(shutil.which("valgrind"), "valgrind missing")
    def test_a_run_that_skips_fails_the_stage(self):
        build, _ = self.plant(textwrap.dedent("""\
            #!/bin/sh
            echo "[  PASSED  ] 0 tests."
            echo "[  SKIPPED ] 5 tests, listed below:"
            """))
        r = self.run_valgrind(build)
        self.assertNotEqual(r.returncode, 0, r.stdout)
        self.assertIn("ran nothing or skipped tests", r.stderr)


class GoldenFormat(unittest.TestCase):
    def test_without_gfortran_the_check_fails_saying_so(self):
        work = pathlib.Path(tempfile.mkdtemp(prefix="kolva_golden_"))
        self.addCleanup(shutil.rmtree, work, True)
        golden = ROOT / "tests" / "core" / "golden"
        r = subprocess.run(["cmake", "-DGFORTRAN=KOLVA_GFORTRAN-NOTFOUND",
                            f"-DPROGRAM={golden / 'format_write_gen.f90'}",
                            f"-DTABLE={ROOT / 'tests' / 'core' / 'format_write_real.inc'}", f"-DWORK={work}",
                            "-P", str(golden / "check_golden.cmake")], capture_output=True, text=True, timeout=60)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("gfortran is missing", r.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
