// Surfaces and blits: surface_create's format and colour key, keyed and
// plain pastes, a surface blitted onto itself, and paste and blt clipped at
// every edge of the source and the destination, compared whole against what
// plain clipping rules give.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/child.h"
#include "support/media.h"
#include "support/pixels.h"
#include "zeb.h"

namespace {

TEST_F(Media, CreateFormatAndKey) {
  for (int keyed : {0, 1, 7}) {
    SDL_Surface *s = surface_create(13, 9, keyed);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 13);
    EXPECT_EQ(s->h, 9);
    EXPECT_EQ(s->format->BytesPerPixel, 2);
    EXPECT_EQ(s->format->Rmask, 0xF800u);
    EXPECT_EQ(s->format->Gmask, 0x07E0u);
    EXPECT_EQ(s->format->Bmask, 0x001Fu);
    EXPECT_EQ(s->format->Amask, 0u);
    EXPECT_EQ(s->flags & SDL_HWSURFACE, 0u);
    EXPECT_EQ(s->flags & SDL_SRCCOLORKEY, keyed ? SDL_SRCCOLORKEY : 0u);
    if (keyed) {
      EXPECT_EQ(s->format->colorkey, 0u);
    }
    paste(ZEBscreen, 0, 0, s);
    // The classic SDL marks a key asked with run-length acceleration as
    // RLEACCELOK and encodes the surface at its first blit.
    if (classic_sdl()) {
      EXPECT_EQ(s->flags & SDL_RLEACCELOK, keyed ? SDL_RLEACCELOK : 0u);
      EXPECT_EQ((s->flags & SDL_RLEACCEL) != 0, keyed != 0);
    }
    surface_destroy(s);
  }
  surface_destroy(NULL);
}

TEST(SurfaceCreate, NullBeforeStart) {
  in_child("surface_create before zeb_start", [] {
    return says(!surface_create(4, 4, 0), "surface_create called before zeb_start");
  });
}

// A drawing on a keyed sprite after its first blit: one inside
// SDL_LockSurface shows on every runtime; an unlocked one draws nothing
// where the runtime has run-length encoded the sprite at that blit (the
// classic SDL always does), and shows where it has not.
TEST_F(Media, KeyedDrawAfterFirstBlit) {
  SDL_Surface *s = surface_create(3, 2, 1), *d = surface_create(3, 2, 0);
  ASSERT_TRUE(s && d);
  plot(s, 0, 0, 0x1234);
  paste(d, 0, 0, s);
  bool rle = s->flags & SDL_RLEACCEL;
  if (classic_sdl()) {
    EXPECT_TRUE(rle) << "the classic SDL did not encode the keyed sprite at its first blit";
  }
  plot(s, 1, 0, 0x5678);
  EXPECT_EQ(point(s, 1, 0), rle ? 0 : 0x5678) << (rle ? "encoded" : "plain") << " sprite";
  SDL_LockSurface(s);
  plot(s, 2, 1, 0x9ABC);
  SDL_UnlockSurface(s);
  cls(d, BG);
  paste(d, 0, 0, s);
  Px want = {0x1234, rle ? BG : 0x5678, BG, BG, BG, 0x9ABC};
  EXPECT_EQ(pixels(d), want) << (rle ? "encoded" : "plain") << " sprite";
  surface_destroy(d);
  surface_destroy(s);
}

// A keyed source leaves its black pixels out; an unkeyed one copies them.
TEST_F(Media, KeyedPasteLeavesBlackOut) {
  const Px src = {0, 0x1234, 0, 0xFFDF, 0x0841, 0, 0, 0x0001};
  for (int keyed : {0, 1}) {
    SDL_Surface *s = surface_create(4, 2, keyed), *d = surface_create(8, 4, 0);
    setpixels(s, src);
    cls(d, BG);
    paste(d, 2, 1, s);
    Px want(32, BG);
    for (int i = 0; i < 8; i++)
      if (src[i] || !keyed) want[(1 + i / 4) * 8 + 2 + i % 4] = src[i];
    EXPECT_EQ(pixels(d), want) << "keyed " << keyed;
    surface_destroy(s);
    surface_destroy(d);
  }
}

// A surface pasted or blitted onto itself shows what it held before the
// blit, moved; a keyed one leaves its black pixels out. The keyed surface is
// tried fresh and after a first blit (when the classic SDL has encoded it).
TEST_F(Media, BlitOntoItself) {
  const int W = 6;
  const int H = 4;
  const int dx = 2;
  const int dy = 1;
  Px src;
  for (int i = 0; i < W * H; i++) src.push_back(i % 5 ? 0x1000 + i : 0);
  for (int keyed : {0, 1})
    for (bool shown : {false, true})
      for (bool whole : {true, false}) {
        SCOPED_TRACE(testing::Message() << (whole ? "paste" : "blt") << " keyed " << keyed
                                        << (shown ? " after a first blit" : " fresh"));
        SDL_Surface *s = surface_create(W, H, keyed);
        SDL_Surface *d = surface_create(W, H, 0);
        setpixels(s, src);
        if (shown) paste(d, 0, 0, s);
        if (whole)
          paste(s, dx, dy, s);
        else
          blt(s, dx, dy, s, 0, 0, W, H);
        Px want = src;
        for (int v = 0; v + dy < H; v++)
          for (int u = 0; u + dx < W; u++)
            if (src[v * W + u] || !keyed) want[(v + dy) * W + u + dx] = src[v * W + u];
        SDL_LockSurface(s);
        EXPECT_EQ(pixels(s), want);
        SDL_UnlockSurface(s);
        surface_destroy(s);
        surface_destroy(d);
      }
}

// What a blit of the w x h rectangle at (sx, sy) of a W x H source to (x, y)
// of a 320 x 240 destination shows: each source pixel inside both the
// rectangle and the source lands at (x + u - sx, y + v - sy) if that is on
// the destination.
Px blitted(const Px &src, int W, int H, int x, int y, int sx, int sy, int w, int h) {
  Px p(320 * 240, BG);
  for (int v = std::max(sy, 0); v < std::min(sy + h, H); v++)
    for (int u = std::max(sx, 0); u < std::min(sx + w, W); u++) {
      int X = x + u - sx, Y = y + v - sy;
      if (X >= 0 && Y >= 0 && X < 320 && Y < 240) p[Y * 320 + X] = src[v * W + u];
    }
  return p;
}

TEST_F(Media, PasteAndBltClip) {
  const int W = 64, H = 32;
  SDL_Surface *s = surface_create(W, H, 0), *d = surface_create(320, 240, 0);
  Px src;
  for (int i = 0; i < W * H; i++) src.push_back(1 + i);
  setpixels(s, src);
  struct {
    bool paste;
    int x, y, sx, sy, w, h;  // arguments (sx..h for blt only)
    int ex, ey, ew, eh;      // the 16-bit position and size that act
  } cases[] = {
      {true, 10, 20, 0, 0, 0, 0, 10, 20, W, H},
      {true, 5, -10, 0, 0, 0, 0, 5, -10, W, H},  // top 10 rows missing
      {true, -64, 0, 0, 0, 0, 0, -64, 0, W, H},  // nothing
      {true, -63, 5, 0, 0, 0, 0, -63, 5, W, H},  // the last column
      {true, 290, 220, 0, 0, 0, 0, 290, 220, W, H},
      {true, 65546, 65539, 0, 0, 0, 0, 10, 3, W, H},
      {true, 320, 0, 0, 0, 0, 0, 320, 0, W, H},
      {false, 100, 100, 60, 30, 20, 20, 100, 100, 20, 20},  // source edge
      {false, 0, 0, 8, 4, 16, 8, 0, 0, 16, 8},
      {false, 20, 20, -5, -3, 10, 10, 20, 20, 10, 10},
      {false, 300, 0, 0, 0, 64, 32, 300, 0, 64, 32},
      {false, 0, 0, 10, 10, -1, -1, 0, 0, 65535, 65535},
      {false, 0, 0, 10, 10, 0, 5, 0, 0, 0, 5},
      {false, 0, 0, 64, 0, 10, 10, 0, 0, 10, 10},
      {false, 7, 7, 65536 + 2, 1, 65536 + 3, 2, 7, 7, 3, 2},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(testing::Message() << (c.paste ? "paste " : "blt ") << c.x << "," << c.y << " "
                                    << c.sx << "," << c.sy << " " << c.w << "x" << c.h);
    cls(d, BG);
    if (c.paste) {
      paste(d, c.x, c.y, s);
      EXPECT_EQ(pixels(d), blitted(src, W, H, c.ex, c.ey, 0, 0, c.ew, c.eh));
    } else {
      blt(d, c.x, c.y, s, c.sx, c.sy, c.w, c.h);
      EXPECT_EQ(pixels(d), blitted(src, W, H, c.ex, c.ey, (Sint16)c.sx, (Sint16)c.sy, c.ew, c.eh));
    }
  }
  cls(d, BG);
  paste(d, 0, 0, NULL);
  paste(NULL, 0, 0, s);
  blt(d, 0, 0, NULL, 0, 0, 10, 10);
  blt(NULL, 0, 0, s, 0, 0, 10, 10);
  EXPECT_EQ(pixels(d), Px(320 * 240, BG));
  EXPECT_EQ(pixels(s), src);
  surface_destroy(s);
  surface_destroy(d);
}
}  // namespace
