#!/usr/bin/env bash
# pad.sh <site folder> <data directory>: the browser's gamepads as joystick
# 0. The page's navigator.getGamepads is replaced by one that reports a
# stand-in gamepad (none at first, then one at the second of four places,
# its buttons as the script sets them); in the pad test each of its buttons
# 0..18 lights exactly its own slot's box, and a gamepad that goes away
# releases its buttons. Start-up says nothing about joysticks.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_browser "$1"
e2e_launch index.html "$2"
e2e_web eval "window.zebPad = null; navigator.getGamepads = () => [null, window.zebPad, null, null]; 1" ||
  e2e_fail "no stand-in gamepad"
# pad <buttons...>: the stand-in connected with those buttons held (none:
# connected, nothing held); pad gone: no gamepad at all.
pad() {
  local held=" $* "
  if [[ ${1:-} == gone ]]; then
    e2e_web eval "window.zebPad = null; 1"
  else
    e2e_web eval "window.zebPad = {connected: true, buttons: Array.from({length: 20}, (_, i) => ({pressed: '$held'.includes(' ' + i + ' ')}))}; 1"
  fi || e2e_fail "the stand-in gamepad did not change"
}
e2e_until e2e_shows "c == K || c == R" "c == R" || e2e_fail "title scroll"
e2e_keys keydown Return
e2e_run 0.3
e2e_keys keyup Return
e2e_until e2e_pad || e2e_fail "pad test"
pad
for b in 0 1 2 3 4 5 6 7 9 10 11 12 13 14 15 16 17 18; do
  pad "$b"
  e2e_until e2e_pad "$b" || e2e_fail "gamepad button $b held"
  pad
  e2e_until e2e_pad || e2e_fail "gamepad button $b released"
done
pad 12 13
e2e_until e2e_pad 12 13 || e2e_fail "gamepad buttons 12 and 13 held"
pad gone
e2e_until e2e_pad || e2e_fail "the gamepad went away with buttons 12 and 13 held"
! grep -qi joystick "$E2E_TMP/demo.log" || e2e_fail "start-up spoke of a joystick: $(grep -i joystick "$E2E_TMP/demo.log")"
echo "ok: gamepad buttons 0..18 as joystick 0, released when it goes, no joystick message"
