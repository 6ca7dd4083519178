#!/usr/bin/env bash
# What a still screen costs, in a real window under Xvfb, beside an empty SDL window in the same run:
# CPU per wall second of the still menu and of a paused game (against the empty window blocked in
# SDL_WaitEvent, and one that redraws every frame), frames presented while still and during a game,
# the worst frame (present included) in the first seconds of a game against the median, and resident
# memory against the empty window plus the pictures in use. Needs xdotool (to press the back key that
# pauses the game). Usage: bench/idle.sh [build-dir]
set -euo pipefail
build="${1:-build/release}"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1080x1920x24" bash "$0" "$build"
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
work="$(mktemp -d "${TMPDIR:-/tmp}/bingo-idle.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# A returning player's save, with the music off: a playing track is sound work, not a still screen.
save="$work/save"
mkdir -p "$save"
printf '%s\n' '{"op":"load","scene":1}' '{"op":"advance","seconds":2}' \
  '{"op":"set","key":"review","int":1}' '{"op":"set","key":"music","float":0}' \
  '{"op":"set","key":"ticketnumebr","int":4}' '{"op":"set","key":"gamemode","int":0}' \
  '{"op":"set","key":"bg","int":1}' '{"op":"quit"}' |
  "$build/bingo" --headless --drive --data-dir "$save" >/dev/null

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }
# measure WARM SECONDS cmd...: CPU per wall second over SECONDS after WARM; prints "cpu rss".
measure() {
  local warm="$1" secs="$2"
  shift 2
  "$@" >/dev/null 2>&1 &
  local pid=$! t0 t1 s0 s1 kb
  sleep "$warm"
  t0=$(ticks "$pid"); s0=$(date +%s.%N)
  sleep "$secs"
  t1=$(ticks "$pid"); s1=$(date +%s.%N); kb=$(rss "$pid")
  kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
  awk -v a="$t0" -v b="$t1" -v x="$s0" -v y="$s1" -v k="$kb" 'BEGIN { printf "%.4f %d\n", (b - a) / 100 / (y - x), k }'
}
# frames S0 S1 FILE: frames presented between S0 and S1 seconds after start, from the game's stats.
frames() { python3 -c "import json,sys; d=json.load(open('$3')); print(sum(1 for t in d['presentedAt'] if $1 <= t < $2))"; }

read -r wait_cpu wait_kb < <(measure 3 10 "$build/bench/empty_window" --idle-wait)
read -r redraw_cpu _ < <(measure 3 10 "$build/bench/empty_window" --idle-redraw)

# The menu, once its opening animations are over (the gift label and balloons are gone by 30 s).
menu_stats="$work/menu.json"
read -r menu_cpu menu_kb < <(measure 30 10 "$build/bingo" --data-dir "$save" --scene 1 --stats "$menu_stats")
menu_still=$(frames 30 40 "$menu_stats")
menu_tex=$(python3 -c "import json; print(json.load(open('$menu_stats'))['textureBytes'] // 1024)")

# A four-card game: frames while it plays, then paused with the back key.
game_stats="$work/game.json"
"$build/bingo" --data-dir "$save" --scene 2 --stats "$game_stats" >/dev/null 2>&1 &
pid=$!
sleep 20
win=$(xdotool search --sync --name "Island Bingo" | head -1)
xdotool key --window "$win" Escape
sleep 3
t0=$(ticks "$pid"); s0=$(date +%s.%N)
sleep 10
t1=$(ticks "$pid"); s1=$(date +%s.%N); game_kb=$(rss "$pid")
kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
paused_cpu=$(awk -v a="$t0" -v b="$t1" -v x="$s0" -v y="$s1" 'BEGIN { printf "%.4f", (b - a) / 100 / (y - x) }')
paused_frames=$(frames 23 33 "$game_stats")
playing_fps=$(python3 -c "print($(frames 5 20 "$game_stats") / 15)")
read -r worst median < <(python3 -c "import json; d=json.load(open('$game_stats')); print(d['workWorstFirst5sMs'], d['workMedianMs'])")
game_tex=$(python3 -c "import json; print(json.load(open('$game_stats'))['textureBytes'] // 1024)")

limit=$(awk -v w="$wait_cpu" 'BEGIN { printf "%.4f", 1.2 * w + 0.005 }')
echo "empty window blocked in SDL_WaitEvent: $wait_cpu of a core, ${wait_kb} kB resident"
echo "empty window redrawing every frame:    $redraw_cpu of a core"
echo "still menu:  $menu_cpu of a core, $menu_still frames presented in 10 s (limit $limit)"
echo "paused game: $paused_cpu of a core, $paused_frames frames presented in 10 s (limit $limit)"
echo "playing a four-card game: $playing_fps frames presented per second"
echo "first 5 s of a game: worst frame $worst ms (present included), median $median ms"
echo "resident: menu ${menu_kb} kB against ${wait_kb} kB + ${menu_tex} kB of pictures in use" \
  "($(awk -v m="$menu_kb" -v w="$wait_kb" -v t="$menu_tex" 'BEGIN { printf "%.2f", m / (w + t) }') times);" \
  "four-card game ${game_kb} kB against ${wait_kb} kB + ${game_tex} kB" \
  "($(awk -v m="$game_kb" -v w="$wait_kb" -v t="$game_tex" 'BEGIN { printf "%.2f", m / (w + t) }') times)"
