# Install rules for every target variant of ZEB_VARIANTS: its static library
# with the header, a CMake package (find_package(zeb) gives zeb::<library>)
# and a pkg-config file <library>.pc, plus its demo program and the data.
# The web build installs its demo as its site (share/zeb/web/), and the
# package's zeb_web_page() with the page (lib/cmake/zeb/), and FreeType's
# licence beside the others (zeb-web holds FreeType).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(zeb_cmakedir ${CMAKE_INSTALL_LIBDIR}/cmake/zeb)

# A sanitized library needs its runtime in every program that links it.
set(zeb_sanitize_link "")
if(ZEB_SANITIZE)
  set(zeb_sanitize_link -fsanitize=address,undefined)
  foreach(lib IN LISTS ZEB_VARIANTS)
    target_link_options(${lib} INTERFACE $<INSTALL_INTERFACE:${zeb_sanitize_link}>)
  endforeach()
endif()

install(TARGETS ${ZEB_VARIANTS} EXPORT zebTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES lib/zeb.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT zebTargets NAMESPACE zeb:: DESTINATION ${zeb_cmakedir})

set(zeb_package_web FALSE)
if(EMSCRIPTEN)
  set(zeb_package_web TRUE)
endif()
set(zeb_lsan_supp ${CMAKE_INSTALL_DATADIR}/zeb/lsan.supp)
configure_package_config_file(cmake/zebConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/zebConfig.cmake INSTALL_DESTINATION ${zeb_cmakedir}
  PATH_VARS zeb_lsan_supp)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/zebConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/zebConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/zebConfigVersion.cmake
        DESTINATION ${zeb_cmakedir})

# The .pc files find the prefix from their own place, so a moved tree works.
set(pcdir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH pc_up /${pcdir} /)
list(JOIN zeb_sanitize_link " " pc_extra_libs)
if(pc_extra_libs)
  set(pc_extra_libs " ${pc_extra_libs}")
endif()
# Cflags carry the library's public definitions (ZEB_HANDHELD=1 for the
# handheld, ZEB_WEB=1 for the web) and Libs the link options the library
# asks of every program (the web's); the demo programs read their data from
# the working directory, so they are run from share/zeb. The web's SDL is
# emscripten's own, which pkg-config does not know.
set(pc_requires "sdl SDL_image SDL_ttf SDL_mixer flac")
if(EMSCRIPTEN)
  set(pc_requires "")
endif()
set(programs "")
foreach(pc_lib IN LISTS ZEB_VARIANTS)
  get_target_property(pc_what ${pc_lib} ZEB_WHAT)
  get_target_property(defs ${pc_lib} INTERFACE_COMPILE_DEFINITIONS)
  set(pc_cflags "")
  foreach(def IN LISTS defs)
    if(def)
      string(APPEND pc_cflags " -D${def}")
    endif()
  endforeach()
  get_target_property(opts ${pc_lib} INTERFACE_LINK_OPTIONS)
  set(pc_lib_options "${pc_extra_libs}")
  foreach(opt IN LISTS opts)
    if(opt AND NOT opt MATCHES "INSTALL_INTERFACE")
      string(APPEND pc_lib_options " ${opt}")
    endif()
  endforeach()
  configure_file(cmake/zeb.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${pc_lib}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${pc_lib}.pc DESTINATION ${pcdir})
  get_target_property(program ${pc_lib} ZEB_PROGRAM)
  list(APPEND programs ${program})
endforeach()

if(EMSCRIPTEN)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/site/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zeb/web)
  install(FILES cmake/zeb-web.cmake lib/web.html DESTINATION ${zeb_cmakedir})
  install(FILES ${ZEB_FREETYPE_SOURCE}/docs/FTL.TXT DESTINATION ${CMAKE_INSTALL_DATADIR}/zeb
          RENAME FreeType.LICENSE)
else()
  install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The leak suppressions of the SDL stack, for a game's sanitized builds.
  install(FILES tests/reliability/lsan.supp DESTINATION ${CMAKE_INSTALL_DATADIR}/zeb)  # zeb_lsan_supp
endif()
install(FILES data/DejaVuSans.ttf data/DejaVuSans.LICENSE data/morlo.jpg data/zeb.ogg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zeb)
