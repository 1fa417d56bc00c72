#!/usr/bin/env bash
# Starts a KOLVA program (default kolva_console) in its installation tree.
set -euo pipefail
cd "$(dirname "$0")/.."
prog="${1:-kolva_console}"
cd build/tree
exec "./$prog"
