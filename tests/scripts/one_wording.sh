#!/usr/bin/env bash
# One wording in every text the user reads (windows, messages, guide, manual pages, installer): the folder is
# フォルダー, never the short form without the long vowel mark. The pattern is written as code points so that
# this file does not hold the form it looks for.
set -euo pipefail
source=$1
cd "$source"
files=$(git ls-files 2>/dev/null || find . -type f -not -path './build*')
found=$(printf '%s\n' "$files" | grep -Ev '\.(png|pdf|data|qm|ttf|otf)$' |
  xargs -d '\n' perl -CSD -ne 'print "$ARGV:$.: $_" if /\x{30D5}\x{30A9}\x{30EB}\x{30C0}(?!\x{30FC})/; close ARGV if eof' 2>/dev/null || true)
if [ -n "$found" ]; then
  echo "FAIL: the short form of フォルダー is used:" >&2
  echo "$found" | head -20 >&2
  exit 1
fi
echo "one wording: フォルダー throughout"
