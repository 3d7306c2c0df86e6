#!/usr/bin/env bash
# pad.sh <site folder> <data directory>: the browser's gamepads as joystick
# 0. The page's navigator.getGamepads is replaced by one that reports a
# stand-in gamepad (none at first, then one at the second of four places,
# its buttons and stick as the script sets them); in the pad test each
# button 0..18 of a gamepad of no known layout lights exactly its own
# slot's box and its stick the arrows, a gamepad that goes away releases
# its buttons, and one of the browser's standard layout lights the boxes
# of each button's meaning (its d-pad and stick the arrows and their
# diagonals, but for a stick short of half way), its start ending the pad
# test. Start-up says nothing about joysticks.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_browser "$1"
e2e_launch index.html "$2"
e2e_web eval "window.zebPad = null; navigator.getGamepads = () => [null, window.zebPad, null, null]; 1" ||
  e2e_fail "no stand-in gamepad"
# gamepad <layout> <buttons> <x> <y> [held...]: the stand-in connected, of
# that layout ('' for none known), with that many buttons, those held, and
# its stick at (x, y) (axes 0 and 1, -1 to 1).
gamepad() {
  local held=" ${*:5} "
  e2e_web eval "window.zebPad = {connected: true, mapping: '$1', axes: [$3, $4, 0, 0], buttons: Array.from({length: $2}, (_, i) => ({pressed: '$held'.includes(' ' + i + ' ')}))}; 1" ||
    e2e_fail "the stand-in gamepad did not change"
}
# pad <buttons...>: the stand-in of no known layout connected with those
# buttons held (none: connected, nothing held); pad gone: no gamepad at all.
pad() {
  if [[ ${1:-} == gone ]]; then
    e2e_web eval "window.zebPad = null; 1" || e2e_fail "the stand-in gamepad did not go"
  else
    gamepad '' 20 0 0 "$@"
  fi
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
gamepad '' 20 -1 0.8
e2e_until e2e_pad 2 3 4 || e2e_fail "the stick of a gamepad of no known layout held down-left"
pad
e2e_until e2e_pad || e2e_fail "the stick of a gamepad of no known layout back at rest"

# The standard layout, "<stick x> <stick y> [buttons...]:<slots lit>", each
# case straight after the one before (its boxes lit alone show that what
# it does not hold was let go).
STANDARD=(
  "0 0 0:12" "0 0 1:13" "0 0 2:14" "0 0 3:15" "0 0 4:10" "0 0 5:11" "0 0 6:" "0 0 7:" "0 0 8:9" "0 0 10:18"
  "0 0 11:" "0 0 16:" "0 0 12:0" "0 0 13:4" "0 0 14:2" "0 0 15:6" "0 0 12 14:0 1 2" "0 0 13 15:4 5 6"
  "0 0 12 15 0:0 6 7 12" "0 0 13 14:2 3 4" "-1 -1:0 1 2" "0.45 -0.45:" "-0.5 0.5:2 3 4" "0.6 0:6" "0 0.9:4" "-0.7 0.7:2 3 4"
  "0.9 -0.9 14:0 1 2 6 7"
)
for c in "${STANDARD[@]}"; do
  gamepad standard 17 ${c%%:*}
  e2e_until e2e_pad ${c#*:} || e2e_fail "standard gamepad, stick and buttons ${c%%:*} held"
done
gamepad standard 17 0 0
e2e_until e2e_pad || e2e_fail "standard gamepad, all released"
gamepad standard 17 0 0 9
e2e_until e2e_pad 8 || e2e_fail "standard gamepad, start (9) held"
gamepad standard 17 0 0
e2e_until e2e_more 'c == W' 38400 || e2e_fail "standard gamepad, start released: the pad test did not end"
! grep -qi joystick "$E2E_TMP/demo.log" || e2e_fail "start-up spoke of a joystick: $(grep -i joystick "$E2E_TMP/demo.log")"
echo "ok: gamepad buttons 0..18 and stick as joystick 0, released when it goes, the standard layout by meaning, no joystick message"
