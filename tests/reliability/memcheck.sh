#!/usr/bin/env bash
# memcheck.sh <suppressions> <data dir> <program>...
# Runs each frames stand-in build of the demo through all twelve stages under
# valgrind's memcheck, once with the real data files and once with all three
# spoilt as garbage (the decoders' failure paths). Fails on any invalid read
# or write, use of uninitialised memory, bad free, or definitely lost block
# not in the suppressions. Exit 77 (skip) without valgrind.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
supp=$1 data=$2
shift 2
command -v valgrind >/dev/null || { echo "skip: no valgrind"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
for set in real garbage; do
  mkdir "$work/$set"
  cp "$data/DejaVuSans.ttf" "$data/morlo.jpg" "$data/zeb.ogg" "$work/$set/"
  [[ $set == garbage ]] && for a in DejaVuSans.ttf morlo.jpg zeb.ogg; do spoil "$work/$set/$a" garbage; done
  demo_script >"$work/$set/script"
  for p in "$@"; do
    log=$work/$set/$(basename "$p").log status=0
    (cd "$work/$set" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZEB_SCALE=1 ZEB_FRAMES_SCRIPT=script \
       timeout -s KILL 240 valgrind -q --error-exitcode=99 --leak-check=full --show-leak-kinds=definite \
       --errors-for-leak-kinds=definite --num-callers=40 --suppressions="$supp" \
       --log-file="$log" "$p") || status=$?
    if [[ $status -ne 0 ]]; then
      echo "FAIL: $(basename "$p") on $set data: status $status"
      cat "$log"
      fail=1
    else
      echo "ok: $(basename "$p") on $set data"
    fi
  done
done
exit $fail
