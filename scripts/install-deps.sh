#!/usr/bin/env bash
# Installs, with apt-get, only the Debian 12 packages that are missing: for building and running the program
# with --program, for the tests too otherwise; further arguments name more packages. As root it installs them,
# as a user with sudo it asks sudo; without either it prints the one line to run as root and stops.
set -euo pipefail
# xdg-utils: the print record window opens its folder with xdg-open.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-l10n-tools qt6-translations-l10n fonts-ipafont xdg-utils
          libqt6sql6-sqlite)
tests=1
if [ "${1:-}" = --program ]; then
  tests=0
  shift
fi
# The tests also run under a Japanese system setting, so they need the locale ja_JP.UTF-8 too.
[ "$tests" = 0 ] || packages+=(libgtest-dev libbenchmark-dev poppler-utils xvfb xauth xdotool x11-utils man-db locales)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
steps=()
if [ ${#missing[@]} -gt 0 ]; then
  steps+=("apt-get update && apt-get install -y --no-install-recommends ${missing[*]}")
fi
# Enabled in /etc/locale.gen, so that upgrades of the package locales keep it, and generated from there.
if [ "$tests" = 1 ]; then
  if grep -qE '^# *ja_JP.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    steps+=("sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen")
  elif ! grep -qE '^ja_JP.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    steps+=("echo 'ja_JP.UTF-8 UTF-8' >> /etc/locale.gen")
  fi
  locale -a 2>/dev/null | grep -qix 'ja_JP.utf8' || steps+=("locale-gen --keep-existing")
fi
[ ${#steps[@]} -gt 0 ] || exit 0

line=${steps[0]}
for step in "${steps[@]:1}"; do line+=" && $step"; done
missing_text=""
[ ${#missing[@]} -eq 0 ] || missing_text="Missing Debian packages: ${missing[*]}."$'\n'
[ "$tests" = 0 ] || grep -qE '^ja_JP.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null ||
  missing_text+="The locale ja_JP.UTF-8 is not enabled in /etc/locale.gen."$'\n'
run_as_root() {
  printf '%s' "$missing_text"
  echo "Running as root: $line"
  DEBIAN_FRONTEND=noninteractive "$@" sh -c "$line"
}
if [ "$(id -u)" -eq 0 ]; then
  run_as_root env
  exit 0
fi
# sudo without a password, or as a member of the group sudo (it asks for the password).
if command -v sudo >/dev/null && { sudo -n true 2>/dev/null || id -nG | tr ' ' '\n' | grep -qx sudo; }; then
  run_as_root sudo --preserve-env=DEBIAN_FRONTEND && exit 0
  why="sudo could not run it"
else
  why="this account is not root and has no sudo"
fi
cat >&2 <<TEXT
${missing_text}Installing needs root, and $why. Run this line as root (for example in a terminal after
"su -"), then run this command again:

$line

TEXT
exit 1
