#!/bin/sh
# Builds every sound and music file of the game as MP3 under OUTDIR/sound/.
#   make_sounds.sh SOUNDGEN VOICES OUTDIR WORKDIR
# SOUNDGEN is the synthesiser (see main.cpp), VOICES the announcer line list.
# Same inputs give the same bytes: the synthesiser seeds from names, sox runs
# with its repeatable random (-R), espeak-ng is deterministic, and lame writes
# no ID3 tag and no time stamp.
set -eu

if [ $# -ne 4 ]; then
  echo "usage: make_sounds.sh SOUNDGEN VOICES OUTDIR WORKDIR" >&2
  exit 2
fi
SOUNDGEN=$1
VOICES=$2
OUT=$3/sound
WORK=$4
JOBS=${SOUNDGEN_JOBS:-8}

for tool in sox soxi lame espeak-ng xargs; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "make_sounds: '$tool' is not installed (scripts/setup installs it)" >&2
    exit 1
  fi
done

rm -rf "$WORK"
mkdir -p "$OUT" "$WORK/wav" "$WORK/speech"

# 1. Synthesised effects and music, four names per process.
"$SOUNDGEN" --list | xargs -P "$JOBS" -n 4 "$SOUNDGEN" "$WORK/wav"

# 2. The announcer: a deep, slightly driven voice in a large hall.
speak() {
  name=$1
  shift
  raw="$WORK/speech/$name.wav"
  espeak-ng -v en-us+m3 -s 135 -p 28 -a 180 -w "$raw" "$*"
  sox -R -V1 "$raw" -b 16 "$WORK/speech/$name.coloured.wav" \
    silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse \
    rate -v 44100 pitch -180 highpass 180 lowpass 5500 overdrive 4 15 \
    compand 0.005,0.15 -60,-60,-30,-14,0,-6 -6 \
    pad 0.01 0.6 reverb 40 50 70 channels 1 \
    reverse silence 1 0.005 0.05% reverse
  # Second pass: the length is known now, so the fade-out can be placed.
  sox -R -V1 "$WORK/speech/$name.coloured.wav" -b 16 "$WORK/wav/$name.wav" gain -n -1 fade q 0.005 -0 0.08
}
grep -v '^#' "$VOICES" | grep '|' > "$WORK/lines.txt"
while IFS='|' read -r name words; do
  speak "$name" "$words" &
done < "$WORK/lines.txt"
wait
for name in $(grep -v '^#' "$VOICES" | grep '|' | cut -d'|' -f1); do
  if [ ! -s "$WORK/wav/$name.wav" ]; then
    echo "make_sounds: speech for '$name' was not made" >&2
    exit 1
  fi
done

# 3. MP3: 44.1 kHz, constant bit rate; effects mono, music joint stereo.
export OUT
# A dense sound can overshoot its -1 dBFS peak once encoded; such a file is
# encoded again a little quieter until the decoded peak stays below 0.97.
ls "$WORK"/wav/*.wav | xargs -P "$JOBS" -I{} sh -c '
  wav=$1; name=$(basename "$wav" .wav); mp3="$OUT/$name.mp3"
  if [ "$(soxi -c "$wav")" = 2 ]; then rate=160; mode=j; else rate=112; mode=m; fi
  for scale in 1 0.95 0.9 0.85 0.8 0.75 0.7; do
    lame --quiet --noreplaygain -q 2 --cbr -b "$rate" -m "$mode" --resample 44.1 --scale "$scale" "$wav" "$mp3"
    peak=$(sox "$mp3" -n stat 2>&1 | awk "/^Maximum amplitude/{a=\$3} /^Minimum amplitude/{b=-\$3} END{print (a>b)?a:b}")
    if awk -v p="$peak" "BEGIN{exit !(p < 0.97)}"; then exit 0; fi
  done
  echo "make_sounds: $name still peaks at $peak after scaling" >&2
  exit 1
' sh {}
