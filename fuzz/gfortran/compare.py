"""Compares the lines of list_read_ref (gfortran) and list_read_ours (KOLVA)
for the same records and prints the differences, grouped by check.

Usage: compare.py records.txt ref.txt ours.txt; exit status 1 when any differ.
"""
import sys

CHECKS = ["free real(8)", "free real(4)", "free integer", "(2F6.2) 1st", "(2F6.2) 2nd", "(E12.4)", "(I8)"]


def fields(line):
    """Splits a result line into its seven results ("N", "E" or "0 <value>")."""
    out, words = [], line.rstrip("|\n").split()
    i = 0
    while i < len(words):
        if words[i] == "0":
            out.append("0 " + words[i + 1])
            i += 2
        else:
            out.append(words[i])
            i += 1
    return out


def kind(record, check):
    """What in the record (in the columns the check reads) a difference may come from."""
    columns = {"(2F6.2) 1st": 12, "(2F6.2) 2nd": 12, "(E12.4)": 12, "(I8)": 8}.get(check, len(record))
    part = record[:columns]
    tags = [name for name, chars in (("a quote", "'\""), ("a tab", "\t"), ("a comma", ","))
            if any(ch in part for ch in chars)]
    if any(len(w) > 40 for w in part.replace(",", " ").split()):
        tags.append("a number over 40 characters")
    return " and ".join(tags) if tags else "none of quote, tab, comma, long number"


def main():
    records = open(sys.argv[1], encoding="latin-1").read().split("\n")
    ref = open(sys.argv[2]).read().splitlines()
    ours = open(sys.argv[3]).read().splitlines()
    if len(ref) != len(ours):
        print(f"different record counts: gfortran {len(ref)}, ours {len(ours)}")
        return 1
    per_check = {c: {} for c in CHECKS}
    for k, (a, b) in enumerate(zip(ref, ours)):
        fa, fb = fields(a), fields(b)
        for c, x, y in zip(CHECKS, fa, fb):
            if x != y:
                per_check[c].setdefault(kind(records[k], c), []).append((k, x, y))
    total = sum(len(v) for d in per_check.values() for v in d.values())
    print(f"{len(ref)} records, {total} differing results")
    for c, groups in per_check.items():
        for tag, diffs in sorted(groups.items(), key=lambda g: -len(g[1])):
            print(f"\n{c}, records with {tag}: {len(diffs)} differ; first ones (record | gfortran | ours):")
            for k, x, y in diffs[:5]:
                rec = records[k]
                shown = rec if len(rec) <= 70 else rec[:30] + f"...({len(rec)} chars)..." + rec[-20:]
                print(f"  {shown!r} | {x} | {y}")
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main())
