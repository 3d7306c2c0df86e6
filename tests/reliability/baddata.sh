#!/usr/bin/env bash
# baddata.sh <asset> <variant> <data dir> <program>...
# Runs each frames stand-in build of the demo through all twelve stages in a
# scratch directory holding the demo's data files with <asset> spoilt as
# <variant> (see spoil in lib.sh); an unreadable file is tried as uid 65534
# when we are root. Each run must end with status 0 and write nothing on
# stderr. Exit 77 (skip) when the unreadable case cannot be made here.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
asset=$1 variant=$2 data=$3
shift 3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$data/DejaVuSans.ttf" "$data/morlo.jpg" "$data/zeb.ogg" "$work/"
demo_script >"$work/script"
chmod 644 "$work/script"
spoil "$work/$asset" "$variant"

run=()
if [[ $variant == unreadable ]]; then
  if [[ $(id -u) -eq 0 ]]; then
    run=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    for p in "$@"; do
      if ! "${run[@]}" test -x "$p" 2>/dev/null; then
        echo "skip: $p is not executable as uid 65534"
        exit 77
      fi
    done
  fi
  if "${run[@]}" test -r "$work/$asset"; then
    echo "skip: a mode 000 file is still readable here"
    exit 77
  fi
fi

# SIGKILL: SDL turns SIGTERM into a quit event, which a program stuck in a
# decoder never reads.
fail=0
for p in "$@"; do
  status=0
  (cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZEB_SCALE=1 ZEB_FRAMES_SCRIPT=script \
     timeout -s KILL 60 "${run[@]}" "$p" 2>"$work/stderr") || status=$?
  if [[ $status -ne 0 || -s $work/stderr ]]; then
    echo "FAIL: $(basename "$p") with $asset $variant: status $status, stderr:"
    cat "$work/stderr"
    fail=1
  else
    echo "ok: $(basename "$p") with $asset $variant"
  fi
done
exit $fail
