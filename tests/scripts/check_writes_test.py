#!/usr/bin/env python3
"""The write check: on a small tree of its own it fails on each way of
writing a file outside src/core (naming file and line), the ways a line
reader missed included, and passes src/core, reads, console writes, the safe
writer's calls, comments and message texts that only name a writer. With a
build folder it reads the objects' undefined symbols: a call the text does
not show is found there. On the project's own tree (and build, when given)
it finds nothing."""
import os
import pathlib
import shutil
import subprocess
import sys
import unittest

import script_tree

SCRIPT = pathlib.Path(sys.argv[1]).resolve()
SOURCE = pathlib.Path(sys.argv[2]).resolve() if len(sys.argv) > 2 else None
BUILD = pathlib.Path(sys.argv[3]).resolve() if len(sys.argv) > 3 else None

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
  fputs("x", stdout); fflush(stdout);
  FILE* r = ::fdopen(::open("a.txt", O_RDONLY | O_CLOEXEC), "rb");
  int d = ::open(p.c_str(), O_RDONLY);
  open(sv::i_blo7);
  w.open();
  long big = 1'000'000, hex = 0x1'ff;
  const char* s = R"(fopen("x", "w"))";
  std::string name = renamed(a, 2);
  rt::shell_quote(x);
}
"""


def run(root, *extra):
    return subprocess.run([sys.executable, str(SCRIPT), str(root), *extra], capture_output=True, text=True)


class CheckWrites(script_tree.TreeCase):
    def setUp(self):
        super().setUp()
        self.write("src/ultrasonic/clean.cpp", CLEAN)
        self.write("src/core/files.cpp", 'std::ofstream o("x");\nint fd = ::open(p, O_WRONLY | O_CREAT);\n')

    def test_safe_writes_reads_and_src_core_pass(self):
        r = run(self.root)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def test_each_writer_outside_src_core_fails_with_file_and_line(self):
        # (file name, code on line 4, what the report names); the writers a
        # line-by-line reading let through come after the first block.
        cases = [
            ("bad.cpp", "std::ofstream out(path, std::ios::binary);", "std::ofstream"),
            ("bad.cpp", "std::fstream io(path, std::ios::in | std::ios::out);", "std::ofstream"),
            ("bad.cpp", 'FILE* f = std::fopen(path.c_str(), "wb");', "fopen"),
            ("bad.cpp", "fputs(text, f);", "FILE*"),
            ("bad.cpp", "fs::copy_file(a, b, fs::copy_options::overwrite_existing, ec);", "copy_file"),
            ("bad.cpp", "std::filesystem::copy_file(a, b);", "copy_file"),
            ("bad.cpp", "fs::copy(a, b, ec);", "fs::copy"),
            ("bad.cpp", "int fd = ::open(p.c_str(), O_WRONLY | O_CREAT, 0644);", "write flags"),
            ("bad.cpp", 'FILE* f = fdopen(fd, "w");', "fdopen"),
            # --- what a line reader missed
            ("bad.cpp", "std::wofstream out(path);", "std::ofstream"),
            ("bad.cpp", 'FILE* f = fopen64(path, "w");', "fopen"),
            ("bad.cpp", "namespace sfs = std::filesystem; void h() { sfs::copy_file(a, b); }", "copy_file"),
            ("bad.cpp", "using namespace std::filesystem; void h() { copy_file(a, b); }", "copy_file"),
            ("bad.cpp", "copy_file(fs::path(a), b);", "copy_file"),
            ("bad.cpp", '#define SAVE(p) std::ofstream(p) << "x"', "std::ofstream"),
            ("bad.cpp", "int fd = ::open(p.c_str(), 01101, 0644);", "write flags"),
            ("bad.cpp", "int fd = open(p.c_str(), 577);", "write flags"),
            ("bad.cpp", "int fd = ::open(p.c_str(), flags);", "write flags"),
            ("bad.cpp", "int fd = creat(p.c_str(), 0644);", "creat"),
            ("bad.cpp", "int fd = openat(dir, name, O_RDONLY);", "openat"),
            ("bad.cpp", "int fd = mkstemp(name);", "mkstemp"),
            ("bad.cpp", "FILE* f = tmpfile();", "tmpfile"),
            ("bad.cpp", 'FILE* p = popen("sort > out.txt", "r");', "popen/system"),
            ("bad.cpp", 'std::system("echo x > out.txt");', "popen/system"),
            ("bad.hh", "inline void h() { std::ofstream o(p); }", "std::ofstream"),
            ("bad.ipp", 'inline void h() { fopen(p, "a"); }', "fopen"),
            ("bad.cpp", "wchar_t c = L'a'; FILE* f = fopen(p, mode);", "fopen"),
            ("bad.cpp", "std::fflush(stdout); std::fputs(text, f);", "FILE*"),
            ("bad.cpp", "fprintf(f, \"%s\", stdout_name);", "FILE*"),
            ("bad.cpp", "std::rename(tmp.c_str(), path.c_str());", "rename"),
            ("bad.cpp", "fs::rename(tmp, path, ec);", "rename"),
            ("bad.cpp", "::truncate(path.c_str(), 0);", "truncate"),
            ("bad.cpp", "fs::resize_file(path, 0, ec);", "truncate"),
            ("bad.cpp", "std::filebuf b; b.open(p, mode);", "file buffer"),
        ]
        for name, code, what in cases:
            with self.subTest(code=code):
                path = "src/plots/deep/" + name
                self.write(path, "// a writer\n\nvoid g() {\n" + code + "\n}\n")
                r = run(self.root)
                (self.root / path).unlink()
                self.assertEqual(r.returncode, 1, r.stdout + r.stderr)
                lines = r.stdout.splitlines()
                self.assertEqual(len(lines), 1, r.stdout)
                self.assertTrue(lines[0].startswith(path + ":4: "), lines[0])
                self.assertIn(what, lines[0])

    def test_no_source_tree_refuses(self):
        r = run(self.root / "none")
        self.assertEqual(r.returncode, 2)

    @unittest.skipUnless(shutil.which("c++") and shutil.which("nm"), "no compiler or nm")
    def test_the_objects_show_calls_the_text_hides(self):
        # Each source hides its writer from the text (a macro from a header
        # outside src/, a function's address): its object calls it all the
        # same. The same code compiled from src/core, and a reader, pass.
        self.write("include/hide.h", "#include <cstdio>\n#include <fstream>\n#define HIDDEN_OPEN std::fopen\n"
                   "#define HIDDEN_STREAM std::ofstream\n")
        cases = [
            ("fopen.cpp", '#include "hide.h"\nvoid g() { std::FILE* f = HIDDEN_OPEN("x", "w"); (void)f; }\n',
             "fopen"),
            ("stream.cpp", '#include "hide.h"\nvoid g() { HIDDEN_STREAM o("x"); o << 1; }\n',
             "an output file stream"),
            ("rename.cpp", "#include <cstdio>\nint (*mv)(const char*, const char*) = &::rename;\n", "rename"),
        ]
        build = self.root / "build"
        for name, code, what in cases:
            with self.subTest(name=name):
                for folder in ("src/plots", "src/core"):
                    self.write(folder + "/" + name, code)
                    obj = build / "CMakeFiles/kolva_obj_x.dir" / folder / (name + ".o")
                    obj.parent.mkdir(parents=True, exist_ok=True)
                    c = subprocess.run(["c++", "-std=c++20", "-O1", "-c", "-I", str(self.root / "include"),
                                        str(self.root / folder / name), "-o", str(obj)], capture_output=True,
                                       text=True)
                    self.assertEqual(c.returncode, 0, c.stderr)
                self.assertEqual(run(self.root).returncode, 0)  # the text alone sees nothing
                r = run(self.root, "--build", "build")
                self.assertEqual(r.returncode, 1, r.stdout + r.stderr)
                lines = r.stdout.splitlines()
                self.assertEqual(len(lines), 1, r.stdout)
                self.assertTrue(lines[0].startswith("src/plots/" + name + ": " + what), lines[0])
                shutil.rmtree(build)
                for folder in ("src/plots", "src/core"):
                    (self.root / folder / name).unlink()
        reader = self.root / "src/plots/reader.cpp"
        self.write("src/plots/reader.cpp", '#include <fstream>\n#include <string>\n'
                   'std::string g() { std::ifstream in("x"); std::string s; in >> s; return s; }\n')
        obj = build / "CMakeFiles/kolva_obj_x.dir/src/plots/reader.cpp.o"
        obj.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["c++", "-std=c++20", "-O1", "-c", str(reader), "-o", str(obj)], check=True)
        r = run(self.root, "--build", "build")
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        # A build folder without objects of src/ is no pass.
        shutil.rmtree(build)
        (build / "CMakeFiles").mkdir(parents=True)
        self.assertEqual(run(self.root, "--build", "build").returncode, 2)

    @unittest.skipUnless(shutil.which("c++") and shutil.which("nm"), "no compiler or nm")
    def test_an_object_of_several_files_is_theirs_together(self):
        # The unity build compiles several files of a folder into one object,
        # from a generated file that includes them: a writer the text does not
        # show is found there and the object named by its files. The
        # read-only open allowed for one file is allowed in its own object
        # only, where the check can tell it is that file's.
        self.write("include/hide.h", "#include <cstdio>\n#define HIDDEN_OPEN std::fopen\n")
        self.write("src/plots/reader.cpp", "#include <fstream>\nint r() { std::ifstream in(\"x\"); return in.get(); }\n")
        self.write("src/plots/writer.cpp", '#include "hide.h"\nvoid w() { std::FILE* f = HIDDEN_OPEN("x", "w"); (void)f; }\n')
        self.write("src/console/calcbox_fe_parse.cpp",
                   "#include <fcntl.h>\nint o(const char* p) { return ::open(p, O_RDONLY); }\n")
        self.write("src/console/other.cpp", "int k() { return 1; }\n")
        build = self.root / "build"

        def unity(folder, files):
            obj = build / ("CMakeFiles/kolva_obj_" + folder + ".dir/Unity/unity_0_cxx.cxx.o")
            obj.parent.mkdir(parents=True, exist_ok=True)
            generated = obj.with_suffix("")
            generated.write_text("/* generated */\n" + "".join(
                f'#include "{self.root / "src" / folder / f}"\n' for f in files))
            c = subprocess.run(["c++", "-std=c++20", "-O1", "-c", "-I", str(self.root / "include"), str(generated),
                                "-o", str(obj)], capture_output=True, text=True)
            self.assertEqual(c.returncode, 0, c.stderr)

        unity("plots", ["reader.cpp", "writer.cpp"])
        unity("console", ["calcbox_fe_parse.cpp", "other.cpp"])
        r = run(self.root, "--build", "build")
        self.assertEqual(r.returncode, 1, r.stdout + r.stderr)
        self.assertEqual(sorted(r.stdout.splitlines()), [
            "src/console/calcbox_fe_parse.cpp (in one object with src/console/other.cpp): open (symbol open)",
            "src/plots/reader.cpp (in one object with src/plots/writer.cpp): fopen (symbol fopen)"])
        # The allowed file in an object of its own passes; the writer does not.
        shutil.rmtree(build / "CMakeFiles/kolva_obj_console.dir")
        obj = build / "CMakeFiles/kolva_obj_console.dir/src/console/calcbox_fe_parse.cpp.o"
        obj.parent.mkdir(parents=True)
        subprocess.run(["c++", "-std=c++20", "-O1", "-c", str(self.root / "src/console/calcbox_fe_parse.cpp"),
                        "-o", str(obj)], check=True)
        r = run(self.root, "--build", "build")
        self.assertEqual(r.stdout.splitlines(),
                         ["src/plots/reader.cpp (in one object with src/plots/writer.cpp): fopen (symbol fopen)"])

    @unittest.skipUnless(SOURCE, "no project tree given")
    def test_the_project_tree_passes(self):
        extra = ["--build", str(BUILD)] if BUILD and BUILD.is_dir() else []
        r = run(SOURCE, *extra)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
