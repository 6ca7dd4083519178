#!/usr/bin/env bash
# Exec to the first presented frame: the game (its boot screen, with sound, fonts and pictures)
# beside an empty SDL window built in bench/, in paired runs (the empty window, then the game),
# under Xvfb when there is no display (a 600x1000 screen, the game's 450x800 window, as
# bench/frames.py). Each program prints the moment its first frame was presented; the script
# prints min / median / max of both and of their ratio per pair, and how many pairs went over 1.5.
# Usage: bench/startup.sh [build-dir] [runs] [extra game options...]
set -euo pipefail
build="${1:-build/release}"
runs="${2:-20}"
shift $(( $# > 2 ? 2 : $# )) || true
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 600x1000x24" bash "$0" "$build" "$runs" "$@"
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" SDL_RENDER_VSYNC="${SDL_RENDER_VSYNC:-0}"
# Microseconds from exec to the line "first frame presented at N ns" the program writes.
once() {
  local start shown
  start=$(date +%s%N)
  shown=$("$@" 2>&1 >/dev/null | sed -n 's/^first frame presented at \([0-9]*\) ns$/\1/p' | head -1)
  echo $(( (shown - start) / 1000 ))
}
game=("$build/bingo" --memory-store --quit-after-frames 1 "$@")
once "$build/bench/empty_window" >/dev/null; once "${game[@]}" >/dev/null  # warm the caches
pairs=""
for _ in $(seq "$runs"); do
  pairs+="$(once "$build/bench/empty_window") $(once "${game[@]}")"$'\n'
done
printf '%s' "$pairs" | python3 -c '
import statistics, sys
rows = [tuple(map(int, l.split())) for l in sys.stdin if l.strip()]
e = [a / 1000 for a, _ in rows]; g = [b / 1000 for _, b in rows]; r = sorted(b / a for a, b in rows)
f = lambda v: f"{statistics.median(v):.0f} ({min(v):.0f}-{max(v):.0f}) ms"
print(f"empty window: {f(e)}   game (boot screen, first frame): {f(g)}   "
      f"ratio min / median / max: {r[0]:.2f} / {statistics.median(r):.2f} / {r[-1]:.2f} "
      f"({sum(x > 1.5 for x in r)} of {len(r)} over 1.5)")'
