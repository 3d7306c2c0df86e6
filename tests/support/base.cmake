# zeb-test-base: what the tests and the benchmarks share without GoogleTest:
# the child launcher (launch.h), one drawing call as data (shape.h) and random
# ones (random.h). Included by tests/ and by bench/, which is
# built without the tests too: the first to include it defines it. Like
# zeb-test-support it is built for no library variant.
include_guard(GLOBAL)
add_library(zeb-test-base STATIC ${CMAKE_CURRENT_LIST_DIR}/launch.cpp ${CMAKE_CURRENT_LIST_DIR}/random.cpp
            ${CMAKE_CURRENT_LIST_DIR}/shape.cpp)
target_include_directories(zeb-test-base PUBLIC ${CMAKE_CURRENT_LIST_DIR}/.. ${PROJECT_SOURCE_DIR}/lib)
target_link_libraries(zeb-test-base PUBLIC PkgConfig::SDL)
target_compile_options(zeb-test-base PRIVATE -Wall -Wextra)
