#!/usr/bin/env bash
# Start-up, CPU and memory of the real game under Xvfb beside the raw-SDL baselines, repeated, with
# min and median.
#   bench/game/measure.sh BUILD_DIR [RUNS] [SESSION] [RAW_BUILD_DIR]
# BUILD_DIR holds a release build (app/crosshair); SESSION is a recorded script (default: the one
# beside this file); RAW_BUILD_DIR holds bench/render/raw_startup (default BUILD_DIR). Sound goes to
# SDL's dummy device, so the mixer decodes and mixes as on a desktop. Set VSYNC=0 to try a display
# that does not pace.
set -eo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "$1" && pwd)"
runs="${2:-7}"
session="${3:-$here/session.txt}"
rawbuild="$(cd "${4:-$1}" && pwd)"
bin="$build/app/crosshair"
raw="$rawbuild/bench/render/raw_startup"
data="$build/data"
[ -d "$data/play" ] || data="$rawbuild/data"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
[ "${VSYNC:-1}" = 0 ] && export SDL_RENDER_VSYNC=0

cat >"$work/inner.sh" <<'EOF'
set -eo pipefail
. "$stats"
field() { grep "$2" "$1" | head -1 | sed 's/.*: //'; }
ms_of() { awk -F: '{ if (NF==3) print ($1*3600+$2*60+$3)*1000; else print ($1*60+$2)*1000 }' <<<"$1"; }
since() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == "") exit; printf "%.1f\n", (b - a) * 1000 }'; }
at() { grep "$2 at" "$1" | head -1 | awk '{print $NF}'; }
timed() {  # out-prefix, command...
  local out="$1"; shift
  rm -rf "$work/save"
  local t0=$EPOCHREALTIME
  /usr/bin/time -v -o "$out.time" "$@" >"$out.out" 2>"$out.err" || true
  echo "$t0" >"$out.t0"
}

declare -a wall rss first screen rfirst
for i in $(seq "$runs"); do
  timed "$work/s$i" "$bin" --save-dir "$work/save" --data "$data" --frames 8 --stats
  t0=$(cat "$work/s$i.t0")
  wall+=("$(ms_of "$(field "$work/s$i.time" "Elapsed")")")
  rss+=("$(awk '{print $1/1024}' <<<"$(field "$work/s$i.time" "Maximum resident")")")
  f=$(since "$t0" "$(at "$work/s$i.out" "first frame")"); [ -n "$f" ] && first+=("$f")
  s=$(since "$t0" "$(at "$work/s$i.out" "first screen")"); [ -n "$s" ] && screen+=("$s")
  if [ -x "$raw" ]; then
    timed "$work/r$i" "$raw" first-frame "$data"
    f=$(since "$(cat "$work/r$i.t0")" "$(at "$work/r$i.out" "first frame")"); [ -n "$f" ] && rfirst+=("$f")
  fi
done
echo "== start-up: --frames 8 (the start screen built and drawn), $runs runs"
stat_line "game: exec to exit, ms" "${wall[@]}"
stat_line "game: first frame after exec, ms" "${first[@]}"
stat_line "game: start screen after exec, ms" "${screen[@]}"
stat_line "raw SDL: first frame after exec, ms" "${rfirst[@]}"

declare -a pcpu prss pdraws pframecpu rawrss
for i in $(seq "$runs"); do
  timed "$work/p$i" "$bin" --save-dir "$work/save" --data "$data" --script "$session" --stats
  w=$(ms_of "$(field "$work/p$i.time" "Elapsed")")
  u=$(field "$work/p$i.time" "User time"); s=$(field "$work/p$i.time" "System time")
  pcpu+=("$(awk -v u="$u" -v s="$s" -v w="$w" 'BEGIN{print (u+s)*1000/w}')")
  prss+=("$(awk '{print $1/1024}' <<<"$(field "$work/p$i.time" "Maximum resident")")")
  pdraws+=("$(grep -o '([0-9]* draws)' "$work/p$i.out" | grep -o '[0-9]*')")
  c=$(grep -o 'cpu ms per frame [0-9.]*' "$work/p$i.out" | awk '{print $NF}' || true); [ -n "$c" ] && pframecpu+=("$c")
  if [ -x "$raw" ]; then
    "$raw" memory "$data" "$rawbuild/../bench/render/startup-pictures.txt" 200 >"$work/m$i.out" 2>/dev/null || true
    m=$(grep -o 'peak RSS [0-9.]*' "$work/m$i.out" | awk '{print $NF}' || true); [ -n "$m" ] && rawrss+=("$m")
  fi
done
echo "== the recorded session ($(grep -c . "$session") lines), windowed with sound, $runs runs"
stat_line "game: cores busy (CPU s / wall s)" "${pcpu[@]}"
stat_line "game: CPU ms per frame" "${pframecpu[@]}"
stat_line "game: draws" "${pdraws[@]}"
stat_line "game: peak RSS, MB" "${prss[@]}"
stat_line "raw SDL, same pictures+sounds: RSS MB" "${rawrss[@]}"
echo "-- the game's last --stats report:"; cat "$work/p$runs.out"
EOF
list="$here/../render/startup-pictures.txt"
sed -i "s|\"\$rawbuild/../bench/render/startup-pictures.txt\"|\"$list\"|" "$work/inner.sh"
xvfb-run -a -s "-screen 0 1024x768x24" env stats="$here/stats.sh" work="$work" bin="$bin" raw="$raw" data="$data" runs="$runs" \
  session="$session" rawbuild="$rawbuild" bash "$work/inner.sh"
