#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. With KAVREL_SYSTEM_TESTS=1 (as CI runs it) the checks
# that change the system run too: the Debian package is installed and a CUPS queue is set up.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
extra=(clang-14 libclang-rt-14-dev python3)
if [ "${KAVREL_SYSTEM_TESTS:-0}" = 1 ]; then
  # CUPS for the queue; Debian's package checks and man for the package.
  extra+=(cups printer-driver-cups-pdf lintian appstream desktop-file-utils man-db)
fi
"$here/scripts/install-deps.sh" "${extra[@]}"
"$here/scripts/build.sh" -DKAVREL_BUILD_TESTS=ON -DKAVREL_BUILD_BENCH=ON
build=${KAVREL_BUILD_DIR:-$here/build}
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --timeout 300
