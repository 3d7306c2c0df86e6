# Frame-exact runs of the demo: the demo linked with the frames kit (kit/),
# whose stand-ins take the place of SDL's clock, event queue and present (and
# stand in front of screenswap, for the time a frame takes to draw), once per
# target. The handheld build is core.cmake's, whose menu directory does not
# exist, so its exec at exit fails and the exit status comes through.
foreach(v desktop handheld)
  add_executable(frames_${v} ${PROJECT_SOURCE_DIR}/demo/main.cpp)
  target_compile_options(frames_${v} PRIVATE -Wall -Wextra)
endforeach()
target_link_libraries(frames_desktop PRIVATE zeb zeb::test)
target_link_libraries(frames_handheld PRIVATE zeb-core-nomenu zeb::test)

zeb_gtest(test_frames zeb test_frames.cpp)
add_dependencies(test_frames frames_desktop frames_handheld)
target_include_directories(test_frames PRIVATE ${PROJECT_SOURCE_DIR}/kit)
target_compile_definitions(test_frames PRIVATE
  FRAMES_DESKTOP="$<TARGET_FILE:frames_desktop>" FRAMES_HANDHELD="$<TARGET_FILE:frames_handheld>"
  DATA_DIR="${PROJECT_SOURCE_DIR}/data")
