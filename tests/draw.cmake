# Drawing tests: exact pixel sets, the library against the reference drawing
# in oracle.cpp (random shapes, and shapes at the drawing's limits), and
# random hostile arguments on guarded buffers. Each binary
# is built once per target variant, on that variant's library; the reference
# follows the target's ZEB_HANDHELD.
foreach(t draw diff robust proofs limits)
  zeb_gtest_variants(test_${t} "${ZEB_VARIANTS}" test_${t}.cpp oracle.cpp)
  # A fused multiply-add would skip one of line's roundings.
  set_source_files_properties(test_${t}.cpp PROPERTIES COMPILE_OPTIONS -ffp-contract=off)
endforeach()
set_source_files_properties(oracle.cpp PROPERTIES COMPILE_OPTIONS -ffp-contract=off)
