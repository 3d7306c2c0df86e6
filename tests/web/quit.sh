#!/usr/bin/env bash
# quit.sh <site folder> <data directory>: Ctrl+C ends the web demo at once
# with exit status 2, in the title scroll and in the pad test.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_browser "$1"
for stage in title pad; do
  e2e_launch index.html "$2"
  if [[ $stage == title ]]; then
    e2e_until e2e_shows "c == K || c == R" "c == R" || e2e_fail "title scroll"
  else
    e2e_keys keydown Return
    e2e_run 0.3
    e2e_keys keyup Return
    e2e_until e2e_pad || e2e_fail "pad test"
  fi
  e2e_web key down ControlLeft && e2e_web key down KeyC || e2e_fail "no Ctrl+C"
  e2e_status || e2e_fail "Ctrl+C in the $stage stage: the demo did not end"
  ((E2E_RC == 2)) || e2e_fail "Ctrl+C in the $stage stage: exit status $E2E_RC, not 2"
  e2e_web key up KeyC && e2e_web key up ControlLeft || e2e_fail "Ctrl+C not released"
done
echo "ok: Ctrl+C, exit status 2"
