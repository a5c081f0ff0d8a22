#!/usr/bin/env bash
# Peak resident memory of one command, repeated: min and median of /usr/bin/time's maximum RSS.
#   bench/memory/peak_runs.sh RUNS COMMAND ARGS...
# Run it under a display (xvfb-run) for the windowed programs. A folder "save" under $TMPDIR is made
# anew before each run, so a game run always starts from no saved state.
set -eo pipefail
runs="$1"; shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
vals=()
for i in $(seq "$runs"); do
  rm -rf "${TMPDIR:-/tmp}/peak_runs_save"
  /usr/bin/time -v -o "$work/t" "$@" >"$work/out" 2>"$work/err" || { echo "run $i failed:"; tail -3 "$work/err"; }
  vals+=("$(awk -F': ' '/Maximum resident/ {printf "%.1f", $2/1024}' "$work/t")")
done
printf '%s\n' "${vals[@]}" | sort -g | awk '{v[NR]=$1} END {m=(NR%2)?v[(NR+1)/2]:(v[NR/2]+v[NR/2+1])/2; printf "peak RSS MB: min %.1f  median %.1f  (n=%d:", v[1], m, NR; for (i=1;i<=NR;i++) printf " %s", v[i]; print ")"}'
