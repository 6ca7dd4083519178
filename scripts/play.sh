#!/usr/bin/env bash
# Sets up a fresh machine, builds the game (release) and starts it. Extra arguments go to the game,
# for example: scripts/play.sh --window 540x960
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec ./build/release/bingo "$@"
