#!/usr/bin/env bash
# Sets up a real CUPS queue (the CUPS-PDF driver, A4 by default), starting cupsd itself, and runs the checks
# that print through it. Changes the system: runs only when KAVREL_SYSTEM_TESTS=1 (CI), otherwise reports
# itself skipped.
set -euo pipefail
[ "${KAVREL_SYSTEM_TESTS:-0}" = 1 ] || { echo "skipped: set KAVREL_SYSTEM_TESTS=1 to use a CUPS queue"; exit 77; }
build=$1
queue=kavrel-test

# lpstat speaks the locale's language: asked in English.
if ! LC_ALL=C lpstat -r 2>/dev/null | grep -q 'is running'; then
  /usr/sbin/cupsd
  for _ in $(seq 50); do LC_ALL=C lpstat -r 2>/dev/null | grep -q 'is running' && break; sleep 0.2; done
fi
lpadmin -p "$queue" -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -o PageSize=A4
cupsenable "$queue"
cupsaccept "$queue"
lpstat -p "$queue"

KAVREL_CUPS_QUEUE=$queue QT_QPA_PLATFORM=offscreen "$build/tests/system/test_cups_queue"
