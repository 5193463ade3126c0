#!/usr/bin/env bash
# The Windows edition, cross-built here with MinGW-w64.
#   scripts/windows.sh        builds build-windows/: kavrel.exe and kavrel-batch.exe with their DLLs, the
#                             setup program Kavrel-<version>-setup.exe and a portable zip of the same files
#   scripts/windows.sh test   builds, then runs the test suites under wine, headless, then the check below
#   scripts/windows.sh check  builds, then scripts/windows-check.sh: the Windows edition beside the Linux one
#                             (build/), its setup program and first start on a 1366x768 screen
#   scripts/windows.sh qt     only makes sure the cross-built Qt is in the cache
# Qt for Windows is built once from Debian's own qt6-base source (the same version as the host's moc and rcc)
# into ${XDG_CACHE_HOME:-~/.cache}/kavrel/, outside the checkout, and reused while its version and configure
# line stay the same. KAVREL_QT_JOBS (default 8) limits that build's parallel jobs, KAVREL_JOBS (default all
# processors) the build of Kavrel, KAVREL_TEST_JOBS (default 4) the test programs run at once.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
action=${1:-build}
case $action in
  build|test|check|qt) ;;
  *) echo "usage: scripts/windows.sh [build|test|check|qt]" >&2; exit 2 ;;
esac
build=$here/build-windows
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kavrel
toolchain=$here/cmake/mingw-w64.cmake
triple=x86_64-w64-mingw32
qt_jobs=${KAVREL_QT_JOBS:-8}
jobs=${KAVREL_JOBS:-$(nproc)}
wine=/usr/lib/wine/wine64

# The check drives a window manager's windows and reads their screens and texts; with KAVREL_SYSTEM_TESTS=1 it
# also prints to a CUPS-PDF queue.
check_tools=()
case $action in test|check) check_tools=(python3 openbox xclip x11-apps x11-utils netpbm) ;; esac
[ ${#check_tools[@]} -eq 0 ] || [ "${KAVREL_SYSTEM_TESTS:-0}" != 1 ] || check_tools+=(cups printer-driver-cups-pdf)
"$here/scripts/install-deps.sh" g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 nsis googletest dpkg-dev \
  tcl zip "${check_tools[@]}"
mkdir -p "$cache"

# A private apt configuration whose only entries are deb-src twins of the machine's own, so the source comes
# from whatever mirror the machine uses and the system's apt state is not touched.
apt_private() {
  local dir=$cache/apt
  if [ ! -f "$dir/ready" ]; then
    rm -rf "$dir"
    mkdir -p "$dir/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
    : > "$dir/sources.list"
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
        > "$dir/sources.list.d/debian-src.sources"
    fi
    if [ -f /etc/apt/sources.list ]; then
      sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' /etc/apt/sources.list > "$dir/sources.list"
    fi
    if ! grep -qs . "$dir/sources.list" "$dir/sources.list.d/debian-src.sources"; then
      echo "windows.sh: no Debian apt source found in /etc/apt to make a deb-src entry from" >&2
      exit 1
    fi
    apt-get "${apt_options[@]}" update -qq
    touch "$dir/ready"
  fi
}
apt_options=(-o Dir::Etc::SourceList="$cache/apt/sources.list" -o Dir::Etc::SourceParts="$cache/apt/sources.list.d"
             -o Dir::State::Lists="$cache/apt/lists" -o Dir::Cache="$cache/apt/cache"
             -o Debug::NoLocking=true)
[ "$(id -u)" -ne 0 ] || apt_options+=(-o APT::Sandbox::User=root)

# Unpacks Debian's source of PACKAGE=VERSION into DIR (a fresh folder), without Debian's patches.
fetch_source() {
  local package=$1 version=$2 dir=$3
  apt_private
  rm -rf "$dir"
  mkdir -p "$dir"
  (cd "$dir" && apt-get "${apt_options[@]}" source -qq --download-only "$package=$version" >/dev/null &&
     dpkg-source --no-check --skip-patches -x ./*.dsc src >/dev/null)
}

# SQLite for Windows: the amalgamation made from Debian's sqlite3 source, the same version as the host's
# libsqlite3 and with its column metadata (which Qt's driver uses), as a static library the driver links.
sqlite_version=$(dpkg-query -W -f='${source:Version}' libsqlite3-0)
sqlite_cflags=(-O2 -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_SECURE_DELETE -DSQLITE_ENABLE_UNLOCK_NOTIFY)
sqlite_key=$({ echo "$sqlite_version"; printf '%s\n' "${sqlite_cflags[@]}"; } | sha256sum | cut -c1-12)
sqlite=$cache/sqlite3-windows-${sqlite_version//[^A-Za-z0-9.]/_}-$sqlite_key

build_sqlite() {
  [ ! -f "$sqlite/.complete" ] || return 0
  local work=$cache/sqlite3-windows-work
  echo "Building SQLite $sqlite_version for Windows into $sqlite"
  rm -rf "$sqlite" "$work"
  fetch_source sqlite3 "$sqlite_version" "$work"
  (cd "$work/src" && ./configure > "$work/configure.log" 2>&1 && make sqlite3.c > "$work/make.log" 2>&1) ||
    { tail -20 "$work"/*.log >&2; exit 1; }
  mkdir -p "$sqlite/include" "$sqlite/lib"
  "$triple-gcc-posix" "${sqlite_cflags[@]}" -c "$work/src/sqlite3.c" -o "$work/sqlite3.o"
  "$triple-gcc-ar-posix" rcs "$sqlite/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/src/sqlite3.h" "$work/src/sqlite3ext.h" "$sqlite/include/"
  echo "$sqlite_version" > "$sqlite/.complete"
  rm -rf "$work"
}

# Qt for Windows. The DFSG tarball lacks the tablet (wintab) headers; Direct2D stays on because turning it off
# breaks the link of qwindows.dll in 6.4.2.
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
qt_configure=(-xplatform win32-g++ -qt-host-path /usr -release -shared -nomake examples -nomake tests
              -no-opengl -no-dbus -no-icu -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype
              -no-feature-network -no-feature-xml -no-feature-tabletevent -sql-sqlite -system-sqlite)
qt_key=$({ echo "$qt_version"; echo "$sqlite"; printf '%s\n' "${qt_configure[@]}"; cat "$toolchain"; } | sha256sum | cut -c1-12)
qt=$cache/qt6-windows-${qt_version//[^A-Za-z0-9.]/_}-$qt_key

build_qt() {
  # Complete only when the stamp, written last, is there: an interrupted build starts again from scratch.
  if [ -f "$qt/.complete" ]; then
    return
  fi
  local work=$cache/qt6-windows-work
  echo "Building Qt $qt_version for Windows into $qt (once; about 20 minutes of CPU per core used)"
  local start=$SECONDS
  rm -rf "$qt" "$work"
  fetch_source qt6-base "$qt_version" "$work"
  # Of Debian's patches only the security fixes matter for this build.
  local patch
  while read -r patch; do
    case $patch in
      CVE-*) patch -d "$work/src" -p1 -s < "$work/src/debian/patches/$patch" ;;
    esac
  done < "$work/src/debian/patches/series"
  mkdir -p "$work/build"
  (cd "$work/build" &&
     "$work/src/configure" -prefix "$qt" "${qt_configure[@]}" -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
       -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DSQLite3_INCLUDE_DIR="$sqlite/include" \
       -DSQLite3_LIBRARY="$sqlite/lib/libsqlite3.a" > "$work/configure.log" 2>&1 ||
       { tail -40 "$work/configure.log" >&2; exit 1; }
     cmake --build . --parallel "$qt_jobs" > "$work/build.log" 2>&1 || { tail -40 "$work/build.log" >&2; exit 1; }
     cmake --install . > "$work/install.log" 2>&1)
  echo "$qt_version" > "$qt/.complete"
  rm -rf "$work"
  echo "Qt for Windows built in $((SECONDS - start)) s"
}

build_sqlite
build_qt
[ "$action" != qt ] || exit 0

# Kavrel for Windows. Under CI (CI=true) warnings are errors, as in the Linux build.
werror=OFF
[ "${CI:-}" != true ] || werror=ON
start=$SECONDS
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" -DKAVREL_BUILD_BENCH=OFF -DKAVREL_WERROR="$werror" >/dev/null
# Everything that builds is built (-k 0), so a failing target does not hide the state of the others.
built=true
if ! cmake --build "$build" --parallel "$jobs" -- -k 0; then
  built=false
  echo "windows.sh: some targets did not build (above)" >&2
fi
echo "Kavrel for Windows built in $((SECONDS - start)) s"

# Wine, headless and quiet, in a prefix of its own. The server and the first boot get /dev/null: started
# from under ctest they would keep its output pipe open and ctest would wait for ever.
export WINEPREFIX=$build/wine WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
windows_path() { local p; p=$(realpath -m "$1"); echo "Z:${p//\//\\}"; }
mingw_runtime=/usr/lib/gcc/$triple/12-posix
wine_start() {
  mkdir -p "$WINEPREFIX"
  /usr/lib/wine/wineserver -p >/dev/null 2>&1 </dev/null
  "$wine" wineboot -i >/dev/null 2>&1 </dev/null
}
wine_stop() { /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true; }

if [ "$action" = test ]; then
  # The test programs find Qt's DLLs, and through them Qt's plugins (qoffscreen.dll among them), in the Qt
  # prefix; the compiler's runtime DLLs in their own folders.
  export WINEPATH="$(windows_path "$qt/bin");$(windows_path "$mingw_runtime");$(windows_path "/usr/$triple/lib")"
  # Qt's offscreen platform on Windows reads its faces from one folder, not from the system's (wine passes
  # QT_* variables to a Windows program only under the name WINEQT_*).
  mkdir -p "$build/test-fonts"
  cp /usr/share/fonts/opentype/ipafont-gothic/*.ttf /usr/share/fonts/opentype/ipafont-mincho/*.ttf "$build/test-fonts/"
  export WINEQT_QPA_FONTDIR=$(windows_path "$build/test-fonts")
  # Qt's Japanese texts, which the cross-built Qt lacks: the host's are the same files. A qt.conf beside the
  # programs names them, with the Qt prefix for the rest.
  mkdir -p "$build/translations"
  cp /usr/share/qt6/translations/qtbase_ja.qm "$build/translations/"
  for dir in tests src/app src/batch; do
    printf '[Paths]\r\nPrefix = %s\r\nTranslations = %s\r\n' "$(windows_path "$qt" | tr '\\' /)" \
      "$(windows_path "$build/translations" | tr '\\' /)" > "$build/$dir/qt.conf"
  done
  trap wine_stop EXIT
  wine_start
  status=0
  # CTest's summary is the last word, its total time among it.
  $built || echo "windows.sh: some programs did not build; their suites are reported as not run" >&2
  (cd "$build" && ctest --output-on-failure --timeout 900 --parallel "${KAVREL_TEST_JOBS:-4}") || status=$?
  $built || status=1
  # The check needs the program folder and the setup program, which only a plain build makes.
  wine_stop
  if $built; then "$here/scripts/windows.sh" check || status=1; fi
  exit "$status"
fi
$built || exit 1

# The program folder: the programs, the DLLs they load (found by following their imports through Qt's and
# the compiler's folders; Windows' own DLLs are not there), Qt's plugins, Qt's Japanese texts, the IPA faces
# with their licence and the sample data. Everything stripped.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
stage=$build/Kavrel
rm -rf "$stage"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/sqldrivers" "$stage/translations" "$stage/fonts" "$stage/data"
cp "$build/src/app/kavrel.exe" "$build/src/batch/kavrel-batch.exe" "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp "$qt/plugins/sqldrivers/qsqlite.dll" "$stage/sqldrivers/" # the print record
dll_folders=("$qt/bin" "$mingw_runtime" "/usr/$triple/lib")
queue=("$stage"/*.exe "$stage"/platforms/*.dll "$stage"/styles/*.dll "$stage"/sqldrivers/*.dll)
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r dll; do
    [ ! -e "$stage/$dll" ] || continue
    for folder in "${dll_folders[@]}"; do
      if [ -f "$folder/$dll" ]; then
        cp "$folder/$dll" "$stage/"
        queue+=("$stage/$dll")
        break
      fi
    done
  done < <("$triple-objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
done
find "$stage" -name '*.exe' -o -name '*.dll' | xargs "$triple-strip" --strip-unneeded
# Qt looks for its plugins and texts beside the program, not in the prefix it was built for.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' > "$stage/qt.conf"
cp /usr/share/qt6/translations/qtbase_ja.qm "$stage/translations/"
cp /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf \
   /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf /usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf "$stage/fonts/"
sed 's/$/\r/' /usr/share/doc/fonts-ipafont-gothic/copyright > "$stage/fonts/IPA_Font_License.txt"
sed 's/$/\r/' "$here/LICENSE" > "$stage/LICENSE.txt"
cp "$here"/data/*.data "$stage/data/"

# The portable zip holds the same folder.
zip_file=$build/Kavrel-$version-windows.zip
rm -f "$zip_file"
(cd "$build" && zip -qr -X "$zip_file" Kavrel)

# The setup program. The lists name each file once, so the uninstaller removes what was installed and no more.
lists=$build/nsis
rm -rf "$lists"
mkdir -p "$lists"
(cd "$stage" && find . -type d | sort) | while read -r dir; do
  dir=${dir#.}
  echo "SetOutPath \"\$INSTDIR${dir//\//\\}\""
  find "$stage$dir" -maxdepth 1 -type f | sort | while read -r f; do echo "File \"$f\""; done
done > "$lists/files.nsh"
(cd "$stage" && find . -type f | sort) | while read -r f; do
  f=${f#.}
  echo "Delete \"\$INSTDIR${f//\//\\}\""
done > "$lists/uninstall.nsh"
(cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
  dir=${dir#.}
  echo "RMDir \"\$INSTDIR${dir//\//\\}\""
done >> "$lists/uninstall.nsh"
setup=$build/Kavrel-$version-setup.exe
size_kb=$(du -sk "$stage" | cut -f1)
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DLISTS="$lists" -DOUTFILE="$setup" \
  -DSIZE_KB="$size_kb" "$here/packaging/windows/kavrel.nsi"
echo "Program folder: $(du -sh "$stage" | cut -f1) in $stage"
echo "Setup program:  $(du -h "$setup" | cut -f1) $setup"
echo "Portable zip:   $(du -h "$zip_file" | cut -f1) $zip_file"
[ "$action" != check ] || exec "$here/scripts/windows-check.sh" "${@:2}"
