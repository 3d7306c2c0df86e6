# CMake toolchain file for the handheld target (ARM Linux, Debian armel ABI).
#
#   tools/gp2x-sysroot && cmake --preset gp2x      (the build folder build-gp2x)
#
# Cache variables:
#   ZEB_CROSS_PREFIX   cross tool prefix (default arm-linux-gnueabi-)
#   ZEB_GP2X_SYSROOT   ARM sysroot made by tools/gp2x-sysroot (default: the
#                      ZEB_GP2X_SYSROOT environment variable, else
#                      <repo>/.cache/gp2x-sysroot), or an SDK's sysroot,
#                      which is used as it is
#
# Configuring installs nothing: the sysroot and the cross tools must be there
# (tools/gp2x-sysroot makes the one and installs the others, and
# tools/check-gp2x runs it first).
#
# Libraries are found with pkg-config inside the sysroot, e.g.
#   pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl SDL_image SDL_ttf SDL_mixer)
# and target binaries run under qemu-arm through CMAKE_CROSSCOMPILING_EMULATOR,
# so add_test()/ctest work unchanged.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabi)
# The target variant this toolchain builds for: the tests and the benchmarks
# of the build are that variant's (tests/CMakeLists.txt, bench/CMakeLists.txt).
set(ZEB_CROSS_VARIANT gp2x)

set(ZEB_CROSS_PREFIX "arm-linux-gnueabi-" CACHE STRING
    "Prefix of the ARM cross tools (gcc, g++, ...)")

if(DEFINED ENV{ZEB_GP2X_SYSROOT} AND NOT "$ENV{ZEB_GP2X_SYSROOT}" STREQUAL "")
  set(_zeb_default_sysroot "$ENV{ZEB_GP2X_SYSROOT}")
else()
  set(_zeb_default_sysroot "${CMAKE_CURRENT_LIST_DIR}/../.cache/gp2x-sysroot")
endif()
set(ZEB_GP2X_SYSROOT "${_zeb_default_sysroot}" CACHE PATH
    "ARM sysroot holding the SDL 1.2 development files (see tools/gp2x-sysroot)")
get_filename_component(_zeb_sysroot "${ZEB_GP2X_SYSROOT}" ABSOLUTE)

# try_compile() projects re-read this file with a fresh cache: hand them ours.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZEB_CROSS_PREFIX ZEB_GP2X_SYSROOT)
list(REMOVE_DUPLICATES CMAKE_TRY_COMPILE_PLATFORM_VARIABLES)

# A sysroot that exists and was not made by tools/gp2x-sysroot (an SDK's) is
# used as it is; one of ours must be complete.
if(EXISTS "${_zeb_sysroot}" AND NOT EXISTS "${_zeb_sysroot}/.gp2x-sysroot-owned")
  if(NOT IS_DIRECTORY "${_zeb_sysroot}/usr/include")
    message(FATAL_ERROR "gp2x: ${_zeb_sysroot} has no usr/include; is it a sysroot?")
  endif()
elseif(NOT EXISTS "${_zeb_sysroot}/.gp2x-sysroot-complete")
  message(FATAL_ERROR "gp2x: no complete ARM sysroot at ${_zeb_sysroot}; run "
                      "tools/gp2x-sysroot (or set ZEB_GP2X_SYSROOT)")
endif()

# --- compilers -------------------------------------------------------------
find_program(_zeb_cc  "${ZEB_CROSS_PREFIX}gcc" NO_CACHE)
find_program(_zeb_cxx "${ZEB_CROSS_PREFIX}g++" NO_CACHE)
if(NOT _zeb_cc OR NOT _zeb_cxx)
  message(FATAL_ERROR "gp2x: ${ZEB_CROSS_PREFIX}gcc/g++ not found "
                      "(tools/gp2x-sysroot installs Debian's, or set ZEB_CROSS_PREFIX)")
endif()
set(CMAKE_C_COMPILER   "${_zeb_cc}")
set(CMAKE_CXX_COMPILER "${_zeb_cxx}")

# --- sysroot and search modes ----------------------------------------------
set(CMAKE_SYSROOT "${_zeb_sysroot}")
set(CMAKE_FIND_ROOT_PATH "${_zeb_sysroot}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)   # host tools (pkg-config, ...)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)    # target libs from the sysroot
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# --- pkg-config -------------------------------------------------------------
# The host pkg-config is used, pointed at the sysroot's .pc files only; the
# sysroot dir is prefixed to the -I/-L paths it prints.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${_zeb_sysroot}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${_zeb_sysroot}/usr/lib/arm-linux-gnueabi/pkgconfig:${_zeb_sysroot}/usr/share/pkgconfig:${_zeb_sysroot}/usr/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# --- linking ----------------------------------------------------------------
# A cross ld does not follow DT_RUNPATH nor the target's ld.so.conf, so give it
# the multiarch dirs (and the plain ones of an SDK's sysroot) to resolve the
# transitive shared libs (SDL -> asound, pulse, X11, ...) at link time.
set(_zeb_rpath_link "")
foreach(_zeb_dir lib/arm-linux-gnueabi usr/lib/arm-linux-gnueabi
                 usr/lib/arm-linux-gnueabi/pulseaudio lib usr/lib)
  string(APPEND _zeb_rpath_link " -Wl,-rpath-link,${_zeb_sysroot}/${_zeb_dir}")
endforeach()
set(CMAKE_EXE_LINKER_FLAGS_INIT    "${_zeb_rpath_link}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${_zeb_rpath_link}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${_zeb_rpath_link}")

# --- running target binaries --------------------------------------------------
find_program(_zeb_qemu qemu-arm NO_CACHE)
if(NOT _zeb_qemu)
  set(_zeb_qemu qemu-arm)   # Debian's qemu-user, which tools/gp2x-sysroot installs
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR "${_zeb_qemu};-L;${_zeb_sysroot}")
