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
# The demo in a window at scale 3, its frames against the unscaled ones.
add_test(NAME e2e_scale COMMAND bash ${e2e}/scale.sh $<TARGET_FILE:zebdemo> ${data})

# The desktop demo with frames of 6 ms and more (e2e/slow.c in front of
# screenswap): every call comes after its deadline, and still every key and
# every quit request must reach it. tools/soak runs it too.
add_executable(zebdemo_slow ${PROJECT_SOURCE_DIR}/demo/main.cpp e2e/slow.c)
target_link_libraries(zebdemo_slow PRIVATE zeb)
target_compile_options(zebdemo_slow PRIVATE -Wall -Wextra)
target_link_options(zebdemo_slow PRIVATE -Wl,--wrap=zeb_screenswap)
add_test(NAME e2e_run_slow COMMAND bash ${e2e}/run.sh $<TARGET_FILE:zebdemo_slow> ${data} $<TARGET_FILE:e2e_xtool>)
add_test(NAME e2e_quit_slow COMMAND bash ${e2e}/quit.sh $<TARGET_FILE:zebdemo_slow> ${data} $<TARGET_FILE:e2e_xtool>)
# The demo keeps its labels and picture to the end by design, and SDL's X11
# driver leaves a few strings behind, so a sanitized demo checks memory
# errors here but not leaks.
set_tests_properties(e2e_run e2e_quit e2e_nodata e2e_scale e2e_run_slow e2e_quit_slow PROPERTIES
  TIMEOUT 300 ENVIRONMENT ASAN_OPTIONS=detect_leaks=0)
endif()
