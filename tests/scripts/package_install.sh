#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get (which checks its declared dependencies), prints a sheet
# with the installed kavrel-batch and checks the launcher's first start. Changes the system: runs only when
# KAVREL_SYSTEM_TESTS=1 (CI), otherwise reports itself skipped.
set -euo pipefail
[ "${KAVREL_SYSTEM_TESTS:-0}" = 1 ] || { echo "skipped: set KAVREL_SYSTEM_TESTS=1 to install the package"; exit 77; }
build=$1
source=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

(cd "$build" && cpack -G DEB >"$tmp/cpack.log") || { cat "$tmp/cpack.log"; exit 1; }
deb=$(realpath "$(ls -t "$build"/kavrel_*.deb | head -n 1)")
echo "package: $deb"
dpkg-deb -f "$deb" Depends Recommends
dpkg-deb -f "$deb" Depends | grep -q fonts-ipafont
dpkg-deb -f "$deb" Depends | grep -q qt6-translations-l10n
dpkg-deb -f "$deb" Depends | grep -q libqt6printsupport6
dpkg-deb -f "$deb" Recommends | grep -q fcitx5-mozc
# A package of the same version left by an earlier run would not be replaced: remove it first.
if dpkg-query -W -f='${Status}' kavrel 2>/dev/null | grep -q 'install ok installed'; then
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq kavrel >/dev/null
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >"$tmp/apt.log" 2>&1 \
  || { cat "$tmp/apt.log"; exit 1; }

for f in /usr/bin/kavrel /usr/bin/kavrel-batch /usr/bin/kavrel-launch /usr/share/applications/kavrel.desktop \
         /usr/share/icons/hicolor/scalable/apps/kavrel.svg /usr/share/kavrel/data/set.data; do
  [ -e "$f" ] || { echo "not installed: $f"; exit 1; }
done
grep -q '^Name=精米表示 Kavrel$' /usr/share/applications/kavrel.desktop

# The installed batch printer prints a sheet to PDF.
QT_QPA_PLATFORM=offscreen /usr/bin/kavrel-batch "$source/examples/label-8.json" --pdf "$tmp/sheet.pdf"
pdfinfo "$tmp/sheet.pdf" | grep -E '^Page size: +595(\.[0-9]+)? x 84[12](\.[0-9]+)? pts \(A4\)' >/dev/null \
  || { pdfinfo "$tmp/sheet.pdf"; echo "installed kavrel-batch did not print an A4 sheet"; exit 1; }
pdffonts "$tmp/sheet.pdf" | grep -q IPA || { echo "IPA faces not embedded"; exit 1; }

# The launcher seeds an empty working folder once and never overwrites what the user has.
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/.local/share"
mkdir -p "$HOME"
KAVREL_PROGRAM=/bin/pwd /usr/bin/kavrel-launch >"$tmp/where"
work="$XDG_DATA_HOME/kavrel"
[ "$(cat "$tmp/where")" = "$work" ] || { echo "launcher did not start in $work"; exit 1; }
for f in /usr/share/kavrel/data/*.data; do
  cmp "$f" "$work/$(basename "$f")"
done
printf 'mine\r\n' >"$work/mess1.data"
rm "$work/santi.data"
KAVREL_PROGRAM=/bin/true /usr/bin/kavrel-launch
[ "$(cat "$work/mess1.data")" = $'mine\r' ] || { echo "launcher overwrote the user's file"; exit 1; }
[ ! -e "$work/santi.data" ] || { echo "launcher seeded a folder that was in use"; exit 1; }
echo "package installs, prints and seeds the working folder once"
