# Drives the web demo in headless Chromium the way tests/e2e/lib.sh drives
# the desktop demo on X, and reuses that file's walk through the stages and
# its checks of each screen: only how the game is started, run, stopped,
# shot, keyed and waited for differs. The browser is driven by
# tools/web/browser.mjs, a coprocess that takes one command a line: the
# game is held (stopped between two frames) except while e2e_run lets it
# run, the shot is a screenshot of the canvas as the page shows it (at
# ?scale=E2E_SCALE, each pixel then a block), and keys are real presses and
# releases in the page, by the X key names tests/e2e/lib.sh uses.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
E2E_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# The browser's names of the keys the walks press.
declare -A E2E_WEBKEY=(
  [Return]=Enter [Up]=ArrowUp [Down]=ArrowDown [Left]=ArrowLeft [Right]=ArrowRight [space]=Space
  [a]=KeyA [s]=KeyS [d]=KeyD [f]=KeyF [c]=KeyC [Shift_L]=ShiftLeft [Shift_R]=ShiftRight
  [Prior]=PageUp [Next]=PageDown [Control_L]=ControlLeft [Control_R]=ControlRight
)

# e2e_browser <site folder>: starts the driver on the site (served on
# 127.0.0.1); its messages and the page's go to demo.log.
e2e_browser() {
  E2E_TMP=$(mktemp -d)
  trap e2e_webclose EXIT
  trap 'exit 1' INT TERM
  coproc E2E_WEB { exec timeout -s KILL "$E2E_LIMIT" node "$E2E_ROOT/tools/web/browser.mjs" "$1" 2>>"$E2E_TMP/demo.log"; }
}

# Ends the driver (and so the browser), however the script ends.
e2e_webclose() {
  if [[ -n ${E2E_WEB_PID:-} ]]; then
    echo close >&"${E2E_WEB[1]}" 2>/dev/null || true
    sleep 0.5
    kill -KILL "$E2E_WEB_PID" 2>/dev/null || true
  fi
  e2e_cleanup
}

# e2e_web <command...>: one command to the driver; E2E_ANSWER is its answer
# without "ok". Fails (the answer said so) unless the driver did it.
e2e_web() {
  local line
  echo "$*" >&"${E2E_WEB[1]}"
  read -r -t "$E2E_LIMIT" line <&"${E2E_WEB[0]}" || line="error no answer from the browser"
  E2E_ANSWER=${line#ok}
  E2E_ANSWER=${E2E_ANSWER# }
  [[ $line == ok* ]] || { echo "browser: $line" >>"$E2E_TMP/demo.log"; return 1; }
}

# e2e_launch <page> <data directory>: opens the page at the walk's scale
# (the data are in the site's data package; the directory is the walk's).
e2e_launch() {
  e2e_web open "$1?scale=$E2E_SCALE" || e2e_fail "the page $1 did not show the game"
}

e2e_run() { e2e_web run "$1" || e2e_fail "the browser did not run the game"; }

e2e_capture() { e2e_web shot "$E2E_TMP/cur.png"; }

e2e_keys() {
  local how=$1 k
  shift
  for k; do
    [[ -n ${E2E_WEBKEY[$k]:-} ]] || e2e_fail "no browser key for $k"
    e2e_web key "${how#key}" "${E2E_WEBKEY[$k]}" || e2e_fail "the browser did not press $k"
  done
}

# e2e_status: lets the game run until it ends; E2E_RC is then its status.
# Fails when it ended otherwise than by exit, or the page reported an
# error on the way.
e2e_status() {
  local end=$((SECONDS + E2E_WAIT))
  while e2e_web status && [[ $E2E_ANSWER == running ]]; do
    ((SECONDS < end)) || return 1
    e2e_web run 0.05 || return 1
  done
  [[ $E2E_ANSWER =~ ^[0-9]+$ ]] && ! grep -q '^page: error: ' "$E2E_TMP/demo.log" || return 1
  E2E_RC=$E2E_ANSWER
}

# Keys go by their names.
e2e_keycode() { echo "$1"; }
