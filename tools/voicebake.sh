#!/usr/bin/env bash
# Bakes the 75 spoken ball numbers the way a bingo caller says them: the column letter,
# a short breath, then the number ("B ... 7", "O ... 64"). Writes OUTDIR/1.wav .. OUTDIR/75.wav
# as 16-bit mono 44100 Hz, trimmed so the voice starts at once and normalised to about -3 dBFS.
# Running it again rewrites the same files; it stops with an error when a tool is missing
# or a file does not come out.
#
#   tools/voicebake.sh OUTDIR
set -euo pipefail

if [ "$#" -ne 1 ] || [ -z "$1" ]; then
  echo "usage: $0 OUTDIR" >&2
  exit 2
fi
out_dir="$1"

for tool in espeak-ng sox; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "voicebake: '$tool' is not installed" >&2
    exit 1
  fi
done

# A clear American voice, a touch slower than the default and slightly raised, so every
# number carries over the music.
voice="en-us"
rate="145"
pitch="55"
amplitude="100"
letter_pause_ms="180"

mkdir -p "$out_dir"
work="$(mktemp -d "${TMPDIR:-/tmp}/voicebake.XXXXXX")"
trap 'rm -rf "$work"' EXIT

letter_for() {
  local n="$1"
  if [ "$n" -le 15 ]; then echo "B"
  elif [ "$n" -le 30 ]; then echo "I"
  elif [ "$n" -le 45 ]; then echo "N"
  elif [ "$n" -le 60 ]; then echo "G"
  else echo "O"
  fi
}

for ((n = 1; n <= 75; n++)); do
  letter="$(letter_for "$n")"
  raw="$work/raw_$n.wav"
  shaped="$work/shaped_$n.wav"
  final="$out_dir/$n.wav"

  espeak-ng -v "$voice" -s "$rate" -p "$pitch" -a "$amplitude" -m -w "$raw" \
    "<speak>$letter<break time=\"${letter_pause_ms}ms\"/>$n</speak>"

  # Remove rumble, cut the silence at both ends (the game starts a voice the moment a ball
  # is drawn), soften the edges against clicks, resample, then set the peak.
  sox -R "$raw" -b 16 -c 1 "$shaped" \
    gain -6 highpass 90 \
    silence 1 0.002 -48d \
    reverse silence 1 0.01 -52d fade t 0.04 reverse \
    fade t 0.003 \
    rate -v 44100 \
    gain -n -3

  if [ ! -s "$shaped" ]; then
    echo "voicebake: no audio came out for ball $n" >&2
    exit 1
  fi
  mv -f "$shaped" "$final"
done

for ((n = 1; n <= 75; n++)); do
  if [ ! -s "$out_dir/$n.wav" ]; then
    echo "voicebake: $out_dir/$n.wav is missing" >&2
    exit 1
  fi
done
echo "voicebake: wrote 75 spoken numbers to $out_dir"
