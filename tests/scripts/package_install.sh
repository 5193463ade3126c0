#!/usr/bin/env bash
# Builds the Debian package, checks it as Debian would (lintian, appstreamcli, desktop-file-validate: any error
# or warning fails), installs it with apt-get (which checks its declared dependencies), prints a sheet with the
# installed kavrel-batch, reads its manual pages and checks the launcher's first start. Changes the system: runs only when
# KAVREL_SYSTEM_TESTS=1 (CI), otherwise reports itself skipped.
set -euo pipefail
[ "${KAVREL_SYSTEM_TESTS:-0}" = 1 ] || { echo "skipped: set KAVREL_SYSTEM_TESTS=1 to install the package"; exit 77; }
build=$1
source=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Built twice as Debian builds packages, in two folders at two times: one commit gives one .deb.
for copy in a b; do
  "$source/scripts/package.sh" "$build/deb-$copy" >"$tmp/deb-$copy" 2>"$tmp/package-$copy.log" ||
    { cat "$tmp/package-$copy.log"; exit 1; }
done
deb=$(cat "$tmp/deb-a")
echo "package: $deb"
cmp "$deb" "$(cat "$tmp/deb-b")" || { echo "two builds of one commit gave different packages"; exit 1; }
echo "two builds: the same .deb"
dpkg-deb -f "$deb" Depends Recommends Suggests
dpkg-deb -f "$deb" Depends | grep -q fonts-ipafont
dpkg-deb -f "$deb" Depends | grep -q qt6-translations-l10n
dpkg-deb -f "$deb" Depends | grep -q libqt6printsupport6
[ "$(dpkg-deb -f "$deb" Recommends)" = xdg-utils ] || { echo "Recommends should be xdg-utils alone"; exit 1; }
version=$(dpkg-deb -f "$deb" Version)

# lintian with the profile of the release it comes with (Debian 12's on Debian 12). As root (CI) it adds a
# notice that is no finding.
lintian --display-info --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges is not recommended!$' "$tmp/lintian.log" || true
[ "${status:-0}" = 0 ] || { echo "lintian found errors or warnings"; exit 1; }
! grep -q 'hardening' "$tmp/lintian.log" || { echo "lintian: the programs are not hardened"; exit 1; }
echo "lintian --display-info: no error, no warning, no hardening tag"
mkdir "$tmp/deb" && dpkg-deb -x "$deb" "$tmp/deb"
# The hardening lintian takes on trust from the override: fortified and protected code, full RELRO, no .comment.
grep -q -- '-D_FORTIFY_SOURCE=2 .*-fstack-protector-strong' "$build/deb-a/build.ninja" ||
  { echo "the package was not built with dpkg-buildflags"; exit 1; }
for program in kavrel kavrel-batch; do
  elf=$tmp/deb/usr/bin/$program
  dynamic=$(readelf -d "$elf") segments=$(readelf -lW "$elf") symbols=$(readelf --dyn-syms -W "$elf")
  sections=$(readelf -SW "$elf")
  grep -q 'BIND_NOW' <<<"$dynamic" && grep -q 'GNU_RELRO' <<<"$segments" || { echo "$program: no full RELRO"; exit 1; }
  grep -q '__stack_chk_fail' <<<"$symbols" || { echo "$program: no stack protector"; exit 1; }
  ! grep -qE ' \.comment | \.debug' <<<"$sections" || { echo "$program: .comment or debug data left"; exit 1; }
done
echo "programs: fortified, stack protector, full RELRO, no .comment"
metainfo=$(ls "$tmp"/deb/usr/share/metainfo/*.metainfo.xml)
id=$(basename "$metainfo" .metainfo.xml)
# No network here, and the screenshot's address is not published yet: validate what can be checked offline.
appstreamcli validate --no-net "$metainfo"
grep -q "<release version=\"$version\"" "$metainfo" || { echo "metainfo does not list release $version"; exit 1; }
desktop="$tmp/deb/usr/share/applications/$id.desktop"
[ -f "$desktop" ] || { echo "no desktop entry named after the AppStream id $id"; exit 1; }
desktop-file-validate "$desktop" >"$tmp/desktop.log" 2>&1 || true
if [ -s "$tmp/desktop.log" ]; then cat "$tmp/desktop.log"; exit 1; fi
echo "desktop-file-validate: $id.desktop clean"
# A package of the same version left by an earlier run would not be replaced: remove it first.
if dpkg-query -W -f='${Status}' kavrel 2>/dev/null | grep -q 'install ok installed'; then
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq kavrel >/dev/null
fi
# What a plain apt-get install (recommended packages too) would bring: no input method beside the desktop's own.
apt-get install -s "$deb" >"$tmp/simulated.log" 2>&1 || { cat "$tmp/simulated.log"; exit 1; }
grep '^Inst ' "$tmp/simulated.log" | cut -d' ' -f2 >"$tmp/pulled" || true
echo "apt-get install -s: $(grep -cv '^kavrel$' "$tmp/pulled" || true) other packages"
if grep -E '^(fcitx|ibus|mozc|uim|anthy|im-config|kinput|scim)' "$tmp/pulled"; then
  echo "installing the package would bring the input methods above"; exit 1
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >"$tmp/apt.log" 2>&1 \
  || { cat "$tmp/apt.log"; exit 1; }

for f in /usr/bin/kavrel /usr/bin/kavrel-batch /usr/bin/kavrel-launch "/usr/share/applications/$id.desktop" \
         "/usr/share/metainfo/$id.metainfo.xml" /usr/share/icons/hicolor/scalable/apps/kavrel.svg \
         /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/kavrel.png \
         /usr/share/kavrel/data/set.data /usr/share/doc/kavrel/copyright /usr/share/doc/kavrel/changelog.gz; do
  [ -e "$f" ] || { echo "not installed: $f"; exit 1; }
done
grep -q '^Name=精米表示 Kavrel$' "/usr/share/applications/$id.desktop"

# The installed commands answer --help and --version; the manual pages are found by man in both languages.
# Outputs are read whole before grep: with pipefail, grep -q ending early would fail the writer.
for program in kavrel kavrel-batch kavrel-launch; do
  [ "$(LC_ALL=C.UTF-8 "/usr/bin/$program" --version)" = "$program $version" ] || { echo "$program --version"; exit 1; }
  out=$(LC_ALL=C.UTF-8 "/usr/bin/$program" --help)
  grep -q '^Usage: ' <<<"$out" || { echo "$program --help: $out"; exit 1; }
  out=$(LC_ALL=ja_JP.UTF-8 "/usr/bin/$program" --help)
  grep -q '^使い方: ' <<<"$out" || { echo "$program --help in Japanese: $out"; exit 1; }
  out=$(man -P cat "$program")
  grep -q 'EXIT STATUS' <<<"$out" || { echo "man $program: $out"; exit 1; }
  out=$(man -L ja -P cat "$program")
  grep -q '終了ステータス' <<<"$out" || { echo "man -L ja $program: $out"; exit 1; }
done
out=$(man -P cat kavrel-batch)
grep -q 'dateCaption' <<<"$out" || { echo "man kavrel-batch lacks LABEL.json's fields"; exit 1; }
echo "installed --help, --version and manual pages work"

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
for d in "$HOME/.local" "$XDG_DATA_HOME" "$work"; do
  [ "$(stat -c %a "$d")" = 700 ] || { echo "launcher made $d $(stat -c %a "$d"), not 700"; exit 1; }
done
printf 'mine\r\n' >"$work/mess1.data"
rm "$work/santi.data"
KAVREL_PROGRAM=/bin/true /usr/bin/kavrel-launch
[ "$(cat "$work/mess1.data")" = $'mine\r' ] || { echo "launcher overwrote the user's file"; exit 1; }
[ ! -e "$work/santi.data" ] || { echo "launcher seeded a folder that was in use"; exit 1; }
echo "package installs, prints and seeds the working folder once"
