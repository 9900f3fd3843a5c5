#!/bin/sh
# validate-desktop-files.sh DESKTOP_ENTRY METAINFO - the desktop entry must pass
# desktop-file-validate without a remark, and the AppStream file appstreamcli validate (no
# network) without an error or a warning. Skipped (77) where the validators are not installed.
set -eu
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" > /dev/null || { echo "$tool is not installed (desktop-file-utils, appstream)"; exit 77; }
done
status=0
out=$(desktop-file-validate "$1" 2>&1) || status=1
[ -z "$out" ] || { echo "$out"; status=1; }
appstreamcli validate --no-net --pedantic --no-color "$2" || status=1
exit $status
