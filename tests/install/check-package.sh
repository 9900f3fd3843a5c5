#!/bin/sh
# check-package.sh BUILD_DIR SOURCE_DIR - builds the Debian package of a build (cpack), lets
# lintian judge it (no error, no warning) and checks its contents: unpacked, the /usr tree
# holds exactly the files an install should, and the packaged program finds its files.
set -eu
build=$1
src=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
id=$(sed -n 's/^LANTHORN_APP_ID:INTERNAL=//p' "$build/CMakeCache.txt")
[ -n "$id" ] || { echo "$build is not a configured build of Lanthorn with windows"; exit 1; }

rm -f "$build"/lanthorn_*.deb
(cd "$build" && cpack -G DEB > cpack.log) || { cat "$build/cpack.log"; exit 1; }
deb=$(ls "$build"/lanthorn_*.deb)
echo "Built $deb"
lintian --fail-on error,warning "$deb"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --extract "$deb" "$unpacked"
"$here/check-tree.sh" "$unpacked/usr" "$src" "$id"
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' || { echo "no computed library dependencies"; exit 1; }
