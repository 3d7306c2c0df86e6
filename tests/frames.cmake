# Frame-exact runs of the demo: the demo and the library compiled again with
# SDL's clock, event queue and present replaced by the scripted stand-ins of
# frames/stub.cpp, once per target. The handheld build's menu directory does
# not exist, so its exec at exit fails and the exit status comes through.
foreach(v desktop handheld)
  add_executable(frames_${v} ${PROJECT_SOURCE_DIR}/demo/main.cpp ${PROJECT_SOURCE_DIR}/lib/zeb.cpp
                 ${CMAKE_CURRENT_SOURCE_DIR}/frames/stub.cpp)
  target_include_directories(frames_${v} PRIVATE ${PROJECT_SOURCE_DIR}/lib)
  target_link_libraries(frames_${v} PRIVATE PkgConfig::SDL)
  target_compile_options(frames_${v} PRIVATE -Wall -Wextra -ffp-contract=off)
  target_link_options(frames_${v} PRIVATE -Wl,--wrap=SDL_GetTicks,--wrap=SDL_PollEvent,--wrap=SDL_Flip)
endforeach()
# The stand-ins record every frame; keep that quick in debug builds too.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/frames/stub.cpp PROPERTIES COMPILE_OPTIONS -O2)
target_compile_definitions(frames_handheld PRIVATE ZEB_HANDHELD=1
                           ZEB_MENU_DIR="${CMAKE_CURRENT_BINARY_DIR}/frames/nomenu")

zeb_gtest(test_frames zeb test_frames.cpp)
add_dependencies(test_frames frames_desktop frames_handheld)
target_compile_definitions(test_frames PRIVATE
  FRAMES_DESKTOP="$<TARGET_FILE:frames_desktop>" FRAMES_HANDHELD="$<TARGET_FILE:frames_handheld>"
  DATA_DIR="${PROJECT_SOURCE_DIR}/data")
