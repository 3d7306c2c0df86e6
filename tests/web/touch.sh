#!/usr/bin/env bash
# touch.sh <site folder> <data directory> <title site folder>: the page's
# on-screen pad, by touch emulation in headless Chromium. On a touch device
# the pad shows by itself (elsewhere only with ?pad=1 or at a first touch,
# never with ?pad=0); in the demo's pad test each of the d-pad's eight
# directions, one finger sliding through them, lights the boxes its keys
# do, up-left held together with A lights up, up-left, left and A, B its
# box; a direction held by a key and a finger stays held until both let go;
# a mouse click acts as a touch; a tap on start moves the demo on to its
# first gallery. Touches neither scroll, zoom, select nor open a menu. The
# canvas keeps the largest whole step the space beside the pad (landscape)
# or above it (portrait) allows, and in fullscreen shows whole blocks. A
# game's own title (zeb_title) and buttons (zeb_web_page's BUTTONS) on
# title_web's page.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_browser "$1"
slot() { echo "[data-slot=\"$1\"]"; }

# e2e_page <expression> <what>: the page's expression (its lines joined) is
# true, else fails with what.
e2e_page() {
  e2e_web eval "${1//$'\n'/ }" && [[ $E2E_ANSWER == true ]] || e2e_fail "$2 (the page: $E2E_ANSWER)"
}
shown='getComputedStyle(document.getElementById("zeb-left")).display != "none"'

for how in "index.html?scale=1 touch:true" "index.html?scale=1&pad=0 touch:false" "index.html?scale=1:false" \
           "index.html?scale=1&pad=1:true"; do
  e2e_web open ${how%:*} || e2e_fail "the page did not show the game"
  e2e_page "$shown == ${how##*:}" "${how%:*}: the pad shown is not ${how##*:}"
done
# Without a touch device the first touch shows the pad, unless ?pad=0.
e2e_web open "index.html?scale=1" && e2e_web touch canvas && e2e_web touch || e2e_fail "no touch on the canvas"
e2e_page "$shown" "the first touch did not show the pad"
e2e_web open "index.html?scale=1&pad=0" && e2e_web touch canvas && e2e_web touch || e2e_fail "no touch on the canvas"
e2e_page "!($shown)" "?pad=0: a touch showed the pad"

# The pad test, on a touch device.
e2e_web open "index.html?scale=1" touch || e2e_fail "the page did not show the game"
e2e_until e2e_pad || e2e_fail "pad test"
# One finger slides round the d-pad: each direction lights its keys' boxes.
for d in "0:0" "7:0 6 7" "6:6" "5:4 5 6" "4:4" "3:2 3 4" "2:2" "1:0 1 2"; do
  e2e_web touch "$(slot "${d%%:*}")" || e2e_fail "no finger on direction ${d%%:*}"
  e2e_until e2e_pad ${d#*:} || e2e_fail "pad test, the finger on direction ${d%%:*}"
done
e2e_web touch "$(slot 1)" "$(slot 12)" || e2e_fail "no second finger on A"
e2e_until e2e_pad 0 1 2 12 || e2e_fail "pad test, up-left and A held together"
e2e_web touch || e2e_fail "the fingers did not lift"
e2e_until e2e_pad || e2e_fail "pad test, up-left and A let go"
e2e_web touch "$(slot 13)" || e2e_fail "no finger on B"
e2e_until e2e_pad 13 || e2e_fail "pad test, B held"
e2e_web touch
e2e_until e2e_pad || e2e_fail "pad test, B let go"
# A key and a finger on the same direction: held until both let go.
e2e_web key down ArrowLeft && e2e_web touch "$(slot 2)" && e2e_web touch || e2e_fail "no left"
e2e_until e2e_pad 2 || e2e_fail "pad test, left key held after the finger on left lifted"
e2e_web key up ArrowLeft
e2e_until e2e_pad || e2e_fail "pad test, left let go by key and finger"
# The mouse on a control.
e2e_web mouse down "$(slot 12)" || e2e_fail "no mouse on A"
e2e_until e2e_pad 12 || e2e_fail "pad test, A held by the mouse"
e2e_web mouse up "$(slot 12)"
e2e_until e2e_pad || e2e_fail "pad test, A let go by the mouse"
# Nothing scrolled, zoomed or got selected; no menu opens.
e2e_web touch canvas && e2e_web touch "#status" && e2e_web touch || e2e_fail "no drag over the page"
e2e_page 'scrollX == 0 && scrollY == 0 && visualViewport.scale == 1 && getSelection().toString() == ""' \
  "a drag over the page scrolled, zoomed or selected"
e2e_page '(() => { const s = getComputedStyle(document.body);
                   const e = new MouseEvent("contextmenu", {bubbles: true, cancelable: true});
                   document.querySelector("[data-slot=\"8\"]").dispatchEvent(e);
                   return s.touchAction == "none" && s.userSelect == "none" && e.defaultPrevented; })()' \
  "the page lets touches scroll, zoom or select, or opens a menu"
# A tap on start: the first gallery.
e2e_web touch "$(slot 8)" && e2e_web touch || e2e_fail "no tap on start"
e2e_until e2e_more 'c == W' 38400 || e2e_fail "a tap on start did not move the pad test on to the first gallery"

# The canvas beside the pad (landscape) and above it (portrait), at the
# largest whole step the space it leaves allows: sizes where the space the
# pad takes lowers the step.
fits='(() => {
  const c = document.getElementById("canvas").getBoundingClientRect();
  const l = document.getElementById("zeb-left").getBoundingClientRect();
  const r = document.getElementById("zeb-right").getBoundingClientRect();
  const land = innerWidth > innerHeight;
  const w = land ? innerWidth - l.width - r.width : innerWidth;
  const h = land ? innerHeight : innerHeight - Math.max(l.height, r.height);
  const n = Math.floor(Math.min(w / 320, h / 240));
  const beside = land ? l.right <= c.left && c.right <= r.left : c.bottom <= l.top && c.bottom <= r.top;
  return beside && c.width == 320 * n && c.height == 240 * n && c.left >= 0 && c.top >= 0 ||
         `canvas ${c.width}x${c.height} at ${c.left},${c.top}, pad ${l.width}x${l.height} and ${r.width}x${r.height}, step ${n}`;
})()'
for size in 900x600 960x880 844x390 390x844; do
  e2e_web size "$size" && e2e_run 0.1 || e2e_fail "no viewport of $size"
  e2e_page "$fits" "$size: the canvas is not at the whole step the pad leaves room for, beside or above it"
done

# Fullscreen: the whole page, the canvas in whole blocks at the step it
# finds there.
e2e_web open index.html && e2e_web mouse down "[data-fullscreen]" && e2e_web mouse up "[data-fullscreen]" ||
  e2e_fail "no click on the fullscreen control"
e2e_run 0.3
e2e_page 'document.fullscreenElement == document.documentElement' "the page did not go fullscreen"
e2e_web eval 'document.getElementById("canvas").dataset.scale' || e2e_fail "no scale"
E2E_SCALE=${E2E_ANSWER//\"/}
echo "fullscreen: step $E2E_SCALE"
e2e_page "(() => { const c = document.getElementById('canvas').getBoundingClientRect();
                   return c.width == 320 * $E2E_SCALE / devicePixelRatio && c.height == 240 * $E2E_SCALE / devicePixelRatio; })()" \
  "fullscreen: the canvas is not at its step $E2E_SCALE"
((E2E_SCALE > 1)) || e2e_fail "fullscreen: step $E2E_SCALE, which shows no blocks"
e2e_until e2e_shows "c == K || c == R" "c == R" || e2e_fail "fullscreen at step $E2E_SCALE: the title scroll not in whole blocks"
E2E_SCALE=1

# A game's own title and buttons.
e2e_webclose
e2e_browser "$3"
e2e_web open title.html touch || e2e_fail "the title page did not show its game"
e2e_page 'document.title == "Zeb \u2014 \u00fcber & <title>"' "zeb_title did not set the page's title"
e2e_page 'JSON.stringify([...document.querySelectorAll("#zeb-buttons [data-slot]")].map(e => [e.dataset.slot, e.textContent]))
          == JSON.stringify([["15", "Y & <y>"], ["9", "Select"], ["14", "X"]])' "the page's buttons are not those asked for"
echo "ok: the on-screen pad, touches, the canvas beside and above it and in fullscreen, the title and a game's buttons"
