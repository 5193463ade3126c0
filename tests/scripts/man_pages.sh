#!/usr/bin/env bash
# The English manual pages read on any terminal: under LANG=C every Japanese word gives way to its reading
# (nothing dropped, no empty quotes) and under a UTF-8 locale the Japanese shows; troff warns of nothing.
set -euo pipefail
build=$1
command -v man >/dev/null || { echo "skipped: man (man-db) is needed"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for page in "$build"/packaging/man/en/*.1; do
  name=$(basename "$page")
  for locale in C C.UTF-8; do
    LC_ALL=$locale MANWIDTH=80 man -l "$page" >"$tmp/out" 2>"$tmp/err" || fail "$name under $locale: man failed"
    [ ! -s "$tmp/err" ] || fail "$name under $locale: $(head -n 3 "$tmp/err")"
  done
  LC_ALL=C MANWIDTH=80 man -l "$page" >"$tmp/out" 2>/dev/null
  ! LC_ALL=C grep -n '[^ -~]' "$tmp/out" || fail "$name under LANG=C holds what the terminal cannot show"
  ! grep -n '""\|()' "$tmp/out" || fail "$name under LANG=C lost words"
done
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$build/packaging/man/en/kavrel-batch.1" >"$tmp/out" 2>/dev/null
grep -q '"単一原料米"' "$tmp/out" || fail "kavrel-batch.1 under UTF-8 lacks the Japanese"
LC_ALL=C MANWIDTH=80 man -l "$build/packaging/man/en/kavrel-batch.1" >"$tmp/out" 2>/dev/null
grep -q '"\\u5358\\u4e00\\u539f\\u6599\\u7c73"' "$tmp/out" ||
  fail "kavrel-batch.1 under LANG=C lacks the escapes of a value"
echo "English manual pages: readable under LANG=C and UTF-8, no troff warning"
