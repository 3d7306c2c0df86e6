#!/usr/bin/env bash
# run.sh <zebdemo> <data directory> <xtool>: the whole demo with its data
# files, driven by real key presses through every stage to exit status 0; in
# the pad test each key, and each pair of arrows, lights exactly its boxes.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
xtool=$3

# Keys held together, and the slots whose boxes they light. Left Ctrl and C
# have no slot.
keys=(
  "Up:0" "Left:2" "Down:4" "Right:6" "Up Right:0 6 7" "Down Left:2 3 4"
  "Down Right:4 5 6" "space:9" "Shift_L:10" "Shift_R:11" "a:12" "s:13" "d:14"
  "f:15" "Prior:16" "Next:17" "Control_R:18" "Control_L:" "c:"
)

# Pressed by key code (see xtool.c).
every_key() {
  local k n codes
  for k in "${keys[@]}"; do
    codes=()
    for n in ${k%%:*}; do codes+=("$("$xtool" keycode "$n")"); done
    e2e_keys keydown "${codes[@]}"
    e2e_until e2e_pad ${k#*:} || e2e_fail "pad test, ${k%%:*} held"
    e2e_keys keyup "${codes[@]}"
    e2e_until e2e_pad || e2e_fail "pad test, ${k%%:*} released"
  done
}

e2e_xserver
e2e_walk "$1" "$2" every_key &&
echo "ok: every stage, exit status 0"
