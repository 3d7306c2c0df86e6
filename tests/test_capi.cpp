#include <gtest/gtest.h>

#include "zeb.h"

extern "C" int c_api_pixel(void);

TEST(CApi, CallsTheLibraryFromC) { EXPECT_EQ(c_api_pixel(), 0xFFDF); }
