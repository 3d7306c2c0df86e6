# Reliability: fuzz targets (replayed over their seeds here, fuzzed in a clang
# build with ZEB_FUZZ=ON by tools/fuzz), the quit events, bad data files for the
# demo and a leak check of a whole demo run.

set(fuzzdir ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)
# Target name, source, loader number (the loader target is built per loader).
set(fuzz_targets draw draw.cpp - events events.cpp - image loaders.cpp 0
                 sound loaders.cpp 1 music loaders.cpp 2 font loaders.cpp 3)

# fuzz_target(<name> <source> <loader>): fuzz_<name> under libFuzzer when
# ZEB_FUZZ is on; always fuzz_replay_<name>, run over the seeds by ctest.
function(fuzz_target name src loader)
  set(exes fuzz_replay_${name})
  add_executable(fuzz_replay_${name} ${fuzzdir}/${src} ${fuzzdir}/replay.cpp)
  if(ZEB_FUZZ)
    list(APPEND exes fuzz_${name})
    add_executable(fuzz_${name} ${fuzzdir}/${src})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  endif()
  foreach(exe IN LISTS exes)
    target_link_libraries(${exe} PRIVATE zeb-test-support zeb-test-base zeb)
    target_compile_options(${exe} PRIVATE -Wall -Wextra)
    if(NOT loader STREQUAL "-")
      target_compile_definitions(${exe} PRIVATE ZEB_LOADER=${loader})
    endif()
  endforeach()
  add_test(NAME fuzz_seeds_${name} COMMAND fuzz_replay_${name} ${fuzzdir}/${name})
  set_tests_properties(fuzz_seeds_${name} PROPERTIES ENVIRONMENT "${ZEB_HEADLESS}")
  # The mixer's own leaks are suppressed by the names of its functions, which
  # only a full unwinding of each allocation finds (see tools/fuzz).
  if(name STREQUAL music)
    set_property(TEST fuzz_seeds_${name} APPEND PROPERTY ENVIRONMENT ASAN_OPTIONS=fast_unwind_on_malloc=0)
  endif()
endfunction()

while(fuzz_targets)
  list(POP_FRONT fuzz_targets name src loader)
  fuzz_target(${name} ${src} ${loader})
endwhile()

zeb_gtest(test_quit zeb reliability/quit.cpp)
target_include_directories(test_quit PRIVATE ${fuzzdir})

# Bad data files: every spoilt form of each of the demo's three files, the
# frames stand-in builds of both targets run through every stage.
# Host only: the scripts run the demo builds directly.
if(TARGET frames_desktop AND TARGET frames_handheld AND NOT CMAKE_CROSSCOMPILING)
  foreach(asset DejaVuSans.ttf morlo.jpg zeb.ogg)
    foreach(variant absent empty truncated garbage directory unreadable)
      add_test(NAME baddata_${asset}_${variant}
               COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/reliability/baddata.sh ${asset} ${variant}
                       ${PROJECT_SOURCE_DIR}/data $<TARGET_FILE:frames_desktop>
                       $<TARGET_FILE:frames_handheld>)
      # The demo keeps its labels and picture to the end by design; leaks are
      # memcheck_demo's to judge, a sanitized build checks memory errors here.
      set_tests_properties(baddata_${asset}_${variant} PROPERTIES SKIP_RETURN_CODE 77
                           ENVIRONMENT ASAN_OPTIONS=detect_leaks=0)
    endforeach()
  endforeach()
endif()

# No invalid access and no leak over whole runs of the demo; valgrind cannot
# run the sanitizer build.
if(TARGET frames_desktop AND TARGET frames_handheld AND NOT ZEB_SANITIZE AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME memcheck_demo
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/reliability/memcheck.sh
                   ${CMAKE_CURRENT_SOURCE_DIR}/reliability/valgrind.supp ${PROJECT_SOURCE_DIR}/data
                   $<TARGET_FILE:frames_desktop> $<TARGET_FILE:frames_handheld>)
  set_tests_properties(memcheck_demo PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
