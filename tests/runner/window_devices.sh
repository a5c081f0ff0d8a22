#!/bin/sh
# A real window of another shape (1200 x 500: the design area 833 x 500 between bars of 183), driven
# with xdotool: a click on a bar does nothing, a click on Start lands on the design point under it and
# starts level 1 (a fresh save), the mouse hovers, Escape and Return arrive as keys, and a second
# window taking the focus is seen. The recording shows it all. Usage: window_devices.sh CROSSHAIR WORKDIR
set -eu
exe=$1
work=$2
rm -rf "$work"
mkdir -p "$work/save"
echo "3000 quit" > "$work/stop.txt"  # whatever happens, the run ends
cat > "$work/drive.sh" <<EOP
#!/bin/sh
"$exe" --window 1200x500 --mute --seed 2 --save-dir "$work/save" --script "$work/stop.txt" \
  --record "$work/rec.txt" --trace "$work/trace.jsonl" > "$work/run.log" 2>&1 &
game=\$!
w=\$(xdotool search --sync --name Crosshair | head -1)
sleep 1.5
xdotool mousemove --window \$w 60 250 click 1     # the left bar
sleep 0.3
xdotool mousemove --window \$w 1150 250 click 1   # the right bar
sleep 0.3
xdotool mousemove --window \$w 700 100            # a hover: design (496, 384)
sleep 0.3
xdotool key --window \$w Escape                   # the exit question
sleep 0.5
xdotool key --window \$w Escape                   # its negative button
sleep 0.5
xdotool mousemove --window \$w 600 395 click 1    # Start: design (400, 100.8)
sleep 1
"$exe" --test-scene --window 200x100 --mute --save-dir "$work/other" --frames 90 > /dev/null 2>&1 &
sleep 0.7
other=\$(xdotool search --name Crosshair | grep -v "^\$w\\\$" | head -1)
[ -n "\$other" ] && xdotool windowfocus \$other
sleep 0.5
xdotool windowfocus \$w
sleep 0.5
xdotool key --window \$w Return
sleep 0.3
kill -TERM \$game
wait \$game
EOP
xvfb-run -a -s "-screen 0 1280x800x24" sh "$work/drive.sh"
rec="$work/rec.txt"
fail() { echo "$1" >&2; cat "$rec" >&2; exit 1; }
grep -q "mouse down -" "$rec" && fail "a click on the left bar reached the game"
grep -q "mouse down 8[0-9][0-9]" "$rec" && fail "a click on the right bar reached the game"
grep -q "hover -\|hover 8[0-9][0-9]" "$rec" && fail "a hover over a bar reached the game"
[ "$(grep -c "mouse down" "$rec")" = 1 ] || fail "not one click in the design area"
grep -q "mouse down 400 100\.[78]" "$rec" || fail "the click on Start did not land on (400, 100.8)"
grep -q "hover 49[56]\.[0-9]* 384$" "$rec" || fail "the hover did not land on (496, 384)"
[ "$(grep -c "key Escape down" "$rec")" = 2 ] || fail "not two Escapes"
grep -q "key Return down" "$rec" || fail "no Return"
grep -q "focus out" "$rec" || fail "the focus going was not seen"
# What the keys and the click did: the question came and went, then level 1 began.
grep -q '"event":"alert"' "$work/trace.jsonl" || fail "Escape did not ask the exit question"
grep -q '"event":"level","n":1' "$work/trace.jsonl" || fail "the click on Start did not start level 1"
echo "window devices: ok"
