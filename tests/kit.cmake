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
