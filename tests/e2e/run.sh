#!/usr/bin/env bash
# run.sh <zebdemo> <data directory> <xtool>: the whole demo with its data
# files, driven by real key presses through every stage to exit status 0; in
# the pad test each key, and each pair of arrows, lights exactly its boxes.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
E2E_XTOOL=$3

e2e_xserver
e2e_walk "$1" "$2" e2e_every_key &&
echo "ok: every stage, exit status 0"
