#!/usr/bin/env bash
# scale.sh <zebdemo> <data directory>: the demo with ZEB_SCALE=3. First an
# unscaled run, stopped at the pad test with no key held, gives that frame;
# then the scaled run goes through every stage to exit status 0, every shot
# of its 960 x 720 window made of 3 x 3 blocks whose frame passes each
# stage's checks, and its pad test with no key held is the unscaled frame
# with each pixel as a block, every channel of every pixel alike.
set -euo pipefail
# A scaled shot takes longer to check, and the demo runs only between shots.
E2E_WAIT=${E2E_WAIT:-60}
source "$(dirname "$0")/lib.sh"
demo=$1 data=$2
E2E_SCALE=3

# keep: the unscaled pad test frame is the reference; the run ends here.
keep() {
  cp "$E2E_TMP/cur.png" "$E2E_TMP/unscaled.png"
  exit 0
}

# same_as_unscaled: the scaled pad test against the reference, enlarged.
same_as_unscaled() {
  convert "$E2E_TMP/unscaled.png" -sample 300% "$E2E_TMP/want.png"
  e2e_same "$E2E_TMP/cur.png" "$E2E_TMP/want.png" ||
    e2e_fail "scaled pad test: $E2E_NDIFF of its 960 x 720 pixels unlike the unscaled frame's"
}

e2e_xserver
# In a subshell of its own, which ends the unscaled demo however it ends.
(trap 'kill -KILL ${E2E_DPID:-} ${E2E_TPID:-} 2>/dev/null; wait 2>/dev/null' EXIT
 E2E_SCALE=1 e2e_walk "$demo" "$data" keep)
[[ -f $E2E_TMP/unscaled.png ]] || e2e_fail "unscaled run: no pad test frame"
e2e_walk "$demo" "$data" same_as_unscaled &&
echo "ok: scale 3, every stage in 3 x 3 blocks, the pad test the unscaled frame enlarged"
