#include <gtest/gtest.h>

#include <vector>

#include "zeb.h"

extern "C" int c_api_pixel(void);
extern "C" void c_api_slots(int out[19]);

TEST(CApi, CallsTheLibraryFromC) { EXPECT_EQ(c_api_pixel(), 0xFFDF); }

// The pad map's slots 0 to 18, up first and the stick's click last.
TEST(CApi, PadSlotNamesAreThePadMap) {
  std::vector<int> got(19);
  c_api_slots(got.data());
  for (int n = 0; n < 19; n++) EXPECT_EQ(got[n], n) << "name number " << n << " of the pad map";
}
