#!/usr/bin/env python3
"""Checks that no source file outside src/core writes a file by itself.

Every file the programs write goes through the safe writer of
src/core/files.h (rt::AtomicWriter, rt::write_file_atomic,
rt::copy_file_atomic, rt::join_files_atomic, rt::append_file, rt::TextWriter,
rt::open_unit): complete or nothing, never through a symbolic link, inside
the data folder it is given. Two looks, each reporting what it finds:

The text of every source and header below src/ but src/core (.h .hh .hpp
.hxx .h++ .ipp .tpp .tcc .inl .inc .cpp .cc .cxx .c++ .c): it may not use
    file streams for writing: std::ofstream, std::wofstream, std::fstream,
      basic_filebuf/filebuf, std::ios::out/app/trunc
    C streams: fopen/fopen64/freopen, fdopen with a writing mode, tmpfile,
      fwrite/fputs/fputc/fprintf/putc (and the wide ones) to a stream other
      than stdout/stderr (the stream argument of that very call)
    POSIX: open/open64 with flags other than the read-only ones (numbers and
      names the check cannot read count as writing), openat, creat,
      mkstemp and kin, truncate/ftruncate, rename/renameat
    std::filesystem (also through a namespace alias or a using-directive):
      copy_file, copy, copy_symlink, rename, resize_file
    a shell: popen, system (the process runner of src/core/process.h runs
      programs with an argument vector)
Comments and the text of string and character literals are not looked at;
#define lines are (only #include lines are passed over).

With --build DIR, the object files compiled from src/ but src/core below DIR
(the CMake object folders of the libraries and programs): their undefined
symbols may not name the open, create, rename, copy and truncate families,
an output file stream or a file buffer opened other than by an input stream
(std::ifstream), or popen/system. This sees what the text does not: a call
made through a macro, a function pointer or a header outside src/. An
object of the unity build holds several files of a folder, which are named
together; a use ALLOWED for a file is allowed only in an object of that file
alone. A build folder that holds no such object file is refused.

Each finding is reported as
    file:line: <what> (<the line>)        (text)
    file: <what> (symbol <the symbol>)    (objects)
ALLOWED lists the few uses that stay, each with its reason. Exit status: 0
when nothing is found, 1 when something is, 2 when the source tree or the
build folder cannot be read.

Usage: check_writes.py [ROOT] [--build DIR]
(ROOT defaults to the repository holding this script; DIR is taken below
ROOT when relative.)
"""
import argparse
import pathlib
import re
import shutil
import subprocess
import sys

SOURCES = {".h", ".hh", ".hpp", ".hxx", ".h++", ".ipp", ".tpp", ".tcc", ".inl", ".inc",
           ".cpp", ".cc", ".cxx", ".c++", ".c", ".C", ".H"}

# Read-only flags of open(2): anything else in the flags argument (a write
# flag, a number other than 0, a variable) counts as opening for writing.
READ_FLAGS = {"O_RDONLY", "O_CLOEXEC", "O_NOFOLLOW", "O_DIRECTORY", "O_NONBLOCK", "O_NOCTTY", "O_PATH",
              "O_NOATIME", "O_LARGEFILE", "O_NDELAY", "O_ASYNC", "O_DIRECT", "O_SYNC", "O_DSYNC", "O_RSYNC",
              "0", "0x0", "00"}

TEXT_RULES = [
    (r"\b(?:std::)?(?:basic_)?w?o?fstream\b", "a file stream opened for writing (std::ofstream)"),
    (r"\b(?:std::)?(?:basic_)?w?filebuf\b", "a file buffer (std::filebuf)"),
    (r"\bios(?:_base)?::(?:out|app|trunc)\b", "a stream opened for writing (std::ios::out)"),
    (r"(?<![\w.>])(?:std::|::)?f(?:re)?open(?:64)?\s*\(", "fopen"),
    (r"(?<![\w.>])(?:std::|::)?tmpfile(?:64)?\s*\(", "tmpfile"),
    (r"(?<![\w.>])(?:std::|::)?(?:creat|creat64|openat|openat64|openat2)\s*\(", "creat/openat"),
    (r"(?<![\w.>])(?:std::|::)?mk(?:o)?stemps?(?:64)?\s*\(", "mkstemp"),
    (r"(?<![\w.>])(?:std::|::)?f?truncate(?:64)?\s*\(", "truncate"),
    (r"(?<![\w.>:])(?:std::|::)?rename(?:at2?)?\s*\(", "rename"),
    (r"(?<![\w.>:])(?:std::|::)?(?:popen|system)\s*\(", "popen/system (a shell)"),
    # Unqualified, found by argument-dependent lookup on a path.
    (r"(?<![\w.>:])(?:copy_file|copy_symlink)\s*\(", "fs::copy_file"),
    (r"(?<![\w.>:])resize_file\s*\(", "truncate (std::filesystem::resize_file)"),
]
# The calls that write to a C stream, and where their stream argument stands.
STREAM_WRITES = {"fwrite": -1, "fputs": -1, "fputc": -1, "putc": -1, "fputws": -1, "fputwc": -1, "putwc": -1,
                 "fprintf": 0, "vfprintf": 0, "fwprintf": 0, "vfwprintf": 0}
STREAM_CALL = re.compile(r"(?<![\w.>])(?:std::|::)?(" + "|".join(STREAM_WRITES) + r")\s*\(")
CONSOLE = {"stdout", "stderr", "::stdout", "::stderr", "std::stdout", "std::stderr"}
OPEN_CALL = re.compile(r"(?<![\w.>:])(?:::)?open(?:64)?\s*\(")
FDOPEN_CALL = re.compile(r"(?<![\w.>:])(?:::)?fdopen\s*\(")
FS_CALLS = r"(?:copy_file|copy_symlink|copy|rename|resize_file)"

# (path below the root, rule name, why the use stays). Keep it short.
ALLOWED = [
    # Read-only by descriptor (O_RDONLY) for a FILE* of mode "rb": the object
    # shows open and fdopen, which the symbols cannot tell from a write.
    ("src/console/calcbox_fe_parse.cpp", "open (symbol)"),
    ("src/console/calcbox_fe_parse.cpp", "fdopen (symbol)"),
]
# No rename stays: an entry renamed within its folder goes through
# rt::rename_entry, a file made whole elsewhere (an image gnuplot drew, a
# merged image, a built report) through rt::place_file.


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
        if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_") or text[i - 1] in "LuU8"):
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
            # A digit separator (1'000, 0x1'ff) stands inside a number; a
            # quote after a prefix (L'a', u8'a') opens a literal.
            if c == "'" and i > 0 and i + 1 < n and text[i + 1].isalnum():
                j = i
                while j > 0 and (text[j - 1].isalnum() or text[j - 1] in "_'."):
                    j -= 1
                if text[j].isdigit():
                    line.append(c)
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


def call_arguments(line, start):
    """The top-level arguments of the call whose "(" is at start, as texts;
    None when the call does not close on the line."""
    depth, args, cur = 0, [], []
    for k in range(start, len(line)):
        ch = line[k]
        if ch in "([{":
            depth += 1
            if depth == 1:
                continue
        elif ch in ")]}":
            depth -= 1
            if depth == 0:
                args.append("".join(cur).strip())
                return args
        elif ch == "," and depth == 1:
            args.append("".join(cur).strip())
            cur = []
            continue
        cur.append(ch)
    return None


def flags_read_only(flags):
    words = [w for w in re.split(r"[\s|()]+", flags) if w]
    return bool(words) and all(w in READ_FLAGS for w in words)


def filesystem_prefix(lines):
    """The qualifications under which this file reaches std::filesystem: fs::
    and std::filesystem:: always, plus every alias and using-directive."""
    prefixes = [r"(?:::)?std::filesystem::", r"(?:::)?std::experimental::filesystem::", r"\bfs::"]
    bare = False
    for line in lines:
        for m in re.finditer(r"\bnamespace\s+(\w+)\s*=\s*(?:::)?std::(?:experimental::)?filesystem\s*;", line):
            prefixes.append(r"\b" + m.group(1) + "::")
        if re.search(r"\busing\s+namespace\s+(?:::)?std::(?:experimental::)?filesystem\s*;", line):
            bare = True
        for m in re.finditer(r"\busing\s+(?:::)?std::(?:experimental::)?filesystem::" + FS_CALLS + r"\s*;", line):
            bare = True
    pattern = "(?:" + "|".join(prefixes) + ")" + FS_CALLS + r"\s*\("
    if bare:
        pattern = "(?:" + pattern + r"|(?<![\w.>:])" + FS_CALLS + r"\s*\()"
    return re.compile(pattern)


TEXT_COMPILED = [(re.compile(p), what) for p, what in TEXT_RULES]


def line_findings(line, raw, fs_call):
    hits = []
    for rule, what in TEXT_COMPILED:
        if rule.search(line):
            hits.append(what)
    for m in fs_call.finditer(line):
        name = re.search(FS_CALLS + r"\s*\($", m.group(0)).group(0).rstrip("( \t")
        hits.append({"rename": "rename (std::filesystem)", "resize_file": "truncate (std::filesystem::resize_file)"}
                    .get(name, "fs::" + name))
    for m in STREAM_CALL.finditer(line):
        args = call_arguments(line, m.end() - 1)
        stream = None if args is None or not args else args[STREAM_WRITES[m.group(1)]]
        if stream not in CONSOLE:
            hits.append("a write to a FILE* (" + m.group(1) + ")")
    for m in OPEN_CALL.finditer(line):
        args = call_arguments(line, m.end() - 1)
        if args is not None and len(args) < 2:
            continue  # no flags: not open(2)
        if args is None or len(args) > 2 or not flags_read_only(args[1]):
            hits.append("open( with write flags")
    for m in FDOPEN_CALL.finditer(raw):
        args = call_arguments(raw, m.end() - 1)
        mode = args[1] if args and len(args) > 1 else ""
        if not re.fullmatch(r'"r[bce]*"', mode):
            hits.append("fdopen for writing")
    return hits


def text_findings(root):
    allowed = set(ALLOWED)
    found = []
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        rel = path.relative_to(root).as_posix()
        if rel.startswith("src/core/"):
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        raw = text.splitlines()
        lines = code_lines(text)
        fs_call = filesystem_prefix(lines)
        for number, line in enumerate(lines, start=1):
            if re.match(r"\s*#\s*include\b", line):
                continue  # #include <fstream> is for reading too
            source = raw[number - 1] if number - 1 < len(raw) else line
            hits = [w for w in line_findings(line, source, fs_call) if (rel, w.split(" (")[0]) not in allowed
                    and (rel, w) not in allowed]
            if hits:  # one report per line, naming what it does first
                found.append(f"{rel}:{number}: {hits[0]} ({source.strip()})")
    return found


# Undefined symbols (demangled, version suffix dropped) that write a file.
SYMBOL_RULES = [
    (re.compile(r"^(?:open|open64|__open_2|__open64_2)$"), "open"),
    (re.compile(r"^(?:openat|openat64|__openat_2|__openat64_2|creat|creat64)$"), "creat/openat"),
    (re.compile(r"^(?:fopen|fopen64|freopen|freopen64)$"), "fopen"),
    (re.compile(r"^fdopen$"), "fdopen"),
    (re.compile(r"^(?:tmpfile|tmpfile64|mkstemp|mkstemp64|mkostemp|mkostemp64|mkstemps|mkostemps)$"), "mkstemp"),
    (re.compile(r"^(?:rename|renameat|renameat2)$"), "rename"),
    (re.compile(r"^(?:truncate|truncate64|ftruncate|ftruncate64)$"), "truncate"),
    (re.compile(r"^(?:popen|system)$"), "popen/system"),
    (re.compile(r"^std::filesystem::(?:__cxx11::)?(?:rename|resize_file)\("), "rename"),
    (re.compile(r"^std::filesystem::(?:__cxx11::)?(?:copy|copy_file|copy_symlink)\("), "std::filesystem::copy"),
    (re.compile(r"std::basic_w?ofstream<|std::basic_w?fstream<"), "an output file stream"),
]
FILEBUF_OPEN = re.compile(r"^std::basic_filebuf<[^>]*(?:<[^>]*>[^>]*)?>::open\(")
INPUT_STREAM = re.compile(r"std::basic_ifstream<")


UNITY_MEMBER = re.compile(r'^#include "(.*)"$')


def unity_members(obj):
    """The sources below src/ of a unity-build object (Unity/unity_N_cxx.cxx.o:
    the generated file beside it includes them), as paths from src/."""
    generated = obj.with_suffix("")
    members = []
    for line in generated.read_text(encoding="utf-8", errors="replace").splitlines():
        m = UNITY_MEMBER.match(line.strip())
        if m:
            path = m.group(1)
            k = path.rfind("/src/")
            if k >= 0:
                members.append(path[k + 1:])
    return members


def objects_below(build):
    """(source paths below the root, object file) of every object compiled
    from src/ but src/core below the build folder. An object of the unity
    build holds several sources of one folder: its symbols are theirs
    together."""
    out = []
    for obj in sorted(build.rglob("*.o")):
        parts = obj.relative_to(build).parts
        for k, part in enumerate(parts):
            if not part.endswith(".dir") or k + 1 >= len(parts):
                continue
            if parts[k + 1] == "src":
                rels = ["/".join(parts[k + 1:])[: -len(".o")]]
            elif parts[k + 1] == "Unity" and part.startswith("kolva_obj_"):
                rels = unity_members(obj)
            else:
                continue
            rels = [r for r in rels if not r.startswith("src/core/")]
            if rels:
                out.append((rels, obj))
            break
    return out


def undefined_symbols(nm, objects):
    """{object: [undefined symbols, demangled, without version]} read by nm
    in batches (-A names the object on each line)."""
    table = {obj: [] for obj in objects}
    for k in range(0, len(objects), 200):
        batch = objects[k:k + 200]
        r = subprocess.run([nm, "-u", "-C", "-A", *map(str, batch)], capture_output=True, text=True)
        if r.returncode != 0:
            raise OSError(f"nm cannot read the objects: {r.stderr.strip()}")
        for line in r.stdout.splitlines():
            name, sep, rest = line.partition(": ")
            if not sep:
                continue
            symbol = re.sub(r"@.*$", "", rest.strip().split(None, 1)[-1]) if rest.strip() else ""
            if symbol:
                table.setdefault(pathlib.Path(name), []).append(symbol)
    return table


def symbol_findings(build):
    nm = shutil.which("nm")
    if nm is None:
        raise OSError("nm is not on PATH")
    objects = objects_below(build)
    if not objects:
        raise OSError(f"no object file compiled from src/ below {build}")
    allowed = set(ALLOWED)
    table = undefined_symbols(nm, [obj for _, obj in objects])
    found = []
    for rels, obj in objects:
        symbols = table.get(obj, [])
        reads = any(INPUT_STREAM.search(s) for s in symbols)
        rules = SYMBOL_RULES + [(FILEBUF_OPEN, "a file buffer opened for writing")]
        rel = rels[0] if len(rels) == 1 else f"{rels[0]} (in one object with {', '.join(rels[1:])})"
        for rule, what in rules:  # one report per object, naming what it does first
            # An allowed use is allowed for an object that is its file alone
            # (the unity build compiles such a file on its own).
            if len(rels) == 1 and (rels[0], what + " (symbol)") in allowed:
                continue
            if what.startswith("a file buffer") and reads:
                continue  # the open of an input stream (std::ifstream)
            hit = next((s for s in symbols if rule.search(s)), None)
            if hit is not None:
                found.append(f"{rel}: {what} (symbol {hit})")
                break
    return found


def main(argv):
    parser = argparse.ArgumentParser(description="No file outside src/core is written but by src/core/files.h.")
    parser.add_argument("root", nargs="?", default=str(pathlib.Path(__file__).resolve().parent.parent))
    parser.add_argument("--build", help="build folder whose object files are looked at as well")
    args = parser.parse_args(argv[1:])
    root = pathlib.Path(args.root)
    if not (root / "src").is_dir():
        print(f"check_writes: no src/ under {root}", file=sys.stderr)
        return 2
    found = text_findings(root)
    if args.build is not None:
        build = pathlib.Path(args.build)
        if not build.is_absolute():
            build = root / build
        if not build.is_dir():
            print(f"check_writes: no build folder {build}", file=sys.stderr)
            return 2
        try:
            found += symbol_findings(build)
        except OSError as e:
            print(f"check_writes: {e}", file=sys.stderr)
            return 2
    for line in found:
        print(line)
    if found:
        print(f"check_writes: {len(found)} write(s) outside the safe writer of src/core/files.h", file=sys.stderr)
        return 1
    looked = "sources and objects" if args.build is not None else "sources"
    print(f"check_writes: every file is written through src/core/files.h ({looked} looked at)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
