#!/usr/bin/env bash
# The two commands as a fresh account without root and without sudo meets them, on a copy of the checkout in
# its own home: with a package missing the set-up prints the one line to run as root and stops with status 1;
# once that line has run as root, scripts/run.sh starts the program and scripts/test.sh passes, both as that
# account. Makes a throwaway account: runs only as root when KAVREL_SYSTEM_TESTS=1 (CI), otherwise reports
# itself skipped. Anyone can run it the same way: sudo KAVREL_SYSTEM_TESTS=1 bash tests/scripts/setup_without_root.sh - .
set -euo pipefail
[ "${KAVREL_SYSTEM_TESTS:-0}" = 1 ] && [ "$(id -u)" = 0 ] ||
  { echo "skipped: run as root with KAVREL_SYSTEM_TESTS=1 to make a throwaway account"; exit 77; }
source=$(cd "$2" && pwd)
user=kavrel-setup-check
home=/home/$user
tmp=$(mktemp -d)
end_account() {
  # Whatever the account still runs (a test's display, a program) was started here.
  for pid in $(pgrep -u "$user" 2>/dev/null || true); do kill -9 "$pid" 2>/dev/null || true; done
  # What it left in /tmp too (Qt's runtime folder), while the name still tells whose it is.
  id "$user" >/dev/null 2>&1 && find /tmp -maxdepth 1 -user "$user" -exec rm -rf {} + 2>/dev/null || true
  userdel --remove "$user" 2>/dev/null || true
}
# An account left by an interrupted run goes first.
end_account
useradd --create-home --home-dir "$home" --shell /bin/bash "$user"
trap 'end_account; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The checkout as it is (tracked and new files, no build folder), owned by the account.
runuser -u "$user" -- mkdir "$home/kavrel"
git -C "$source" ls-files -z --cached --others --exclude-standard |
  tar -C "$source" --null --ignore-failed-read -T - -cf - 2>/dev/null |
  runuser -u "$user" -- tar -C "$home/kavrel" -xf -
# A login's environment, nothing of root's; the job counts are passed on so a shared machine keeps its share.
as_user() {
  runuser -u "$user" -- env -i HOME="$home" USER="$user" LOGNAME="$user" PATH=/usr/local/bin:/usr/bin:/bin \
    LANG=C.UTF-8 ${CMAKE_BUILD_PARALLEL_LEVEL:+CMAKE_BUILD_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL} \
    ${CTEST_PARALLEL_LEVEL:+CTEST_PARALLEL_LEVEL=$CTEST_PARALLEL_LEVEL} \
    bash -c 'cd "$HOME/kavrel" && exec "$@"' bash "$@" </dev/null
}
# The one line the set-up asks root to run: the first line after the one that says to run it.
line_of() { awk 'asked && NF { print; exit } /run this command again:$/ { asked = 1 }' "$1"; }

# A package the machine lacks: the line names it, the command stops, and sudo is never tried.
missing=kavrel-absent-package
status=0
as_user bash scripts/install-deps.sh --program "$missing" >"$tmp/absent.log" 2>&1 || status=$?
cat "$tmp/absent.log"
[ "$status" = 1 ] || fail "exit status $status, not 1"
grep -q 'needs root' "$tmp/absent.log" || fail "no word that root is needed"
lines=$(grep -c '^apt-get ' "$tmp/absent.log" || true)
[ "$lines" = 1 ] || fail "$lines lines to run, not one"
grep -qx "apt-get update && apt-get install -y --no-install-recommends \(.* \)\?$missing" "$tmp/absent.log" ||
  fail "the line does not install $missing"
! grep -q 'sudo: ' "$tmp/absent.log" || fail "sudo was called"
echo "without root or sudo, a package missing: the line to run as root and status 1"

# Runs one of the two commands as the account. When it stops for root, its line is run as root, as the
# message says, and the command once more; any other end is the command's own.
root_ran=0
run_command() {
  local log=$1; shift
  for attempt in 1 2; do
    status=0
    "$@" >"$log" 2>&1 || status=$?
    line=$(line_of "$log")
    [ "$status" = 1 ] && [ -n "$line" ] && [ "$attempt" = 1 ] || return 0
    echo "stopped for root; running as root: $line"
    DEBIAN_FRONTEND=noninteractive sh -c "$line" >"$tmp/root.log" 2>&1 || { cat "$tmp/root.log"; fail "the line failed"; }
    root_ran=1
  done
}

# scripts/run.sh builds and starts the program; it has started when the account runs a process kavrel that is
# still there a few seconds later, in the working folder the launcher made and seeded.
start_program() {
  as_user bash scripts/run.sh -platform offscreen &
  local job=$! program=""
  for _ in $(seq 3600); do
    program=$(pgrep -u "$user" -x kavrel | head -n1 || true)
    [ -n "$program" ] && break
    kill -0 "$job" 2>/dev/null || break
    sleep 1
  done
  if [ -z "$program" ]; then
    wait "$job" && return 0 || return $?
  fi
  sleep 3
  kill -0 "$program" 2>/dev/null || { wait "$job" || true; echo "the program ended at once"; return 3; }
  kill "$program"
  wait "$job" || true
  echo "program started"
}
run_command "$tmp/run.log" start_program
tail -n 20 "$tmp/run.log"
[ "$status" = 0 ] && grep -qx 'program started' "$tmp/run.log" || fail "scripts/run.sh as the account (status $status)"
work=$home/.local/share/kavrel
[ -f "$work/santi.data" ] || fail "the working folder $work was not seeded"
[ "$(stat -c %a "$work")" = 700 ] || fail "the working folder is $(stat -c %a "$work"), not 700"
[ ! -e "$home/kavrel/build/tests" ] || fail "scripts/run.sh built the tests"
echo "scripts/run.sh as the account: the program started in $work"

run_command "$tmp/test.log" as_user bash scripts/test.sh
tail -n 15 "$tmp/test.log"
[ "$status" = 0 ] || fail "scripts/test.sh as the account (status $status)"
grep -q '100% tests passed' "$tmp/test.log" || fail "scripts/test.sh did not run the tests"
echo "scripts/test.sh as the account: every test passed$([ "$root_ran" = 1 ] && echo ", after the line was run as root")"
