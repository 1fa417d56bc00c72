#!/usr/bin/env python3
"""Checks that no source file outside src/core opens a file for writing.

Every file the programs write goes through the safe writer of
src/core/files.h (rt::AtomicWriter, rt::write_file_atomic,
rt::copy_file_atomic, rt::join_files_atomic, rt::append_file, rt::TextWriter,
rt::open_unit): complete or nothing, never through a symbolic link. Outside
src/core a source file may not use
    std::ofstream / std::fstream / std::ios::out      (a stream opened for writing)
    fopen / freopen, fdopen with a writing mode      (a C stream)
    fwrite / fputs / fputc / fprintf / putc           (writes to a C stream other than stdout/stderr)
    fs::copy_file / fs::copy / std::filesystem::...   (a copy that follows a link at the target)
    O_WRONLY / O_RDWR / O_CREAT / O_TRUNC / O_APPEND  (open( with write flags)
Each use is reported as
    file:line: <what> (<the line>)
Comments and the text of string literals are not looked at. ALLOWED lists
the few uses that stay, each with its reason. Exit status: 0 when nothing
is found, 1 when something is, 2 when the source tree cannot be read.

Usage: check_writes.py [ROOT]   (ROOT defaults to the repository holding this script)
"""
import pathlib
import re
import sys

SOURCES = {".h", ".hpp", ".cpp", ".cc", ".c", ".inc"}

RULES = [
    (re.compile(r"\b(?:std::)?(?:basic_)?o?fstream\b"), "a file stream opened for writing (std::ofstream)"),
    (re.compile(r"\bios(?:_base)?::(?:out|app|trunc)\b"), "a stream opened for writing (std::ios::out)"),
    (re.compile(r"\b(?:std::)?f(?:re)?open\s*\("), "fopen"),
    (re.compile(r"\b(?:std::)?(?:fwrite|fputs|fputc|fprintf|vfprintf|putc)\s*\("), "a write to a FILE*"),
    (re.compile(r"(?<![\w:])(?:(?:std::)?filesystem::|fs::)?copy_file\s*\("), "fs::copy_file"),
    (re.compile(r"(?:(?:std::)?filesystem::|\bfs::)copy(?:_symlink)?\s*\("), "fs::copy"),
    (re.compile(r"\bO_(?:WRONLY|RDWR|CREAT|TRUNC|APPEND)\b"), "open( with write flags"),
]
# A C-stream write is allowed to the console streams.
CONSOLE = re.compile(r"\b(?:stdout|stderr)\b")
# fdopen is checked on the raw line: its mode is a string literal.
FDOPEN_WRITE = re.compile(r'\bfdopen\s*\([^;]*,\s*"[^"]*[wa+][^"]*"\s*\)')

# (path below the root, rule name, why the use stays). Keep it short. The
# log (rt::append_file, rt::TextWriter in Append mode), the console units and
# the process runner's pipes and output file are all in src/core, which is not
# checked; console writes (stdout, stderr) pass the C-stream rule above. So
# nothing outside src/core needs an entry today.
ALLOWED = [
]


def code_lines(text):
    """The lines of a C++ file with comments removed and the text of string
    and character literals blanked (their quotes kept)."""
    out, line = [], []
    i, n = 0, len(text)
    state = None  # None, "block", '"', "'"
    while i < n:
        c = text[i]
        if c == "\n":
            out.append("".join(line))
            line = []
            if state in ('"', "'"):
                state = None  # an unterminated literal ends with its line
            i += 1
            continue
        if state == "block":
            if text.startswith("*/", i):
                state = None
                i += 2
            else:
                i += 1
            continue
        if state in ('"', "'"):
            if c == "\\":
                i += 2
                continue
            if c == state:
                line.append(c)
                state = None
            i += 1
            continue
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if text.startswith("/*", i):
            state = "block"
            i += 2
            continue
        m = re.match(r'R"([^(\s]*)\(', text[i:i + 20])
        if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            end = text.find(")" + m.group(1) + '"', i)
            end = n if end < 0 else end + len(m.group(1)) + 2
            line.append('""')
            line.extend("\n" * text.count("\n", i, end))  # keep the line count
            chunk = "".join(line).split("\n")
            out.extend(chunk[:-1])
            line = list(chunk[-1])
            i = end
            continue
        if c in "\"'":
            # A digit separator (1'000) is no literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                i += 1
                continue
            state = c
            line.append(c)
            i += 1
            continue
        line.append(c)
        i += 1
    out.append("".join(line))
    return out


def findings(root):
    src = root / "src"
    allowed = {(a[0], a[1]) for a in ALLOWED}
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        rel = path.relative_to(root).as_posix()
        if rel.startswith("src/core/"):
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        raw = text.splitlines()
        for number, line in enumerate(code_lines(text), start=1):
            if line.lstrip().startswith("#"):
                continue  # #include <fstream> is for reading too
            hits = []
            for rule, what in RULES:
                if rule.search(line):
                    if what == "a write to a FILE*" and CONSOLE.search(line):
                        continue
                    hits.append(what)
            source = raw[number - 1] if number - 1 < len(raw) else line
            if FDOPEN_WRITE.search(source):
                hits.append("fdopen for writing")
            hits = [w for w in hits if (rel, w) not in allowed]
            if hits:  # one report per line, naming what it does first
                found.append((rel, number, hits[0], source.strip()))
    return found


def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    if not (root / "src").is_dir():
        print(f"check_writes: no src/ under {root}", file=sys.stderr)
        return 2
    found = findings(root)
    for path, number, what, line in found:
        print(f"{path}:{number}: {what} ({line})")
    if found:
        print(f"check_writes: {len(found)} write(s) outside the safe writer of src/core/files.h", file=sys.stderr)
        return 1
    print("check_writes: every file is written through src/core/files.h")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
