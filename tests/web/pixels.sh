#!/usr/bin/env bash
# pixels.sh <pixels_desktop> <its data folder> <pixel site folder>: the pixel
# sets of tests/web/pixels.cpp on the desktop (every drawing call there
# checked against the reference drawing), their hashes beside the page, then
# the page in headless Chromium, which draws the same sets on the web and
# compares every step. Passes when every step of every set agrees; for a
# step that does not, says which call it was and how many of its pixels
# differ from the desktop's, and where the first one is.
set -euo pipefail
E2E_WAIT=${E2E_WAIT:-500}
E2E_LIMIT=${E2E_LIMIT:-580}
source "$(dirname "$0")/lib.sh"
desktop=$1 data=$2 site=$3
[[ -x $desktop ]] ||
  { echo "FAIL: no $desktop: build the host's pixels_desktop first (cmake --build build --target pixels_desktop)" >&2; exit 1; }
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$desktop" "$data" >"$site/pixels.ref" ||
  { echo "FAIL: the desktop's pixel sets stopped (status $?)" >&2; exit 1; }
echo "desktop: $(grep -c '^set ' "$site/pixels.ref") sets, $(grep -vc '^set ' "$site/pixels.ref") steps"

e2e_browser "$site"
e2e_web open pixels.html || e2e_fail "the pixel page did not start"
e2e_status || e2e_fail "the pixel sets did not end"
sed -n 's/^demo: page: //p;s/^page: //p' "$E2E_TMP/demo.log" | grep -v '^web ' || true

# Each step the page reported: the web's surface against the desktop's.
sed -n 's/^page: //p' "$E2E_TMP/demo.log" |
  awk '/^web / { print > "'"$E2E_TMP"'/web." n; next } / step [0-9]+, / { n++; print $1, $3 > "'"$E2E_TMP"'/steps" }' || true
if [[ -f $E2E_TMP/steps ]]; then
  n=0
  while read -r set k; do
    n=$((n + 1))
    "$desktop" "$data" "$set" "${k%,}" >"$E2E_TMP/desktop.$n" || true
    paste -d' ' "$E2E_TMP/web.$n" "$E2E_TMP/desktop.$n" | awk -v set="$set" -v k="${k%,}" '
      { m = (NF - 2) / 2; for (x = 1; x <= m; x++) { all++; if ($(x + 1) != $(x + m + 2)) { d++; if (!fx) { fx = x; fy = NR; w = $(x + 1); g = $(x + m + 2) } } } }
      END { printf "%s step %s: %d of %d pixels unlike the desktop'"'"'s, the first at (%d, %d): web %s, desktop %s\n",
                   set, k, d, all, fx - 1, fy - 1, w, g }'
  done <"$E2E_TMP/steps"
fi
((E2E_RC == 0)) || e2e_fail "the web's pixels differ from the desktop's (status $E2E_RC)"
echo "ok: every step of every set, the web's pixels the desktop's"
