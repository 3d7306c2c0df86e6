// Drawing on a keyed sprite around its blits, with every primitive: after
// its first paste (where the classic SDL has run-length encoded the sprite
// and dropped its pixels, the drawing calls draw nothing and the fills go
// through SDL and land; where the runtime has not, everything lands),
// inside SDL_LockSurface (everything lands on both runtimes), and pasted
// again after each step, so that what SDL encodes again is what was drawn.
// The pictures expected come from the reference drawing and from plain
// rectangles.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "oracle.h"
#include "support/media.h"
#include "support/pixels.h"
#include "zeb.h"

namespace {

const int W = 24;
const int H = 16;
const int MARK = 0x1234;
const int ONE = 0x5678;
const int TWO = 0x9ABC;

// One primitive: its name, the library's call and the reference's, in a
// colour; fills go through SDL where the pixels cannot be written.
struct Prim {
  const char *name;
  std::function<void(SDL_Surface *, int)> draw;
  std::function<void(SDL_Surface *, int)> want;
  bool fill;
};

const Prim PRIMS[] = {
    {"plot", [](SDL_Surface *s, int c) { plot(s, 5, 5, c); }, [](SDL_Surface *s, int c) { ora::plot(s, 5, 5, c); }, false},
    {"hline", [](SDL_Surface *s, int c) { hline(s, 3, 7, 10, c); }, [](SDL_Surface *s, int c) { ora::hline(s, 3, 7, 10, c); }, false},
    {"vline", [](SDL_Surface *s, int c) { vline(s, 12, 2, 9, c); }, [](SDL_Surface *s, int c) { ora::vline(s, 12, 2, 9, c); }, false},
    {"line", [](SDL_Surface *s, int c) { line(s, 1, 14, 22, 3, c); }, [](SDL_Surface *s, int c) { ora::line(s, 1, 14, 22, 3, c); }, false},
    {"box", [](SDL_Surface *s, int c) { box(s, 4, 4, 12, 8, c); }, [](SDL_Surface *s, int c) { ora::box(s, 4, 4, 12, 8, c); }, false},
    {"circle", [](SDL_Surface *s, int c) { circle(s, 12, 8, 6, c); }, [](SDL_Surface *s, int c) { ora::circle(s, 12, 8, 6, c); }, false},
    {"fillcircle", [](SDL_Surface *s, int c) { fillcircle(s, 12, 8, 6, c); }, [](SDL_Surface *s, int c) { ora::fillcircle(s, 12, 8, 6, c); }, false},
    {"ellipse", [](SDL_Surface *s, int c) { ellipse(s, 12, 8, 9, 5, c); }, [](SDL_Surface *s, int c) { ora::ellipse(s, 12, 8, 9, 5, c); }, false},
    {"fillellipse", [](SDL_Surface *s, int c) { fillellipse(s, 12, 8, 9, 5, c); }, [](SDL_Surface *s, int c) { ora::fillellipse(s, 12, 8, 9, 5, c); }, false},
    {"bar", [](SDL_Surface *s, int c) { bar(s, 6, 3, 10, 6, c); },
     [](SDL_Surface *s, int c) {
       for (int y = 3; y < 9; y++) ora::hline(s, 6, y, 10, c);
     },
     true},
    {"cls", [](SDL_Surface *s, int c) { cls(s, c); },
     [](SDL_Surface *s, int c) {
       for (int y = 0; y < H; y++) ora::hline(s, 0, y, W, c);
     },
     true},
};

// The sprite pasted onto a fresh destination filled with BG.
Px pasted(SDL_Surface *sprite) {
  SDL_Surface *d = surface_create(W, H, 0);
  cls(d, BG);
  paste(d, 0, 0, sprite);
  Px p = pixels(d);
  surface_destroy(d);
  return p;
}

// The picture a sprite of these pixels (0 keyed out) gives pasted.
Px shown(SDL_Surface *model) {
  Px p = pixels(model);
  for (int &v : p)
    if (!v) v = BG;
  return p;
}

// "" when got is want, else where the first pixel differs.
std::string differs(const Px &got, const Px &want) {
  for (size_t i = 0; i < got.size() && i < want.size(); i++)
    if (got[i] != want[i]) {
      char buf[96];
      snprintf(buf, sizeof buf, "(%zu, %zu) is 0x%04x, not 0x%04x", i % W, i / W, got[i], want[i]);
      return buf;
    }
  return got.size() == want.size() ? "" : "a picture of another size";
}

TEST_F(Media, KeyedSpriteEveryPrimitiveAroundItsBlits) {
  for (const Prim &p : PRIMS) {
    SCOPED_TRACE(p.name);
    SDL_Surface *s = surface_create(W, H, 1);
    ASSERT_TRUE(s);
    bar(s, 0, 0, 2, 2, MARK);
    Surf model = surf16(W, H);
    for (int y = 0; y < 2; y++) ora::hline(model.get(), 0, y, 2, MARK);
    EXPECT_EQ(differs(pasted(s), shown(model.get())), "") << "the first paste";
    bool encoded = (s->flags & SDL_RLEACCEL) && !s->pixels;
    if (classic_sdl()) {
      EXPECT_TRUE(encoded) << "the classic SDL did not encode the sprite at its first paste";
    }
    p.draw(s, ONE);
    if (!encoded || p.fill) p.want(model.get(), ONE);
    EXPECT_EQ(differs(pasted(s), shown(model.get())), "")
        << "drawn without a lock on a" << (encoded ? "n encoded" : " plain") << " sprite, pasted again";
    SDL_LockSurface(s);
    p.draw(s, TWO);
    SDL_UnlockSurface(s);
    p.want(model.get(), TWO);
    EXPECT_EQ(differs(pasted(s), shown(model.get())), "") << "drawn inside SDL_LockSurface, pasted again";
    EXPECT_EQ(differs(pasted(s), shown(model.get())), "") << "pasted once more";
    surface_destroy(s);
  }
}

}  // namespace
