#!/usr/bin/env bash
# saves.sh <saves site folder>: a game's files outlive its page. The game of
# saves.c is served twice on one site (a/ and b/: two games to the
# browser), which keeps its profile on disk. Each run of a game must find
# what its last stored run wrote, in every way it wrote it, and no more:
# after a reload, after the browser restarts, not another game's; its data
# file as the site serves it now, and never in the storage; where the
# browser refuses storage (stand-ins in the page for no IndexedDB, a
# database that does not open, stores aborted for the quota), the game runs
# on with its files in memory, the page says so in one console line, and
# what was stored stays as it was.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
for game in a b; do
  mkdir -p "$work/site/$game"
  cp "$1"/saves.html "$1"/saves_web.* "$work/site/$game/"
done
export ZEB_PROFILE=$work/profile
e2e_browser "$work/site"
# Ends the driver, waiting (10 s at most) for the browser to close its
# profile before that is removed: the driver ends once it has closed the
# browser and its input has ended.
finish() {
  local n
  if [[ -n ${E2E_WEB_PID:-} ]]; then
    echo close >&"${E2E_WEB[1]}" 2>/dev/null || true
    eval "exec ${E2E_WEB[1]}>&-"
    for ((n = 0; n < 100; n++)); do
      [[ -n ${E2E_WEB_PID:-} ]] && kill -0 "$E2E_WEB_PID" 2>/dev/null || break
      sleep 0.1
    done
  fi
  e2e_webclose
  rm -rf "$work"
}
trap finish EXIT

refused="This game's saves last only until the page closes: the browser refuses to store them"

# game <k> <data> <driver command...>: the command (re)starts a game, whose
# run must be its k-th stored one: it finds run k - 1's saves and writes
# run k's, with the data file saying <data>.
game() {
  local k=$1 data=$2 found wrote
  shift 2
  : >"$E2E_TMP/demo.log"
  e2e_web "$@" || e2e_fail "the browser did not do: $*"
  e2e_until grep -q '^page: saves: wrote ' "$E2E_TMP/demo.log" || e2e_fail "$*: the game did not write its saves"
  ! grep -q '^page: error: ' "$E2E_TMP/demo.log" || e2e_fail "$*: the page reported an error"
  found="run $((k - 1)) open $((k - 1)) moved $((k - 1)) slot $((k - 1)) odd $(((k - 1) % 2)) tmp 0 data $data"
  wrote="run $k open $k moved $k slot $k odd $((k % 2)) tmp 0 data $data"
  grep -qx "page: saves: found $found" "$E2E_TMP/demo.log" ||
    e2e_fail "$*: run $k should have found: $found; it found: $(sed -n 's/^page: saves: found //p' "$E2E_TMP/demo.log")"
  grep -qx "page: saves: wrote $wrote" "$E2E_TMP/demo.log" ||
    e2e_fail "$*: run $k should have read back: $wrote; it read: $(sed -n 's/^page: saves: wrote //p' "$E2E_TMP/demo.log")"
}

# stored <game> <paths...>: the game's database holds exactly these files.
stored() {
  local game=$1 want
  shift
  want=$(printf '"%s",' "$@")
  e2e_web eval "(async () => { const db = await new Promise((ok, no) => { const o = indexedDB.open('zeb saves /$game/saves_web.js'); o.onsuccess = () => ok(o.result); o.onerror = no; });" \
    "const keys = await new Promise(ok => { const q = db.transaction('files').objectStore('files').getAllKeys(); q.onsuccess = () => ok(q.result); }); db.close(); return keys; })()" ||
    e2e_fail "the storage of game $game cannot be read"
  [[ $E2E_ANSWER == "[${want%,}]" ]] || e2e_fail "game $game's storage holds $E2E_ANSWER, not [${want%,}]"
}

# said <n> [<reason>]: lets the game run on a little; the page's console
# has since its start said n times that storage was refused, for that reason.
said() {
  local n
  if (($1)); then
    e2e_until grep -q "$refused" "$E2E_TMP/demo.log" || true
  fi
  e2e_run 0.3
  n=$(grep -c "$refused" "$E2E_TMP/demo.log" || true)
  ((n == $1)) || e2e_fail "the page said $n times that its storage was refused, not $1"
  (($1 == 0)) || grep -qF "$refused ($2)." "$E2E_TMP/demo.log" || e2e_fail "the refusal's reason is not $2"
  e2e_web status && [[ $E2E_ANSWER == running ]] || e2e_fail "the game stopped: $E2E_ANSWER"
}

game 1 "level one" open a/saves.html
said 0
game 2 "level one" reload
e2e_web restart || e2e_fail "the browser did not restart"
game 3 "level one" open a/saves.html
stored a /moved.txt /odd.txt /open.txt /run.txt /slots/1.txt
game 1 "level one" open b/saves.html

# A new version of game a's data: the same bytes but one word.
sed -i 's/level one/level two/' "$work/site/a/saves_web.data"
game 4 "level two" open a/saves.html
stored a /moved.txt /open.txt /run.txt /slots/1.txt

# The browser refuses storage: no IndexedDB at all (storage disabled), a
# database that does not open (a private window), every store aborted
# (the quota); the refused run finds its saves only where they could be
# read, and leaves the storage as it was.
refusals=(
  "SecurityError 1 Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('denied', 'SecurityError'); } });"
  "InvalidStateError 1 indexedDB.open = () => { const r = {}; setTimeout(() => { r.error = new DOMException('private', 'InvalidStateError'); r.onerror(); }); return r; };"
  "QuotaExceededError 5 const tx = IDBDatabase.prototype.transaction; IDBDatabase.prototype.transaction = function (names, mode) { const t = tx.call(this, names, mode); if (mode === 'readwrite') { Object.defineProperty(t, 'error', { value: new DOMException('full', 'QuotaExceededError') }); queueMicrotask(() => t.abort()); } return t; };"
)
for row in "${refusals[@]}"; do
  read -r reason k js <<<"$row"
  game "$k" "level two" open a/saves.html "$js"
  said 1 "$reason"
done
game 5 "level two" open a/saves.html
said 0
echo "ok: the saves outlive reloads and restarts, per game, without the data; a refusal leaves them in memory with one line"
