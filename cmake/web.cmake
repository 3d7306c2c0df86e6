# The web build (cmake/web-toolchain.cmake): the library for the browser,
# zeb-web, and the demo as a static site in <build>/site/ (index.html, the
# script, the wasm, the data package and all four zipped), the frames kit's library for the
# web (kit/), the web's tests (tests/web/) and its benchmark (bench/web/),
# and the install rules of zeb-web. zeb-frames, the host tests and the host
# benchmarks are not built here: the web's frame tests run the host build's
# zeb-frames (ZEB_HOST_BUILD).
#
# The labels are drawn by FreeType compiled into zeb-web from Debian's own
# sources (ZEB_FREETYPE_SOURCE, fetched by tools/web-freetype): the modules a
# TrueType or OpenType-TrueType label needs (the TrueType driver with its
# bytecode interpreter, SFNT tables, PostScript names, the auto-hinter for
# fonts without hints, the monochrome rasteriser, and the gzip reader behind
# WOFF), built with Debian's option file as it is.
set(ZEB_FREETYPE_SOURCE "${PROJECT_SOURCE_DIR}/.cache/freetype" CACHE PATH
    "Debian's FreeType sources, compiled into zeb-web (tools/web-freetype fetches them)")
if(NOT EXISTS "${ZEB_FREETYPE_SOURCE}/include/freetype/freetype.h")
  message(FATAL_ERROR "web: no FreeType sources at ${ZEB_FREETYPE_SOURCE}; run tools/web-freetype")
endif()

set(ft ${ZEB_FREETYPE_SOURCE})
file(WRITE ${CMAKE_BINARY_DIR}/freetype/zeb-ftmodule.h
     "FT_USE_MODULE(FT_Module_Class, autofit_module_class)\n"
     "FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)\n"
     "FT_USE_MODULE(FT_Module_Class, psnames_module_class)\n"
     "FT_USE_MODULE(FT_Module_Class, sfnt_module_class)\n"
     "FT_USE_MODULE(FT_Renderer_Class, ft_raster1_renderer_class)\n")
add_library(zeb-freetype OBJECT
  ${ft}/src/base/ftsystem.c ${ft}/src/base/ftinit.c ${ft}/src/base/ftdebug.c ${ft}/src/base/ftbase.c
  ${ft}/src/base/ftbitmap.c ${ft}/src/base/ftmm.c ${ft}/src/truetype/truetype.c ${ft}/src/sfnt/sfnt.c
  ${ft}/src/psnames/psnames.c ${ft}/src/autofit/autofit.c ${ft}/src/raster/raster.c ${ft}/src/gzip/ftgzip.c)
target_include_directories(zeb-freetype PRIVATE ${CMAKE_BINARY_DIR}/freetype ${ft}/include)
target_compile_definitions(zeb-freetype PRIVATE FT2_BUILD_LIBRARY "FT_CONFIG_MODULES_H=\"zeb-ftmodule.h\"")
target_compile_options(zeb-freetype PRIVATE -O2 -w)  # third-party code, built as it is

# The library's files of the web target, compiled with wasm SIMD (the
# fills' 16-byte stores, internal.h) and bulk memory (a whole surface's fill
# as the browser's memset and memcpy, surface.cpp; every current browser
# runs both), and what every program linked with it needs: bulk memory
# again (the link's optimiser checks the wasm for the features it was
# given), asyncify (the wait hands the thread back to the browser), the
# exit run as on the desktop (exit handlers, the status to the page), a heap
# that grows for images and labels, the saves (websaves.cpp, which only a
# constructor runs, brought in by name; the page's run dependency, which a
# forced file system exports).
set(ZEB_WEB_SOURCES web.cpp websurface.cpp webtext.cpp websaves.cpp)
list(TRANSFORM ZEB_WEB_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/lib/)
set(ZEB_WEB_LINK -mbulk-memory -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
    -sFORCE_FILESYSTEM=1 -Wl,--undefined=zeb_websaves)

# zeb_web_library(<name>): the web variant's library, called by zeb_library().
function(zeb_web_library name)
  add_library(${name} STATIC ${ZEB_SOURCES} ${ZEB_WEB_SOURCES} $<TARGET_OBJECTS:zeb-freetype>)
  target_include_directories(${name} PRIVATE ${ZEB_FREETYPE_SOURCE}/include)
  target_compile_definitions(${name} PUBLIC ZEB_WEB=1)
  target_compile_options(${name} PRIVATE -msimd128 -mbulk-memory)
  target_link_options(${name} INTERFACE ${ZEB_WEB_LINK})
endfunction()

set(ZEB_WEB_PAGE ${PROJECT_SOURCE_DIR}/lib/web.html)
set(ZEB_WEB_HEADER ${PROJECT_SOURCE_DIR}/lib/zeb.h)
include(${PROJECT_SOURCE_DIR}/cmake/zeb-web.cmake)

zeb_variant(zeb-web zebdemo-web "web target" VARIANT web)
set_target_properties(zebdemo-web PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
zeb_web_page(zebdemo-web PAGE index.html TITLE "zeb demo" ZIP
             DATA ${PROJECT_SOURCE_DIR}/data/DejaVuSans.ttf ${PROJECT_SOURCE_DIR}/data/morlo.jpg
                  ${PROJECT_SOURCE_DIR}/data/zeb.ogg)

# The host build whose programs the web's tests compare with: its
# tests/pixels_desktop, and its zeb-frames, which runs the frame tests.
set(ZEB_HOST_BUILD ${PROJECT_SOURCE_DIR}/build CACHE PATH
    "The host build whose tests/pixels_desktop and kit/zeb-frames the web's tests run")
set(ZEB_FRAMES ${ZEB_HOST_BUILD}/kit/zeb-frames CACHE FILEPATH "The host's zeb-frames, which runs the web's frame tests")
set(ZEB_WEB_TOOLS ${PROJECT_SOURCE_DIR}/tools/web)
add_subdirectory(kit)

if(BUILD_TESTING)
  enable_testing()
  add_subdirectory(tests/web)
endif()
if(ZEB_BENCH)
  add_subdirectory(bench/web)
endif()
include(cmake/install.cmake)
