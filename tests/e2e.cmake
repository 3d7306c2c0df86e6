# End-to-end tests: the real desktop demo on a private X server (Xvfb),
# driven by real key presses, its window's screenshots checked.
if(NOT CMAKE_CROSSCOMPILING)  # needs an X server and the demo running on the host
add_executable(e2e_xtool e2e/xtool.c)
target_link_libraries(e2e_xtool PRIVATE X11)
target_compile_options(e2e_xtool PRIVATE -Wall -Wextra)

set(e2e ${CMAKE_CURRENT_SOURCE_DIR}/e2e)
set(data ${PROJECT_SOURCE_DIR}/data)
add_test(NAME e2e_run COMMAND bash ${e2e}/run.sh $<TARGET_FILE:zebdemo> ${data} $<TARGET_FILE:e2e_xtool>)
add_test(NAME e2e_quit COMMAND bash ${e2e}/quit.sh $<TARGET_FILE:zebdemo> ${data} $<TARGET_FILE:e2e_xtool>)
add_test(NAME e2e_nodata COMMAND bash ${e2e}/nodata.sh $<TARGET_FILE:zebdemo>)
# The demo keeps its labels and picture to the end by design, and SDL's X11
# driver leaves a few strings behind, so a sanitized demo checks memory
# errors here but not leaks.
set_tests_properties(e2e_run e2e_quit e2e_nodata PROPERTIES
  TIMEOUT 300 LABELS e2e ENVIRONMENT ASAN_OPTIONS=detect_leaks=0)
endif()
