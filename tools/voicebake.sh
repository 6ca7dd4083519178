#!/usr/bin/env bash
# Bakes the caller's voice with Festival and its HTS voice cmu_us_slt_arctic_hts.
#
#   tools/voicebake.sh NUMBERS_DIR LINES_DIR
#
# NUMBERS_DIR/1.wav .. 75.wav: each ball the way a bingo caller says it, the column letter, a
# short breath, then the number ("B ... 7", "O ... 64"), at a calm pace; 16-bit mono 44100 Hz.
# LINES_DIR/bingo.wav and over.wav: "Bingo!" and "Game over.", 16-bit stereo 44100 Hz, which
# the sound baker layers into the effects of the same names.
# Every clip is trimmed so the voice starts at once, and all of them are brought to one
# loudness (the RMS of their speech), with every peak under -1.5 dBFS. Running it again
# rewrites the same files; it stops with an error when a tool is missing or a file does not
# come out.
set -euo pipefail

if [ "$#" -ne 2 ] || [ -z "$1" ] || [ -z "$2" ]; then
  echo "usage: $0 NUMBERS_DIR LINES_DIR" >&2
  exit 2
fi
numbers_dir="$1"
lines_dir="$2"

for tool in festival sox; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "voicebake: '$tool' is not installed" >&2
    exit 1
  fi
done

# The voice's own pace and a short breath between the letter and the number: in the fastest games a
# ball is called every 1.8 s, and each call must be over before the next one starts.
speed="1.0"
# The breath between the letter and the number.
pause="0.22"
# The loudness of the speech every clip is brought to, and the ceiling of its peaks (dBFS).
target_rms="-16"
ceiling="-1.5"

mkdir -p "$numbers_dir" "$lines_dir"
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

# One Festival run speaks everything: the five letters, the 75 numbers and the two lines.
script="$work/speak.scm"
{
  echo "(voice_cmu_us_slt_arctic_hts)"
  echo "(set! hts_engine_params (append hts_engine_params '((\"-r\" $speed))))"
  echo "(define (speak text file)"
  echo "  (let ((utt (eval (list 'Utterance 'Text text))))"
  echo "    (utt.synth utt)"
  echo "    (utt.save.wave utt file 'riff)))"
  for letter in B I N G O; do echo "(speak \"$letter.\" \"$work/letter_$letter.wav\")"; done
  for ((n = 1; n <= 75; n++)); do echo "(speak \"$n.\" \"$work/number_$n.wav\")"; done
  echo "(speak \"Bingo!\" \"$work/line_bingo.wav\")"
  echo "(speak \"Game over.\" \"$work/line_over.wav\")"
} >"$script"
festival --batch "$script" >/dev/null

# Cuts the silence around a spoken piece and softens the cut edges against clicks.
trimmed() {
  sox -R "$1" -b 32 "$2" highpass 70 rate -v 44100 \
    silence 1 0.001 -46d reverse silence 1 0.005 -50d fade t 0.03 reverse fade t 0.002
}

for letter in B I N G O; do
  # A letter is cut where it is already clearly heard, so every call starts at once whatever the
  # gain its number's clip is given.
  sox -R "$work/letter_$letter.wav" -b 32 "$work/lt_$letter.wav" highpass 70 rate -v 44100 \
    silence 1 0.001 -36d reverse silence 1 0.005 -50d fade t 0.03 reverse fade t 0.002
  mv -f "$work/lt_$letter.wav" "$work/l_$letter.wav"
  sox -R "$work/l_$letter.wav" "$work/lp_$letter.wav" pad 0 "$pause"
done

# Joins letter, breath and number, then reads the loudness of the speech alone (the
# silence taken out) and the peak, one line "file rms peak" per clip.
levels="$work/levels.txt"
: >"$levels"
speech_levels() {
  local rms peak
  rms="$(sox "$1" -n silence -l 1 0.005 -40d -1 0.02 -40d stats 2>&1 | awk '/^RMS lev dB/ {print $4}')"
  peak="$(sox "$1" -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}')"
  echo "$1 $rms $peak" >>"$levels"
}

for ((n = 1; n <= 75; n++)); do
  trimmed "$work/number_$n.wav" "$work/n_$n.wav"
  sox -R "$work/lp_$(letter_for "$n").wav" "$work/n_$n.wav" "$work/joined_$n.wav"
  speech_levels "$work/joined_$n.wav"
done
for line in bingo over; do
  trimmed "$work/line_$line.wav" "$work/joined_$line.wav"
  speech_levels "$work/joined_$line.wav"
done

# One loudness for all: the target, or lower when a clip's peaks would otherwise pass the ceiling.
loudness="$(awk -v t="$target_rms" -v c="$ceiling" '
  { if ($2 == "" || $3 == "") { print "bad" > "/dev/stderr"; exit 1 }
    room = c - ($3 - $2); if (room < t) t = room }
  END { printf "%.2f", t }' "$levels")"

gain_of() {
  awk -v f="$1" -v t="$loudness" '$1 == f { printf "%.2f", t - $2 }' "$levels"
}

for ((n = 1; n <= 75; n++)); do
  src="$work/joined_$n.wav"
  sox -R "$src" -b 16 -c 1 "$work/final_$n.wav" gain "$(gain_of "$src")"
  mv -f "$work/final_$n.wav" "$numbers_dir/$n.wav"
done
for line in bingo over; do
  src="$work/joined_$line.wav"
  sox -R "$src" -b 16 -c 2 "$work/final_$line.wav" gain "$(gain_of "$src")"
  mv -f "$work/final_$line.wav" "$lines_dir/$line.wav"
done

for f in "$numbers_dir"/{1..75}.wav "$lines_dir/bingo.wav" "$lines_dir/over.wav"; do
  if [ ! -s "$f" ]; then
    echo "voicebake: $f is missing" >&2
    exit 1
  fi
done
echo "voicebake: wrote 75 spoken numbers to $numbers_dir at $loudness dBFS RMS, and 2 lines to $lines_dir"
