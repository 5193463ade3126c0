#!/usr/bin/env bash
# Real starts of the program under Xvfb, through the launcher as scripts/run.sh uses it: a second start on a folder that a running copy
# holds shows a message box and opens no window; after the first copy is killed (SIGKILL, so its lock stays
# behind) the next start opens normally; a working folder that cannot be made is a message box too.
set -euo pipefail
build=$1
source=$2
[ -x "$build/bench/kavrel_first_paint" ] ||
  { echo "skipped: bench/kavrel_first_paint is not built (KAVREL_BUILD_BENCH)"; exit 77; }
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null && command -v xprop >/dev/null ||
  { echo "skipped: xvfb-run, xdotool and xprop are needed (scripts/install-deps.sh installs them)"; exit 77; }
# Always on a display of its own, never on the developer's.
if [ -z "${KAVREL_IN_XVFB:-}" ]; then
  KAVREL_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1366x768x24' bash "$0" "$@"
fi

tmp=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done; rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=xcb KAVREL_PROGRAM="$build/src/app/kavrel" KAVREL_SAMPLE_DIR="$source/data"
launch() { "$build/packaging/kavrel-launch" & pids+=($!); }
title='^精米表示 Kavrel$'

# Waits are long (30 s): a loaded machine starts Qt slowly, and only a missing window or exit is a fault.
# The visible windows of one process with the program's title (a message box carries it too).
windows_of() { xdotool search --onlyvisible --pid "$1" --name "$title" 2>/dev/null || true; }
wait_window() {
  for _ in $(seq 300); do
    w=$(windows_of "$1" | head -n1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  echo "no window of process $1" >&2; return 1
}
# Waits for a process of this shell to end and sets status to its exit status.
wait_end() {
  for _ in $(seq 300); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && { echo "process $1 did not end" >&2; return 1; }
  status=0
  wait "$1" || status=$?
}
fail() { echo "FAIL: $*" >&2; exit 1; }
# Presses Return in a message box until the box is gone (Xvfb has no window manager: the focus is set
# directly); on a busy machine the first key can come before the box takes the focus.
answer() {
  for _ in $(seq 20); do
    windows_of "$2" | grep -qx "$1" || return 0
    xdotool windowfocus "$1" 2>/dev/null || true
    sleep 0.3
    xdotool key Return 2>/dev/null || true
    sleep 0.5
  done
}

export KAVREL_WORK_DIR="$tmp/work"
launch; first=$!
main=$(wait_window "$first")
# Taskbars that do not read the desktop entry show the window's own icon, from 16 to 256 pixels; the program
# sets it just after the window's first paint.
for _ in $(seq 100); do
  icon=$(xprop -len 1000000 -id "$main" _NET_WM_ICON)
  grep -q 'Icon (16 x 16)' <<<"$icon" && grep -q 'Icon (256 x 256)' <<<"$icon" && break
  sleep 0.1
done
grep -q 'Icon (16 x 16)' <<<"$icon" && grep -q 'Icon (256 x 256)' <<<"$icon" ||
  fail "the main window has no icon of its own: $(head -c 200 <<<"$icon")"
[ -e "$tmp/work/.kavrel.lock" ] || fail "the first copy holds no lock"

launch; second=$!
box=$(wait_window "$second")
[ "$(windows_of "$first" | wc -l)" = 1 ] || fail "the first copy should show one window"
answer "$box" "$second"
wait_end "$second"
[ "$status" = 1 ] || fail "the second start ended with $status, not 1"
kill -0 "$first" || fail "the first copy ended"
echo "second start: a message box, no window, status 1"

kill -9 "$first"
wait "$first" 2>/dev/null || true
[ -e "$tmp/work/.kavrel.lock" ] || fail "the killed copy should have left its lock"
# The program built with the first-paint hook (bench/) ends once its main window has painted: status 0 means
# it opened.
KAVREL_PROGRAM="$build/bench/kavrel_first_paint" launch; third=$!
wait_end "$third"
[ "$status" = 0 ] || fail "the start after SIGKILL ended with $status: the main window did not open"
echo "start after SIGKILL: the main window opened"

touch "$tmp/file"
export KAVREL_WORK_DIR="$tmp/file/work"
launch; blocked=$!
box=$(wait_window "$blocked")
answer "$box" "$blocked"
wait_end "$blocked"
[ "$status" = 1 ] || fail "a folder that cannot be made ended with $status"
echo "working folder that cannot be made: a message box, status 1"
