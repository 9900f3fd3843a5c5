#!/bin/sh
# Runs the program under a virtual X display with its own D-Bus session and accessibility bus,
# and walks its accessibility tree as a screen reader does (atspi_walk.py).
#   atspi-walk.sh PROGRAM
# Needs Xvfb, dbus-run-session, at-spi2-core and python3-pyatspi (install-deps.sh --tests).
set -eu
for tool in Xvfb dbus-run-session; do
  command -v "$tool" > /dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2> /dev/null || { echo "skipped: python3-pyatspi is not installed"; exit 77; }
program=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

# The display LANTHORN_TEST_DISPLAY names (":62"), or the first free one, told by Xvfb itself.
if [ -n "${LANTHORN_TEST_DISPLAY:-}" ]; then
  number=${LANTHORN_TEST_DISPLAY#:}
  # A server of an earlier run may still be going away.
  for _ in $(seq 50); do
    [ -e "/tmp/.X$number-lock" ] || break
    sleep 0.1
  done
  Xvfb "$LANTHORN_TEST_DISPLAY" -screen 0 1280x900x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
  xvfb=$!
  echo "$number" > "$work/display"
  for _ in $(seq 50); do
    grep -qs "$xvfb" "/tmp/.X$number-lock" && [ -S "/tmp/.X11-unix/X$number" ] && break
    sleep 0.1
  done
else
  exec 3> "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
  xvfb=$!
  exec 3>&-
  for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
fi
DISPLAY=:$(cat "$work/display")
export DISPLAY
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" HOME="$work"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# Qt speaks to the accessibility bus without waiting for a screen reader to ask for it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=0
dbus-run-session -- /usr/bin/python3 "$here/atspi_walk.py" "$program" "$XDG_CONFIG_HOME/Lanthorn"
