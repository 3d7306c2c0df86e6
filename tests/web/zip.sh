#!/usr/bin/env bash
# zip.sh <site folder> <data directory>: the demo's zip (zeb_web_page's ZIP)
# holds the page as index.html, the script, the wasm and the data at its
# root and nothing else, and unpacked as a game host unpacks it, its
# index.html plays: the title scroll, and start takes the demo to the pad
# test.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
zip=$(cd "$1" && pwd)/zebdemo-web.zip
[[ -f $zip ]] || { echo "FAIL: no $zip" >&2; exit 1; }
site=$(mktemp -d)
trap 'rm -rf "$site"' EXIT
(cd "$site" && cmake -E tar xf "$zip") || { echo "FAIL: $zip does not unpack" >&2; exit 1; }
list=$(cd "$site" && find . -mindepth 1 | sort | tr '\n' ' ')
want="./index.html ./zebdemo-web.data ./zebdemo-web.js ./zebdemo-web.wasm "
[[ $list == "$want" ]] || { echo "FAIL: the zip holds $list, not $want" >&2; exit 1; }

e2e_browser "$site"
trap 'e2e_webclose; rm -rf "$site"' EXIT
e2e_launch index.html "$2"
e2e_until e2e_shows "c == K || c == R" "c == R" || e2e_fail "the zip's page: title scroll"
e2e_keys keydown Return
e2e_run 0.3
e2e_keys keyup Return
e2e_until e2e_pad || e2e_fail "the zip's page: pad test"
echo "ok: the zip holds the page as index.html and its files at its root, and plays unpacked"
