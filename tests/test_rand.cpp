// zeb_rand's sequence against a table written out beforehand: the first
// values after a few seeds, and without any seed, the same on every target
// this binary is built for (the web's pixel sets draw the same numbers and
// compare them with the desktop's). The values are the C standard's example
// generator stepped by hand in 64-bit arithmetic, outside this program;
// seed 1's are the ones the standard's example is known by.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/child.h"
#include "support/suite.h"
#include "zeb.h"

namespace {

// The first ten numbers after zeb_srand(seed).
std::vector<int> first(unsigned seed) {
  zeb_srand(seed);
  std::vector<int> v;
  for (int k = 0; k < 10; k++) v.push_back(zeb_rand());
  return v;
}

TEST(SUITE(Rand), FirstValuesOfEachSeed) {
  const struct {
    unsigned seed;
    std::vector<int> values;
  } cases[] = {
      {1, {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086}},
      {0, {0, 21468, 9988, 22117, 3498, 16927, 16045, 19741, 12122, 8410}},
      {42, {19081, 17033, 15269, 25461, 13856, 1093, 13677, 26500, 20065, 23425}},
      {12345, {21468, 9988, 22117, 3498, 16927, 16045, 19741, 12122, 8410, 12261}},
      {4294967295u, {15929, 4409, 9862, 26718, 8713, 28226, 9080, 32063, 8032, 12734}},
  };
  for (auto &c : cases) EXPECT_EQ(first(c.seed), c.values) << "after zeb_srand(" << c.seed << ")";
}

// Before any zeb_srand the sequence is seed 1's, as rand()'s is; a reseed
// starts it again. In a child of its own, where no number was drawn yet.
TEST(SUITE(Rand), UnseededIsSeedOneAndReseedRestarts) {
  in_child("the first numbers without a seed", [] {
    std::vector<int> v;
    for (int k = 0; k < 10; k++) v.push_back(zeb_rand());
    if (v != first(1)) return std::string("the unseeded sequence is not seed 1's");
    std::vector<int> seven = first(7);
    zeb_rand();
    return std::string(first(7) != seven ? "a reseed does not restart the sequence" : "");
  });
}

// Every number lies in 0 .. 32767 and both ends come up, over a whole
// period of the low output bit (2^17 steps).
TEST(SUITE(Rand), RangeIsZeroTo32767) {
  zeb_srand(2027);
  int lo = 32767;
  int hi = 0;
  for (int k = 0; k < 1 << 17; k++) {
    int r = zeb_rand();
    ASSERT_TRUE(r >= 0 && r <= 32767) << "step " << k << " gave " << r;
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 32767);
}

}  // namespace
