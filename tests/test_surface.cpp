// Surfaces and blits: surface_create's format and colour key, keyed and
// plain pastes, a surface blitted onto itself, paste and blt clipped at
// every edge of the source and the destination, compared whole against what
// plain clipping rules give, and paste and blt against SDL's own blit of
// twin surfaces over random rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "support/child.h"
#include "support/media.h"
#include "support/pixels.h"
#include "support/random.h"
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
// The sources of the random blits: the library's own copy takes the plain
// 565 ones (with or without a clipping rectangle of their own, which blits
// ignore, and the destination itself), SDL the others.
enum Source { PLAIN, ITSELF, CLIPPED, KEYED, OTHERKEY, RGB555, ALPHA, SOURCES };
const char *const sourcename[SOURCES] = {"plain",   "the destination itself", "clipped", "keyed black (run-length)",
                                         "keyed 0x1234", "555", "per-surface alpha"};

// A w x h surface of the kind, its pixels from seed (many of them the keys).
SDL_Surface *twin(Source k, int w, int h, unsigned seed) {
  SDL_Surface *s = k == RGB555 ? SDL_CreateRGBSurface(0, w, h, 16, 0x7C00, 0x03E0, 0x001F, 0)
                               : surface_create(w, h, k == KEYED);
  std::mt19937 g(seed);
  Px p;
  for (int i = 0; i < w * h; i++) p.push_back(g() % 4 == 0 ? (g() % 2 ? 0 : 0x1234) : (int)(g() & 0xFFFF));
  setpixels(s, p);
  if (k == OTHERKEY) SDL_SetColorKey(s, SDL_SRCCOLORKEY, 0x1234);
  if (k == ALPHA) SDL_SetAlpha(s, SDL_SRCALPHA, 128);
  if (k == CLIPPED) {
    SDL_Rect r = {(Sint16)(w / 4), (Sint16)(h / 3), (Uint16)(w / 2), (Uint16)(h / 3)};
    SDL_SetClipRect(s, &r);
  }
  return s;
}

// paste and blt of random rectangles between random surfaces, each against
// SDL_UpperBlit of twin surfaces: the destination whole afterwards.
TEST_F(Media, BlitsAsSdlOverRandomRectangles) {
  std::mt19937 g(26);
  for (int i = 0; i < 4000; i++) {
    Source k = (Source)(i % SOURCES);
    int W = 8 + (int)(g() % 72);
    int H = 8 + (int)(g() % 52);
    int w = k == ITSELF ? W : 1 + (int)(g() % 40);
    int h = k == ITSELF ? H : 1 + (int)(g() % 40);
    unsigned seed = g();
    bool whole = g() % 3 == 0;
    int sx = (int)(g() % (unsigned)(w + 9)) - 6;
    int sy = (int)(g() % (unsigned)(h + 9)) - 6;
    int bw = (int)(g() % (unsigned)(w + 12)) - 3;
    int bh = (int)(g() % (unsigned)(h + 12)) - 3;
    SDL_Rect clip = {(Sint16)((int)(g() % W) - 2), (Sint16)((int)(g() % H) - 2), (Uint16)(g() % W + 4),
                     (Uint16)(g() % H + 4)};
    bool clipped = g() % 2 == 0;
    SDL_Surface *d[2];
    SDL_Surface *s[2];
    for (int t = 0; t < 2; t++) {
      d[t] = twin(PLAIN, W, H, seed + 1);
      if (clipped) SDL_SetClipRect(d[t], &clip);
      s[t] = k == ITSELF ? d[t] : twin(k, w, h, seed);
    }
    const SDL_Rect &c = d[0]->clip_rect;
    int x = rnd::spot(g, whole ? w : bw, c.x, c.x + c.w);
    int y = rnd::spot(g, whole ? h : bh, c.y, c.y + c.h);
    SDL_Rect sr = {(Sint16)sx, (Sint16)sy, (Uint16)bw, (Uint16)bh};
    SDL_Rect at = {(Sint16)x, (Sint16)y, 0, 0};
    if (whole) {
      paste(d[0], x, y, s[0]);
    } else {
      blt(d[0], x, y, s[0], sx, sy, bw, bh);
    }
    SDL_UpperBlit(s[1], whole ? NULL : &sr, d[1], &at);
    Px ours = pixels(d[0]);
    Px sdl = pixels(d[1]);
    long differ = 0;
    for (size_t p = 0; p < ours.size(); p++) differ += ours[p] != sdl[p];
    EXPECT_EQ(differ, 0) << "blit " << i << ", " << sourcename[k] << " source " << w << "x" << h << " onto " << W
                         << "x" << H << (clipped ? " (clipped)" : "") << ": "
                         << (whole ? "paste at " : "blt at ") << x << "," << y
                         << (whole ? "" : " from " + std::to_string(sx) + "," + std::to_string(sy) + " " +
                                              std::to_string(bw) + "x" + std::to_string(bh))
                         << ": " << differ << " pixels unlike SDL's";
    for (int t = 0; t < 2; t++) {
      if (s[t] != d[t]) SDL_FreeSurface(s[t]);
      SDL_FreeSurface(d[t]);
    }
  }
}
}  // namespace
