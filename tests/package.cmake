# The installed package as a consumer sees it: install this build into a
# fresh prefix under the build tree, build the examples out of tree against
# it and run them headless. Each must end with status 0. The examples are
# built with the host's tools, so a cross build skips this.
if(NOT CMAKE_CROSSCOMPILING)
  set(pkg_flags "-O2 -Wall -Wextra -Werror")
  if(ZEB_SANITIZE)
    string(APPEND pkg_flags " -g -fsanitize=address,undefined")
  endif()
  add_test(NAME package
           COMMAND ${CMAKE_SOURCE_DIR}/examples/run ${CMAKE_BINARY_DIR}
                   ${CMAKE_CURRENT_BINARY_DIR}/package)
  set_tests_properties(package PROPERTIES TIMEOUT 300 ENVIRONMENT
    "CMAKE=${CMAKE_COMMAND};CTEST=${CMAKE_CTEST_COMMAND};CC=${CMAKE_C_COMPILER};CXX=${CMAKE_CXX_COMPILER};CFLAGS=${pkg_flags};CXXFLAGS=${pkg_flags}")
endif()
