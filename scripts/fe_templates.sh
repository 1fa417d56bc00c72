#!/usr/bin/env bash
# Writes the mesh templates of the Abaqus deck builder into the installation
# tree (default build/tree):
#   scripts/fe_templates.sh [--tree DIR] 1 3
# Template 1: 10 x 2 mm at 1 um (20,012,001 nodes); 2: 10 x 2 mm at 4 um (the
# build writes it); 3: 40 x 8 mm at 4 um (20,012,001 nodes). Templates 1 and 3
# take about 2 GB of disk each; they are streamed, never held in memory.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=build/tree
if [ "${1:-}" = "--tree" ]; then
  tree="$2"
  shift 2
fi
[ $# -gt 0 ] || { echo "usage: scripts/fe_templates.sh [--tree DIR] 1|2|3 ..." >&2; exit 2; }
tool=build/kolva_make_fe_templates
if [ ! -x "$tool" ]; then
  cmake --build build -j8 --target kolva_make_fe_templates >/dev/null
fi
for n in "$@"; do
  case "$n" in
    1) "$tool" "$tree/lib/template_inp_10by2_1um" 10 2 1 ;;
    2) "$tool" "$tree/lib/template_inp_10by2_4um" 10 2 4 ;;
    3) "$tool" "$tree/lib/template_inp_40by8_4um" 40 8 4 ;;
    *) echo "no template $n (1, 2 or 3)" >&2; exit 2 ;;
  esac
done
