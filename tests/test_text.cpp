// Labels: text() renders in the colour it is given as an 8-bit keyed
// surface whose glyphs alone land when pasted; setfont keeps its own copy
// of the path, and no font file stays open between labels.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/child.h"
#include "support/media.h"
#include "support/pixels.h"
#include "support/start.h"
#include "zeb.h"

namespace {

TEST_F(Media, LabelColourUnpacking) {
  setfont(FONT);
  struct {
    int colour;
    Uint8 r, g, b;
    int pasted;  // the glyph pixels once pasted onto a 16-bit surface
  } cases[] = {
      {rgb(0, 128, 0), 0, 128, 0, 0x0400},
      {rgb(0, 255, 0), 0, 248, 0, 0x07C0},
      {rgb(255, 0, 0), 248, 0, 0, 0xF800},
      {rgb(0, 0, 255), 0, 0, 248, 0x001F},
      {rgb(128, 128, 128), 128, 128, 128, 0x8410},
      {rgb(255, 255, 255), 248, 248, 248, 0xFFDF},
      {rgb(0, 255, 0) | 0x20, 0, 248, 0, 0x07C0},  // bit 5 ignored
      {0x7FFF0000 | rgb(0, 0, 255), 0, 0, 248, 0x001F},
      {rgb(256, 0, 0), 0, 0, 0, 0},
      {-1, 248, 248, 248, 0xFFDF},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.colour);
    SDL_Surface *t = text("Hm", 24, c.colour);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->format->BitsPerPixel, 8);
    SDL_Color got = t->format->palette->colors[1];
    EXPECT_EQ(got.r, c.r);
    EXPECT_EQ(got.g, c.g);
    EXPECT_EQ(got.b, c.b);
    int ink = 0;
    for (int y = 0; y < t->h; y++)
      for (int x = 0; x < t->w; x++) {
        int v = ((Uint8 *)t->pixels)[y * t->pitch + x];
        EXPECT_LE(v, 1);
        ink += v == 1;
      }
    EXPECT_GT(ink, 20);
    // The background is keyed out: only the glyphs land.
    SDL_Surface *d = surface_create(t->w, t->h, 0);
    cls(d, BG);
    paste(d, 0, 0, t);
    int landed = 0, other = 0;
    for (int v : pixels(d)) landed += v == c.pasted, other += v != c.pasted && v != BG;
    EXPECT_EQ(landed, ink);
    EXPECT_EQ(other, 0);
    surface_destroy(d);
    surface_destroy(t);
  }
}

TEST(LabelFont, NullBeforeSetfont) {
  in_child("text before any setfont", []() -> std::string {
    start_once();
    SDL_Surface *t = text("A", 12, 0);
    if (_fontPath) return std::string("a font path before setfont: ") + _fontPath;
    return says(!t, "text called before setfont");
  });
}

TEST_F(Media, SetfontKeepsItsOwnCopy) {
  char *mine = let(FONT);
  setfont(mine);
  EXPECT_NE(_fontPath, mine);
  EXPECT_STREQ(_fontPath, FONT);
  strcpy(mine, "/no/such/font.ttf");
  SDL_Surface *t = text("copy", 16, 0xFFDF);
  EXPECT_TRUE(t);
  surface_destroy(t);
  free(mine);
  t = text("copy", 16, 0xFFDF);
  EXPECT_TRUE(t);
  surface_destroy(t);
  setfont(DATA_DIR "/no such font.ttf");
  EXPECT_EQ(text("gone", 16, 0xFFDF), nullptr);
  setfont(FONT);
}

TEST_F(Media, TextLeavesNoFontOpen) {
  setfont(FONT);
  int before = open_fds();
  SDL_Surface *t = text("open?", 20, 0xF800);
  EXPECT_TRUE(t);
  EXPECT_EQ(open_fds(), before);
  surface_destroy(t);
  EXPECT_EQ(text("", 20, 0xF800), nullptr);  // nothing to render
  EXPECT_EQ(open_fds(), before);
  setfont(FONT);
}

}  // namespace
