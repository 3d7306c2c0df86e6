# Frame-exact runs of the demo: the demo linked with the scripted stand-ins of
# frames/stub.cpp in place of SDL's clock, event queue and present (and in
# front of screenswap, for the time a frame takes to draw), once per target. The handheld build's menu directory does not exist, so its exec at
# exit fails and the exit status comes through.
zeb_library(zeb-frames-handheld HANDHELD MENU_DIR ${CMAKE_CURRENT_BINARY_DIR}/frames/nomenu)
foreach(v desktop handheld)
  add_executable(frames_${v} ${PROJECT_SOURCE_DIR}/demo/main.cpp
                 ${CMAKE_CURRENT_SOURCE_DIR}/frames/stub.cpp)
  target_compile_options(frames_${v} PRIVATE -Wall -Wextra)
  target_link_options(frames_${v} PRIVATE -Wl,--wrap=SDL_GetTicks,--wrap=SDL_PollEvent,--wrap=SDL_Flip,--wrap=screenswap)
endforeach()
target_link_libraries(frames_desktop PRIVATE zeb)
target_link_libraries(frames_handheld PRIVATE zeb-frames-handheld)
# The stand-ins record every frame; keep that quick in debug builds too.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/frames/stub.cpp PROPERTIES COMPILE_OPTIONS -O2)

zeb_gtest(test_frames zeb test_frames.cpp)
add_dependencies(test_frames frames_desktop frames_handheld)
target_compile_definitions(test_frames PRIVATE
  FRAMES_DESKTOP="$<TARGET_FILE:frames_desktop>" FRAMES_HANDHELD="$<TARGET_FILE:frames_handheld>"
  DATA_DIR="${PROJECT_SOURCE_DIR}/data")
