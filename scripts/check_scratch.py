#!/usr/bin/env python3
"""Checks that no source file names a fixed scratch path.

Each running program has a scratch folder of its own
(./bin/scratch/<program>-<pid>, see src/core/scratch.h), and every scratch
file is reached through rt::scratch("tmp/<name>") or
rt::scratch("gnu_scr/<name>"). A fixed ./bin/tmp/... or ./bin/gnu_scr/...
name in the code would again be shared by every program running in the
installation. Outside src/core/scratch.* a string literal (joined with the
literals right after it, as the compiler joins them) may not hold
    bin/tmp, bin/gnu_scr, bin/scratch    (a fixed scratch path, also inside a
                                          script line or a format)
and the code may not build one from pieces:
    "bin" / "tmp", "./bin/" + "gnu_scr"  (a path put together)
Each use is reported as
    file:line: <what> (<the line>)
Comments are not looked at. ALLOWED lists the few fixed names that stay, each
with its reason. Exit status: 0 when nothing is found, 1 when something is, 2
when the source tree cannot be read.

Usage: check_scratch.py [ROOT]   (ROOT defaults to the repository holding this script)
"""
import pathlib
import re
import sys

SOURCES = {".h", ".hh", ".hpp", ".hxx", ".ipp", ".inc", ".cpp", ".cc", ".cxx", ".c"}
# The one function that knows where scratch lives.
OWNER = {"src/core/scratch.h", "src/core/scratch.cpp"}

FIXED = re.compile(r"(?<![\w.-])(?:\./)?bin/(?:tmp|gnu_scr|scratch)(?![\w.-])")
# "bin" or "./bin/" followed by a piece naming a scratch folder.
BIN_PIECE = re.compile(r"^(?:\./)?bin/?$")
SCRATCH_PIECE = re.compile(r"^/?(?:tmp|gnu_scr|scratch)(?:/|$)")
JOIN = re.compile(r"^[\s)]*[/+]\s*(?:[\w:]+\s*\()?\s*$")

# (path below the root, fixed text, why it stays). The figures the console
# tells the user to open in bin/gnu_scr are results that outlive the program,
# not scratch.
ALLOWED = [
    ("src/plots/gnuplot_scatter_figs.cpp", "./bin/gnu_scr/normatt_normfreq.jpeg", "a figure the user keeps"),
    ("src/plots/gnuplot_scatter_figs.cpp", "./bin/gnu_scr/att_vs_grainsize_", "a figure the user keeps"),
    ("src/plots/gnuplot_scatter_figs.cpp", "./bin/gnu_scr/att_surface.jpeg", "a figure the user keeps"),
    ("src/plots/gnuplot_scatter_figs.cpp", "./bin/gnu_scr/trasg2a.jpeg", "a figure the user keeps"),
    ("src/console/calcbox_scattering.cpp", "./bin/gnu_scr/att_vs_grainsize_", "the name of that figure"),
    ("src/console/calcbox_scattering.cpp", "./bin/gnu_scr/att_surface.jpeg", "the name of that figure"),
    ("src/console/calcbox_fe_run.cpp", "./bin/gnu_scr/plotcalcul96.sh", "a verification script the user runs later"),
]

ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'", "0": "\0"}


def literals(text):
    """The string literals of a C++ text outside comments, as (line, end
    offset, value, start offset); raw strings included."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
            continue
        m = re.match(r'(?:u8|[uUL])?R"([^(\s]*)\(', text[i:i + 24])
        if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            start = i + m.end()
            end = text.find(")" + m.group(1) + '"', start)
            end = n if end < 0 else end
            out.append((text.count("\n", 0, i) + 1, end + len(m.group(1)) + 2, text[start:end], i))
            i = end + len(m.group(1)) + 2
            continue
        if c == "'":
            if i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                i += 1  # a digit separator (1'000)
                continue
            j = i + 1
            while j < n and text[j] not in "'\n":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        if c == '"':
            j, value = i + 1, []
            while j < n and text[j] not in '"\n':
                if text[j] == "\\" and j + 1 < n:
                    value.append(ESCAPES.get(text[j + 1], text[j + 1]))
                    j += 2
                else:
                    value.append(text[j])
                    j += 1
            out.append((text.count("\n", 0, i) + 1, j + 1, "".join(value), i))
            i = j + 1
            continue
        i += 1
    return out


def groups(text, lits):
    """Literals joined as the compiler joins them (only blanks between), as
    (line, value, end offset, start offset)."""
    out = []
    for line, end, value, start in lits:
        if out and text[out[-1][2]:start].strip() == "":
            first_line, joined, _, first_start = out[-1]
            out[-1] = (first_line, joined + value, end, first_start)
        else:
            out.append((line, value, end, start))
    return out


def findings(root):
    allowed = {(a[0], a[1]) for a in ALLOWED}
    found = []
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        rel = path.relative_to(root).as_posix()
        if rel in OWNER:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        raw = text.splitlines()
        lits = groups(text, literals(text))
        hits = {}
        for k, (line, value, end, start) in enumerate(lits):
            for m in FIXED.finditer(value):
                rest = value[m.start():]
                if any(rel == a_path and rest.startswith(a_text) for a_path, a_text in allowed):
                    continue
                hits.setdefault(line, "a fixed scratch path " + m.group(0))
                break
            if BIN_PIECE.match(value) and k + 1 < len(lits):
                nxt = lits[k + 1]
                if JOIN.match(text[end:nxt[3]]) and SCRATCH_PIECE.match(nxt[1]):
                    hits.setdefault(line, "a scratch path put together from pieces")
        for line in sorted(hits):
            source = raw[line - 1].strip() if line - 1 < len(raw) else ""
            found.append((rel, line, hits[line], source))
    return found


def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    if not (root / "src").is_dir():
        print(f"check_scratch: no src/ under {root}", file=sys.stderr)
        return 2
    found = findings(root)
    for path, number, what, line in found:
        print(f"{path}:{number}: {what} ({line})")
    if found:
        print(f"check_scratch: {len(found)} fixed scratch path(s) outside rt::scratch (src/core/scratch.h)",
              file=sys.stderr)
        return 1
    print("check_scratch: every scratch path goes through rt::scratch")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
