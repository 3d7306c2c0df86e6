// The suites of a test source built once per target variant carry the
// variant in their names, so that the binaries' tests never share a name:
// SUITE(Line) is Line in the desktop's binary and Line<Variant> in every
// other variant's (LineGp2x). zeb_gtest (tests/CMakeLists.txt) gives each
// binary the suffix, ZEB_SUITE_SUFFIX, from its library's variant.
#ifndef SUPPORT_SUITE_H
#define SUPPORT_SUITE_H

#ifndef ZEB_SUITE_SUFFIX
#error "a test binary is built with zeb_gtest, which names its suites' variant"
#endif

#define SUITE_JOIN(name, suffix) name##suffix
#define SUITE_NAMED(name, suffix) SUITE_JOIN(name, suffix)
#define SUITE(name) SUITE_NAMED(name, ZEB_SUITE_SUFFIX)

#endif
