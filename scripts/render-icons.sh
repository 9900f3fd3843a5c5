#!/bin/sh
# Renders the program's icon (desktop/lanthorn.svg) to the PNG sizes of the hicolor theme,
# into desktop/icons/. Run it after changing the SVG and commit the PNGs with it.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -eu
cd "$(dirname "$0")/../desktop"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" lanthorn.svg --output "icons/${size}x${size}.png"
done
