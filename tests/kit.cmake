# The frames kit itself, on a small game of its own (kit/probe.c) linked
# with zeb::test; zeb-frames is tested where it is built (host builds).
add_executable(kit_probe kit/probe.c)
target_link_libraries(kit_probe PRIVATE zeb zeb::test)
target_compile_options(kit_probe PRIVATE -Wall -Wextra)

zeb_gtest(test_kit zeb test_kit.cpp)
add_dependencies(test_kit kit_probe)
target_include_directories(test_kit PRIVATE ${PROJECT_SOURCE_DIR}/kit)
target_compile_definitions(test_kit PRIVATE PROBE="$<TARGET_FILE:kit_probe>" SOURCE_DIR="${PROJECT_SOURCE_DIR}")
if(TARGET zeb-frames)
  add_dependencies(test_kit zeb-frames)
  target_link_libraries(test_kit PRIVATE PNG::PNG GIF::GIF)
  target_compile_definitions(test_kit PRIVATE ZEB_FRAMES="$<TARGET_FILE:zeb-frames>")

  # zeb_add_frame_test itself, on the probe with a high score that it reads
  # from the DATA file (3) and saves one higher, in the working directory
  # and in the home folder: every run must start from the file, not from
  # what the run before saved (and the HOME given is one that does not
  # exist, for the scratch folder to stand in for). And a run held to LIMIT
  # frames, ending with the STATUS of a run past its limit. The probe draws
  # no deadline here: these frames are the kit's, not zeb's frame loop's.
  foreach(where "" ~/)
    string(REPLACE "~/" "_home" t kit_frames_score${where})
    zeb_add_frame_test(${t} kit_probe kit/score.script kit/score-frames DATA kit/score
                       ENVIRONMENT PROBE_SAVE=${where}score PROBE_FRAMES=4 PROBE_STILL=1 HOME=/nonexistent)
  endforeach()
  zeb_add_frame_test(kit_frames_limit kit_probe kit/score.script kit/limit-frames
                     LIMIT 3 STATUS 3 ENVIRONMENT PROBE_FRAMES=100000 PROBE_STILL=1)
endif()

# A recording on a private X server with real key presses, replayed.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME kit_record_x11
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/kit/record.sh $<TARGET_FILE:kit_probe> $<TARGET_FILE:e2e_xtool>)
  set_tests_properties(kit_record_x11 PROPERTIES TIMEOUT 300 LABELS e2e ENVIRONMENT ASAN_OPTIONS=detect_leaks=0)
endif()
