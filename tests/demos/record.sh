#!/usr/bin/env bash
# Records every demo again (or the ones named) and writes its expected trace.
#   tests/demos/record.sh [--shots DIR] [NAME...]
# For each demo, demo_player plays it from the trace and state lines and writes its input as a script;
# the runner plays that script (taking its screenshots) and writes the recording NAME.txt with
# --record; the recording is then replayed three times, and every replay must give the trace of the
# recorded run exactly. The recording, its trace and its prepared store are written into tests/demos/.
# Nothing needs editing afterwards: commit the changed demos on their own, saying why.
# BUILD_DIR (default build/) is the build used; it is configured if need be and brought up to date first.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${BUILD_DIR:-$root/build}"
jobs="${JOBS:-6}"
shots=""
names=()
while [ $# -gt 0 ]; do
  case "$1" in
    --shots) shots="$2"; shift 2 ;;
    --shots=*) shots="${1#--shots=}"; shift ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    -*) echo "record.sh: unknown option $1" >&2; exit 2 ;;
    *) names+=("$1"); shift ;;
  esac
done
work="$build/tests/demos/record"
shots="${shots:-$work/shots}"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$jobs" --target crosshair demo_player >/dev/null
exe="$build/app/crosshair"
player="$build/tests/demos/demo_player"

rm -rf "$work"
mkdir -p "$work" "$shots"
shots="$(cd "$shots" && pwd)"
# The game's own log goes to the log file; the player's verdicts are shown.
if ! "$player" "$work" "${names[@]}" >"$work/player.log" 2>&1; then
  grep '^demo_player:' "$work/player.log" | cut -c1-600 >&2
  echo "record.sh: the player could not play every demo (log: $work/player.log); nothing was changed" >&2
  exit 1
fi
grep '^demo_player:' "$work/player.log" || true

# Runs the runner on a fresh (or prepared) save folder: NAME SAVE_DIR ARGS...
run() {
  local name=$1 save=$2
  shift 2
  rm -rf "$save"
  mkdir -p "$save"
  if [ -f "$work/$name.settings.plist" ]; then cp "$work/$name.settings.plist" "$save/settings.plist"; fi
  "$exe" --headless --mute --lang zh --save-dir "$save" "$@" 2>>"$work/$name.stderr"
}
without_state() { grep -v '"event":"state"' "$1" || true; }

status=0
for script in "$work"/*.script; do
  name="$(basename "$script" .script)"
  # The player's script, with its screenshots, recorded by the runner itself.
  # The seed is demo_player's kSeed.
  run "$name" "$work/$name.save" --seed 7 --script "$script" --shot-dir "$shots" \
      --record "$work/$name.txt" --trace "$work/$name.recorded.jsonl"
  if ! cmp -s <(without_state "$work/$name.player.jsonl") <(without_state "$work/$name.recorded.jsonl"); then
    echo "record.sh: $name: the runner did not play the script as the player saw it:" >&2
    diff <(without_state "$work/$name.player.jsonl") <(without_state "$work/$name.recorded.jsonl") | head -n 10 | cut -c1-200 >&2
    status=1
    continue
  fi
  for i in 1 2 3; do
    run "$name" "$work/$name.save" --script "$work/$name.txt" --trace "$work/$name.replay$i.jsonl"
    if ! cmp -s "$work/$name.recorded.jsonl" "$work/$name.replay$i.jsonl"; then
      echo "record.sh: $name: replay $i of the recording differs from the recorded run:" >&2
      diff "$work/$name.recorded.jsonl" "$work/$name.replay$i.jsonl" | head -n 10 | cut -c1-200 >&2
      status=1
      continue 2
    fi
  done
  cp "$work/$name.txt" "$here/$name.txt"
  cp "$work/$name.recorded.jsonl" "$here/$name.trace.jsonl"
  if [ -f "$work/$name.settings.plist" ]; then
    cp "$work/$name.settings.plist" "$here/$name.settings.plist"
  else
    rm -f "$here/$name.settings.plist"
  fi
  printf 'record.sh: %-16s %6s input lines, %6s trace lines, shots in %s/%s\n' "$name" \
    "$(grep -vc '^#' "$here/$name.txt")" "$(wc -l <"$here/$name.trace.jsonl")" "$shots" "$name"
done
# A new demo needs CMake to see its recording.
cmake "$build" >/dev/null
exit $status
