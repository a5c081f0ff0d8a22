#!/bin/sh
# The same seed and script give the same trace in a window (under Xvfb) as headless, and the window's
# shot is written. Usage: windowed_trace.sh CROSSHAIR SCRIPT WORKDIR
set -eu
exe=$1
script=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"
"$exe" --headless --test-scene --seed 11 --frames 90 --script "$script" --save-dir "$work/h" \
  --trace "$work/headless.jsonl"
xvfb-run -a -s "-screen 0 1024x640x24" "$exe" --test-scene --mute --window 1000x600 --seed 11 --frames 90 \
  --script "$script" --save-dir "$work/w" --trace "$work/windowed.jsonl" --record "$work/rec.txt"
cmp "$work/headless.jsonl" "$work/windowed.jsonl"
test -s "$work/windowed.png"
grep -q '^10 down 400 220$' "$work/rec.txt"
