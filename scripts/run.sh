#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it in the shop's working folder, which holds the
# five data files. On the first run the folder is made and seeded from data/; files already there are never
# overwritten.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
build=${KAVREL_BUILD_DIR:-$here/build}
work=${XDG_DATA_HOME:-$HOME/.local/share}/kavrel
mkdir -p "$work"
for file in "$here"/data/*.data; do
  target=$work/$(basename "$file")
  [ -e "$target" ] || cp "$file" "$target"
done
cd "$work"
# The program reads its files from the working directory; arguments are Qt's own (-platform, -style).
exec "$build/src/app/kavrel" "$@"
