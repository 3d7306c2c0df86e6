#!/usr/bin/env bash
# frames-late.sh <zeb-frames> <node> <frames.mjs> <game.js> <script> <golden folder> <sound> <work folder>:
# a web frame test that differs, as zeb-frames shows it. The shooter's
# script with every event a frame late, replayed in headless Chromium
# against the golden frames, ends with status 1 and names the frames that
# differ; of the first three it writes the pictures: each expected one the
# golden frame, each actual one the golden frame before it (the game a
# frame behind), and their difference.
set -euo pipefail
frames=$1 node=$2 driver=$3 game=$4 script=$5 golden=$6 sound=$7 work=$8
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
rm -rf "$work"
mkdir -p "$work"
awk '/^[0-9]/ { $1 = $1 + 1 } { print }' "$script" >"$work/late.script"
rc=0
"$frames" --script "$work/late.script" --out "$work/out" --limit 200 --data "$sound" "$golden" \
  -- "$node" "$driver" "$game" "$(basename "$sound")" >"$work/says" 2>&1 || rc=$?
cat "$work/says"
((rc == 1)) || fail "zeb-frames ended with status $rc, not 1"
grep -q "frames differ from $golden (this run presented 34, the golden run 33)" "$work/says" ||
  fail "zeb-frames did not say that the late run presented one frame more"
"$frames" --png "$work/golden" "$golden" >/dev/null
shown=$(sed -n 's/^  frame \([0-9]*\): [0-9]* pixels differ.*/\1/p' "$work/says" | tr '\n' ' ')
[[ $shown == "4 5 6 " ]] || fail "the frames shown as differing: ${shown:-none}, not 4 5 6"
for n in $shown; do
  cmp -s "$work/out/expected-$n.png" "$work/golden/$(printf frame-%05d.png "$n")" ||
    fail "expected-$n.png is not the golden frame $n"
  cmp -s "$work/out/actual-$n.png" "$work/golden/$(printf frame-%05d.png $((n - 1)))" ||
    fail "actual-$n.png is not the golden frame $((n - 1)), which the late run showed"
  [[ -s $work/out/diff-$n.png ]] || fail "no diff-$n.png"
done
echo "ok: the late run differs from frame 4 on, its pictures those of the golden run a frame before"
