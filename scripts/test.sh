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
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
ctest --preset ci -j "$(nproc)" "$@"
