# CMake toolchain file for the web target: WebAssembly with Debian's
# emscripten (3.1.6), its output a script and a wasm file that a page loads.
#
#   cmake --preset web && cmake --build --preset web    (the build folder build-web)
#
# It is emscripten's own toolchain file (what `emcmake cmake` passes) with
# what Debian's package needs around it:
# - emcc runs its JavaScript passes under node with modules that Debian ships
#   as node packages under /usr/share/nodejs: NODE_PATH must name that
#   directory while configuring (set here) and while building (every compile
#   and link goes through `env NODE_PATH=...`, the launchers below);
# - Debian's cache of emscripten's system libraries is complete and frozen
#   (nothing is built into it, so no private copy is needed), and its ports
#   (emscripten's SDL2, SDL_image, ...) would download at build time, which
#   a machine without the network cannot: the library uses none of them;
# - node 20 has fetch(), and a script of emscripten 3.1.6 run under node then
#   fetches its wasm file by a URL that node refuses: node runs the target's
#   programs with --no-experimental-fetch (CMAKE_CROSSCOMPILING_EMULATOR),
#   so add_test()/ctest run them as they run the other targets' programs.
#
# Configuring installs nothing: `tools/deps web` installs emscripten, node,
# Chromium and the drivers, and tools/check-web runs it first.

# The variant this toolchain builds for; a web build builds it alone (cmake/web.cmake).
set(ZEB_CROSS_VARIANT web)

set(ZEB_NODE_PATH "/usr/share/nodejs" CACHE PATH
    "Node modules that Debian's emscripten runs its JavaScript passes with")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZEB_NODE_PATH)
list(REMOVE_DUPLICATES CMAKE_TRY_COMPILE_PLATFORM_VARIABLES)
set(ENV{NODE_PATH} "${ZEB_NODE_PATH}")

find_program(_zeb_emcc emcc NO_CACHE)
if(NOT _zeb_emcc)
  message(FATAL_ERROR "web: emcc not found (tools/deps web installs Debian's emscripten)")
endif()
execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE _zeb_emroot
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _zeb_emrc)
if(NOT _zeb_emrc EQUAL 0 OR NOT EXISTS "${_zeb_emroot}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "web: emscripten's toolchain file not found (em-config EMSCRIPTEN_ROOT: ${_zeb_emroot})")
endif()
include("${_zeb_emroot}/cmake/Modules/Platform/Emscripten.cmake")

foreach(_zeb_lang C CXX)
  set(CMAKE_${_zeb_lang}_COMPILER_LAUNCHER env NODE_PATH=${ZEB_NODE_PATH})
  set(CMAKE_${_zeb_lang}_LINKER_LAUNCHER env NODE_PATH=${ZEB_NODE_PATH})
endforeach()

find_program(_zeb_node node NO_CACHE)
if(NOT _zeb_node)
  set(_zeb_node node)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR "${_zeb_node};--no-experimental-fetch")
