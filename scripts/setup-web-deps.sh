#!/usr/bin/env bash
# Installs what the browser build and its test need from Debian: emscripten (with node's acorn),
# chromium for the browser test, tclsh for SQLite's amalgamation, fontTools to cut the fonts down to
# the letters the game writes, pngquant for lighter pictures, and the source packages of the
# libraries the web build compiles itself (a deb-src entry of its own, then a plain apt-get update).
# Safe to run again: apt-get only adds what is missing.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PKGS=(emscripten node-acorn chromium python3-fonttools pngquant tcl dpkg-dev ninja-build cmake pkg-config python3 gzip
      libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libstb-dev libpng-dev libsqlite3-dev nlohmann-json3-dev)
SRC=/etc/apt/sources.list.d/islandbingo-src.sources
fresh=0
if [ ! -f "$SRC" ]; then
  $SUDO tee "$SRC" >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  fresh=1
fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node (with its npm) may come from elsewhere on the machine; Debian's npm only when none is there.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ "$fresh" -eq 1 ] || [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
fi
if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  echo "installing: ${missing[*]}"
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
