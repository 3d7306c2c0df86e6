// Colours and fills: rgb() over its whole argument range, and cls and bar
// compared whole against pictures built from plain rectangle and clipping
// rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "support/media.h"
#include "support/pixels.h"
#include "zeb.h"

namespace {

TEST(Rgb, Table) {
  struct {
    int r, g, b, want;
  } cases[] = {
      {255, 0, 0, 0xF800},
      {0, 255, 0, 0x07C0},
      {0, 0, 255, 0x001F},
      {255, 255, 255, 0xFFDF},
      {7, 7, 7, 0},
      {8, 8, 8, 0x0841},
      {-1, -1, -1, 0},
      {-7, 0, 7, 0},
      {128, 128, 128, 0x8410},
      {256, 0, 0, 0x10000},
      {0, 256, 0, 0x0800},
      {0, 0, 256, 0x0020},
      {-8, 0, 0, -2048},
      {-9, 0, 0, -2048},
      {-16, 0, 0, -4096},
      {0, 0, -9, -1},
      {0, -8, 0, -64},
      {512, 512, 512, 0x21040},
      // The sum wraps modulo 2^32, read back as int.
      {INT_MAX, 0, 0, -2048},
      {0, INT_MAX, 0, -64},
      {0, 0, INT_MAX, 0x0FFFFFFF},
      {INT_MIN, 0, 0, 0},
      {0, INT_MIN, 0, 0},
      {0, 0, INT_MIN, -0x10000000},
      {INT_MAX, INT_MAX, INT_MAX, 0x0FFFF7BF},
      {INT_MIN, INT_MIN, INT_MIN, -0x10000000},
  };
  for (auto &c : cases) EXPECT_EQ(rgb(c.r, c.g, c.b), c.want) << c.r << " " << c.g << " " << c.b;
  EXPECT_EQ(rgb(-8, 0, 0) & 0xFFFF, 0xF800);
}

// ---- fills ----

TEST_F(Media, ClsFillsEverything) {
  SDL_Surface *s = surface_create(37, 23, 0);
  ASSERT_TRUE(s);
  for (int c : {0xF81F, 0, 0xFFFF}) {
    cls(s, c);
    EXPECT_EQ(pixels(s), Px(37 * 23, c));
  }
  cls(s, 0x12345);  // a 16-bit surface keeps the value's low bits
  EXPECT_EQ(pixels(s), Px(37 * 23, 0x2345));
  cls(NULL, 0x1234);
  surface_destroy(s);
}

TEST_F(Media, BarRectangles) {
  struct {
    int x, y, w, h;
    int x0, x1, y0, y1;  // the pixels filled; x0 > x1 when none
  } cases[] = {
      {10, 20, 30, 40, 10, 39, 20, 59}, {300, 200, 100, 100, 300, 319, 200, 239},
      {65546, 5, 3, 2, 10, 12, 5, 6},   {4, 65536 + 7, 2, 2, 4, 5, 7, 8},
      {65535, 0, 3, 1, 0, 1, 0, 0},  // x -1
      {-5, -5, 10, 10, 0, 4, 0, 4},     {100, 50, -1, 4, 100, 319, 50, 53},
      {5, 230, 2, -1, 5, 6, 230, 239},  {0, 0, 0, 10, 1, 0, 0, 0},
      {0, 0, 65536, 10, 1, 0, 0, 0},    {0, 0, 10, 65536, 1, 0, 0, 0},
      {320, 0, 5, 5, 1, 0, 0, 0},       {-10, 0, 10, 5, 1, 0, 0, 0},
      {0, 0, 320, 240, 0, 319, 0, 239},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
    cls(ZEBscreen, BG);
    bar(ZEBscreen, c.x, c.y, c.w, c.h, 0x07E0);
    Px want(320 * 240, BG);
    fill(want, 320, c.x0, c.x1, c.y0, c.y1, 0x07E0);
    EXPECT_EQ(pixels(ZEBscreen), want);
  }
  bar(NULL, 0, 0, 10, 10, 0);
}

// A keyed surface over the game's own pixels, which SDL run-length encodes
// at its first paste and which keeps its pixels (SDL frees none it did not
// allocate): filled after that paste, it is pasted again as filled, black
// going transparent. The library's own keyed surfaces drop their pixels once
// encoded, so they never show this.
TEST_F(Media, FillsOnAnEncodedSurfaceThatKeepsItsPixels) {
  const int w = 24;
  const int h = 10;
  Px start(w * h);
  for (int i = 0; i < w * h; i++) start[i] = i % 5 == 0 ? 0 : 0x1000 + 37 * i;  // every fifth pixel keyed
  const struct {
    const char *what;
    int x, y, bw, bh;  // the bar; bw < 0: cls
    int c;
  } cases[] = {
      {"cls", 0, 0, -1, 0, 0x07E0},          {"cls black", 0, 0, -1, 0, 0},
      {"a bar inside", 3, 2, 10, 5, 0xF800}, {"a black bar", 3, 2, 10, 5, 0},
      {"a bar over the corner", 20, 7, 9, 9, 0x001F}, {"one pixel", 0, 0, 1, 1, 0xFFFF},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Uint16> own(start.begin(), start.end());
    SDL_Surface *s = SDL_CreateRGBSurfaceFrom(own.data(), w, h, 16, 2 * w, 0xF800, 0x07E0, 0x001F, 0);
    ASSERT_TRUE(s);
    SDL_SetColorKey(s, SDL_SRCCOLORKEY | SDL_RLEACCEL, 0);
    SDL_Surface *d = surface_create(w, h, 0);
    ASSERT_TRUE(d);
    cls(d, BG);
    paste(d, 0, 0, s);
    Px want = start;
    for (int &p : want) p = p ? p : BG;
    ASSERT_EQ(pixels(d), want) << "the first paste";
    Px filled = start;
    if (c.bw < 0) {
      cls(s, c.c);
      fill(filled, w, 0, w - 1, 0, h - 1, c.c);
    } else {
      bar(s, c.x, c.y, c.bw, c.bh, c.c);
      fill(filled, w, c.x, std::min(c.x + c.bw, w) - 1, c.y, std::min(c.y + c.bh, h) - 1, c.c);
    }
    cls(d, BG);
    paste(d, 0, 0, s);
    for (int &p : filled) p = p ? p : BG;
    EXPECT_EQ(pixels(d), filled) << "pasted after the fill: not the filled picture";
    SDL_FreeSurface(s);
    surface_destroy(d);
  }
}

}  // namespace
