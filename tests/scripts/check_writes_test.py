#!/usr/bin/env python3
"""The write check: on a small tree of its own it fails on each way of
opening a file for writing outside src/core (naming file and line), and
passes src/core, reads, console writes, the safe writer's calls, comments
and message texts that only name a writer."""
import pathlib
import sys
import unittest

import script_tree

SCRIPT = pathlib.Path(sys.argv[1]).resolve()

CLEAN = """#include <fstream>
#include "core/files.h"
// std::ofstream is not used here: the safe writer is.
/* fopen("x", "w") in a comment */
void f() {
  std::ifstream in("a.txt");
  (void)rt::write_file_atomic("b.txt", "fopen(\\"w\\") std::ofstream");
  (void)rt::copy_file_atomic("a.txt", "c.txt");
  daskor_copy_file(in_array, out_array, 3, 1);
  std::fprintf(stderr, "%s\\n", "x");
  std::fwrite(p, 1, n, stdout);
  FILE* r = ::fdopen(::open("a.txt", O_RDONLY), "rb");
  long big = 1'000'000;
}
"""


def run(root):
    return script_tree.run(SCRIPT, root)


class CheckWrites(script_tree.TreeCase):
    def setUp(self):
        super().setUp()
        self.write("src/ultrasonic/clean.cpp", CLEAN)
        self.write("src/core/files.cpp", 'std::ofstream o("x");\nint fd = ::open(p, O_WRONLY | O_CREAT);\n')

    def test_safe_writes_reads_and_src_core_pass(self):
        r = run(self.root)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def test_each_writer_outside_src_core_fails_with_file_and_line(self):
        cases = [
            ("std::ofstream out(path, std::ios::binary);", "std::ofstream"),
            ("std::fstream io(path, std::ios::in | std::ios::out);", "std::ofstream"),
            ('FILE* f = std::fopen(path.c_str(), "wb");', "fopen"),
            ("fputs(text, f);", "FILE*"),
            ("fs::copy_file(a, b, fs::copy_options::overwrite_existing, ec);", "copy_file"),
            ("std::filesystem::copy_file(a, b);", "copy_file"),
            ("fs::copy(a, b, ec);", "fs::copy"),
            ("int fd = ::open(p.c_str(), O_WRONLY | O_CREAT, 0644);", "write flags"),
            ('FILE* f = fdopen(fd, "w");', "fdopen"),
        ]
        for code, what in cases:
            with self.subTest(code=code):
                self.write("src/plots/deep/bad.cpp", "// a writer\n\nvoid g() {\n  " + code + "\n}\n")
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
