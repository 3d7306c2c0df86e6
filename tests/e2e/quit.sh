#!/usr/bin/env bash
# quit.sh <zebdemo> <data directory> <xtool>: closing the window, Ctrl+C,
# SIGINT and SIGTERM each end the demo at once with exit status 2, in the
# title scroll and in the pad test.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# quit <stage> <how...>: starts the demo, brings it to the stage, asks it to
# quit and checks the status.
quit() {
  local stage=$1
  shift
  e2e_launch "$demo" "$data"
  if [[ $stage == title ]]; then
    E2E_STEP=$E2E_TITLE_STEP e2e_until e2e_shows "c == K || c == R" "c == R" || e2e_fail "title scroll"
  else
    # Any frame of the pad test will do: the title's 250 frames go by in
    # longer steps, which a loaded machine's shots do not slow down as much.
    E2E_STEP=0.25 e2e_until e2e_pad || e2e_fail "pad test"
  fi
  "$@"
  e2e_status || e2e_fail "$1 in the $stage stage: the demo did not end"
  ((E2E_RC == 2)) || e2e_fail "$1 in the $stage stage: exit status $E2E_RC, not 2"
}

# The window is looked for again: on sdl12-compat the one found first may
# be gone by now, made again by SDL at start-up.
closewin() {
  e2e_window || true
  "$xtool" close "$E2E_WIN"
}
ctrlc() { xdotool key ctrl+c; }
sig() { kill "-$1" "$E2E_DPID"; }

demo=$1 data=$2 xtool=$3
e2e_xserver
for stage in title pad; do
  quit $stage closewin
  quit $stage ctrlc
  quit $stage sig INT
  quit $stage sig TERM
done
echo "ok: window closed, Ctrl+C, SIGINT and SIGTERM, exit status 2"
