// The built-in font (setfont_builtin), on every target variant: whole
// labels against pictures built here from the glyph sheet (lib/glyphs.h)
// by its own rules (which place of the sheet a character takes, the
// glyph's 5 columns in a cell of 6 x 10, each pixel a k x k square), the
// replacement glyph, the rule of whole steps, the limits of a picture, the
// label's form against a font file's label, and the switches between the
// built-in font and a font file.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "glyphs.h"
#include "support/child.h"
#include "support/media.h"
#include "support/start.h"
#include "support/suite.h"
#include "zeb.h"

namespace {

// The sheet's place of character c, by the sheet's layout: 0x20-0x7F,
// then 0xA0-0xFF; everything else at 0x7F's place, the replacement glyph.
int place(unsigned c) {
  if (c >= 0x20 && c <= 0x7E) return (int)c - 0x20;
  if (c >= 0xA0 && c <= 0xFF) return (int)c - 0xA0 + 96;
  return 0x7F - 0x20;
}

// Whether pixel (x, y) of the glyph at place g is ink: a '#' in its band's
// row y, at column x of its 5; the cell's sixth column is never ink.
bool ink(int g, int x, int y) { return x < 5 && GLYPH_SHEET[g / 16 * 10 + y][g % 16 * 6 + x] == '#'; }

// The label of the characters at whole step k, a row of bytes per pixel
// row (1 ink, 0 background).
std::vector<std::string> picture(const std::vector<unsigned> &chars, int k) {
  std::vector<std::string> rows(10 * k, std::string(6 * k * chars.size(), '\0'));
  for (size_t i = 0; i < chars.size(); i++)
    for (int y = 0; y < 10 * k; y++)
      for (int x = 0; x < 6 * k; x++) rows[y][6 * k * i + x] = ink(place(chars[i]), x / k, y / k);
  return rows;
}

// How a label differs from the picture, in words ("" when it does not):
// its size, its form (8 bits, the colour key on 0), each pixel. Frees it.
std::string differs(SDL_Surface *got, const std::vector<std::string> &want) {
  std::string wrong;
  int w = want.empty() ? 0 : (int)want[0].size();
  int h = (int)want.size();
  if (!got)
    return std::string("no label: ") + SDL_GetError();
  if (got->w != w || got->h != h)
    wrong = std::to_string(got->w) + " x " + std::to_string(got->h) + " instead of " + std::to_string(w) + " x " +
            std::to_string(h);
  else if (got->format->BitsPerPixel != 8 || !(got->flags & SDL_SRCCOLORKEY) || got->format->colorkey != 0)
    wrong = "not an 8-bit surface keyed on 0";
  else {
    int bad = 0;
    std::string first;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        if (((Uint8 *)got->pixels)[y * got->pitch + x] != (Uint8)want[y][x] && !bad++)
          first = " pixels differ, the first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    if (bad) wrong = std::to_string(bad) + first;
  }
  SDL_FreeSurface(got);
  return wrong;
}

// The characters 0x20-0x7E, or 0xA0-0xFF.
std::vector<unsigned> span(unsigned from, unsigned to) {
  std::vector<unsigned> c;
  for (unsigned i = from; i <= to; i++) c.push_back(i);
  return c;
}

// Those characters as a Latin-1 string and as UTF-8.
std::string latin1(const std::vector<unsigned> &c) {
  std::string s;
  for (unsigned u : c) s += (char)u;
  return s;
}
std::string utf8(const std::vector<unsigned> &c) {
  std::string s;
  for (unsigned u : c)
    if (u < 0x80) s += (char)u;
    else s += (char)(0xC0 | u >> 6), s += (char)(0x80 | (u & 0x3F));
  return s;
}

class SUITE(Builtin) : public testing::Test {
 protected:
  void SetUp() override {
    start_once();
    zeb_setfont_builtin();
  }
};

const unsigned R = 0xFFFD;  // a character the font lacks

// Labels, Latin-1 and UTF-8, against pictures of the sheet's glyphs: all
// the font covers, at 1x and enlarged, and the replacement glyph for
// control characters, characters past Latin-1 and ill-formed UTF-8 (one
// for each part of it that text_utf8 reads as U+FFFD).
TEST_F(SUITE(Builtin), LabelsAreTheSheetsGlyphs) {
  const std::vector<unsigned> ascii = span(0x20, 0x7E);
  const std::vector<unsigned> high = span(0xA0, 0xFF);
  const struct {
    const char *what;
    std::string str;
    bool utf8;
    int size;
    std::vector<unsigned> shown;
    int step;
  } cases[] = {
      {"printable ASCII", latin1(ascii), false, 10, ascii, 1},
      {"printable ASCII as UTF-8", utf8(ascii), true, 10, ascii, 1},
      {"Latin-1", latin1(high), false, 10, high, 1},
      {"Latin-1 as UTF-8", utf8(high), true, 12, high, 1},
      {"a word at 2x", "Zeb!", false, 20, {'Z', 'e', 'b', '!'}, 2},
      {"accents at 3x", "\xc0 \xe9t\xe9", false, 39, {0xC0, ' ', 0xE9, 't', 0xE9}, 3},
      {"accents at 3x, UTF-8", "\xc3\x80 \xc3\xa9t\xc3\xa9", true, 30, {0xC0, ' ', 0xE9, 't', 0xE9}, 3},
      {"control characters, DEL and C1", "a\x01\t\n\x1f\x7f\x80\x9f", false, 10, {'a', R, R, R, R, R, R, R}, 1},
      {"past Latin-1: a euro sign, a Greek alpha, a byte-order mark", "\xe2\x82\xac\xce\xb1\xef\xbb\xbf", true, 10,
       {R, R, R}, 1},
      {"an emoji (past 16 bits)", "\xf0\x9f\x98\x80!", true, 10, {R, '!'}, 1},
      {"a character cut by the end", "caf\xc3", true, 10, {'c', 'a', 'f', R}, 1},
      {"an overlong slash, a stray continuation", "\xc0\xaf\x80", true, 10, {R, R, R}, 1},
      {"a surrogate at 2x", "\xed\xa0\x80x", true, 25, {R, R, R, 'x'}, 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Surface *t = c.utf8 ? text_utf8(c.str.c_str(), c.size, rgb(255, 255, 255))
                            : text(c.str.c_str(), c.size, rgb(255, 255, 255));
    EXPECT_EQ(differs(t, picture(c.shown, c.step)), "");
  }
}

// The replacement glyph is none of the glyphs the font covers, and has ink.
TEST_F(SUITE(Builtin), TheReplacementGlyphIsUnlikeEveryOther) {
  auto cells = [](unsigned c) { return picture({c}, 1); };
  const auto replacement = cells(R);
  int inked = 0;
  for (const auto &row : replacement)
    for (char p : row) inked += p;
  EXPECT_GT(inked, 20) << "the replacement glyph is nearly blank";
  for (unsigned c = 0x20; c <= 0xFF; c++) {
    if (c >= 0x7F && c < 0xA0) continue;
    EXPECT_NE(cells(c), replacement) << "character " << c << " draws as the replacement";
  }
}

// The step is the size asked rounded down to a whole multiple of 10, at
// least 1: the label "ab" and both measures at each size.
TEST_F(SUITE(Builtin), SizesGoByWholeSteps) {
  const struct {
    int size;
    int step;
  } cases[] = {{INT_MIN, 1}, {-7, 1}, {0, 1}, {1, 1}, {9, 1}, {10, 1}, {19, 1},
               {20, 2}, {29, 2}, {30, 3}, {99, 9}, {100, 10}, {255, 25}};
  for (const auto &c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size));
    EXPECT_EQ(differs(text("ab", c.size, rgb(0, 255, 0)), picture({'a', 'b'}, c.step)), "");
    std::string want = std::to_string(12 * c.step) + " x " + std::to_string(10 * c.step);
    for (auto measure : {text_size, text_utf8_size}) {
      int w = -1;
      int h = -1;
      measure("ab", c.size, &w, &h);
      EXPECT_EQ(std::to_string(w) + " x " + std::to_string(h), want);
    }
    int h = -1;
    text_size("", c.size, NULL, &h);
    EXPECT_EQ(h, 10 * c.step) << "\"\" is a line high";
  }
}

// Labels at the limits of a picture: 16383 pixels a side, 307200 in all.
// Past them no label, its reason in SDL's error, and a size of 0 x 0.
TEST_F(SUITE(Builtin), LabelsPastThePictureLimitsAreRefused) {
  const struct {
    const char *what;
    int chars;
    int size;
    bool made;
  } cases[] = {
      {"1280 characters at 2x: 307200 pixels", 1280, 20, true},
      {"1281 characters at 2x: 307440 pixels", 1281, 20, false},
      {"one character 1638x: 9828 x 16380", 1, 16389, false},  // 160 million pixels
      {"2730 characters at 1x: 16380 wide", 2730, 19, true},
      {"2731 characters at 1x: 16386 wide", 2731, 10, false},
      {"one character at 1639x: 16390 high", 1, 16390, false},
      {"one character at the largest size", 1, INT_MAX, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    std::string str(c.chars, 'x');
    SDL_ClearError();
    SDL_Surface *t = text(str.c_str(), c.size, 0xFFDF);
    int w = -1;
    int h = -1;
    text_utf8_size(str.c_str(), c.size, &w, &h);
    if (c.made) {
      EXPECT_TRUE(t) << SDL_GetError();
      EXPECT_EQ(std::to_string(w) + " x " + std::to_string(h), t ? std::to_string(t->w) + " x " + std::to_string(t->h) : "");
    } else {
      EXPECT_FALSE(t);
      EXPECT_STREQ(SDL_GetError(), "text: refused, a label or glyph past 16383 pixels a side or 307200 in all");
      EXPECT_EQ(std::to_string(w) + " x " + std::to_string(h), "0 x 0");
    }
    SDL_FreeSurface(t);
  }
  EXPECT_EQ(text("", 10, 0), nullptr) << "an empty label";
  EXPECT_STREQ(SDL_GetError(), "Text has zero width");
  EXPECT_EQ(text(NULL, 10, 0), nullptr) << "a null string";
  EXPECT_STREQ(SDL_GetError(), "text of a null string");
}

// A built-in label has a font file's label's form: 8 bits a pixel, the
// palette (the ink at 1, its complement at 0, the rest as SDL makes it),
// the flags and the colour key; pasted, its ink alone lands, in the colour.
TEST_F(SUITE(Builtin), LabelsHaveAFontFilesForm) {
  for (int colour : {rgb(255, 0, 0), rgb(0, 128, 255), rgb(255, 255, 255), 0, -1}) {
    SCOPED_TRACE("colour " + std::to_string(colour));
    setfont(FONT);
    SDL_Surface *file = text("Hm", 12, colour);
    zeb_setfont_builtin();
    SDL_Surface *mine = text("Hm", 12, colour);
    ASSERT_TRUE(file && mine);
    EXPECT_EQ(mine->flags, file->flags);
    EXPECT_EQ(mine->format->colorkey, file->format->colorkey);
    EXPECT_EQ(mine->format->BitsPerPixel, 8);
    EXPECT_EQ(mine->format->palette->ncolors, file->format->palette->ncolors);
    // The colours' fourth byte is padding in SDL 1.2, which sdl12-compat
    // sets in SDL_ttf's labels: the colours are r, g and b alone.
    int other = 0;
    for (int i = 0; i < file->format->palette->ncolors; i++) {
      const SDL_Color &a = mine->format->palette->colors[i];
      const SDL_Color &b = file->format->palette->colors[i];
      other += a.r != b.r || a.g != b.g || a.b != b.b;
    }
    EXPECT_EQ(other, 0) << "another palette: " << other << " colours differ";
    SDL_Surface *d = surface_create(mine->w, mine->h, 0);
    cls(d, BG);
    paste(d, 0, 0, mine);
    auto want = picture({'H', 'm'}, 1);
    int wrong = 0;
    for (int y = 0; y < d->h; y++)
      for (int x = 0; x < d->w; x++) wrong += point(d, x, y) != (want[y][x] ? (colour & 0xFFDF) : BG);
    EXPECT_EQ(wrong, 0) << "pixels pasted otherwise than the ink over the background";
    surface_destroy(d);
    SDL_FreeSurface(file);
    SDL_FreeSurface(mine);
  }
}

// From the built-in font to a font file and back: each label the one its
// font makes, the font path the file's or null; a null path changes
// nothing.
TEST_F(SUITE(Builtin), SwitchesBetweenTheBuiltInFontAndAFile) {
  setfont(FONT);
  SDL_Surface *first = text("Kj", 16, 0xF800);
  ASSERT_TRUE(first);
  zeb_setfont_builtin();
  EXPECT_EQ(_fontPath, nullptr) << "a font path with the built-in font";
  setfont(NULL);
  EXPECT_EQ(differs(text("Kj", 16, 0xF800), picture({'K', 'j'}, 1)), "") << "after setfont(NULL)";
  setfont(FONT);
  EXPECT_STREQ(_fontPath, FONT);
  SDL_Surface *again = text("Kj", 16, 0xF800);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->w, first->w);
  EXPECT_EQ(again->h, first->h);
  bool same = again->w == first->w && again->h == first->h;
  for (int y = 0; same && y < first->h; y++)
    same = !memcmp((Uint8 *)first->pixels + y * first->pitch, (Uint8 *)again->pixels + y * again->pitch, first->w);
  EXPECT_TRUE(same) << "the font file's label differs after the built-in font";
  EXPECT_NE(differs(again, picture({'K', 'j'}, 1)), "") << "the built-in label after setfont";
  SDL_FreeSurface(first);
  zeb_setfont_builtin();
  EXPECT_EQ(differs(text("Kj", 16, 0xF800), picture({'K', 'j'}, 1)), "") << "back to the built-in font";
}

// The built-in font needs no start: its labels and sizes before zeb_start.
TEST(SUITE(BuiltinBefore), LabelsBeforeStart) {
  in_child("built-in labels before zeb_start", []() -> std::string {
    zeb_setfont_builtin();
    int w = -1;
    int h = -1;
    text_size("ok", 20, &w, &h);
    std::string wrong = differs(text_utf8("ok", 20, 0xFFDF), picture({'o', 'k'}, 2));
    if (w != 24 || h != 20) wrong += " measures " + std::to_string(w) + " x " + std::to_string(h);
    return wrong;
  });
}

}  // namespace
