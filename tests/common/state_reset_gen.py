#!/usr/bin/env python3
"""Writes the reset functions of the state record for the tests.

    state_reset_gen.py OUT_DIR HEADER...

For every group header src/core/state_<group>.h it writes a function
kolva_test::reset_state_<group>() that sets each variable the header
declares back to a value-initialised one (numbers zero, flags false, texts
empty, allocatable arrays unallocated, fixed arrays all zero or empty), and
kolva_test::reset_state() that calls them all; into OUT_DIR/common/
state_reset.h and state_reset.cpp. The list comes from the declarations
themselves, so a variable added to a header is reset without further work.

A state variable is declared `inline <type> name [= 0], name2 ...;` (over
several lines if need be). Anything else at namespace level that could hold
state (a variable without `inline`, a start value other than zero, a C
array) stops the generation with a message naming the file and the text, so
that nothing escapes the reset unnoticed. `constexpr` and `const` values
are skipped; function declarations are ignored.
"""
import os
import re
import sys

ZERO = {"0", "0.0", "0.", "0.0f", "0.0L", "false", '""', "{}", "nullptr"}


class GenError(Exception):
    pass


def strip_comments(text):
    """Removes // and /* */ comments, keeping string and character literals."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i : j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def statements(text):
    """Top-level statements of the header: preprocessor lines and namespace
    braces dropped; a statement ends at a ';' outside brackets and literals."""
    text = "\n".join(l for l in text.split("\n") if not l.lstrip().startswith("#"))
    text = re.sub(r"\bnamespace\s+[\w:]+\s*\{", " ", text)
    result, cur, depth, i, n = [], [], 0, 0, len(text)
    while i < n:
        c = text[i]
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            cur.append(text[i : j + 1])
            i = j + 1
            continue
        if c in "({[":
            depth += 1
        elif c in ")]":
            depth -= 1
        elif c == "}":
            if depth == 0:  # end of a namespace
                if "".join(cur).strip():
                    raise GenError("text before the end of a namespace: " + " ".join("".join(cur).split()))
                cur = []
                i += 1
                continue
            depth -= 1
        if c == ";" and depth == 0:
            s = " ".join("".join(cur).split())
            if s:
                result.append(s)
            cur = []
        else:
            cur.append(c)
        i += 1
    if "".join(cur).strip():
        raise GenError("text after the last ';': " + " ".join("".join(cur).split()))
    return result


def split_top(s, sep=","):
    """Splits at sep outside (), {}, [] and <>."""
    parts, cur, depth = [], [], 0
    for c in s:
        if c in "({[<":
            depth += 1
        elif c in ")}]>":
            depth -= 1
        if c == sep and depth == 0:
            parts.append("".join(cur).strip())
            cur = []
        else:
            cur.append(c)
    parts.append("".join(cur).strip())
    return parts


def variables(path):
    """Names of the state variables a header declares, in order."""
    with open(path, encoding="utf-8") as f:
        text = strip_comments(f.read())
    names = []
    sts = statements(text)
    # Every `inline` must open a statement of its own (a definition merged
    # into another statement would otherwise escape the reset).
    if len(re.findall(r"\binline\b", text)) != sum(st.startswith("inline ") for st in sts):
        raise GenError(f"{path}: an `inline` inside another statement (inline function bodies are not read here)")
    for st in sts:
        where = f"{path}: "
        if not st.startswith("inline "):
            if re.match(r"[^=({]*\(", st):
                continue  # a function declaration
            raise GenError(where + "a namespace-level declaration that is not `inline <type> name = 0;`: " + st)
        body = st[len("inline ") :]
        if re.match(r"(constexpr|const)\b", body):
            continue
        parts = split_top(body)
        m = re.fullmatch(r"(.+?)\s*\b(\w+)(\s*(?:=.*|\{.*\}))?", parts[0])
        if not m or not re.search(r"\w", m.group(1)):
            raise GenError(where + "cannot read the type and name of: " + st)
        parts[0] = m.group(2) + (m.group(3) or "")
        for d in parts:
            m = re.fullmatch(r"(\w+)\s*(?:=\s*(.+)|(\{.*\}))?", d)
            if not m:
                raise GenError(where + f"cannot read the declarator `{d}` of: " + st)
            init = (m.group(2) or m.group(3) or "").strip()
            if init and init not in ZERO:
                raise GenError(where + f"`{m.group(1)}` starts at {init}, not zero: the reset sets every variable to zero")
            names.append(m.group(1))
    return names


def group_of(path):
    return re.fullmatch(r"state_(\w+)\.h", os.path.basename(path)).group(1)


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv):
    if len(argv) < 3:
        print("usage: state_reset_gen.py OUT_DIR HEADER...", file=sys.stderr)
        return 2
    out_dir = os.path.join(argv[1], "common")
    groups = []
    try:
        for h in sorted(argv[2:]):
            names = variables(h)
            if names:
                groups.append((group_of(h), names))
    except (GenError, OSError) as e:
        print(f"state_reset_gen.py: {e}", file=sys.stderr)
        return 1
    banner = "// Generated by tests/common/state_reset_gen.py from src/core/state_*.h; do not edit.\n"
    h = [banner, "// Each reset sets every variable of its group header back to its start:\n",
         "// zero, false, empty, unallocated; reset_state() resets all groups.\n",
         "#pragma once\n\nnamespace kolva_test {\n\n"]
    for g, _ in groups:
        h.append(f"void reset_state_{g}();\n")
    h.append("void reset_state();\n\n}  // namespace kolva_test\n")
    c = [banner, '#include "common/state_reset.h"\n\n#include "core/state_variables.h"\n\n',
         "namespace kolva_test {\n\nnamespace {\n\ntemplate <class T>\nvoid zero(T& v) {\n  v = T{};\n}\n\n",
         "}  // namespace\n\nnamespace sv = state_variables;\n"]
    for g, names in groups:
        c.append(f"\nvoid reset_state_{g}() {{\n")
        c.extend(f"  zero(sv::{n});\n" for n in names)
        c.append("}\n")
    c.append("\nvoid reset_state() {\n")
    c.extend(f"  reset_state_{g}();\n" for g, _ in groups)
    c.append("}\n\n}  // namespace kolva_test\n")
    os.makedirs(out_dir, exist_ok=True)
    write_if_changed(os.path.join(out_dir, "state_reset.h"), "".join(h))
    write_if_changed(os.path.join(out_dir, "state_reset.cpp"), "".join(c))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
