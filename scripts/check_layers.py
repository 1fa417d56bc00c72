#!/usr/bin/env python3
"""Checks that no source file includes a folder above its own.

The folder order is the list of "- `src/<folder>/` — ..." bullets in
ARCHITECTURE.md, lowest first. A file under src/<folder>/ (at any depth) may
include its own folder and the folders listed before it; an `#include "..."`
of a folder listed after it goes up and is reported as
    file:line: <folder> includes <higher folder> ("<included path>")
Includes of files that are no folder of the list (system headers, generated
files) are not checked. Exit status: 0 when no include goes up, 1 when one
does, 2 when the order or the source tree cannot be read.

Usage: check_layers.py [ROOT]   (ROOT defaults to the repository holding this script)
"""
import pathlib
import re
import sys

BULLET = re.compile(r"^- `src/([^/`]+)/`")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".c", ".inc"}


def folder_order(architecture):
    order = []
    for line in architecture.read_text(encoding="utf-8").splitlines():
        m = BULLET.match(line)
        if m and m.group(1) not in order:
            order.append(m.group(1))
    return order


def upward_includes(root, order):
    rank = {name: i for i, name in enumerate(order)}
    src = root / "src"
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        own = path.relative_to(src).parts[0]
        if own not in rank:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), start=1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1).split("/", 1)[0]
            if "/" in m.group(1) and target in rank and rank[target] > rank[own]:
                found.append((path.relative_to(root), number, own, target, m.group(1)))
    return found


def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    architecture = root / "ARCHITECTURE.md"
    if not architecture.is_file() or not (root / "src").is_dir():
        print(f"check_layers: no ARCHITECTURE.md or src/ under {root}", file=sys.stderr)
        return 2
    order = folder_order(architecture)
    if not order:
        print(f"check_layers: no folder bullets in {architecture}", file=sys.stderr)
        return 2
    unlisted = sorted(p.name for p in (root / "src").iterdir() if p.is_dir() and p.name not in order)
    if unlisted:
        print(f"check_layers: folders missing from ARCHITECTURE.md: {' '.join(unlisted)}", file=sys.stderr)
        return 2
    found = upward_includes(root, order)
    for path, number, own, target, included in found:
        print(f'{path}:{number}: {own} includes {target} ("{included}")')
    if found:
        print(f"check_layers: {len(found)} include(s) go up the folder order "
              f"({' < '.join(order)})", file=sys.stderr)
        return 1
    print(f"check_layers: no include goes up ({' < '.join(order)})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
