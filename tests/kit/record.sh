#!/usr/bin/env bash
# record.sh <program> <xtool>: records a game linked with the frames kit (the
# kit's probe, which draws the clock) on a private X server, in a window at
# scale 2, played with real key presses and ended by closing its window;
# then replays the recording headless and unscaled. The replay must present
# the recorded run's frames, hash for hash, and end the same way, and the
# recording must hold the keys pressed.
set -euo pipefail
E2E_SCALE=2
source "$(dirname "$0")/../e2e/lib.sh"
prog=$1 xtool=$2

e2e_xserver
rec=$E2E_TMP/session.script
# e2e_launch finds the window by the demo's class.
export ZEB_FRAMES_RECORD=$rec ZEB_FRAMES_LOG=$E2E_TMP/recorded.log PROBE_FRAMES=100000000 PROBE_CLOCK=1 \
  SDL_VIDEO_X11_WMCLASS=zebdemo
e2e_launch "$prog" "$E2E_TMP"
for k in Right Up a Return; do
  xdotool keydown "$k"
  e2e_run 0.1
  xdotool keyup "$k"
  e2e_run 0.1
done
# The game runs only in steps: on a loaded machine 0.8 s of them may be a
# few dozen frames. It goes on until the recording is long enough to show.
logged() { (($(wc -l <"$E2E_TMP/recorded.log") > 100)); }
e2e_until logged || e2e_fail "only $(wc -l <"$E2E_TMP/recorded.log") frames recorded"
e2e_window || true  # the window of now (see e2e/quit.sh)
"$xtool" close "$E2E_WIN"
e2e_status || e2e_fail "the recorded game did not end on its window's close"
((E2E_RC == 2)) || e2e_fail "the recorded game ended with status $E2E_RC, not 2"

got=$(grep -v -e '^#' -e ' clock ' "$rec" | cut -d' ' -f2- | tr '\n' ',')
want="down right,up right,down up,up up,down a,up a,down return,up return,quit,"
[[ $got == "$want" ]] || e2e_fail "recorded events: $got; expected $want"

unset ZEB_FRAMES_RECORD
status=0
ZEB_FRAMES_SCRIPT=$rec ZEB_FRAMES_LOG=$E2E_TMP/replayed.log SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZEB_SCALE=1 \
  timeout -s KILL 60 "$prog" >/dev/null 2>"$E2E_TMP/replay.err" || status=$?
((status == 2)) || e2e_fail "the replay ended with status $status, not 2: $(cat "$E2E_TMP/replay.err")"
[[ ! -s $E2E_TMP/replay.err ]] || e2e_fail "the replay says: $(cat "$E2E_TMP/replay.err")"
frames=$(wc -l <"$E2E_TMP/recorded.log")
cmp -s "$E2E_TMP/recorded.log" "$E2E_TMP/replayed.log" ||
  e2e_fail "the replay's frames differ from the recorded ones, first: $(diff "$E2E_TMP/recorded.log" "$E2E_TMP/replayed.log" | head -n 3 | tr '\n' ' ')"
echo "ok: $frames recorded frames replayed hash for hash"
