#!/usr/bin/env bash
# The browser build: installs what it needs from Debian, builds the web libraries once into the
# build tree (reused later), bakes the assets on the host with the desktop bakers, builds the game
# for the browser and serves it on 127.0.0.1 with the address printed.
#   scripts/web.sh            build and serve (port 8080, or BINGO_WEB_PORT)
#   scripts/web.sh --build    build only (the browser test does this)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
bash scripts/setup-deps.sh
bash scripts/setup-web-deps.sh
export NODE_PATH=/usr/share/nodejs

# The assets: baked by a desktop build tree on the host (the test build's when there is one).
HOST=${BINGO_HOST_BUILD:-}
if [ -z "$HOST" ]; then
  if [ -f build/ci/CMakeCache.txt ]; then HOST=build/ci; else HOST=build/release; fi
fi
# The browser test runs while the host tree's own tests do: it takes that tree's assets as they are.
if [ "${BINGO_ASSETS_READY:-0}" != 1 ] || [ ! -f "$HOST/assets/fonts/bold.ttf" ]; then
  if [ ! -f "$HOST/CMakeCache.txt" ]; then cmake --preset "$(basename "$HOST")" >/dev/null; fi
  cmake --build "$HOST" --target assets -j "${BINGO_JOBS:-4}"
fi

# The libraries, once per build tree.
bash scripts/web-libs.sh build/web/libs

HOST=$(realpath "$HOST")
emcmake cmake --preset web -DBINGO_HOST_ASSETS="$HOST/assets" >/dev/null
cmake --build --preset web -j "${BINGO_JOBS:-4}"
echo "web site: $ROOT/build/web/site ($(du -sh build/web/site | cut -f1))"
[ "${1:-}" = "--build" ] && exit 0
exec node web/serve.mjs build/web/site "${BINGO_WEB_PORT:-8080}"
