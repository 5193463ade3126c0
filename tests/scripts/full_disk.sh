#!/usr/bin/env bash
# Saves on a real full disk: mounts a small tmpfs, puts the tests' working folders on it and fills it just
# before each save (tests/system/test_full_disk.cpp). Changes the system (a mount): runs only when
# KAVREL_SYSTEM_TESTS=1 (CI, as root), otherwise reports itself skipped.
set -euo pipefail
[ "${KAVREL_SYSTEM_TESTS:-0}" = 1 ] || { echo "skipped: set KAVREL_SYSTEM_TESTS=1 to mount a small tmpfs"; exit 77; }
build=$1
disk=$(mktemp -d)
mount -t tmpfs -o size=1m kavrel-full-disk "$disk"
trap 'umount "$disk"; rmdir "$disk"' EXIT
df -h "$disk"
TMPDIR=$disk QT_QPA_PLATFORM=offscreen "$build/tests/system/test_full_disk"
