#!/usr/bin/env bash
# Installs the Debian packages KOLVA needs when any is missing. Quiet and
# idempotent: prints nothing when everything is there.
set -euo pipefail

packages=(
  build-essential cmake g++ gfortran ccache pkg-config clang-16 libclang-rt-16-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libfftw3-dev liblapack-dev libblas-dev
  libfltk1.3-dev libcairo2-dev libpng-dev libx11-dev
  gnuplot-x11 python3 python3-dev python3-numpy python3-scipy python-is-python3
  gawk rename imagemagick wget xvfb xauth tmux
  python3-sphinx latexmk texlive-latex-recommended texlive-fonts-recommended texlive-latex-extra texlive-xetex fonts-noto-cjk tex-gyre xdg-utils poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq >/dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
