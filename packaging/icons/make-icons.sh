#!/usr/bin/env bash
# Renders packaging/kavrel.svg into the PNG icons beside it, for desktops and taskbars that show no SVG and for
# the window's own icon. Run it after changing the SVG, and commit the PNG files it writes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/../../scripts/install-deps.sh" --program librsvg2-bin
for size in 16 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" --output "$here/kavrel-$size.png" "$here/../kavrel.svg"
done
