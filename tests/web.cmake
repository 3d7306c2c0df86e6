# The desktop's side of the web's pixel sets: pixels_desktop writes the
# desktop's hash of every step of tests/web/pixels.cpp (each drawing call
# checked against the reference drawing), which the web build's test
# web_pixels compares the web's with. No ctest test of its own here.
if(NOT CMAKE_CROSSCOMPILING)
  include(${CMAKE_CURRENT_SOURCE_DIR}/web/pixels.cmake)
  add_executable(pixels_desktop web/pixels.cpp oracle.cpp)
  target_link_libraries(pixels_desktop PRIVATE zeb-test-support zeb-test-base zeb)
  target_compile_options(pixels_desktop PRIVATE -Wall -Wextra -ffp-contract=off)
  target_compile_definitions(pixels_desktop PRIVATE ZEB_SUITE_SUFFIX=)  # no suites, the desktop's names
endif()
