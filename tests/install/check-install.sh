#!/bin/sh
# check-install.sh BUILD_DIR SOURCE_DIR APP_ID - installs the build into an empty folder (DESTDIR,
# prefix /usr), checks the installed tree, and starts the installed program (offscreen) on
# settings of its own: it must come up and stay up. Leaves nothing behind.
set -eu
build=$1
src=$2
id=$3
here=$(cd "$(dirname "$0")" && pwd)

dest=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$dest"
}
trap cleanup EXIT

DESTDIR=$dest cmake --install "$build" --prefix /usr > "$dest/install.log" || { cat "$dest/install.log"; exit 1; }
rm "$dest/install.log"
"$here/check-tree.sh" "$dest/usr" "$src" "$id"

# A returning player's settings, so that the start-up goes straight to the main frame.
mkdir -p "$dest/config/Lanthorn"
printf '[Settings]\nVersion=Lanthorn Version 2.2.6\n' > "$dest/config/Lanthorn/Lanthorn.ini"
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$dest/config "$dest/usr/bin/lanthorn" 2> "$dest/stderr" &
pid=$!
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid" && rc=0 || rc=$?
  pid=
  echo "The installed program ended at start-up (exit status $rc):"; cat "$dest/stderr"; exit 1
fi
echo "The installed program started and runs (pid $pid)"
