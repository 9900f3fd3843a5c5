#!/bin/sh
# check-tree.sh ROOT SOURCE_DIR APP_ID - checks that the installed tree under ROOT (the install
# prefix) holds exactly the files an install should put there, then that the installed program
# says it finds its files in ROOT/share/lanthorn. Prints what is missing or unexpected.
set -eu
root=$1
src=$2
id=$3
here=$(cd "$(dirname "$0")" && pwd)

expected=$(mktemp)
found=$(mktemp)
trap 'rm -f "$expected" "$found"' EXIT
"$here/expected-files.sh" "$src" "$id" > "$expected"
(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort) > "$found"

status=0
missing=$(LC_ALL=C comm -23 "$expected" "$found")
unexpected=$(LC_ALL=C comm -13 "$expected" "$found")
if [ -n "$missing" ]; then
  echo "Missing from the installed tree:"; echo "$missing" | sed 's/^/  /'; status=1
fi
if [ -n "$unexpected" ]; then
  echo "Installed but not expected:"; echo "$unexpected" | sed 's/^/  /'; status=1
fi
[ -x "$root/bin/lanthorn" ] || { echo "bin/lanthorn is not executable"; status=1; }
[ $status -eq 0 ] || exit $status

version=$("$root/bin/lanthorn" --version)
files=$(echo "$version" | sed -n 's/^Program files: //p')
if [ "$files" != "$(cd "$root/share/lanthorn" && pwd)" ]; then
  echo "The installed program does not find its files in $root/share/lanthorn:"; echo "$version"; exit 1
fi
echo "$(wc -l < "$expected") files installed as expected; the program finds its files in $files"
