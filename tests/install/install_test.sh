#!/bin/sh
# Installs the build into a fresh prefix (with a space in its name, as a home folder may have) and
# checks what a desktop sees of it. Usage: install_test.sh BUILD_DIR WORK_DIR APP_ID
set -eu
build=$1
work=$2
id=$3
prefix="$work/prefix dir"
test_name="install test"
. "$(dirname "$0")/common.sh"
rm -rf "$work"
mkdir -p "$work"
keep_manifest "$build" "$work"
cmake --install "$build" --prefix "$prefix" > "$work/install.log"

for f in games/crosshair lib/crosshair/libengine.so lib/crosshair/libgame.so share/crosshair/data/text.plist \
         share/crosshair/data/background/main.jpg share/crosshair/data/hd/background/main.jpg \
         share/crosshair/data/frames/p3_s.plist share/crosshair/data/hd/frames/p3_s.png \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/doc/crosshair/copyright \
         share/doc/crosshair/changelog.gz share/man/man6/crosshair.6.gz; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
for size in 16 24 32 48 64 128 256 512; do
  [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no ${size}x${size} icon"
done
# The art's review pages stay in the build tree.
[ ! -e "$prefix/share/crosshair/data/contact-sheet.png" ] || fail "the contact sheet was installed"
[ ! -e "$prefix/share/crosshair/data/preview" ] || fail "the previews were installed"

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
grep -q "^Icon=$id\$" "$prefix/share/applications/$id.desktop" || fail "the entry does not name the icon $id"
# Both languages: the entry's and the metadata's words, and the English data beside the Chinese.
grep -q "^Name\[zh_CN\]=" "$prefix/share/applications/$id.desktop" || fail "the entry has no Chinese name"
grep -q "^Comment\[zh_CN\]=" "$prefix/share/applications/$id.desktop" || fail "the entry has no Chinese comment"
grep -q '<lang percentage="100">en</lang>' "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metadata lists no languages"
grep -q '<p xml:lang="zh-CN">' "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metadata has no Chinese description"
for f in lang/en/text.plist lang/en/pictures.txt lang/en/ui/begin_01.png lang/en/hd/ui/begin_01.png; do
  [ -s "$prefix/share/crosshair/data/$f" ] || fail "the English $f was not installed"
done

# The entry's command line, as a desktop would split it.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")
eval "set -- $exec_line"
[ "$1" = "$prefix/games/crosshair" ] || fail "the entry starts '$1', not the installed program"
cd "$work"
"$@" --version > version.txt
grep -qx "data $prefix/share/crosshair/data" version.txt || fail "the installed program looks for its data elsewhere: $(cat version.txt)"
run_installed_headless "$prefix/games/crosshair" "$work"
echo "install test: ok"
