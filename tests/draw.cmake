# Drawing tests: exact pixel sets, the library against the reference drawing
# in oracle.cpp (random shapes, and shapes at the drawing's limits), and
# random hostile arguments on guarded buffers. Each binary
# is built once per target; the reference follows the target's ZEB_HANDHELD.
foreach(t draw diff robust proofs limits)
  foreach(lib IN LISTS ZEB_VARIANTS)
    string(REPLACE "zeb" "test_${t}" name ${lib})
    string(REPLACE "-" "_" name ${name})
    zeb_gtest(${name} ${lib} test_${t}.cpp oracle.cpp)
    # A fused multiply-add would skip one of line's roundings.
    target_compile_options(${name} PRIVATE -ffp-contract=off)
  endforeach()
endforeach()
