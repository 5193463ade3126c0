#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it in the shop's working folder, which holds the
# five data files. On the first run the folder is made and seeded from data/ (the installed launcher does the
# same); files already there are never overwritten.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
build=${KAVREL_BUILD_DIR:-$here/build}
# Arguments are Qt's own (-platform, -style).
KAVREL_SAMPLE_DIR="$here/data" KAVREL_PROGRAM="$build/src/app/kavrel" exec "$build/packaging/kavrel-launch" "$@"
