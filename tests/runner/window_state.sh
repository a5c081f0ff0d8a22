#!/bin/sh
# The window comes back as it was left (size and place, through settings.plist), --window wins over
# it, and a stored size no display can hold is ignored. Usage: window_state.sh CROSSHAIR WORKDIR
set -eu
exe=$1
work=$2
rm -rf "$work"
mkdir -p "$work/save"
store() {  # width height x y
  cat > "$work/save/settings.plist" <<EOP
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>window_fullscreen</key><false/>
<key>window_height</key><integer>$2</integer>
<key>window_width</key><integer>$1</integer>
<key>window_x</key><integer>$3</integer>
<key>window_y</key><integer>$4</integer>
</dict></plist>
EOP
}
run() {
  xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" --test-scene --mute --frames 20 --save-dir "$work/save" "$@" \
    > "$work/run.log" 2>&1
}
value() {  # the stored integer under key $1
  tr -d '\n\t ' < "$work/save/settings.plist" | sed -n "s/.*<key>$1<\/key><integer>\([-0-9]*\)<\/integer>.*/\1/p"
}
expect() {  # what ... width height [x y]
  got="$(value window_width)x$(value window_height)"
  [ "$got" = "$2x$3" ] || { echo "$1: the window was $got, not $2x$3" >&2; cat "$work/run.log" >&2; exit 1; }
  if [ $# -ge 5 ]; then
    at="$(value window_x),$(value window_y)"
    [ "$at" = "$4,$5" ] || { echo "$1: the window was at $at, not $4,$5" >&2; exit 1; }
  fi
}

store 1000 600 50 40
run
expect "a stored window" 1000 600 50 40
run --window 900x500
expect "--window over a stored window" 900 500
store 5000 3000 10 10
run
expect "a stored size larger than the display" 800 480
# Full screen covers the display even with no window manager to do it (as under Xvfb): the window
# itself must be the display's size, not only the size SDL reports.
store 1000 600 50 40
xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
  "$0" --test-scene --mute --frames 1800 --fullscreen --save-dir "$1" > "$2" 2>&1 &
  pid=$!
  for i in $(seq 100); do
    geometry=$(xwininfo -root -tree | grep "\"Crosshair\"" | awk "{print \$(NF-1)}")
    [ "$geometry" = "1280x1024+0+0" ] && break
    sleep 0.1
  done
  kill $pid; wait $pid
  echo "$geometry" > "$1/../geometry"' "$exe" "$work/save" "$work/run.log"
got=$(cat "$work/geometry")
[ "$got" = "1280x1024+0+0" ] || { echo "full screen: the window was $got, not 1280x1024+0+0" >&2; cat "$work/run.log" >&2; exit 1; }
echo "window state: ok"
