#!/bin/sh
# expected-files.sh SOURCE_DIR APP_ID - prints, one a line and sorted, every file an install
# puts under its prefix: the program, the files beside it, and its desktop integration.
set -eu
src=$1
id=$2
{
  echo bin/lanthorn
  (cd "$src/resources" && find . -type f | sed 's|^\./|share/lanthorn/|')
  echo "share/applications/$id.desktop"
  echo "share/metainfo/$id.metainfo.xml"
  echo "share/icons/hicolor/scalable/apps/$id.svg"
  for size in 16 22 24 32 48 64 128 256; do
    echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
  done
  echo share/man/man1/lanthorn.1.gz
  echo share/doc/lanthorn/copyright
  echo share/doc/lanthorn/changelog.gz
} | LC_ALL=C sort
