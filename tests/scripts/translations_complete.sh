#!/usr/bin/env bash
# The Japanese catalogue holds every message the sources pass to tr(), each translated: lupdate run on a copy
# must change nothing.
set -euo pipefail
lupdate=$1
source=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
catalogue=$source/src/cli/kavrel_ja.ts
cp "$catalogue" "$tmp/kavrel_ja.ts"
(cd "$source/src" && "$lupdate" -silent -locations none cli batch app store/LabelJson.cpp -ts "$tmp/kavrel_ja.ts")
if ! diff -u "$catalogue" "$tmp/kavrel_ja.ts"; then
  echo "src/cli/kavrel_ja.ts is behind the sources: run lupdate as the README says and translate what is new"
  exit 1
fi
if grep -n 'type="unfinished"\|type="vanished"\|type="obsolete"' "$catalogue"; then
  echo "src/cli/kavrel_ja.ts has messages without a current translation"
  exit 1
fi
echo "every message has its Japanese translation"
