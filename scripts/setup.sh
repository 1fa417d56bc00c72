#!/usr/bin/env bash
# Installs the Debian packages KOLVA needs when any is missing, and the
# fontconfig rule that lets gnuplot's png terminal draw Greek and symbol
# labels. Quiet and idempotent: prints nothing when everything is there.
set -euo pipefail

packages=(
  build-essential cmake g++ gfortran ccache pkg-config clang-16 libclang-rt-16-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libfftw3-dev liblapack-dev libblas-dev
  libfltk1.3-dev libcairo2-dev libpng-dev libx11-dev
  gnuplot-x11 python3 python3-dev python3-numpy python3-scipy python-is-python3
  gawk rename imagemagick wget xvfb xauth x11-utils libxtst6 valgrind tmux fonts-urw-base35
  octave octave-signal fonts-freefont-otf sox lame
  python3-sphinx latexmk texlive-latex-recommended texlive-fonts-recommended texlive-latex-extra texlive-xetex fonts-noto-cjk tex-gyre xdg-utils poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq >/dev/null
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# gnuplot's png terminal (libgd) draws {/Symbol ...} only from a
# Symbol-encoded Type 1 face of family "Standard Symbols L"; without one it
# warns and drops the whole label (axis names with mu, keys with plus-minus).
# The rule gives the Type 1 face of fonts-urw-base35's "Standard Symbols PS"
# that family name. Checked on every run, since the packages may all be
# present already; the font cache is rebuilt only when the rule changed.
rule_src="$(dirname "$(readlink -f "$0")")/fontconfig/61-kolva-standard-symbols-l.conf"
rule_dst=/etc/fonts/conf.d/61-kolva-standard-symbols-l.conf
if ! cmp -s "$rule_src" "$rule_dst"; then
  $sudo install -m 644 "$rule_src" "$rule_dst"
  $sudo fc-cache -f >/dev/null
fi
