#!/usr/bin/env bash
# Installs every Debian package Korvel needs to build, run, test, benchmark and fuzz.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

packages=(
  # toolchain
  build-essential g++ cmake ninja-build pkg-config
  # Qt 6: Core, Gui, Widgets, Test and the SVG renderer used to read our own exports back
  qt6-base-dev qt6-svg-dev libgl-dev
  # Qt Charts: the plots of a simulation (its CMake package needs Qt's OpenGL one)
  qt6-charts-dev libqt6opengl6-dev
  # Qt's own texts (the standard buttons of dialogs) in the user's language
  qt6-translations-l10n
  # a second SVG reader the tests open our exports with (rsvg-convert)
  librsvg2-bin
  # PNG export: libpng encodes the picture row by row
  libpng-dev
  # a PDF renderer the tests read our PDF exports back with (pdftoppm)
  poppler-utils
  # ICU maps the user's locale to the language identifier that names a language pack
  libicu-dev
  # the schematic file type: the MIME database and the desktop entry database, and the checker of
  # desktop entries the tests use
  shared-mime-info desktop-file-utils
  # the Debian package and its checks: dpkg-shlibdeps, the AppStream validator, file types, the
  # manual page reader (the icon's PNG sizes are drawn with rsvg-convert, above)
  dpkg-dev appstream file man-db
  # tests, benchmarks, fuzzing (clang's libFuzzer and sanitizer runtimes)
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  # the DXF library the DXF import benchmark compares against (linked by that benchmark only)
  libdxflib-dev
  # the one font face every drawing measures with, so text metrics match on every machine
  fonts-dejavu-core
  # the circuit simulator the tests run the exported SPICE netlists through
  ngspice
  # the GUI smoke run: a real X server, clicks and screenshots
  xvfb xauth xdotool imagemagick
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages already installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
