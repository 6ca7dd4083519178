#!/usr/bin/env bash
# Makes the README's pictures of the menu, a 4-card game and a panel on every screen shape (9:16,
# 9:19.5 and 9:21 phones, a 3:4 tablet upright and a 4:3 one turned) with the driver's screenshot
# op; each run starts with --window at the shape, so the headless screen has it from the start:
#   scripts/shape-screenshots.sh [BUILD_DIR] [OUT_DIR]   (defaults: build/release, docs/shapes)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
out=${2:-docs/shapes}
mkdir -p "$out"
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

# The virtual clock's first day, 2027-01-15, in days since 1970.
today=20833
shoot() {  # the window, then the driver requests, one per argument; a fresh save each time, with
  # today's daily bonus already claimed, so the calendar does not open over the menu
  local window=$1
  shift
  rm -rf "$save"/*
  printf '%s\n' "{\"op\":\"set\",\"key\":\"dailydate\",\"int\":$today}" "$@" '{"op":"quit"}' |
    "$build/bingo" --headless --drive --seed 4 --window "$window" --data-dir "$save" >/dev/null
}
menu='{"op":"load","scene":1}'
for shape in 9x16:450x800 9x19.5:450x975 9x21:450x1050 3x4:768x1024 4x3:1024x768; do
  name=${shape%%:*}
  window=${shape#*:}
  shoot "$window" "$menu" '{"op":"advance","seconds":5.5}' "{\"op\":\"screenshot\",\"file\":\"$out/menu-$name.png\"}"
  shoot "$window" "$menu" '{"op":"advance","seconds":1.5}' '{"op":"press","path":"FreeGameButton"}' \
    '{"op":"advance","seconds":0.6}' "{\"op\":\"screenshot\",\"file\":\"$out/panel-$name.png\"}"
  shoot "$window" '{"op":"set","key":"hints","int":0}' '{"op":"set","key":"ticketnumebr","int":4}' \
    '{"op":"set","key":"time","int":120}' '{"op":"set","key":"gamemode","int":0}' '{"op":"load","scene":2}' \
    '{"op":"advance","seconds":9}' "{\"op\":\"screenshot\",\"file\":\"$out/game-$name.png\"}"
done
echo "shape pictures written to $out"
