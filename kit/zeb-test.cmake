# zeb_add_frame_test(<name> <target> <script> <golden-dir>
#                    [ARGS <arg>...] [DATA <file-or-dir>...] [ENVIRONMENT <NAME=value>...]
#                    [WORKING_DIRECTORY <dir>] [LIMIT <frames>] [STATUS <status>])
# A ctest test that runs <target> (a game linked with zeb::test) under
# zeb-frames on <script> and compares every frame it presents with the golden
# run in <golden-dir>; relative paths are from the calling CMakeLists.txt.
# Each run starts in an empty folder of its own, <build dir>/zeb-frames/<name>/scratch,
# which is also the game's HOME, with each DATA file copied in, and the files
# of each DATA folder (as zeb_web_page does), so that what one run writes (a
# high score, settings) is gone before the next;
# ARGS are the game's arguments as given (a relative path names a file of
# the scratch folder). With WORKING_DIRECTORY the game runs in <dir> itself
# instead, for a game that writes nothing. ENVIRONMENT sets variables for the
# run. On a difference the test's output names the frames, and their
# expected, actual and difference pictures are in <build dir>/zeb-frames/<name>.
# Run the test with ZEB_FRAMES_UPDATE=1 in the environment to store the run
# as the golden one.
#
# In a web build (emcmake) <target> is a game linked with zeb::zeb-web and
# zeb::test, and the same test runs it in headless Chromium: the host's
# zeb-frames (ZEB_FRAMES, found on PATH unless set: the desktop package's
# bin/zeb-frames) runs the web tools' frames.mjs (ZEB_WEB_TOOLS, which the
# package sets) with node (ZEB_NODE) in the game's place, on the browser
# ZEB_CHROMIUM, which gives the page the scratch folder's files, the
# script, the arguments and the ENVIRONMENT.
if(EMSCRIPTEN)
  find_program(ZEB_FRAMES zeb-frames DOC "The host's zeb-frames, which runs the web's frame tests")
  find_program(ZEB_NODE NAMES node nodejs DOC "node, which runs the web's frame tests")
  find_program(ZEB_CHROMIUM chromium DOC "The browser of the web's frame tests")
  if(ZEB_FRAMES AND NOT TARGET zeb::frames)
    add_executable(zeb::frames IMPORTED GLOBAL)
    set_target_properties(zeb::frames PROPERTIES IMPORTED_LOCATION ${ZEB_FRAMES})
  endif()
endif()

function(zeb_add_frame_test name target script golden)
  if(NOT TARGET zeb::frames AND EMSCRIPTEN)
    message(FATAL_ERROR "zeb_add_frame_test(${name}): no zeb-frames for the web's frame tests: set ZEB_FRAMES to the host's (bin/zeb-frames of zeb installed for the desktop)")
  elseif(NOT TARGET zeb::frames)
    message(FATAL_ERROR "zeb_add_frame_test(${name}): this zeb has no zeb-frames (built without libpng, giflib or libzstd)")
  endif()
  cmake_parse_arguments(PARSE_ARGV 4 arg "" "WORKING_DIRECTORY;LIMIT;STATUS" "ARGS;DATA;ENVIRONMENT")
  if(DEFINED arg_WORKING_DIRECTORY AND DEFINED arg_DATA)
    message(FATAL_ERROR "zeb_add_frame_test(${name}): DATA goes into the scratch folder, which WORKING_DIRECTORY replaces")
  endif()
  cmake_path(ABSOLUTE_PATH script BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  cmake_path(ABSOLUTE_PATH golden BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set(cmd $<TARGET_FILE:zeb::frames> --script ${script} --out ${CMAKE_CURRENT_BINARY_DIR}/zeb-frames/${name})
  if(DEFINED arg_LIMIT)
    list(APPEND cmd --limit ${arg_LIMIT})
  endif()
  if(DEFINED arg_STATUS)
    list(APPEND cmd --status ${arg_STATUS})
  endif()
  if(NOT DEFINED arg_WORKING_DIRECTORY)
    list(APPEND cmd --scratch)
  endif()
  foreach(d IN LISTS arg_DATA)
    cmake_path(ABSOLUTE_PATH d BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND cmd --data ${d})
  endforeach()
  set(program $<TARGET_FILE:${target}>)
  if(EMSCRIPTEN)
    if(NOT ZEB_NODE OR NOT ZEB_CHROMIUM OR NOT EXISTS ${ZEB_WEB_TOOLS}/node_modules/playwright-core)
      message(FATAL_ERROR "zeb_add_frame_test(${name}): the web's frame tests need node (ZEB_NODE), chromium (ZEB_CHROMIUM) and playwright-core in ${ZEB_WEB_TOOLS}/node_modules (npm ci there)")
    endif()
    set(program ${ZEB_NODE} ${ZEB_WEB_TOOLS}/frames.mjs)
    foreach(e IN LISTS arg_ENVIRONMENT)
      list(APPEND program --env ${e})
    endforeach()
    list(APPEND program $<TARGET_FILE:${target}>)
    list(APPEND arg_ENVIRONMENT ZEB_CHROMIUM=${ZEB_CHROMIUM})
  endif()
  add_test(NAME ${name} COMMAND ${cmd} ${golden} -- ${program} ${arg_ARGS})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  if(DEFINED arg_WORKING_DIRECTORY)
    cmake_path(ABSOLUTE_PATH arg_WORKING_DIRECTORY BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
  endif()
  if(DEFINED arg_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
  endif()
endfunction()
