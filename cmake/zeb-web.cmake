# zeb_web_page(<target> [PAGE <file name>] [TITLE <text>] [DATA <file or folder>...]
#              [BUTTONS <slot> <label>...] [ZIP]):
# makes a game linked with zeb::zeb-web a web page. Beside the target's
# script (<target>.js) and its wasm, emscripten writes <target>.data, which
# holds the DATA files (a folder: its files) in the game's working
# directory, and this writes the page (PAGE, default <target>.html) that
# shows the game's canvas enlarged by whole steps (?scale=n in the address
# fixes the step), an on-screen pad on touch devices with the buttons
# BUTTONS names (each a slot of zeb.h's enum zeb_pad, ZEB_A, and its label;
# default ZEB_B B ZEB_A A, left to right), and says when the game has ended.
# With ZIP it also writes <target>.zip after each link: the page as
# index.html, the script, the wasm and the data, at the zip's root, as a
# game host takes a site. Serve the folder over HTTP (a browser does not
# load a page's wasm from a file:// address).

# A web build configured without a build type (emcmake's default) is built
# as the web preset builds the library, Release: unoptimised, a game's wasm
# is more than twice the size and starts three times slower.
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type (zeb's web package sets Release when none is given)" FORCE)
  message(STATUS "zeb: no build type given, the web build is a Release build")
endif()

# The names of the pad slots, in order: zeb.h's enum zeb_pad.
file(READ ${ZEB_WEB_HEADER} zeb_web_header)
string(REGEX MATCH "enum zeb_pad {([^}]*)}" zeb_web_slots "${zeb_web_header}")
string(REGEX REPLACE "[ \t\r\n]" "" zeb_web_slots "${CMAKE_MATCH_1}")
string(REPLACE "," ";" zeb_web_slots "${zeb_web_slots}")
unset(zeb_web_header)

function(zeb_web_page target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "ZIP" "PAGE;TITLE" "DATA;BUTTONS")
  if(NOT arg_PAGE)
    set(arg_PAGE ${target}.html)
  endif()
  if(NOT arg_TITLE)
    set(arg_TITLE ${target})
  endif()
  if(NOT arg_BUTTONS)
    set(arg_BUTTONS ZEB_B B ZEB_A A)
  endif()
  list(LENGTH arg_BUTTONS n)
  math(EXPR odd "${n} % 2")
  if(odd)
    message(FATAL_ERROR "zeb_web_page(${target}): BUTTONS takes pairs of a slot and a label")
  endif()
  set(buttons "")
  while(arg_BUTTONS)
    list(POP_FRONT arg_BUTTONS slot label)
    list(FIND zeb_web_slots ${slot} n)
    if(n LESS 0)
      message(FATAL_ERROR "zeb_web_page(${target}): BUTTONS ${slot} is no slot of zeb.h (ZEB_A, ZEB_B, ...)")
    endif()
    string(REPLACE "&" "&amp;" label "${label}")
    string(REPLACE "<" "&lt;" label "${label}")
    string(APPEND buttons "<div class=\"zeb-button\" data-slot=\"${n}\">${label}</div>")
  endwhile()
  set(files $<TARGET_FILE_NAME:${target}> $<TARGET_FILE_BASE_NAME:${target}>.wasm)
  foreach(d IN LISTS arg_DATA)
    cmake_path(ABSOLUTE_PATH d BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    if(IS_DIRECTORY ${d})
      target_link_options(${target} PRIVATE "SHELL:--preload-file ${d}@/")
      file(GLOB_RECURSE inside ${d}/*)
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${inside})
    else()
      cmake_path(GET d FILENAME name)
      target_link_options(${target} PRIVATE "SHELL:--preload-file ${d}@/${name}")
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${d})
    endif()
  endforeach()
  if(arg_DATA)
    list(APPEND files $<TARGET_FILE_BASE_NAME:${target}>.data)
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZEB_WEB_PAGE})
  file(READ ${ZEB_WEB_PAGE} page)
  string(REPLACE "@ZEB_TITLE@" "${arg_TITLE}" page "${page}")
  string(REPLACE "@ZEB_BUTTONS@" "${buttons}" page "${page}")
  string(REPLACE "@ZEB_SCRIPT@" "$<TARGET_FILE_NAME:${target}>" page "${page}")
  file(GENERATE OUTPUT $<TARGET_FILE_DIR:${target}>/${arg_PAGE} CONTENT "${page}")
  if(arg_ZIP)
    # The zip is made from a folder of its own, where the page is index.html.
    set(stage ${CMAKE_CURRENT_BINARY_DIR}/${target}-zip)
    set(copies "")
    foreach(f IN LISTS files)
      list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:${target}>/${f} ${stage}/${f})
    endforeach()
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:${target}>/${arg_PAGE} ${stage}/index.html
      ${copies}
      COMMAND ${CMAKE_COMMAND} -E chdir ${stage}
              ${CMAKE_COMMAND} -E tar cf $<TARGET_FILE_DIR:${target}>/${target}.zip --format=zip index.html ${files}
      COMMENT "Zipping the page of ${target}"
      VERBATIM)
  endif()
endfunction()
