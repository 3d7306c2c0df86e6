# Install rules for every target variant of ZEB_VARIANTS: its static library
# with the header, a CMake package (find_package(zeb) gives zeb::<library>)
# and a pkg-config file <library>.pc, plus its demo program and the data.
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

configure_package_config_file(cmake/zebConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/zebConfig.cmake INSTALL_DESTINATION ${zeb_cmakedir})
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
# handheld); the demo programs read their data from the working directory,
# so they are run from share/zeb.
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
  configure_file(cmake/zeb.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${pc_lib}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${pc_lib}.pc DESTINATION ${pcdir})
  get_target_property(program ${pc_lib} ZEB_PROGRAM)
  list(APPEND programs ${program})
endforeach()

install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/DejaVuSans.ttf data/DejaVuSans.LICENSE data/morlo.jpg data/zeb.ogg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zeb)
