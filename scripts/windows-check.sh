#!/usr/bin/env bash
# The Windows edition shown end to end under wine, beside the Linux edition built from the same tree. Each point
# ends in a PASS, FAIL or SKIP line, and the check fails when any point fails:
#   0 the store reads every byte and byte pair of code page 932, and writes every character of the BMP, as the
#     Linux edition does (tests/platform/cp932_table.cpp writes both tables)
#   1 kavrel-batch.exe --dump draws what kavrel-batch --dump draws, for every example and end-to-end label
#   2 its PDF files put every word within 0.2 mm of where the Linux edition puts it
#   3 (KAVREL_SYSTEM_TESTS=1 only: it starts CUPS and adds a queue) kavrel-batch.exe --printer reaches a CUPS-PDF
#     queue through wine's printing, with the drawing the Linux edition's print to that queue has
#   4 on a 1366x768 Xvfb screen with a window manager, driven with xdotool: the setup program installs silently,
#     the installed kavrel.exe makes and seeds Documents\Kavrel, its first-start question answered はい takes a
#     shop's five files from the folder typed into the folder dialog, the main window shows whole, 記憶設定 writes
#     the same set.data as the Linux edition does from the same files, and the silent uninstall removes the
#     program and keeps the working folder
# Run through scripts/windows.sh check (or test), which builds and installs what it needs. The Linux edition is
# build/ (or KAVREL_BUILD_DIR), made when missing.
#   scripts/windows-check.sh [SCREENSHOT_DIR]   (default build-windows/check; docs renews the guide's pictures)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
linux=${KAVREL_BUILD_DIR:-$here/build}
build=$here/build-windows
stage=$build/Kavrel
work=$build/check
shots=${1:-$work}
wine=/usr/lib/wine/wine64
script_start=$(date +%s.%N)

# Every point ends in one PASS, FAIL or SKIP line; a failure ends its point (a subshell), not the others.
results=$(mktemp)
fail() { echo "FAIL  ${point:-setup}: $*" | tee -a "$results" >&2; exit 1; }
pass() { echo "PASS  $point: $*" | tee -a "$results"; }
skip() { echo "SKIP  $point: $*" | tee -a "$results"; }
note() { echo "      $*"; }

# What it needs is installed by scripts/windows.sh check, which builds and then runs this.
for tool in Xvfb openbox xdotool xclip xwd xwininfo xwdtopnm pnmtopng pdftotext python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/windows.sh check, which installs it"
done
if [ ! -x "$linux/src/batch/kavrel-batch" ] || [ ! -x "$linux/src/app/kavrel" ]; then
  note "the Linux build is missing in $linux: scripts/build.sh makes it"
  KAVREL_BUILD_DIR=$linux "$here/scripts/build.sh"
fi
[ -f "$stage/kavrel.exe" ] && [ -f "$stage/kavrel-batch.exe" ] ||
  fail "the Windows program folder is missing: run scripts/windows.sh check"
# The program folder and the setup program must be those of the build being checked.
for exe in app/kavrel.exe batch/kavrel-batch.exe; do
  [ ! "$build/src/$exe" -nt "$stage/$(basename "$exe")" ] ||
    fail "$stage is older than $build/src/$exe: run scripts/windows.sh check, which makes it anew"
done
newest_setup() { find "$build" -maxdepth 1 -name 'Kavrel-*-setup.exe' -newer "$stage/kavrel.exe" | sort | tail -n1; }
setup=$(newest_setup)
[ -n "$setup" ] || fail "no setup program in $build newer than its program folder"
shots=$(realpath -m "$shots")
rm -rf "$work"
mkdir -p "$work" "$shots"

since() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }'; }
timings=()
# Runs point $1, the function $2, in a subshell that ends at its first failure.
check() {
  local started rc
  point=$1
  started=$(date +%s.%N)
  echo "== $point"
  set +e
  trap - ERR
  (set -e; trap on_error ERR; "$2")
  rc=$?
  trap on_error ERR
  set -e
  [ "$rc" = 0 ] || grep -q "^FAIL  $point:" "$results" || echo "FAIL  $point: ended with status $rc" | tee -a "$results"
  timings+=("$(printf '%8s s  %s' "$(since "$started")" "$point")")
  point=""
}
pids=()
summary() {
  local status=$?
  trap - ERR
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  [ -z "${WINEPREFIX:-}" ] || /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  grep -q '^FAIL' "$results" && status=1
  echo "== windows-check: $(grep -c '^PASS' "$results") passed, $(grep -c '^FAIL' "$results") failed, $(grep -c '^SKIP' "$results") skipped"
  cat "$results"
  printf '%s\n' "${timings[@]}"
  printf '%8s s  %s\n' "$(since "$script_start")" "the whole check"
  rm -f "$results"
  exit "$status"
}
trap summary EXIT
set -E
# A command that fails without saying why; a point that already said why is not named twice.
on_error() {
  grep -q "^FAIL  ${point:-setup}:" "$results" ||
    echo "FAIL  ${point:-setup}: line ${BASH_LINENO[0]}: $BASH_COMMAND" | tee -a "$results" >&2
}
trap on_error ERR

# The same setting for both editions: a Japanese shop's, in Japan's time zone, with Qt's hashing fixed.
export LANG=ja_JP.UTF-8 LC_ALL= TZ=Asia/Tokyo QT_HASH_SEED=0
unset QT_QPA_PLATFORM QT_QPA_FONTDIR KAVREL_WORK_DIR KAVREL_SAMPLE_DIR
# A prefix of its own, made anew, whose user folders are not linked into this machine's home. Nothing from
# a build's environment (WINEPATH, fonts) reaches the programs: they run on the folder as shipped.
export WINEPREFIX=$work/wine WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all WINEQT_HASH_SEED=0
unset WINEPATH WINEQT_QPA_FONTDIR WINEQT_QPA_PLATFORM
wine_home=$work/home
mkdir -p "$wine_home"
run_wine() { HOME=$wine_home "$wine" "$@"; }
# A Unix path below the checkout as the Windows programs are given it: relative to the same current folder.
relative() { realpath -m --relative-to="$here" "$1"; }

point="screen, window manager, wine prefix"
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(cat "$work/display")
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
queue=kavrel-wine
if [ "${KAVREL_SYSTEM_TESTS:-0}" = 1 ]; then
  # Before the prefix is made, so wine's print spooler finds the queue.
  # lpstat speaks the locale's language: asked in English. A scheduler started here ends with the check.
  if ! LC_ALL=C lpstat -r 2>/dev/null | grep -q 'is running'; then
    /usr/sbin/cupsd -f >"$work/cupsd.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do LC_ALL=C lpstat -r 2>/dev/null | grep -q 'is running' && break; sleep 0.2; done
    LC_ALL=C lpstat -r 2>/dev/null | grep -q 'is running' || fail "cupsd did not start: $(head -c 600 "$work/cupsd.log")"
  fi
  lpadmin -p "$queue" -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -o PageSize=A4
  cupsenable "$queue"
  cupsaccept "$queue"
fi
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -p >/dev/null 2>&1 </dev/null
run_wine wineboot -i >/dev/null 2>&1 </dev/null
point=""
note "display $DISPLAY, wine prefix $WINEPREFIX"

cd "$here"
labels=(examples/*.json tests/e2e/labels/*.json)

same_dump() {
  mkdir -p "$work/dump"
  local label name l w ls ws crlf=0
  for label in "${labels[@]}"; do
    name=$(basename "$label" .json)
    l=$work/dump/$name.linux w=$work/dump/$name.windows
    ls=0 ws=0
    "$linux/src/batch/kavrel-batch" "$label" --dump >"$l.out" 2>"$l.err" || ls=$?
    run_wine "$stage/kavrel-batch.exe" "$label" --dump >"$w.out" 2>"$w.err" </dev/null || ws=$?
    ! grep -q $'\r' "$l.out" "$l.err" || fail "$label: the Linux edition writes CR to a pipe"
    ! grep -q $'\r' "$w.out" "$w.err" || crlf=$((crlf + 1))
    # A Windows program's console output ends its lines with CR LF: only the line ends are made alike.
    sed -i 's/\r$//' "$w.out" "$w.err"
    [ "$ls" = "$ws" ] || fail "$label: kavrel-batch.exe ended with $ws, the Linux edition with $ls ($(head -c 600 "$w.err"))"
    [ -s "$l.out" ] || fail "$label: the Linux edition dumped nothing ($(head -c 600 "$l.err"))"
    cmp -s "$l.out" "$w.out" || fail "$label: the dumps differ:
$(LC_ALL=C diff "$l.out" "$w.out" | head -20)"
    cmp -s "$l.err" "$w.err" || fail "$label: the messages on standard error differ:
$(LC_ALL=C diff "$l.err" "$w.err" | head -20)"
  done
  pass "the same --dump for all ${#labels[@]} labels (CR LF line ends made LF in $crlf Windows outputs)"
}

pdf_words() {
  mkdir -p "$work/pdf"
  local label name l w result worst=-1 worst_label="" failed=0 mm
  for label in "${labels[@]}"; do
    name=$(basename "$label" .json)
    l=$work/pdf/$name.linux.pdf w=$work/pdf/$name.windows.pdf
    "$linux/src/batch/kavrel-batch" "$label" --pdf "$l" 2>/dev/null || fail "$label: the Linux edition saved no PDF"
    run_wine "$stage/kavrel-batch.exe" "$label" --pdf "$(relative "$w")" >"$work/pdf/$name.err" 2>&1 </dev/null ||
      fail "$label: kavrel-batch.exe saved no PDF: $(head -c 600 "$work/pdf/$name.err")"
    # Every label is measured, so the largest difference is that of all of them.
    if result=$(python3 "$here/scripts/pdf_words_match.py" "$l" "$w" 2>"$work/pdf/$name.differences"); then
      note "$name: $result"
    else
      failed=$((failed + 1))
      note "$name: $result; the first differences:"
      head -n 5 "$work/pdf/$name.differences" | sed 's/^/        /'
    fi
    mm=$(sed -n 's/.*(\([0-9.]*\) mm).*/\1/p' <<<"$result")
    [ -n "$mm" ] || fail "$label: the words could not be compared: $(head -c 600 "$work/pdf/$name.differences")"
    if awk -v a="$mm" -v b="$worst" 'BEGIN { exit !(a > b) }'; then worst=$mm worst_label=$name; fi
  done
  [ "$failed" = 0 ] || fail "the words of $failed of ${#labels[@]} PDFs are more than 0.2 mm from the Linux edition's; largest difference $worst mm ($worst_label)"
  pass "every word of the ${#labels[@]} PDFs within 0.2 mm of the Linux edition's; largest difference $worst mm ($worst_label)"
}

# Prints examples/label-8.json with program $1 (under wine when $2 is wine) to the queue; prints the PDF that
# arrives in the CUPS-PDF folder.
print_to_queue() {
  local program=$1 how=$2 log=$3 pdf_out arrived
  pdf_out=$(getent passwd "$(id -un)" | cut -d: -f6)/PDF
  rm -rf "$log" # a record of this print alone
  mkdir -p "$pdf_out" "$log"
  touch "$log/before"
  if [ "$how" = wine ]; then
    run_wine "$program" examples/label-8.json --printer "$queue" --log-folder "$(relative "$log")" >"$log/out" 2>&1 </dev/null
  else
    QT_QPA_PLATFORM=offscreen "$program" examples/label-8.json --printer "$queue" --log-folder "$log" >"$log/out" 2>&1 </dev/null
  fi || fail "$(basename "$program") --printer $queue failed: $(head -c 600 "$log/out")"
  for _ in $(seq 120); do
    arrived=$(find "$pdf_out" -maxdepth 1 -name '*.pdf' -newer "$log/before" | head -n1)
    [ -n "$arrived" ] && ! lpstat -o "$queue" 2>/dev/null | grep -q . && break
    sleep 0.5
  done
  [ -n "$arrived" ] || fail "no PDF arrived in $pdf_out from the queue $queue for $(basename "$program")"
  sleep 1 # the driver may still be writing it
  # The record as the Linux edition reads it: the header and this one print.
  local records
  records=$(QT_QPA_PLATFORM=offscreen "$linux/src/batch/kavrel-batch" --print-record --log-folder "$log" 2>"$log/record.err" |
    grep -c $'\r$') || true
  [ "$records" = 2 ] || fail "the print of $(basename "$program") left no print record ($records lines: $(head -c 300 "$log/record.err"))"
  echo "$arrived"
}

wine_print() {
  if [ "${KAVREL_SYSTEM_TESTS:-0}" != 1 ]; then
    skip "set KAVREL_SYSTEM_TESTS=1 to start CUPS and add the queue $queue"
    return
  fi
  local from_windows from_linux result
  from_windows=$(print_to_queue "$stage/kavrel-batch.exe" wine "$work/print-windows")
  # The pages that come through a printer driver have faces without a character map, so their words cannot be
  # read back: the Linux edition prints the same label to the same queue, and the ink of the two pages is compared.
  # Each edition draws from the printable corner its Qt reports for the queue (10 pt in on Linux, the PPD's 0 under
  # wine), so the place is reported and the drawing judged.
  from_linux=$(print_to_queue "$linux/src/batch/kavrel-batch" linux "$work/print-linux")
  cp "$from_windows" "$work/print-windows/arrived.pdf"
  cp "$from_linux" "$work/print-linux/arrived.pdf"
  result=$(python3 "$here/scripts/pdf_ink_match.py" "$from_linux" "$from_windows") ||
    fail "the page printed through wine is not the Linux edition's print of the same label: $result"
  pass "kavrel-batch.exe --printer reached the CUPS-PDF queue $queue through wine and wrote its print record; against the Linux edition's print there: $result"
}

# The visible windows titled as the program's (its message boxes carry the same title).
title='^精米表示 Kavrel$'
windows_titled() { xdotool search --onlyvisible --name "$title" 2>/dev/null || true; }
# Waits for a visible window with the title that is not one of "$@", and prints it.
wait_new_window() {
  local w
  for _ in $(seq 300); do
    for w in $(windows_titled); do
      printf '%s\n' "$@" | grep -qx "$w" || { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
# Waits for a visible window of another title (a system dialog) and prints it.
wait_other_window() {
  local w
  for _ in $(seq 300); do
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      [[ $(xdotool getwindowname "$w" 2>/dev/null) =~ $title ]] || { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
wait_gone() { for _ in $(seq 100); do windows_titled | grep -qx "$1" || return 0; sleep 0.1; done; return 1; }
# width height of a window, without its frame.
size_of() { xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: \([0-9]*\)x\([0-9]*\)$/\1 \2/p'; }
# The window the window manager put window $1 in (its frame, title bar included): the ancestor below the root.
framed() {
  local w=$1 parent
  while parent=$(xwininfo -tree -id "$w" | grep -m1 'Parent window id:') && [[ $parent != *"(the root window)"* ]]; do
    w=$(awk '{print $4}' <<<"$parent")
  done
  echo "$w"
}
# x y width height of window $1 with its frame, on the screen.
framed_geometry() {
  xwininfo -id "$(framed "$1")" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {print x, y, w, h}'
}
screenshot() { xwd -silent -id "$(framed "$1")" | xwdtopnm 2>/dev/null | pnmtopng > "$2"; }
# The text of a message box: Ctrl+C puts its title, text and buttons on the clipboard.
box_text() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  sleep 0.3
  xdotool key --clearmodifiers ctrl+c
  sleep 0.5
  xclip -selection clipboard -o 2>/dev/null || true
}
# Clicks in the main window $1 at $2, $3 twips of its client area (8265 twips wide), as its layout places them.
click_twips() {
  local width height
  read -r width height < <(size_of "$1")
  xdotool mousemove --window "$1" "$(( $2 * width / 8265 ))" "$(( $3 * width / 8265 ))" click 1
  sleep 0.3
}
# What a clerk sets before 記憶設定 in window $1: the face ＭＳ ゴシック (Option2(1) at 660, 7380) and
# 外ワク･販売者なし (Check9 at 600, 7920, its box at the left), then 記憶設定 (Command8 at 4800, 7245, 975 x 435).
set_and_save_settings() {
  click_twips "$1" $((660 + 120)) $((7380 + 127))
  click_twips "$1" $((600 + 120)) $((7920 + 187))
  click_twips "$1" $((4800 + 975 / 2)) $((7245 + 435 / 2))
}
# Waits until file $1 is replaced (its inode or time differs from $2).
wait_replaced() {
  for _ in $(seq 100); do
    [ "$(stat -c '%i %Y.%y' "$1" 2>/dev/null)" != "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
# Closes window $1 as its close button does and waits for process $2 to end.
close_window() {
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  xdotool key --clearmodifiers alt+F4
  for _ in $(seq 100); do kill -0 "$2" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}

setup_and_first_start() {
  local win_profile win_local installed documents folder different question text main width height
  local x y fw fh expected_width linux_folder linux_main before win_roaming shortcut shop shop_windows picker taken
  # A program left running by a failure is ended with the point.
  app=""
  trap '[ -z "$app" ] || kill "$app" 2>/dev/null || true' EXIT
  win_profile=$(run_wine cmd /c 'echo %USERPROFILE%' 2>/dev/null | tr -d '\r')
  win_local=$(run_wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
  win_roaming=$(run_wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')
  unix_of() { run_wine winepath -u "$1" 2>/dev/null | tr -d '\r'; }
  installed=$(unix_of "$win_local\\Programs\\Kavrel")
  documents=$(unix_of "$win_profile\\Documents")
  folder=$documents/Kavrel
  [ ! -e "$folder" ] || fail "$folder is there before the first start"
  # The shop's folder: the samples with one more origin in santi.data and other settings in set.data.
  shop=$work/shop
  mkdir -p "$shop"
  cp "$here"/data/*.data "$shop/"
  printf '\x89\xcb\x8b\xf3\x8c\xa7\r\n' >> "$shop/santi.data" # 架空県 in CP932
  sed -i '4s/.*/ 1 \r/' "$shop/set.data"
  (cd "$shop" && sha256sum ./*.data) > "$work/shop.sha256"
  shop_windows=$(run_wine winepath -w "$shop" 2>/dev/null | tr -d '\r')

  run_wine "$setup" /S </dev/null >/dev/null 2>&1 || fail "the setup program $(basename "$setup") /S failed"
  [ -f "$installed/kavrel.exe" ] || fail "the setup program put no kavrel.exe into $installed"
  [ -f "$installed/uninstall.exe" ] || fail "the setup program put no uninstall.exe into $installed"
  different=$(LC_ALL=C diff -rq "$stage" "$installed" | grep -v "^Only in $installed: uninstall.exe$" || true)
  [ -z "$different" ] || fail "the installed folder is not the program folder:
$different"
  # Named once the folder is there: winepath answers nothing for a folder that is not.
  shortcut="$(unix_of "$win_roaming\\Microsoft\\Windows\\Start Menu\\Programs")/精米表示 Kavrel.lnk"
  [ -f "$shortcut" ] || fail "the setup program made no Start menu entry 精米表示 Kavrel ($shortcut)"
  pass "$(basename "$setup") /S installed the program folder into $win_local\\Programs\\Kavrel, with the Start menu entry 精米表示 Kavrel"

  # Started as its shortcut starts it: in the installed folder.
  cd "$installed"
  HOME=$wine_home "$wine" "$installed/kavrel.exe" </dev/null >"$work/kavrel-windows.log" 2>&1 &
  app=$!
  cd "$here"
  question=$(wait_new_window) || fail "kavrel.exe showed no window (log: $(head -c 600 "$work/kavrel-windows.log"))"
  [ -d "$folder" ] || fail "the first start did not make $folder"
  for f in "$here"/data/*.data; do
    cmp -s "$f" "$folder/$(basename "$f")" || fail "the first start did not seed $(basename "$f") from the samples"
  done
  sleep 1 # painted
  screenshot "$question" "$shots/windows-first-start.png"
  text=$(box_text "$question")
  grep -qF "これまで使っていたプログラムのデータファイル（set.data、santi.data、hinsyu.data、namae.data、mess1.data）を取り込みますか？" \
    <<<"$text" || fail "the first window is not the first-start question; its text: ${text:-(none copied)}"
  grep -qF "$win_profile\\Documents\\Kavrel" <<<"$text" || fail "the first-start question names another folder: $text"
  # はい (the default button), then the shop's folder typed into the folder dialog, as a clerk would.
  xdotool windowactivate --sync "$question" 2>/dev/null || true
  xdotool key --clearmodifiers Return
  wait_gone "$question" || fail "the first-start question did not close on Enter (はい)"
  picker=$(wait_other_window) || fail "はい opened no folder dialog"
  xdotool windowactivate --sync "$picker" 2>/dev/null || true
  xdotool type --delay 20 "$shop_windows"
  xdotool key --clearmodifiers Return
  taken=$(wait_new_window "$question") || fail "the folder dialog led to no window"
  sleep 0.5
  text=$(box_text "$taken")
  grep -qF "フォルダー「$shop_windows」から次のデータファイルを取り込みました" <<<"$text" ||
    fail "after the folder dialog: ${text:-(no text copied)}"
  xdotool key --clearmodifiers Return
  wait_gone "$taken" || fail "the box saying the files were taken did not close on Enter (OK)"
  for f in "$shop"/*.data; do
    cmp -s "$f" "$folder/$(basename "$f")" || fail "$(basename "$f") in the working folder is not the shop's"
  done
  (cd "$shop" && sha256sum -c --quiet "$work/shop.sha256") || fail "taking the shop's files changed the shop's folder"
  pass "the installed kavrel.exe made and seeded $win_profile\\Documents\\Kavrel, asked whether to take the shop's files, and took the five from the folder typed into its folder dialog (はい), leaving that folder as it was"

  main=$(wait_new_window "$question" "$taken") || fail "no main window after the first-start question"
  read -r width height < <(size_of "$main")
  expected_width=$(( (8265 * 96 + 720) / 1440 ))
  [ "$width" = "$expected_width" ] || fail "the window after the question is ${width}x$height, not the main window"
  sleep 1
  read -r x y fw fh < <(framed_geometry "$main")
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + fw)) -le 1366 ] && [ $((y + fh)) -le 768 ] ||
    fail "the main window (${fw}x$fh with its frame at $x,$y) is not whole on the 1366x768 screen"
  screenshot "$main" "$shots/windows-main-window.png"
  pass "the main window shows, ${fw}x$fh with its frame at $x,$y, whole on the 1366x768 screen"

  # The Linux edition gets the folder as it is now, before 記憶設定 changes it.
  linux_folder=$work/linux-folder
  mkdir -p "$linux_folder"
  cp -p "$folder"/*.data "$linux_folder/"
  before=$(stat -c '%i %Y.%y' "$folder/set.data")
  set_and_save_settings "$main"
  if ! wait_replaced "$folder/set.data" "$before"; then
    box=$(wait_new_window "$main" "$question") || fail "記憶設定 saved nothing and asked nothing"
    screenshot "$box" "$work/windows-save-question.png"
    fail "記憶設定 asked: $(box_text "$box")"
  fi
  close_window "$main" "$app" || fail "kavrel.exe did not end when its window was closed"
  wait "$app" || fail "kavrel.exe ended with status $?"
  app=""

  KAVREL_WORK_DIR=$linux_folder QT_QPA_PLATFORM=xcb "$linux/src/app/kavrel" </dev/null >"$work/kavrel-linux.log" 2>&1 &
  app=$!
  linux_main=$(wait_new_window "$main" "$question") || fail "the Linux edition showed no window"
  sleep 1
  before=$(stat -c '%i %Y.%y' "$linux_folder/set.data")
  set_and_save_settings "$linux_main"
  wait_replaced "$linux_folder/set.data" "$before" || fail "記憶設定 of the Linux edition saved nothing"
  close_window "$linux_main" "$app" || fail "the Linux edition did not end when its window was closed"
  wait "$app" || fail "the Linux edition ended with status $?"
  app=""
  ! cmp -s "$here/data/set.data" "$folder/set.data" || fail "記憶設定 wrote the sample set.data again, not what was set"
  cmp "$linux_folder/set.data" "$folder/set.data" ||
    fail "set.data differs: Windows $(od -c "$folder/set.data" | head -5) Linux $(od -c "$linux_folder/set.data" | head -5)"
  pass "after ＭＳ ゴシック and 外ワク･販売者なし, 記憶設定 wrote set.data byte for byte as the Linux edition does from the same files (cmp: the same $(stat -c %s "$folder/set.data") bytes)"

  run_wine "$installed/uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "the uninstaller /S failed"
  # The uninstaller runs on from a copy of itself in the temporary folder.
  for _ in $(seq 300); do [ -e "$installed" ] || break; sleep 0.1; done
  [ ! -e "$installed" ] || fail "the program folder is left after the uninstall: $(find "$installed" | head)"
  [ ! -e "$shortcut" ] || fail "the uninstall left the Start menu entry $shortcut"
  cmp -s "$linux_folder/set.data" "$folder/set.data" || fail "the uninstall did not keep $folder/set.data"
  for f in "$here"/data/*.data; do
    [ -f "$folder/$(basename "$f")" ] || fail "the uninstall removed $folder/$(basename "$f")"
  done
  pass "uninstall.exe /S removed the program and its Start menu entry, and kept Documents\\Kavrel with its files"
}

# Every code of code page 932 as each edition's store reads and writes it: the two tables must be the same.
same_code_page() {
  local dir=$work/cp932
  rm -rf "$dir" && mkdir -p "$dir"
  [ -x "$linux/tests/kavrel_cp932_table" ] || fail "$linux/tests/kavrel_cp932_table is not built"
  [ -f "$build/tests/kavrel_cp932_table.exe" ] || fail "$build/tests/kavrel_cp932_table.exe is not built"
  # The table program beside the program folder's DLLs, so it loads what kavrel.exe loads.
  cp "$build/tests/kavrel_cp932_table.exe" "$stage"/*.dll "$dir/"
  "$linux/tests/kavrel_cp932_table" "$dir/linux.txt"
  run_wine "$dir/kavrel_cp932_table.exe" "$(relative "$dir/windows.txt")" </dev/null >"$dir/wine.out" 2>&1 ||
    fail "kavrel_cp932_table.exe failed: $(head -c 600 "$dir/wine.out")"
  local codes differences
  codes=$(wc -l <"$dir/linux.txt")
  [ "$codes" -gt 70000 ] || fail "the Linux table has only $codes lines"
  differences=$(LC_ALL=C diff "$dir/linux.txt" "$dir/windows.txt" | grep -c '^[<>]' || true)
  [ "$differences" = 0 ] || fail "$differences lines differ between the editions' tables:
$(LC_ALL=C diff "$dir/linux.txt" "$dir/windows.txt" | head -20)"
  pass "0 differences over $codes codes (every byte and byte pair read, every BMP character written), $(grep -c ' -$' "$dir/linux.txt") refused alike"
}

check "0 code page 932" same_code_page
check "1 --dump" same_dump
check "2 PDF words" pdf_words
check "3 print through wine" wine_print
check "4 setup and first start" setup_and_first_start
