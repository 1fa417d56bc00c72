#!/usr/bin/env python3
"""The scratch check: on a small tree of its own it fails on each way of
naming a fixed scratch path outside src/core/scratch.* (naming file and
line), and passes rt::scratch calls, comments, other folders named tmp and
the listed figures."""
import pathlib
import sys
import unittest

import script_tree

SCRIPT = pathlib.Path(sys.argv[1]).resolve()

CLEAN = """#include "core/scratch.h"
// Written to ./bin/tmp/temp.txt once, now to the program's own scratch.
/* "bin/gnu_scr/plotcalcul3.sh" in a comment */
void f() {
  Script s(rt::scratch("gnu_scr/plotcalcul94.sh"));
  s.line("set table " + qfile(rt::scratch("tmp/t.txt")));
  const std::string pf = "./user/Vel_sing/tmp/PF_111.txt";
  const std::string log = name_record("('./',A,'/stats/tmp/log_',A)", dir, name);
  const std::string lib = "./lib/bin/tmpl.txt";
  char c = 'b';
  long big = 1'000'000;
}
"""


def run(root):
    return script_tree.run(SCRIPT, root)


class CheckScratch(script_tree.TreeCase):
    def setUp(self):
        super().setUp()
        self.write("src/ultrasonic/clean.cpp", CLEAN)
        self.write("src/core/scratch.cpp", 'constexpr const char* kScratchRoot = "./bin/scratch";\n')
        self.write("src/plots/gnuplot_scatter_figs.cpp",
                   'void g() { sc.line("set outp \\"./bin/gnu_scr/att_surface.jpeg\\""); }\n')

    def test_scratch_calls_comments_other_folders_and_the_owner_pass(self):
        r = run(self.root)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def test_each_fixed_scratch_path_fails_with_file_and_line(self):
        cases = [
            ('constexpr const char* k = "./bin/tmp/temp.txt";', "fixed scratch path"),
            ('Script s("bin/gnu_scr/plotcalcul3.sh");', "fixed scratch path"),
            ('s.line("set table \\"./bin/tmp/t.txt\\"");', "fixed scratch path"),
            ("s.write(\"('fit f(x) ''./bin/tmp/a.txt'' every::',I4)\", n);", "fixed scratch path"),
            ('auto t = R"(plot "./bin/gnu_scr/stat.txt" u 1:2)";', "fixed scratch path"),
            ('std::string p = "./bin/" "tmp/x.txt";', "fixed scratch path"),
            ('fs::create_directories(base + "/bin/gnu_scr", ec);', "fixed scratch path"),
            ('auto p = "./bin/scratch/kolva-1/tmp/x";', "fixed scratch path"),
            ('auto p = fs::path("bin") / "tmp" / "x.txt";', "put together"),
            ('auto p = std::string("./bin/") + "gnu_scr/x.sh";', "put together"),
            # An allowed figure name is allowed in its own file only.
            ('sc.line("set outp \\"./bin/gnu_scr/att_surface.jpeg\\"");', "fixed scratch path"),
        ]
        for code, what in cases:
            with self.subTest(code=code):
                self.write("src/plots/deep/bad.cpp", "// a scratch file\n\nvoid g() {\n  " + code + "\n}\n")
                r = run(self.root)
                self.assertEqual(r.returncode, 1, r.stdout + r.stderr)
                lines = r.stdout.splitlines()
                self.assertEqual(len(lines), 1, r.stdout)
                self.assertTrue(lines[0].startswith("src/plots/deep/bad.cpp:4: "), lines[0])
                self.assertIn(what, lines[0])

    def test_no_source_tree_refuses(self):
        r = run(self.root / "none")
        self.assertEqual(r.returncode, 2)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
