# Install rules: both static libraries with the header, a CMake package
# (find_package(zeb) gives zeb::zeb and zeb::zeb-gp2x) and pkg-config files
# zeb.pc and zeb-gp2x.pc, plus the two demo programs and their data.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(zeb_cmakedir ${CMAKE_INSTALL_LIBDIR}/cmake/zeb)

# A sanitized library needs its runtime in every program that links it.
set(zeb_sanitize_link "")
if(ZEB_SANITIZE)
  set(zeb_sanitize_link -fsanitize=address,undefined)
  foreach(t zeb zeb-gp2x)
    target_link_options(${t} INTERFACE $<INSTALL_INTERFACE:${zeb_sanitize_link}>)
  endforeach()
endif()

install(TARGETS zeb zeb-gp2x EXPORT zebTargets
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
foreach(pc_lib zeb zeb-gp2x)
  if(pc_lib STREQUAL zeb)
    set(pc_what "desktop target")
    set(pc_cflags "")
  else()
    set(pc_what "handheld target")
    set(pc_cflags " -DZEB_HANDHELD=1")
  endif()
  configure_file(cmake/zeb.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${pc_lib}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${pc_lib}.pc DESTINATION ${pcdir})
endforeach()

# The demos read their data from the working directory: run them from
# share/zeb.
install(TARGETS zebdemo zebdemo-gp2x RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/DejaVuSans.ttf data/DejaVuSans.LICENSE data/morlo.jpg data/zeb.ogg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zeb)
