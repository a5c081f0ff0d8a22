#!/usr/bin/env bash
# Peak memory of the game's recorded session (windowed, sound on SDL's dummy device) beside the raw-SDL
# baseline that holds the same pictures, sounds and window, repeated; min and median of each.
#   bench/memory/measure.sh BUILD_DIR [RUNS=7] [GAME_BUILD_DIR=BUILD_DIR]
# BUILD_DIR holds a release build with bench/memory/raw_memory; GAME_BUILD_DIR the app/crosshair to
# measure (an older tree's build, to compare). Prints /usr/bin/time's maximum RSS of each run and the
# game's share (game minus baseline) by median. BREAKDOWN=1 adds one sampled smaps breakdown of each
# at its peak (bench/memory/smaps_peak.py). RAW_LIST names the baselines' lists, one run of each per
# round (default session-data.txt: all the session ever holds; battle-data.txt: what its battle draws;
# level-data.txt: what level 1 draws played through). FLOOR=1 adds the platform alone (an empty list).
set -eo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "$1" && pwd)"
runs="${2:-7}"
game="$(cd "${3:-$1}" && pwd)"
data="$build/data"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/inner.sh" <<INNER
set -eo pipefail
export SDL_AUDIODRIVER=dummy
g=("$game/app/crosshair" --save-dir "$work/save" --data "$data" --script "$here/../game/session.txt")
lists=(\${RAW_LIST:-session-data.txt})
: >"$work/empty.txt"
f=("$build/bench/memory/raw_memory" "$data" "$work/empty.txt" 1200)
for i in \$(seq $runs); do
  rm -rf "$work/save"
  /usr/bin/time -v -o "$work/g\$i" "\${g[@]}" >/dev/null 2>&1 || true
  for k in "\${!lists[@]}"; do
    /usr/bin/time -v -o "$work/r\${k}_\$i" "$build/bench/memory/raw_memory" "$data" "$here/\${lists[\$k]}" 1200 >/dev/null 2>&1 || true
  done
  if [ "\${FLOOR:-0}" = 1 ]; then /usr/bin/time -v -o "$work/f\$i" "\${f[@]}" >/dev/null 2>&1 || true; fi
done
if [ "\${BREAKDOWN:-0}" = 1 ]; then
  rm -rf "$work/save"
  echo "== game, sampled at its peak"; python3 "$here/smaps_peak.py" -- "\${g[@]}" 2>/dev/null | grep -v "  0.0 MB"
  echo "== raw SDL, sampled at its peak"; python3 "$here/smaps_peak.py" -- "$build/bench/memory/raw_memory" "$data" "$here/\${lists[0]}" 1200 2>/dev/null | grep -v "  0.0 MB"
fi
INNER
xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/inner.sh"
values() { for f in "$@"; do awk -F': ' '/Maximum resident/ {printf "%.1f\n", $2/1024}' "$f"; done | sort -g; }
median() { awk '{v[NR]=$1} END {print (NR%2)?v[(NR+1)/2]:(v[NR/2]+v[NR/2+1])/2}'; }
line() { awk -v l="$1" '{v[NR]=$1} END {m=(NR%2)?v[(NR+1)/2]:(v[NR/2]+v[NR/2+1])/2; printf "%-30s min %6.1f  median %6.1f MB  (n=%d)\n", l, v[1], m, NR}'; }
echo "== peak RSS, the recorded session with sound, $runs runs"
values "$work"/g[0-9]* | line "game"
gm=$(values "$work"/g[0-9]* | median)
k=0
for list in ${RAW_LIST:-session-data.txt}; do
  values "$work"/r${k}_[0-9]* | line "raw SDL, $list"
  rm=$(values "$work"/r${k}_[0-9]* | median)
  awk -v g="$gm" -v r="$rm" 'BEGIN {printf "%-30s %+.1f MB by median (game / raw %.3f)\n", "  the game over it", g - r, g / r}'
  k=$((k + 1))
done
if [ "${FLOOR:-0}" = 1 ]; then values "$work"/f[0-9]* | line "raw SDL, the platform alone"; fi
