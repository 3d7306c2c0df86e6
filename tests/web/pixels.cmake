# The data folder of the pixel sets (tests/web/pixels.cpp), made in the
# current build folder as pixels-data/: the files of images.txt (paths from
# the project's root) under their own names, the list of those names, and
# the font. Included by the host build (the desktop's program) and the web
# build (the page's data package) alike.
set(pixels_data ${CMAKE_CURRENT_BINARY_DIR}/pixels-data)
file(STRINGS ${PROJECT_SOURCE_DIR}/tests/web/images.txt pixels_images)
set(pixels_names "")
foreach(f IN LISTS pixels_images ITEMS data/DejaVuSans.ttf)
  cmake_path(GET f FILENAME name)
  configure_file(${PROJECT_SOURCE_DIR}/${f} ${pixels_data}/${name} COPYONLY)
  if(NOT name STREQUAL DejaVuSans.ttf)
    string(APPEND pixels_names "${name}\n")
  endif()
endforeach()
file(WRITE ${pixels_data}/images.txt "${pixels_names}")
