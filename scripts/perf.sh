#!/usr/bin/env bash
# Measures Kavrel's speed and memory against its targets and prints the figures as a Markdown table (what they
# mean: docs/performance.md). A measurement, not a test: it is not part of the test suite, and its times move
# with the machine and its load. Whole processes run under /usr/bin/time -v, KAVREL_PERF_RUNS times each
# (default 9, at least 7), each program alternating with its bare-Qt baseline so both see the same load; one
# unmeasured round first warms the file cache. Instruction counts (callgrind) follow when valgrind is
# installed, unless KAVREL_PERF_INSTRUCTIONS=0.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${KAVREL_BUILD_DIR:-$here/build}
runs=${KAVREL_PERF_RUNS:-9}
if ! [[ $runs =~ ^[0-9]+$ ]] || [ "$runs" -lt 7 ]; then
  echo "perf.sh: KAVREL_PERF_RUNS must be a number of at least 7" >&2
  exit 2
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVREL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target kavrel_first_paint kavrel-batch baseline_window baseline_pdf probe_window probe_sheets \
  bench_window_print bench_print >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
cp "$here"/data/*.data "$work/data/"

python3 "$here/scripts/perf_report.py" "$here" "$build" "$work" "$runs"
