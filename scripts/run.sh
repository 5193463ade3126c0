#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it in the shop's working folder, which holds the
# five data files. On the first run the folder is made and seeded from data/ (the installed launcher does the
# same); files already there are never overwritten.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# Only what the program needs: no test tools, no tests, no benchmarks.
"$here/scripts/install-deps.sh" --program
"$here/scripts/build.sh" -DKAVREL_BUILD_TESTS=OFF -DKAVREL_BUILD_BENCH=OFF
build=${KAVREL_BUILD_DIR:-$here/build}
# Arguments are Qt's own (-platform, -style).
KAVREL_SAMPLE_DIR="$here/data" KAVREL_PROGRAM="$build/src/app/kavrel" exec "$build/packaging/kavrel-launch" "$@"
