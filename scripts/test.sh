#!/usr/bin/env bash
# Builds with warnings as errors and AddressSanitizer + UndefinedBehaviorSanitizer, then runs every
# test (labels unit, scene, e2e, assets, install, and web: the browser build played in headless
# Chromium). Headless: no display, sound card or standard input needed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
bash scripts/setup-web-deps.sh
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$(nproc)"
# The browser build (its libraries once per build tree) and the browser test's npm packages are built
# here, before the tests run, so the web test only plays the game.
BINGO_HOST_BUILD=build/ci BINGO_ASSETS_READY=1 BINGO_JOBS="$(nproc)" bash scripts/web.sh --build
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
ctest --preset ci -j "$(nproc)" "$@"
