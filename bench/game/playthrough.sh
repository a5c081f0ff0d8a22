#!/usr/bin/env bash
# The whole game played through a scripted session (bench/game/campaign.txt: levels 1 to 3 won in a row
# from the start screen, 13,081 steps), repeated, with min and median:
#   - headless simulation speed: simulated seconds (steps / 60) per wall second of the whole process
#     (exec to exit under /usr/bin/time, start-up included), without and with --trace;
#   - peak resident memory of the same session in a window under Xvfb with sound (SDL's dummy audio
#     device unless SDL_AUDIODRIVER says otherwise), on the renderer the game uses by default, and
#     once each on SDL's software renderer and muted, for a breakdown.
#   bench/game/playthrough.sh BUILD_DIR [RUNS=5] [WINDOW_RUNS=3]   (WINDOW_RUNS=0: headless only)
# Each windowed run plays in real time (about 3 min 40 s); they run side by side on their own displays.
set -eo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "$1" && pwd)"
runs="${2:-5}"
wruns="${3:-3}"
bin="$build/app/crosshair"
data="$build/data"
script="$here/campaign.txt"
steps=$(awk '$2 == "quit" {print $1}' "$script")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

. "$here/stats.sh"
field() { grep "$2" "$1" | head -1 | sed 's/.*: //'; }
wins() { grep -c '"event":"win"' "$1" || true; }

declare -a plain traced hrss
for i in $(seq "$runs"); do
  for mode in plain traced; do
    rm -rf "$work/save" && mkdir "$work/save"
    extra=()
    [ "$mode" = traced ] && extra=(--trace "$work/h.jsonl")
    t0=$EPOCHREALTIME  # around /usr/bin/time: finer than its hundredths
    /usr/bin/time -v -o "$work/h.time" "$bin" --headless --seed 7 --save-dir "$work/save" --data "$data" --script "$script" "${extra[@]}" >/dev/null 2>&1
    w=$(awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
    v=$(awk -v s="$steps" -v w="$w" 'BEGIN { printf "%.1f\n", s / 60 / w }')
    if [ "$mode" = plain ]; then plain+=("$v"); else traced+=("$v"); fi
    hrss+=("$(awk '{print $1/1024}' <<<"$(field "$work/h.time" "Maximum resident")")")
  done
done
echo "== headless, $steps steps ($(awk -v s="$steps" 'BEGIN{printf "%.1f", s/60}') simulated s), $runs runs; wins in the last traced run: $(wins "$work/h.jsonl")"
stat_line "simulated s per wall s" "${plain[@]}"
stat_line "simulated s per wall s, --trace" "${traced[@]}"
stat_line "headless peak RSS, MB" "${hrss[@]}"
[ "$wruns" -gt 0 ] || exit 0

windowed() {  # name, env assignments...
  local name="$1"; shift
  local args=()
  [ "$name" = mute ] && args=(--mute)
  mkdir -p "$work/$name"
  env "$@" xvfb-run -a -s "-screen 0 1024x768x24" /usr/bin/time -v -o "$work/$name/time" \
    "$bin" --seed 7 --save-dir "$work/$name/save" --data "$data" --script "$script" --stats \
    --trace "$work/$name/trace.jsonl" "${args[@]}" >"$work/$name/out" 2>"$work/$name/err" || true
}
pids=()
for i in $(seq "$wruns"); do windowed "gl$i" X=1 & pids+=($!); done
windowed soft SDL_RENDER_DRIVER=software & pids+=($!)
windowed mute X=1 & pids+=($!)
wait "${pids[@]}"
declare -a rss
for i in $(seq "$wruns"); do rss+=("$(awk '{print $1/1024}' <<<"$(field "$work/gl$i/time" "Maximum resident")")"); done
echo "== windowed with sound ($SDL_AUDIODRIVER audio driver), $wruns runs side by side"
stat_line "peak RSS, MB" "${rss[@]}"
for d in "$work"/gl* "$work/soft" "$work/mute"; do
  printf '%-6s peak RSS %7.1f MB, wins %s, %s\n' "$(basename "$d")" \
    "$(awk '{print $1/1024}' <<<"$(field "$d/time" "Maximum resident")")" "$(wins "$d/trace.jsonl")" \
    "$(grep -h 'renderer\|frames' "$d/out" | tr '\n' ' ')"
done
