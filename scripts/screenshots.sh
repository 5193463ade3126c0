#!/usr/bin/env bash
# Takes the screenshots in docs/ on a 1366x768 Xvfb screen from the built program, with a window manager
# (openbox), so the windows have the title bars and frames a shop's screen gives them.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${KAVREL_BUILD_DIR:-$here/build}
out=${1:-$here/docs}
"$here/scripts/install-deps.sh" openbox
cmake --build "$build" --target kavrel_screenshots
QT_QPA_PLATFORM=xcb xvfb-run -a -s '-screen 0 1366x768x24' \
  bash -c 'openbox & wm=$!; sleep 1; "$0" "$1" "$2"; status=$?; kill "$wm"; exit "$status"' \
  "$build/tests/screenshots/kavrel_screenshots" "$here/data" "$out"
