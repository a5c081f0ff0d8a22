#!/usr/bin/env bash
# Start-up from exec to exit beside plain-SDL programs doing the least of the same work, alternated
# run by run; min and median of each (ms of wall time).
#   bench/game/startup.sh BUILD_DIR [RUNS=9]
# - the start screen: `crosshair --frames 8` in a window under Xvfb (sound on SDL's dummy device),
#   against `raw_startup empty-window` (a window, its renderer and the audio device, one frame);
# - a headless start: `crosshair --headless --frames 1`, against `raw_startup bare` (SDL's video and
#   audio initialised on the dummy drivers).
# Set PIN="taskset -c 2-14" to pin every program to those cores.
set -eo pipefail
build="$(cd "$1" && pwd)"
runs="${2:-9}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/inner.sh" <<INNER
set -eo pipefail
export SDL_AUDIODRIVER=dummy
bin="$build/app/crosshair"; raw="$build/bench/render/raw_startup"; data="$build/data"
ms() { local t0=\$EPOCHREALTIME; "\$@" >/dev/null 2>&1 || true; awk -v a=\$t0 -v b=\$EPOCHREALTIME 'BEGIN{printf "%.1f\\n",(b-a)*1000}'; }
for i in \$(seq $runs); do
  rm -rf "$work/save"
  ms $PIN "\$bin" --save-dir "$work/save" --data "\$data" --frames 8 >>"$work/game"
  ms $PIN "\$raw" empty-window "\$data" >>"$work/window"
  rm -rf "$work/save"
  ms $PIN "\$bin" --headless --save-dir "$work/save" --data "\$data" --frames 1 >>"$work/headless"
  SDL_VIDEODRIVER=dummy ms $PIN "\$raw" bare "\$data" >>"$work/bare"
done
INNER
xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/inner.sh"
stat() { sort -g "$1" | awk '{v[NR]=$1} END {m=(NR%2)?v[(NR+1)/2]:(v[NR/2]+v[NR/2+1])/2; printf "%.1f %.1f", v[1], m}'; }
line() { read -r gmin gmed <<<"$(stat "$work/$2")"; read -r rmin rmed <<<"$(stat "$work/$3")"
  printf "%-44s min %7.1f  median %7.1f ms | %-24s min %6.1f  median %6.1f ms | ratio of medians %.2f (of mins %.2f)\n" \
    "$1" "$gmin" "$gmed" "$4" "$rmin" "$rmed" "$(awk -v a=$gmed -v b=$rmed 'BEGIN{print a/b}')" "$(awk -v a=$gmin -v b=$rmin 'BEGIN{print a/b}')"; }
echo "== exec to exit, $runs runs each, alternated ($(nproc) cores)"
line "start screen (crosshair --frames 8, window)" game window "empty SDL window"
line "headless start (crosshair --headless --frames 1)" headless bare "bare SDL start"
