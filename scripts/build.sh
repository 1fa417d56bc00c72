#!/usr/bin/env bash
# Configures and builds KOLVA:
#   scripts/build.sh [cmake options]             the plain build in ./build (the
#                                                installation tree lands in build/tree)
#   scripts/build.sh --sanitize [cmake options]  the AddressSanitizer + UndefinedBehaviorSanitizer
#                                                build in ./build-asan, by clang-16, with the
#                                                fuzz harnesses of fuzz/ (build-asan/fuzz/)
# KOLVA_BUILD_TARGET names one target to build instead of all.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
options=()
if [ "${1:-}" = "--sanitize" ]; then
  shift
  dir=build-asan
  options=(-DKOLVA_SANITIZE=ON -DKOLVA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_C_COMPILER=clang-16)
fi
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" "$@" >/dev/null
target=()
[ -n "${KOLVA_BUILD_TARGET:-}" ] && target=(--target "$KOLVA_BUILD_TARGET")
cmake --build "$dir" -j "$(nproc)" "${target[@]}"
