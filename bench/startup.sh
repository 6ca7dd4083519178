#!/usr/bin/env bash
# Start-up to the first presented frame: the game (its boot screen, with sound, fonts and pictures)
# beside an empty SDL window built in bench/, in one run, under Xvfb when there is no display.
# Each program prints the moment its first frame was presented; the time from launch to that moment
# is averaged over the runs. Usage: bench/startup.sh [build-dir] [runs]
set -euo pipefail
build="${1:-build/release}"
runs="${2:-20}"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1080x1920x24" bash "$0" "$build" "$runs"
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
measure() {
  local total=0 start shown
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    shown=$("$@" 2>&1 >/dev/null | sed -n 's/^first frame presented at \([0-9]*\) ns$/\1/p' | head -1)
    total=$(( total + shown - start ))
  done
  echo $(( total / runs / 1000 ))
}
"$build/bench/empty_window" 2>/dev/null; "$build/bingo" --memory-store --quit-after-frames 1 >/dev/null 2>&1  # warm the caches
base=$(measure "$build/bench/empty_window")
game=$(measure "$build/bingo" --memory-store --quit-after-frames 1)
echo "empty window: ${base} us   game (boot screen, first frame): ${game} us   ratio: $(awk "BEGIN{printf \"%.2f\", $game/$base}")"
