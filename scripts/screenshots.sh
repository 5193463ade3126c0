#!/usr/bin/env bash
# Takes the screenshots in docs/ on a 1366x768 Xvfb screen from the built program.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${KAVREL_BUILD_DIR:-$here/build}
out=${1:-$here/docs}
cmake --build "$build" --target kavrel_screenshots
QT_QPA_PLATFORM=xcb xvfb-run -a -s '-screen 0 1366x768x24' "$build/tests/screenshots/kavrel_screenshots" "$here/data" "$out"
