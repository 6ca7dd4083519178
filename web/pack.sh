#!/usr/bin/env bash
# Packs the browser site: pack.sh HOST_ASSETS GAME_DIR SITE. The assets the desktop bakers made go in
# parts (first: what the boot screen and its dialogs need; then the other pictures, the sounds with
# the spoken numbers as Ogg Vorbis, and the music); the page, the manifest with the baked icons, the
# service worker named after this version, and a .br and a .gz beside every file for the server.
set -euo pipefail
ASSETS=$(realpath "$1") GAME=$(realpath "$2") SITE=$(realpath -m "$3")
HERE=$(cd "$(dirname "$0")" && pwd)
PACKAGER=${EMSCRIPTEN_ROOT:-/usr/share/emscripten}/tools/file_packager.py
STAGE="$SITE.stage"
rm -rf "$STAGE" "$SITE.new"
mkdir -p "$STAGE" "$SITE.new/icons"

# Which folder goes in which part, in the order the page fetches them. Of ui/, the first part takes
# what the boot screen, its first-run rating dialog and the save notice draw; the pictures of later
# screens (the menu's background too: the boot screen's move to the menu waits for them) follow.
declare -A PART=(
  [fonts]=first [settings]=first [ui]=pictures [background]=pictures
  [ads]=pictures [avatar]=pictures [balls]=pictures [effects]=pictures [maps]=pictures [paterns]=pictures
  [trophy]=pictures
  [sfx]=sounds [numbers]=sounds
  [music]=music
)
ORDER=(first pictures sounds music)
for dir in "$ASSETS"/*/; do
  name=$(basename "$dir")
  [ "$name" = appicon ] && continue  # the page's icons, not the game's
  # The desktop's copies at a 450x800 window's scale: a browser's canvas has its own size.
  [ "$name" = scaled ] && continue
  for f in "$dir"*; do
    part=${PART[$name]:-pictures}
    if [ "$name" = ui ]; then
      case "$(basename "$f")" in
        boot_bg.png | logo.png | progress_bg.png | progress_fill.png | panel.png | panel_small.png | \
          button_blue.png | button_round.png | star_on.png | star_off.png | strip.png) part=first ;;
      esac
    fi
    mkdir -p "$STAGE/$part/$name"
    case "$f" in
      # The game writes no letter beyond Latin-1: the fonts keep those glyphs and no others.
      *.ttf) /usr/bin/python3 -m fontTools.subset "$f" --unicodes=U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201D,U+2022,U+2026 \
               --layout-features='*' --output-file="$STAGE/$part/$name/$(basename "$f")" ;;
      # The effects and the voice are WAV on the desktop; the browser gets them as Ogg Vorbis.
      *.wav) sox -q "$f" -C 4 "$STAGE/$part/$name/$(basename "${f%.wav}").ogg" ;;
      *) cp -r "$f" "$STAGE/$part/$name/" ;;
    esac
  done
done
# Pictures for the browser go as palette PNGs (the same format to the game, a third of the bytes on
# a phone's connection); one that would lose too much stays as it was.
find "$STAGE" -name '*.png' -print0 | xargs -0 -P "${BINGO_JOBS:-2}" -n 8 \
  pngquant --quality=75-98 --speed 3 --strip --skip-if-larger -f --ext .png 2>/dev/null || true
for part in "${ORDER[@]}"; do
  python3 "$PACKAGER" "$SITE.new/$part.data" --preload "$STAGE/$part@/assets" --js-output="$SITE.new/$part.js" \
    --no-heap-copy >/dev/null
done
later=$(printf '"%s",' "${ORDER[@]:1}")
# The loading bar weighs the game's WebAssembly and the first part by their sizes unpacked.
sizes=$(printf '"wasm":%d,"first":%d' "$(stat -c %s "$GAME/bingo.wasm")" "$(stat -c %s "$SITE.new/${ORDER[0]}.data")")
parts=$(printf '{"first":"%s","later":[%s],"beforeNextScene":["pictures","sounds"],"sizes":{%s}}' "${ORDER[0]}" \
  "${later%,}" "$sizes")

cp "$GAME/bingo.js" "$GAME/bingo.wasm" "$SITE.new/"
cp "$HERE"/page/* "$SITE.new/"
rm "$SITE.new/sw.js"
# The page names its parts itself, so the downloads start with the page and wait for no list.
sed -i -e "s|@PARTS@|$parts|" -e "s|@FIRST@|${ORDER[0]}|g" "$SITE.new/index.html"
for size in 128 256 512; do cp "$ASSETS/appicon/$size.png" "$SITE.new/icons/$size.png"; done
# The version is the content: a new build of anything gives the service worker a new cache.
version=$(cd "$SITE.new" && find . -type f ! -name sw.js | sort | xargs sha256sum | sha256sum | cut -c1-16)
files=$(cd "$SITE.new" && find . -type f ! -name sw.js ! -name '*.gz' | sed 's|^\./||' | sort | sed 's/.*/"&"/' | paste -sd, -)
sed -e "s/@VERSION@/$version/" -e "s|@FILES@|$files|" "$HERE/page/sw.js" >"$SITE.new/sw.js"
echo "$version" >"$SITE.new/version.txt"
find "$SITE.new" -type f ! -name '*.png' -print0 | xargs -0 -P "${BINGO_JOBS:-2}" -n 1 gzip -9 -k -n
find "$SITE.new" -type f ! -name '*.png' ! -name '*.gz' -print0 | xargs -0 -P "${BINGO_JOBS:-2}" -n 1 node "$HERE/brotli.mjs"
rm -rf "$SITE" "$STAGE"
mv "$SITE.new" "$SITE"
