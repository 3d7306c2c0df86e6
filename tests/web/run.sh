#!/usr/bin/env bash
# run.sh <site folder> <data directory>: the web demo in headless Chromium,
# driven by real key presses through every stage to exit status 0; in the
# pad test each key, and each pair of arrows, lights exactly its boxes. With
# E2E_SCALE=3 every shot is made of 3 x 3 blocks whose frame passes the
# checks. The checks are the desktop's (tests/e2e/lib.sh).
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_browser "$1"
e2e_walk index.html "$2" e2e_every_key &&
echo "ok: every stage at scale $E2E_SCALE, exit status 0"
