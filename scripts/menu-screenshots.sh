#!/usr/bin/env bash
# Makes the README's pictures of the menu's shops and collections with the driver's screenshot op:
#   scripts/menu-screenshots.sh [BUILD_DIR] [OUT_DIR]   (defaults: build/release, docs)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
out=${2:-docs}
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

run() {  # the driver requests, one per argument; a fresh save each time
  rm -rf "$save"/*
  printf '%s\n' "$@" '{"op":"quit"}' | "$build/bingo" --headless --drive --seed 4 --data-dir "$save" >/dev/null
}
# The virtual clock's first day, 2027-01-15, in days since 1970.
today=20833
shoot() {  # as run, with today's daily bonus already claimed, so the calendar does not open
  run "{\"op\":\"set\",\"key\":\"dailydate\",\"int\":$today}" "$@"
}
menu='{"op":"load","scene":1}'
close='{"op":"call","path":"MenuManager","component":"MenuManager","method":"closeAll"}'

shoot "$menu" '{"op":"advance","seconds":5.5}' "{\"op\":\"screenshot\",\"file\":\"$out/menu.png\"}"
shoot "$menu" '{"op":"advance","seconds":1}' '{"op":"press","path":"MapButton"}' \
  '{"op":"press","path":"MapPanel/Right"}' '{"op":"press","path":"MapPanel/Right"}' \
  '{"op":"press","path":"MapPanel/Right"}' '{"op":"advance","seconds":0.5}' \
  "{\"op\":\"screenshot\",\"file\":\"$out/menu-maps.png\"}"
shoot "$menu" '{"op":"advance","seconds":0.1}' '{"op":"set","key":"trophy","int":9}' "$menu" '{"op":"advance","seconds":1}' \
  '{"op":"press","path":"CollectionButton"}' '{"op":"advance","seconds":0.2}' \
  '{"op":"press","path":"CollectionPanel/Avatars/Content/Avatar (2)"}' \
  '{"op":"drag","path":"CollectionPanel/Trophies","dx":-220}' '{"op":"advance","seconds":0.5}' \
  "{\"op\":\"screenshot\",\"file\":\"$out/menu-collection.png\"}"
shoot "$menu" '{"op":"advance","seconds":0.1}' '{"op":"set","key":"island","int":3}' '{"op":"set","key":"level_progress","float":0.5}' "$menu" \
  '{"op":"advance","seconds":1}' '{"op":"press","path":"IslandButton"}' '{"op":"advance","seconds":0.6}' \
  "{\"op\":\"screenshot\",\"file\":\"$out/menu-path.png\"}"
shoot "$menu" '{"op":"advance","seconds":1}' '{"op":"press","path":"ClassicButton"}' '{"op":"advance","seconds":0.5}' \
  "{\"op\":\"screenshot\",\"file\":\"$out/menu-classic.png\"}"
shoot "$menu" '{"op":"advance","seconds":2}' '{"op":"press","path":"SettingsButton"}' '{"op":"advance","seconds":0.5}' \
  "{\"op\":\"screenshot\",\"file\":\"$out/menu-settings.png\"}" "$close"
# The power-up shop, with a few power-ups already held.
shoot "$menu" '{"op":"advance","seconds":0.1}' '{"op":"set","key":"powerdaub","int":2}' '{"op":"set","key":"powercoins","int":1}' \
  "$menu" '{"op":"advance","seconds":1.5}' '{"op":"press","path":"PowerUpsButton"}' '{"op":"advance","seconds":0.6}' \
  "{\"op\":\"screenshot\",\"file\":\"$out/menu-powerups.png\"}"
for entry in Free:FreeGameButton Challenge:ChallengeButton Shop:ShopButton; do
  name=$(echo "${entry%%:*}" | tr 'A-Z' 'a-z')
  shoot "$menu" '{"op":"advance","seconds":1.5}' "{\"op\":\"press\",\"path\":\"${entry#*:}\"}" \
    '{"op":"advance","seconds":0.6}' "{\"op\":\"screenshot\",\"file\":\"$out/menu-$name.png\"}"
done
shoot "$menu" '{"op":"advance","seconds":1.5}' '{"op":"press","path":"IslandButton"}' \
  '{"op":"press","path":"IslandPathPanel/Island0"}' '{"op":"advance","seconds":0.6}' \
  "{\"op\":\"screenshot\",\"file\":\"$out/menu-island.png\"}"
# A won game's prize wheel, its spin and the new trophy.
shoot "$menu" '{"op":"advance","seconds":0.1}' '{"op":"set","key":"gift","int":1}' "$menu" \
  '{"op":"advance","seconds":2.6}' "{\"op\":\"screenshot\",\"file\":\"$out/menu-wheel.png\"}" \
  '{"op":"press","path":"WheelPanel/SpinButton"}' '{"op":"advance","seconds":3.6}' \
  "{\"op\":\"screenshot\",\"file\":\"$out/menu-trophy.png\"}"
# A map the player cannot pay for: the refusal, said above the banner.
shoot "$menu" '{"op":"advance","seconds":0.1}' '{"op":"set","key":"coin","int":0}' "$menu" \
  '{"op":"advance","seconds":5}' '{"op":"press","path":"MapButton"}' '{"op":"press","path":"MapPanel/Right"}' \
  '{"op":"press","path":"MapPanel/Right"}' '{"op":"press","path":"MapPanel/Right"}' '{"op":"press","path":"MapPanel/Right"}' \
  '{"op":"press","path":"MapPanel/Action"}' '{"op":"advance","seconds":0.4}' \
  "{\"op\":\"screenshot\",\"file\":\"$out/menu-refused.png\"}"
# The daily calendar on the fourth day of a streak, and the statistics of a player's first 41 games
# (a record set through the driver).
stats='{"played":[[9,4,3,5],[3,2,1,2],[2,1,2,3],[4,0,0,0]],"won":[[6,3,3,5],[0,1,0,1],[0,0,1,2],[3,0,0,0]],'\
'"bingos":41,"winSeconds":{"62":1,"68":2,"74":3,"79":2,"83":3,"88":2,"91":3,"95":2,"99":2,"104":2,"109":1,"113":1},'\
'"streak":2,"bestStreak":6,"recent":[[1,83],[1,74],[0,128],[1,91],[1,68],[0,45],[1,95],[1,88],[0,134],[1,79],'\
'[1,99],[0,120],[0,126],[1,83],[1,104],[1,74],[0,60],[1,91],[1,62],[1,109]]}'
run '{"op":"set","key":"dailyday","int":3}' \
  "{\"op\":\"set\",\"key\":\"dailydate\",\"int\":$((today - 1))}" "$menu" '{"op":"advance","seconds":0.8}' \
  "{\"op\":\"screenshot\",\"file\":\"$out/menu-daily.png\"}"
shoot "$menu" '{"op":"advance","seconds":0.1}' \
  "$(printf '{"op":"set","key":"stats","string":%s}' "$(printf '%s' "$stats" | python3 -c 'import json,sys; print(json.dumps(sys.stdin.read()))')")" \
  '{"op":"set","key":"coinsearned","int":5320}' '{"op":"set","key":"coinsspent","int":2754}' \
  '{"op":"advance","seconds":1}' '{"op":"press","path":"CollectionButton"}' '{"op":"press","path":"CollectionPanel/StatsButton"}' \
  '{"op":"advance","seconds":0.6}' "{\"op\":\"screenshot\",\"file\":\"$out/menu-stats.png\"}"
echo "menu pictures written to $out"
