# zeb_web_page(<target> [PAGE <file name>] [TITLE <text>] [DATA <file or folder>...]):
# makes a game linked with zeb::zeb-web a web page. Beside the target's
# script (<target>.js) and its wasm, emscripten writes <target>.data, which
# holds the DATA files (a folder: its files) in the game's working
# directory, and this writes the page (PAGE, default <target>.html) that
# shows the game's canvas enlarged by whole steps (?scale=n in the address
# fixes the step) and says when the game has ended. Serve the folder over
# HTTP (a browser does not load a page's wasm from a file:// address).
function(zeb_web_page target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PAGE;TITLE" "DATA")
  if(NOT arg_PAGE)
    set(arg_PAGE ${target}.html)
  endif()
  if(NOT arg_TITLE)
    set(arg_TITLE ${target})
  endif()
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
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZEB_WEB_PAGE})
  file(READ ${ZEB_WEB_PAGE} page)
  string(REPLACE "@ZEB_TITLE@" "${arg_TITLE}" page "${page}")
  string(REPLACE "@ZEB_SCRIPT@" "$<TARGET_FILE_NAME:${target}>" page "${page}")
  file(GENERATE OUTPUT $<TARGET_FILE_DIR:${target}>/${arg_PAGE} CONTENT "${page}")
endfunction()
