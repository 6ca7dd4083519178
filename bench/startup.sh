#!/usr/bin/env bash
# Start-up to the first presented frame: the game beside an empty SDL window, in one run, under
# Xvfb when there is no display. Usage: bench/startup.sh [build-dir] [runs]
set -euo pipefail
build="${1:-build/release}"
runs="${2:-20}"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1080x1920x24" bash "$0" "$build" "$runs"
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
measure() {
  local start end
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do "$@" >/dev/null 2>&1; done
  end=$(date +%s%N)
  echo $(( (end - start) / runs / 1000 ))
}
"$build/empty_window"; "$build/bingo" --memory-store --quit-after-frames 1 >/dev/null 2>&1  # warm the caches
base=$(measure "$build/empty_window")
game=$(measure "$build/bingo" --memory-store --quit-after-frames 1)
echo "empty window: ${base} us   game (boot screen, first frame): ${game} us   ratio: $(awk "BEGIN{printf \"%.2f\", $game/$base}")"
