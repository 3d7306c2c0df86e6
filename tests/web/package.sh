#!/usr/bin/env bash
# package.sh <web build folder> <work folder> <host zeb-frames>: the
# installed web package as a game builds on it: the build installed into a
# fresh prefix, the C++ example configured with Debian's emcmake and
# find_package(zeb) (zeb::zeb-web, zeb_web_page, zeb::test and
# zeb_add_frame_test, with the host's zeb-frames), built, and its page run
# in headless Chromium until start ends it with status 0, having found its
# sound, configured with no build type, which builds it as Release (its
# wasm within 5% of an explicit Release build's); then its frame test,
# through ctest, against the golden frames of the desktop's; the C example
# built the same way from its C-only project.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
build=$1 work=$2 frames=$3
rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
NODE_PATH=${NODE_PATH:-/usr/share/nodejs} emcmake cmake -S "$E2E_ROOT/examples/cpp" -B "$work/cpp" \
  -DCMAKE_FIND_ROOT_PATH="$work/prefix" -DZEB_FRAMES="$frames" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log" >&2; echo "FAIL: the example does not configure against the package" >&2; exit 1; }
NODE_PATH=${NODE_PATH:-/usr/share/nodejs} cmake --build "$work/cpp" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log" >&2; echo "FAIL: the example does not build against the package" >&2; exit 1; }
for f in shooter-web.html shooter-web.js shooter-web.wasm shooter-web.data shooter-frames-web.js; do
  [[ -f $work/cpp/$f ]] || { echo "FAIL: no $f" >&2; exit 1; }
done
NODE_PATH=${NODE_PATH:-/usr/share/nodejs} emcmake cmake -S "$E2E_ROOT/examples/c" -B "$work/c" \
  -DCMAKE_FIND_ROOT_PATH="$work/prefix" >"$work/configure-c.log" 2>&1 ||
  { cat "$work/configure-c.log" >&2; echo "FAIL: the C example does not configure against the package" >&2; exit 1; }
NODE_PATH=${NODE_PATH:-/usr/share/nodejs} cmake --build "$work/c" >"$work/build-c.log" 2>&1 ||
  { cat "$work/build-c.log" >&2; echo "FAIL: the C example does not build against the package" >&2; exit 1; }
# The page that docs/API.md names for a build without CMake.
[[ -f $work/prefix/lib/cmake/zeb/web.html ]] || { echo "FAIL: no lib/cmake/zeb/web.html installed" >&2; exit 1; }
for f in ball-web.html ball-web.js ball-web.wasm ball-web.data; do
  [[ -f $work/c/$f ]] || { echo "FAIL: no $f" >&2; exit 1; }
done
# Configured without a build type, the example is a Release build: its wasm
# within 5% of the size of one configured as Release.
grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$work/cpp/CMakeCache.txt" ||
  { echo "FAIL: without a build type the example's build type is $(grep '^CMAKE_BUILD_TYPE' "$work/cpp/CMakeCache.txt")" >&2; exit 1; }
NODE_PATH=${NODE_PATH:-/usr/share/nodejs} emcmake cmake -S "$E2E_ROOT/examples/cpp" -B "$work/release" \
  -DCMAKE_FIND_ROOT_PATH="$work/prefix" -DZEB_FRAMES="$frames" -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" 2>&1 &&
  NODE_PATH=${NODE_PATH:-/usr/share/nodejs} cmake --build "$work/release" >"$work/build.log" 2>&1 ||
  { cat "$work/configure.log" "$work/build.log" >&2; echo "FAIL: the example does not build as Release" >&2; exit 1; }
plain=$(stat -c %s "$work/cpp/shooter-web.wasm")
release=$(stat -c %s "$work/release/shooter-web.wasm")
((plain * 100 <= release * 105 && plain * 100 >= release * 95)) ||
  { echo "FAIL: the example's wasm is $plain bytes without a build type, $release as Release" >&2; exit 1; }

e2e_browser "$work/cpp"
e2e_launch shooter-web.html "$work"
e2e_run 0.3
e2e_web status && [[ $E2E_ANSWER == running ]] || e2e_fail "the example ended before start"
e2e_keys keydown Return
e2e_status || e2e_fail "the example did not end at start"
((E2E_RC == 0)) || e2e_fail "the example's exit status $E2E_RC, not 0"
! grep -q "no sound" "$E2E_TMP/demo.log" || e2e_fail "the example found no sound"
ctest --test-dir "$work/cpp" -V >"$work/ctest.log" 2>&1 && grep -q "all 33 frames match" "$work/ctest.log" &&
  ! grep -Eq "no sound|handed the thread" "$work/ctest.log" ||
  { cat "$work/ctest.log" >&2; echo "FAIL: the example's frame test in the browser" >&2; exit 1; }
echo "ok: the examples built with emcmake against the installed package (C++, and C from a C-only project), the C++ one's page ran and ended with status 0," \
  "its frame test in the browser presented the desktop's golden frames"
