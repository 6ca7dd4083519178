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

shoot() {  # the driver requests, one per argument; a fresh save each time
  rm -rf "$save"/*
  printf '%s\n' "$@" '{"op":"quit"}' | "$build/bingo" --headless --drive --seed 4 --data-dir "$save" >/dev/null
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
echo "menu pictures written to $out"
