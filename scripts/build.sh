#!/usr/bin/env bash
# Configures and builds into build/ (or $KAVREL_BUILD_DIR), with CMAKE_BUILD_PARALLEL_LEVEL jobs (default: one a
# core). Under CI (CI=true) warnings are errors.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${KAVREL_BUILD_DIR:-$here/build}
werror=OFF
if [ "${CI:-}" = true ]; then
  werror=ON
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVREL_WERROR="$werror" "$@" >/dev/null
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
