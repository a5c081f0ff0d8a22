#!/bin/sh
# Replays one demo headless and compares its trace with the expected one, line for line.
#   replay.sh CROSSHAIR DEMO_DIR NAME WORK_DIR
# The demo starts from a new installation, or from NAME.settings.plist when there is one.
set -eu
exe=$1 dir=$2 name=$3 work=$4
expected=$dir/$name.trace.jsonl
actual=$work/trace.jsonl
rm -rf "$work"
mkdir -p "$work/save"
if [ -f "$dir/$name.settings.plist" ]; then cp "$dir/$name.settings.plist" "$work/save/settings.plist"; fi
if ! "$exe" --headless --mute --lang zh --script "$dir/$name.txt" --save-dir "$work/save" --trace "$actual" \
     2>"$work/stderr"; then
  echo "demo $name: the replay failed"
  tail -n 20 "$work/stderr"
  exit 1
fi
if [ ! -f "$expected" ]; then
  echo "demo $name: no expected trace $expected (tests/demos/record.sh makes it)"
  exit 1
fi
if cmp -s "$expected" "$actual"; then
  echo "demo $name: $(wc -l <"$actual") trace lines as recorded"
  exit 0
fi
# The first differences, each line cut short (a state line is long).
echo "demo $name: the replay's trace differs from the recorded one"
echo "  expected $expected ($(wc -l <"$expected") lines)"
echo "  actual   $actual ($(wc -l <"$actual") lines)"
diff -U1 "$expected" "$actual" | sed -n '3,24p' | cut -c1-220
# A state line is one long object: its first differing line is also shown field by field.
line=$(cmp "$expected" "$actual" 2>/dev/null | sed -n 's/.*, line \([0-9]*\)$/\1/p')
if [ -n "$line" ] && sed -n "${line}p" "$expected" | grep -q '"event":"state"'; then
  sed -n "${line}p" "$expected" | tr ',' '\n' >"$work/expected-state"
  sed -n "${line}p" "$actual" | tr ',' '\n' >"$work/actual-state"
  echo "state line $line, the fields that differ:"
  diff "$work/expected-state" "$work/actual-state" | grep '^[<>]' | head -n 12 | cut -c1-160
fi
echo "If the game's play changed on purpose, run tests/demos/record.sh and commit the new demos on"
echo "their own, saying why (tests/demos/README.md)."
exit 1
