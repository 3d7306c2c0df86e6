# The frames kit itself, on a small game of its own (kit/probe.c) linked
# with zeb::test; zeb-frames is tested where it is built (host builds).
add_executable(kit_probe kit/probe.c)
target_link_libraries(kit_probe PRIVATE zeb zeb::test)
target_compile_options(kit_probe PRIVATE -Wall -Wextra)

zeb_gtest(test_kit zeb test_kit.cpp)
add_dependencies(test_kit kit_probe)
target_compile_definitions(test_kit PRIVATE PROBE="$<TARGET_FILE:kit_probe>")
if(TARGET zeb-frames)
  add_dependencies(test_kit zeb-frames)
  target_link_libraries(test_kit PRIVATE PNG::PNG GIF::GIF)
  target_compile_definitions(test_kit PRIVATE ZEB_FRAMES="$<TARGET_FILE:zeb-frames>")
endif()

# A recording on a private X server with real key presses, replayed.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME kit_record_x11
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/kit/record.sh $<TARGET_FILE:kit_probe> $<TARGET_FILE:e2e_xtool>)
  set_tests_properties(kit_record_x11 PROPERTIES TIMEOUT 300 LABELS e2e ENVIRONMENT ASAN_OPTIONS=detect_leaks=0)
endif()
