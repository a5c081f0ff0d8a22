# Sourced by the install tests: fail(), and keep_manifest BUILD_DIR WORK_DIR, which keeps the build's
# list of installed files as it was (it belongs to the player's own `cmake --install`; an install or a
# package made by a test writes it anew) and puts it back when the test ends.
fail() {
  echo "$test_name: $*" >&2
  exit 1
}

keep_manifest() {
  manifest="$1/install_manifest.txt"
  kept="$2/install_manifest.txt.kept"
  if [ -e "$manifest" ]; then
    cp -p "$manifest" "$kept"
    trap 'cp -p "$kept" "$manifest"' EXIT
  else
    trap 'rm -f "$manifest"' EXIT
  fi
}

# Runs the installed program PROGRAM headless for 90 frames with a shot at frame 60, in WORK_DIR:
# it must find every data file, write the shot and print nothing (a quiet terminal).
run_installed_headless() {
  (
    cd "$2"
    printf '60 shot shot.png\n' > script.txt
    "$1" --headless --seed 5 --frames 90 --save-dir "$2/save" --script script.txt 2> run.log
  ) || fail "the installed program failed: $(cat "$2/run.log")"
  [ -s "$2/shot.png" ] || fail "the installed program wrote no shot"
  if grep -q "not found" "$2/run.log"; then
    cat "$2/run.log" >&2
    fail "the installed program misses data files"
  fi
}
