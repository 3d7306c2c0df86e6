# Start-up, frames, events, colours, surfaces, loading, text and sound.
#
# The hand-over at exit is tested on two extra handheld builds of the
# library: one whose menu directory holds a stand-in menu program that
# writes down how it was started, one whose menu directory does not exist.
set(core_menu ${CMAKE_CURRENT_BINARY_DIR}/core/menu)
set(core_nomenu ${CMAKE_CURRENT_BINARY_DIR}/core/nomenu)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/core/gp2xmenu.in ${core_menu}/gp2xmenu COPYONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                   WORLD_READ WORLD_EXECUTE)

zeb_library(zeb-core-menu VARIANT gp2x MENU_DIR ${core_menu})
zeb_library(zeb-core-nomenu VARIANT gp2x MENU_DIR ${core_nomenu})

# The program the start-up tests run: starts the library and ends as told.
foreach(lib zeb zeb-core-menu zeb-core-nomenu)
  string(REPLACE "zeb" "core_child" name ${lib})
  string(REPLACE "-" "_" name ${name})
  add_executable(${name} core/child.cpp)
  target_link_libraries(${name} PRIVATE ${lib} ${CMAKE_DL_LIBS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endforeach()

zeb_gtest(test_start zeb test_start.cpp)
add_dependencies(test_start core_child core_child_core_menu core_child_core_nomenu)
target_compile_definitions(test_start PRIVATE
  CHILD_DESKTOP="$<TARGET_FILE:core_child>"
  CHILD_MENU="$<TARGET_FILE:core_child_core_menu>"
  CHILD_NOMENU="$<TARGET_FILE:core_child_core_nomenu>"
  MENU_DIR="${core_menu}" NOMENU_DIR="${core_nomenu}")

# The event, frame rate and music tests run on every target variant; the
# handheld's build without a menu program stands in for zeb-gp2x, so that the
# test process ends as it is told instead of handing over.
set(variant_libs ${ZEB_VARIANTS})
list(TRANSFORM variant_libs REPLACE "^zeb-gp2x$" zeb-core-nomenu)
zeb_gtest_variants(test_events "${variant_libs}" test_events.cpp)
# The frame rate, presses and releases, on a clock of the test's own.
zeb_gtest_variants(test_pace "${variant_libs}" test_pace.cpp)
# Events arriving during the frame wait, through a stand-in clock that
# pushes them.
zeb_gtest_variants(test_wait "${variant_libs}" test_wait.cpp)
# zeb_rand's sequence, the same table on every target.
zeb_gtest_variants(test_rand "${variant_libs}" test_rand.cpp)
# The built-in font's labels against pictures of its glyph sheet.
zeb_gtest_variants(test_builtin "${variant_libs}" test_builtin.cpp)

# The key map's copy in docs/API.md against lib/keys.h.
zeb_gtest(test_keys zeb test_keys.cpp)
target_compile_definitions(test_keys PRIVATE API_MD="${PROJECT_SOURCE_DIR}/docs/API.md")


# Colours and fills, surfaces and blits, loading, audio file checks, labels,
# kept fonts and label sizes, sound and music, switching and pausing music,
# misuse: one binary each, on the media fixture of support/media.cpp. It
# counts the decoder calls in front of SDL_image's own loader, which leaves
# the program no other reference to that library. The music tests run on
# every variant.
foreach(t colour surface load audiofile text fonts sound misuse)
  zeb_gtest(test_${t} zeb test_${t}.cpp)
  target_link_options(test_${t} PRIVATE -Wl,--no-as-needed)
endforeach()
zeb_gtest_variants(test_music "${variant_libs}" test_music.cpp)
foreach(t test_music test_music_gp2x)
  if(TARGET ${t})
    target_link_options(${t} PRIVATE -Wl,--no-as-needed)
  endif()
endforeach()

# The demo's mixer calls: the demo of each target linked with the frames kit
# and with stand-ins in front of every mixer call the library makes, which
# write each call down (core/mixer.cpp). Host builds only.
if(NOT CMAKE_CROSSCOMPILING)
  set(mixer_calls Mix_OpenAudio Mix_LoadWAV_RW Mix_Volume Mix_PlayChannelTimed Mix_FreeChunk Mix_LoadMUS
                  Mix_VolumeMusic Mix_HaltMusic Mix_PlayMusic)
  list(TRANSFORM mixer_calls PREPEND "-Wl,--wrap=")
  foreach(lib zeb zeb-core-nomenu)
    string(REPLACE "zeb" "core_mixer" name ${lib})
    string(REPLACE "-" "_" name ${name})
    add_executable(${name} ${PROJECT_SOURCE_DIR}/demo/main.cpp core/mixer.cpp)
    target_link_libraries(${name} PRIVATE ${lib} zeb::test)
    target_link_options(${name} PRIVATE ${mixer_calls})
    target_compile_options(${name} PRIVATE -Wall -Wextra)
  endforeach()
  zeb_gtest(test_mixer zeb test_mixer.cpp)
  add_dependencies(test_mixer core_mixer core_mixer_core_nomenu)
  target_compile_definitions(test_mixer PRIVATE MIXER_DESKTOP="$<TARGET_FILE:core_mixer>"
                             MIXER_HANDHELD="$<TARGET_FILE:core_mixer_core_nomenu>")
endif()

# Drawing on keyed sprites around their blits, against the reference drawing.
zeb_gtest(test_keyed zeb test_keyed.cpp oracle.cpp)
target_compile_options(test_keyed PRIVATE -ffp-contract=off)
target_link_options(test_keyed PRIVATE -Wl,--no-as-needed)

# The loaders' limits, on the media fixture as well.
zeb_gtest(test_bounds zeb test_bounds.cpp)
target_link_options(test_bounds PRIVATE -Wl,--no-as-needed)
# The loading tests read the image fuzz target's seeds as well.
target_compile_definitions(test_load PRIVATE SEEDS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fuzz/image")

# Signals from outside, into the start-up test program of both targets.
zeb_gtest(test_signals zeb test_signals.cpp)
add_dependencies(test_signals core_child core_child_core_nomenu)
target_compile_definitions(test_signals PRIVATE
  CHILD_DESKTOP="$<TARGET_FILE:core_child>" CHILD_NOMENU="$<TARGET_FILE:core_child_core_nomenu>")

# Start-up without a display (desktop only: the handheld's screen is its
# frame buffer).
zeb_gtest(test_display zeb test_display.cpp)

# Names a game uses for its own things beside the library's (names/): a C
# and a C++ program whose other files define line, ticks and point, with the
# default header; a C and a C++ file with their own point, ticks and line,
# with ZEB_NO_SHORT_NAMES. Building and linking them is half the test;
# test_names runs them.
add_executable(names_c_other names/game.c names/game_line.c names/game_point.c names/check.c)
add_executable(names_cpp_other names/game.cpp names/other.cpp names/check.c)
add_executable(names_c_own names/own.c names/check.c)
add_executable(names_cpp_own names/own.cpp names/check.c)
foreach(t names_c_other names_cpp_other names_c_own names_cpp_own)
  target_link_libraries(${t} PRIVATE zeb)
  target_compile_options(${t} PRIVATE -Wall -Wextra -Werror)
endforeach()
zeb_gtest(test_names zeb test_names.cpp)
add_dependencies(test_names names_c_other names_cpp_other names_c_own names_cpp_own)
target_compile_definitions(test_names PRIVATE
  NAMES_C_OTHER="$<TARGET_FILE:names_c_other>" NAMES_CPP_OTHER="$<TARGET_FILE:names_cpp_other>"
  NAMES_C_OWN="$<TARGET_FILE:names_c_own>" NAMES_CPP_OWN="$<TARGET_FILE:names_cpp_own>")
