#!/bin/sh
# The Debian package as a player's package manager sees it: made from the build with cpack, its
# control fields and the one version it shows everywhere, installed with dpkg into a throwaway root
# (twice, as an upgrade in place does), the installed game run headless from there, the menu entry
# checked by desktop-file-validate, removed again leaving nothing, and lintian run on it (no errors).
# Installs into the machine itself only when CROSSHAIR_TEST_DPKG=1 (as root).
# Usage: package_test.sh BUILD_DIR WORK_DIR APP_ID CPACK
set -eu
build=$1
work=$2
id=$3
cpack=$4
test_name="package test"
. "$(dirname "$0")/common.sh"
rm -rf "$work"
mkdir -p "$work"
keep_manifest "$build" "$work"
# dpkg looks for ldconfig and its other helpers on the path.
PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin"

version=$("$build/app/crosshair" --version | sed -n 's/^crosshair //p')
[ -n "$version" ] || fail "the program shows no version"
arch=$(dpkg --print-architecture)
"$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$work/out/crosshair_${version}_${arch}.deb"
[ -s "$deb" ] || fail "no package $deb: $(ls "$work/out")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = crosshair ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "package version $(field Version), the program's $version"
[ "$(field Section)" = games ] || fail "section $(field Section)"
for dep in libc6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libplist3 fonts-wqy-microhei; do
  field Depends | tr ',' '\n' | grep -q "^ *$dep\( \|$\)" || fail "no dependency on $dep: $(field Depends)"
done
if dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'inst$|rm$'; then
  fail "the package has maintainer scripts"
fi

root="$work/root"
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
: > "$root/var/lib/dpkg/status"
dpkg_root() {
  dpkg --root="$root" --log="$work/dpkg.log" --force-not-root --force-depends "$@" >> "$work/dpkg.out" 2>&1 ||
    { cat "$work/dpkg.out" >&2; fail "dpkg $* failed"; }
}
dpkg_root -i "$deb"
dpkg_root -i "$deb"
# The one version: the changelog's newest entry and the metainfo's newest release.
gzip -dc "$root/usr/share/doc/crosshair/changelog.gz" | head -n 1 | grep -q "^crosshair ($version) " ||
  fail "the changelog's newest entry is not $version"
[ -s "$root/usr/share/doc/crosshair/copyright" ] || fail "no copyright file"
[ -s "$root/usr/share/man/man6/crosshair.6.gz" ] || fail "no manual page"
meta="$root/usr/share/metainfo/$id.metainfo.xml"
newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$meta" | head -n 1)
[ "$newest" = "$version" ] || fail "the metainfo's newest release is $newest, not $version"

# Where everything is, and the program finds its own libraries and data from where it is.
program="$root/usr/games/crosshair"
for f in "$program" "$root/usr/lib/crosshair/libgame.so" "$root/usr/lib/crosshair/libengine.so" \
         "$root/usr/share/crosshair/data/text.plist" "$root/usr/share/icons/hicolor/48x48/apps/$id.png"; do
  [ -s "$f" ] || fail "$f is not installed"
done
for f in "$program" "$root/usr/lib/crosshair/libgame.so" "$root/usr/lib/crosshair/libengine.so"; do
  if readelf -S "$f" | grep -q '\.symtab\|\.debug_info'; then fail "$f is not stripped"; fi
done
readelf -d "$program" | grep -q 'R.*PATH.*\[\$ORIGIN/../lib/crosshair\]' || fail "the program's run path: $(readelf -d "$program" | grep PATH)"
ldd "$program" | grep -q "libgame.so => $root/usr/[a-z./]*/libgame.so" ||
  fail "the program does not load the installed game library: $(ldd "$program" | grep game)"
"$program" --version > "$work/version.txt"
grep -qx "data $root/usr/share/crosshair/data" "$work/version.txt" ||
  fail "the installed program looks for its data elsewhere: $(cat "$work/version.txt")"
run_installed_headless "$program" "$work"
[ ! -s "$work/run.log" ] || fail "the installed program printed: $(cat "$work/run.log")"

entry="$root/usr/share/applications/$id.desktop"
desktop-file-validate "$entry"
grep -qx "Exec=/usr/games/crosshair" "$entry" || fail "the menu entry runs $(grep ^Exec= "$entry")"

dpkg_root -r crosshair
left=$(find "$root" -path "$root/var" -prune -o -type f -print | head -n 5)
[ -z "$left" ] || fail "removing the package left $left"

# lintian: its whole output is shown; an error fails the test.
lintian --display-info "$deb" > "$work/lintian.txt" 2>&1 || true
echo "lintian $(lintian --version | sed 's/^Lintian v//') on $(basename "$deb"):"
grep -v "running with root privileges" "$work/lintian.txt" || echo "  (nothing to say)"
if grep -q '^E: ' "$work/lintian.txt"; then fail "lintian found errors"; fi

if [ "${CROSSHAIR_TEST_DPKG:-}" = 1 ]; then
  if dpkg-query -W -f='${Status}' crosshair 2>/dev/null | grep -q "install ok installed"; then
    fail "CROSSHAIR_TEST_DPKG=1: crosshair is already installed on this machine; not touching it"
  fi
  dpkg -i "$deb" > "$work/machine.log" 2>&1 || { cat "$work/machine.log" >&2; fail "dpkg -i on the machine failed"; }
  /usr/games/crosshair --version | grep -qx "data /usr/share/crosshair/data" || fail "the machine's copy misses its data"
  desktop-file-validate "/usr/share/applications/$id.desktop"
  dpkg -r crosshair >> "$work/machine.log" 2>&1 || fail "dpkg -r on the machine failed"
  echo "package test: installed on this machine and removed again"
fi
echo "package test: ok (crosshair $version)"
