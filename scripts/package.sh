#!/usr/bin/env bash
# Builds the Debian package as Debian builds its own: the compiler and linker flags of dpkg-buildflags
# (hardening: fortified functions, stack protector, RELRO), stripped of symbols and of the compiler's .comment,
# with every date in it taken from the last commit (SOURCE_DATE_EPOCH), so that two builds of one commit give
# the same .deb. Builds in the folder given (default build-deb/) and prints the package's path.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$here/build-deb}")
"$here/scripts/install-deps.sh" --program dpkg-dev git >&2
# A copy without its history (a source tarball) is dated by its newest changelog entry, as Debian does.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if [ "$(git -C "$here" rev-parse --show-toplevel 2>/dev/null)" = "$here" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct)
  else
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$here/packaging/changelog" -STimestamp)
  fi
fi
export SOURCE_DATE_EPOCH
# From the checkout, so that its paths are mapped to "." (reproducible=+fixfilepath); the build folder's too,
# wherever it is.
cd "$here"
eval "$(dpkg-buildflags --export=sh)"
# CMake reads CXXFLAGS and LDFLAGS from the environment, not CPPFLAGS (-D_FORTIFY_SOURCE=2).
export CXXFLAGS="$CPPFLAGS $CXXFLAGS -ffile-prefix-map=$build=."
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DKAVREL_BUILD_TESTS=OFF -DKAVREL_BUILD_BENCH=OFF \
  -DCMAKE_SKIP_RPATH=ON >&2
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >&2
rm -f "$build"/kavrel_*.deb
(cd "$build" && cpack -G DEB >&2)
ls "$build"/kavrel_*.deb
