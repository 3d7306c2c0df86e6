# Drives the real desktop demo on a private X server: starts Xvfb and the
# demo, presses real keys, takes screenshots of the demo's window and checks
# their pixels. Sourced by the end-to-end tests, `tools/tour` and
# `tools/soak`; tests/web/lib.sh runs the same walk and checks on the web
# demo in a browser, in place of e2e_launch, e2e_run, e2e_capture, e2e_keys
# and e2e_status.
#
# The demo is held (SIGSTOP) from before its first instruction and runs only
# while e2e_run lets it, E2E_STEP seconds between two tries, so every shot is
# one whole frame, no stage can pass between two shots unseen however slow
# the machine, and keys sent after a check reach the demo only when it goes
# on from the very frame that the check saw.
#
# Pixels are read back as "r,g,b" with each channel cut to 5 bits, so that
# 565 widened either way (248 or 255) reads alike: white is 31,31,31, red
# 31,0,0, blue 0,0,31, black 0,0,0.
#
# The demo runs with its window at scale E2E_SCALE (ZEB_SCALE, default 1).
# Above 1 every shot must show each pixel as an E2E_SCALE x E2E_SCALE block,
# and the checks then read the 320 x 240 frame those blocks make.

E2E_LIMIT=${E2E_LIMIT:-280}  # seconds any X server or demo may live at most
E2E_WAIT=${E2E_WAIT:-30}     # seconds to wait for what a screen must show
E2E_STEP=${E2E_STEP:-0.05}   # seconds the demo runs between two tries
# seconds it runs between two tries until a shot of the title scroll, which
# lasts 250 frames of 2 ms: its start may come during the window's search
E2E_TITLE_STEP=${E2E_TITLE_STEP:-0.01}
E2E_DATA=${E2E_DATA:-1}      # 0: the demo runs without its data files
E2E_DWELL=${E2E_DWELL:-0}    # seconds a gallery runs before it is saved
E2E_SCALE=${E2E_SCALE:-1}    # the demo's window scale

# The pad test's boxes: slot, x, y, width, height.
E2E_PAD="0 100 50 20 20  1 50 50 20 20  2 50 100 20 20  3 50 150 20 20
         4 100 150 20 20  5 150 150 20 20  6 150 100 20 20  7 150 50 20 20
         18 100 100 20 20  12 200 100 20 20  14 225 125 20 20  15 225 75 20 20
         13 250 100 20 20  10 50 10 40 10  11 230 10 40 10  8 240 170 30 15
         9 200 170 30 15  17 75 180 30 10  16 115 180 30 10"

e2e_fail() {
  local keep=${E2E_FAILSHOT:-$PWD/e2e-fail.png}
  echo "FAIL: $*" >&2
  if [[ -f ${E2E_TMP:-}/cur.png ]] && cp "$E2E_TMP/cur.png" "$keep"; then
    echo "last screenshot: $keep" >&2
  fi
  [[ -s ${E2E_TMP:-}/xvfb.log ]] && sed 's/^/Xvfb: /' "$E2E_TMP/xvfb.log" >&2
  [[ -s ${E2E_TMP:-}/demo.log ]] && sed 's/^/demo: /' "$E2E_TMP/demo.log" >&2
  exit 1
}

# Ends what e2e_* started, however the script ends.
e2e_cleanup() {
  # The demo itself: a watchdog killed first would leave it behind.
  [[ -z ${E2E_DPID:-} ]] || kill -KILL "$E2E_DPID" 2>/dev/null || true
  [[ -z ${E2E_TPID:-} ]] || kill -KILL "$E2E_TPID" 2>/dev/null || true
  [[ -z ${E2E_XPID:-} ]] || kill -TERM "$E2E_XPID" 2>/dev/null || true
  wait 2>/dev/null || true
  [[ -n ${E2E_TMP:-} ]] && rm -rf "$E2E_TMP"
  return 0
}

# Starts a private X server on a display number that it picks itself, and
# waits until it answers; its screen has room for the window at E2E_SCALE
# with 320 x 240 to spare. -noreset: by default the server resets when its
# last client leaves, and hangs up on whoever connects meanwhile; SDL connects
# twice in a row at start-up, and the second connection would be refused.
e2e_xserver() {
  E2E_TMP=$(mktemp -d)
  trap e2e_cleanup EXIT
  trap 'exit 1' INT TERM
  exec {E2E_NAP}<> <(:)  # see e2e_nap
  : >"$E2E_TMP/display"
  timeout -s KILL "$E2E_LIMIT" Xvfb -displayfd 3 -noreset \
    -screen 0 $((320 * E2E_SCALE + 320))x$((240 * E2E_SCALE + 240))x24 -nolisten tcp \
    3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
  E2E_XPID=$!
  e2e_until e2e_xready || e2e_fail "no X server"
}

# e2e_nap <seconds>: waits that long without a process of its own (a sleep
# started on a loaded machine may take far longer than the demo's step): a
# read with a time-out from E2E_NAP, a pipe that nothing writes to.
e2e_nap() {
  read -r -t "$1" -u "$E2E_NAP" || true
}

# The X server has named its display, which answers a client: DISPLAY is set.
e2e_xready() {
  [[ -s $E2E_TMP/display ]] || return 1
  export DISPLAY=:$(head -n1 "$E2E_TMP/display")
  xdpyinfo >/dev/null 2>&1
}

# e2e_until <command...>: lets the demo run and tries the command again until
# it succeeds (0) or the demo has run E2E_WAIT seconds in its steps (1); the
# demo's time counts, not the shots': on a loaded machine a shot takes far
# longer than a step. Four times E2E_WAIT of real time ends it in any case.
# The demo is left stopped after a success that took a shot.
e2e_until() {
  local end=$((SECONDS + 4 * E2E_WAIT))
  local ran=0
  local step
  local wait
  step=$(awk -v s="$E2E_STEP" 'BEGIN { print int(s * 1000 + 0.5) }')
  wait=$((E2E_WAIT * 1000))
  until "$@"; do
    ((ran < wait && SECONDS < end)) || return 1
    e2e_run "$E2E_STEP"
    ran=$((ran + step))
  done
}

# e2e_run <seconds>: lets the demo run that long, then holds it again.
e2e_run() {
  [[ -z ${E2E_DPID:-} ]] || kill -CONT "$E2E_DPID" 2>/dev/null || true
  e2e_nap "$1"
  [[ -z ${E2E_DPID:-} ]] || kill -STOP "$E2E_DPID" 2>/dev/null || true
}

# e2e_go: lets the demo run on, until a shot holds it again.
e2e_go() {
  kill -CONT "$E2E_DPID" 2>/dev/null || true
}

# e2e_launch <program> <directory>: runs the demo there, waits for its window
# and puts the pointer on it (without a window manager the keyboard follows
# the pointer). E2E_DPID is the demo itself, E2E_TPID its watchdog. The
# shell that becomes the demo holds itself once it has written its pid, so
# the demo runs only in e2e_until's steps while its window is looked for:
# on a loaded machine a search may take longer than the title scroll.
e2e_launch() {
  local end=$((SECONDS + E2E_WAIT))
  rm -f "$E2E_TMP/pid"
  E2E_DPID=
  (cd "$2" && exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ZEB_SCALE="$E2E_SCALE" \
     timeout -s KILL "$E2E_LIMIT" sh -c 'echo $$ >"$0"; kill -STOP $$; exec "$@"' "$E2E_TMP/pid" "$1") \
    >"$E2E_TMP/demo.log" 2>&1 &
  E2E_TPID=$!
  until [[ -s $E2E_TMP/pid && $(cut -d' ' -f3 "/proc/$(cat "$E2E_TMP/pid")/stat" 2>/dev/null) == T ]]; do
    ((SECONDS < end)) || e2e_fail "the demo did not start"
    e2e_nap 0.01
  done
  E2E_DPID=$(cat "$E2E_TMP/pid")
  E2E_STEP=$E2E_TITLE_STEP e2e_until e2e_window ||
    e2e_fail "no $((320 * E2E_SCALE))x$((240 * E2E_SCALE)) demo window"
  xdotool mousemove $((E2E_X + 160 * E2E_SCALE)) $((E2E_Y + 120 * E2E_SCALE))
  # The demo takes the focus before any key: SDL reads the keyboard's state
  # when the focus comes, and drops a press of a key already down there.
  e2e_run "$E2E_STEP"
}

# Finds the demo's window, by its class and the demo's pid (a demo that has
# just ended may leave its window on the server a while): E2E_WIN, and its
# corner E2E_X, E2E_Y on the root.
e2e_window() {
  local geo
  E2E_WIN=$(xdotool search --all --onlyvisible --pid "$E2E_DPID" --class zebdemo 2>/dev/null | head -n1)
  [[ -n $E2E_WIN ]] && geo=$(xwininfo -id "$E2E_WIN" 2>/dev/null) || return 1
  E2E_X=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$geo")
  E2E_Y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$geo")
  [[ $geo == *"Width: $((320 * E2E_SCALE))"$'\n'* && $geo == *"Height: $((240 * E2E_SCALE))"$'\n'* ]]
}

# e2e_status: waits for the demo to end; E2E_RC is then its exit status.
e2e_status() {
  local end=$((SECONDS + E2E_WAIT))
  e2e_go
  while kill -0 "$E2E_TPID" 2>/dev/null; do
    ((SECONDS < end)) || return 1
    sleep 0.05
  done
  E2E_RC=0
  wait "$E2E_TPID" || E2E_RC=$?
  E2E_TPID= E2E_DPID=
}

# Holds the demo (e2e_go may have let it run) and takes a screenshot of its
# window: cur.png.
e2e_capture() {
  kill -STOP "$E2E_DPID" 2>/dev/null || return 1
  import -silent -window root -crop "$((320 * E2E_SCALE))x$((240 * E2E_SCALE))+$E2E_X+$E2E_Y" +repage \
    "$E2E_TMP/cur.png"
}

# A screenshot (e2e_capture): cur.png, and the pixels of its 320 x 240 frame,
# one line each in row order, in cur.px. Above scale 1 the frame is
# frame.png.
e2e_shot() {
  local size=$((320 * E2E_SCALE))x$((240 * E2E_SCALE)) frame=$E2E_TMP/cur.png
  e2e_capture || return 1
  if ((E2E_SCALE > 1)); then
    # One pixel of each block (the frame), then each of those as a block
    # again: the same shot only when every block is one colour.
    frame=$E2E_TMP/frame.png
    E2E_NDIFF=$(convert "$E2E_TMP/cur.png" \( +clone -sample 320x240! +write "$frame" -sample "$size!" \) \
      -metric AE -compare -format '%[distortion]' info:) || return 1
    [[ $E2E_NDIFF == 0 ]] ||
      e2e_fail "scale $E2E_SCALE: $E2E_NDIFF window pixels unlike the rest of their block"
  fi
  convert "$frame" -depth 8 rgb:- | od -An -v -tu1 -w3 |
    awk '{print int($1 / 8) "," int($2 / 8) "," int($3 / 8)}' >"$E2E_TMP/cur.px"
}

# e2e_same <image> <image>: succeeds when the two are the same size and
# equal in every pixel, all 8 bits of each channel; E2E_NDIFF is the number
# of pixels that differ.
e2e_same() {
  E2E_NDIFF="all (their sizes differ)"
  [[ $(identify -format %wx%h "$1") == $(identify -format %wx%h "$2") ]] || return 1
  E2E_NDIFF=$(compare -metric AE "$1" "$2" null: 2>&1) || true
  [[ $E2E_NDIFF == 0 ]]
}

# e2e_scan [awk options...] <program>: runs the awk program over the last
# shot's pixels with x, y, c (the pixel), W, K, R, B (white, black, red,
# blue) set, and p true in the prompt's corner, x 10 to 109 from y 220 on.
e2e_scan() {
  awk -v W=31,31,31 -v K=0,0,0 -v R=31,0,0 -v B=0,0,31 "${@:1:$#-1}" \
    '{ x = (NR - 1) % 320; y = int((NR - 1) / 320); c = $0; p = x >= 10 && x < 110 && y >= 220 }
     '"${!#}" "$E2E_TMP/cur.px"
}

# e2e_count <condition>: how many pixels of the last shot meet the condition.
e2e_count() {
  e2e_scan "$1 { n++ } END { print n + 0 }"
}

# e2e_shows <condition> [<condition>]: a new shot in which every pixel meets
# the first condition and at least one pixel meets the second.
e2e_shows() {
  e2e_shot && [[ $(e2e_count "!($1)") == 0 ]] && (($(e2e_count "${2:-1}") > 0))
}

# e2e_more <condition> <n>: a new shot with more than n pixels that meet the
# condition; E2E_N is then their number.
e2e_more() {
  e2e_shot && E2E_N=$(e2e_count "$1") && ((E2E_N > $2))
}

# e2e_save <name>: keeps the last shot as $E2E_SAVE/<name>.png when asked to.
e2e_save() {
  [[ -z ${E2E_SAVE:-} ]] || cp "$E2E_TMP/cur.png" "$E2E_SAVE/$1.png"
}

# e2e_pad [slots...]: a new shot is the pad test with exactly these slots'
# boxes red, all other boxes white, on black, and the prompt (blue) or
# nothing in its corner.
e2e_pad() {
  local bad
  e2e_shot && bad=$(e2e_scan -v pad="$E2E_PAD" -v held="$*" 'BEGIN {
      n = split(pad, v, " ")
      for (i = 1; i <= n; i += 5) { s[++m] = v[i]; bx[m] = v[i+1]; by[m] = v[i+2]; bw[m] = v[i+3]; bh[m] = v[i+4] }
      n = split(held, h, " "); for (i = 1; i <= n; i++) red[h[i]] = 1
    }
    {
      want = p ? "" : K
      for (i = 1; i <= m; i++)
        if (x >= bx[i] && x < bx[i] + bw[i] && y >= by[i] && y < by[i] + bh[i]) want = (s[i] in red) ? R : W
      if (want == "" ? c != K && c != B : c != want) bad++
    }
    END { print bad + 0 }') && ((bad == 0))
}

# The pad test's keys held together, and the slots whose boxes they light.
# Left Ctrl and C have no slot.
E2E_EVERY=(
  "Up:0" "Left:2" "Down:4" "Right:6" "Up Right:0 6 7" "Down Left:2 3 4"
  "Down Right:4 5 6" "space:9" "Shift_L:10" "Shift_R:11" "a:12" "s:13" "d:14"
  "f:15" "Prior:16" "Next:17" "Control_R:18" "Control_L:" "c:"
)

# e2e_keycode <key>: the key as e2e_keys presses it here, by key code
# (E2E_XTOOL, see xtool.c: by name xdotool adds Shift to Shift_R).
e2e_keycode() { "$E2E_XTOOL" keycode "$1"; }

# e2e_every_key: in the pad test, each entry of E2E_EVERY held lights exactly
# its boxes, and released none.
e2e_every_key() {
  local k n codes
  for k in "${E2E_EVERY[@]}"; do
    codes=()
    for n in ${k%%:*}; do codes+=("$(e2e_keycode "$n")"); done
    e2e_keys keydown "${codes[@]}"
    e2e_until e2e_pad ${k#*:} || e2e_fail "pad test, ${k%%:*} held"
    e2e_keys keyup "${codes[@]}"
    e2e_until e2e_pad || e2e_fail "pad test, ${k%%:*} released"
  done
}

# e2e_keys <keydown|keyup> <keys...>: real presses or releases, in order.
e2e_keys() {
  local how=$1 k
  shift
  for k; do xdotool "$how" "$k"; done
}

# e2e_picture: a new shot is a frame of the closing scroll's first pass: the
# picture (E2E_PW x E2E_PH) at y 100, left of it a band in the colours of
# its leftmost column, white elsewhere but for the prompt. E2E_PX is then
# the picture's x, which must be 1 or more (the band has begun).
e2e_picture() {
  e2e_shot && E2E_PX=$(e2e_scan -v w="$E2E_PW" -v h="$E2E_PH" '
    { a[x, y] = c; if (y >= 100 && y < 100 + h && c != W && x > r) r = x }
    END {
      l = r - w + 1
      if (r >= 319 || l < 1) { print "none"; exit }
      for (y = 0; y < 240; y++)
        for (x = 0; x < 320; x++) {
          c = a[x, y]
          if (y < 100 || y >= 100 + h || x > r) ok = c == W || x >= 10 && x < 110 && y >= 220 && c == B
          else ok = x >= l || c == a[l, y]
          if (!ok) { print "bad"; exit }
        }
      print l
    }') && [[ $E2E_PX =~ ^[0-9]+$ ]]
}

# e2e_walk <program> <directory> [<pad hook>]: runs the demo through every
# stage with real key presses and checks a shot of each. The hook, when
# given, runs during the pad test with no key held. Shots named after the
# stages go to E2E_SAVE when it is set. The demo must end with status 0.
e2e_walk() {
  local title='c == K || c == R' on='c == R' clean='c == W || p && c == B' blue='p && c == B'
  local g n x
  if ((E2E_DATA == 0)); then
    title='c == K' on=1 blue=1
  else
    read -r E2E_PW E2E_PH < <(identify -format '%w %h\n' "$2/morlo.jpg")
  fi
  e2e_launch "$1" "$2"

  # The title scroll, red on black; start is pressed before it has ended, so
  # the demo then waits on the prompt until start is released.
  E2E_STEP=$E2E_TITLE_STEP e2e_until e2e_shows "$title" "$on" || e2e_fail "title scroll"
  e2e_save 02-title
  e2e_keys keydown Return
  if ((E2E_DATA)); then
    e2e_until e2e_shows 'c == K || c == R || p && c == B' "$blue" || e2e_fail "prompt"
    e2e_save 03-prompt
  else
    e2e_run 1
  fi
  e2e_keys keyup Return

  # The pad test: nothing held, then up and left (and so up-left) held.
  e2e_until e2e_pad || e2e_fail "pad test, no key held"
  e2e_keys keydown Up Left
  e2e_until e2e_pad 0 1 2 || e2e_fail "pad test, up and left held"
  e2e_keys keyup Up Left
  e2e_until e2e_pad || e2e_fail "pad test, up and left released"
  [[ -z ${3:-} ]] || "$3"
  e2e_keys keydown Up Right space a
  e2e_until e2e_pad 0 6 7 9 12 || e2e_fail "pad test, up, right, space and a held"
  e2e_save 04-pad
  e2e_keys keyup Up Right space a
  e2e_keys keydown Return
  e2e_until e2e_pad 8 || e2e_fail "pad test, start held"
  e2e_keys keyup Return

  # The galleries. The pad test ends at the release, so the first gallery
  # draws at once; the others show a white screen with the prompt for as
  # long as the start press that ended the gallery before is held.
  e2e_until e2e_more 'c == W' 38400 || e2e_fail "first gallery"
  for g in 05-lines 06-boxes 07-bars 08-circles 09-filled-circles 10-ellipses 11-filled-ellipses; do
    if [[ $g != 05-* ]]; then
      e2e_until e2e_shows "$clean" "$blue" || e2e_fail "$g: white screen while start is held"
      e2e_keys keyup Return
    fi
    # The first shape, caught early, then more of them (or, when the first
    # already covered everything, others over it).
    E2E_STEP=0.002 e2e_until e2e_more "!($clean)" 0 || e2e_fail "$g: no shape"
    n=$E2E_N
    cp "$E2E_TMP/cur.px" "$E2E_TMP/first.px"
    e2e_until e2e_grows "!($clean)" "$n" || e2e_fail "$g: no more shapes than $n pixels"
    if [[ -n ${E2E_SAVE:-} ]]; then
      e2e_run "$E2E_DWELL"
      e2e_shot && e2e_save "$g"
    fi
    e2e_keys keydown Return
  done

  # The closing scroll: all white while start is held, then the picture
  # moves right over a growing band; start pressed and released ends it.
  e2e_until e2e_shows 'c == W' || e2e_fail "closing scroll: white screen while start is held"
  e2e_keys keyup Return
  if ((E2E_DATA)); then
    e2e_until e2e_picture || e2e_fail "closing scroll: picture and band"
    x=$E2E_PX
    e2e_until e2e_picture_past "$x" || e2e_fail "closing scroll: picture still at $x"
    e2e_save 12-scroll
    e2e_keys keydown Return
    # Two frames presented after the press: the demo has seen start held.
    x=$E2E_PX
    e2e_until e2e_picture_past $((x + 1)) || e2e_fail "closing scroll: picture stopped at $x"
  else
    # Nothing moves: the release and the press each get time to be seen.
    e2e_run 0.5
    e2e_shows "c == W" || e2e_fail "closing scroll without a picture: white screen"
    e2e_keys keydown Return
    e2e_run 0.5
  fi
  e2e_keys keyup Return
  e2e_status || e2e_fail "the demo did not end after start was pressed and released"
  ((E2E_RC == 0)) || e2e_fail "exit status $E2E_RC, not 0"
}

# e2e_picture_past <x>: e2e_picture, with the picture further right than x.
e2e_picture_past() {
  e2e_picture && ((E2E_PX > $1))
}

# e2e_grows <condition> <n>: e2e_more, or a new shot unlike first.px when
# that one had no white left.
e2e_grows() {
  e2e_more "$1" "$2" && return
  [[ -f $E2E_TMP/cur.px ]] && ! grep -qx 31,31,31 "$E2E_TMP/first.px" && ! cmp -s "$E2E_TMP/first.px" "$E2E_TMP/cur.px"
}
