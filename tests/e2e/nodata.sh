#!/usr/bin/env bash
# nodata.sh <zebdemo>: the demo in an empty directory, with no font, picture
# or music, still goes through every stage to exit status 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_xserver
mkdir "$E2E_TMP/empty"
E2E_DATA=0
e2e_walk "$1" "$E2E_TMP/empty" &&
echo "ok: every stage without data files, exit status 0"
