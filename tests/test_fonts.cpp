// Labels from the fonts the library keeps open, UTF-8 labels and label
// sizes, each against SDL_ttf itself: a font opened for that one label
// straight from the file, rendered or measured by SDL_ttf's own calls (its
// UTF-8 ones on well-formed text only). Which fonts the library holds open
// is noted in front of SDL_ttf's TTF_OpenFontRW and TTF_CloseFont.
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "support/child.h"
#include "support/files.h"
#include "support/media.h"
#include "support/start.h"
#include "zeb.h"

// The fonts the library has opened, and those of them still open.
static int opens;
static std::set<TTF_Font *> open_now;
extern "C" TTF_Font *TTF_OpenFontRW(SDL_RWops *src, int freesrc, int ptsize) {
  static auto real = (TTF_Font * (*)(SDL_RWops *, int, int)) dlsym(RTLD_NEXT, "TTF_OpenFontRW");
  TTF_Font *f = real(src, freesrc, ptsize);
  if (f) opens++, open_now.insert(f);
  return f;
}
extern "C" void TTF_CloseFont(TTF_Font *f) {
  static auto real = (void (*)(TTF_Font *))dlsym(RTLD_NEXT, "TTF_CloseFont");
  open_now.erase(f);
  real(f);
}

namespace {

const SDL_Color RED = {248, 0, 0, 0};  // rgb(255, 0, 0) as SDL_ttf's components

// The label SDL_ttf makes of str at size in red, from a font of its own.
SDL_Surface *reference(const char *str, int size, bool utf8) {
  TTF_Font *f = TTF_OpenFont(FONT, size);
  if (!f) return NULL;
  SDL_Surface *s = utf8 ? TTF_RenderUTF8_Solid(f, str, RED) : TTF_RenderText_Solid(f, str, RED);
  TTF_CloseFont(f);
  return s;
}

// SDL_ttf's measure of str at size, "w x h", from a font of its own; for ""
// that is 0 wide and the font's height.
std::string reference_size(const char *str, int size, bool utf8) {
  TTF_Font *f = TTF_OpenFont(FONT, size);
  int w = -1;
  int h = -1;
  if (f) utf8 ? TTF_SizeUTF8(f, str, &w, &h) : TTF_SizeText(f, str, &w, &h);
  if (f) TTF_CloseFont(f);
  return std::to_string(w) + " x " + std::to_string(h);
}

// How a label differs from its expectation, in words ("" when it does not):
// its size, its ink, its colour key, each pixel (ink or background). Frees
// both.
std::string differs(SDL_Surface *got, SDL_Surface *want) {
  std::string wrong;
  if (!want)
    wrong = "no expectation: SDL_ttf made no label";
  else if (!got)
    wrong = std::string("no label: ") + SDL_GetError();
  else if (got->w != want->w || got->h != want->h)
    wrong = std::to_string(got->w) + " x " + std::to_string(got->h) + " instead of " + std::to_string(want->w) +
            " x " + std::to_string(want->h);
  else if (memcmp(&got->format->palette->colors[1], &want->format->palette->colors[1], 3))
    wrong = "another ink";
  else if ((got->flags & SDL_SRCCOLORKEY) != (want->flags & SDL_SRCCOLORKEY) ||
           got->format->colorkey != want->format->colorkey)
    wrong = "another colour key";
  else {
    int bad = 0;
    int first = -1;
    for (int y = 0; y < got->h; y++)
      for (int x = 0; x < got->w; x++)
        if (((Uint8 *)got->pixels)[y * got->pitch + x] != ((Uint8 *)want->pixels)[y * want->pitch + x]) {
          if (!bad++) first = y * got->w + x;
        }
    if (bad)
      wrong = std::to_string(bad) + " pixels differ, the first at (" + std::to_string(first % got->w) + ", " +
              std::to_string(first / got->w) + ")";
  }
  SDL_FreeSurface(got);
  SDL_FreeSurface(want);
  return wrong;
}

// text()'s label of str at size against SDL_ttf's; its words prefixed with
// what was drawn.
std::string same_label(const char *str, int size) {
  std::string wrong = differs(text(str, size, rgb(255, 0, 0)), reference(str, size, false));
  return wrong.empty() ? "" : "\"" + std::string(str) + "\" at " + std::to_string(size) + ": " + wrong + "; ";
}

// The library's fonts over a run of labels in a fresh process: opened at a
// file and size's first label, kept for the next (16 at most, the least
// recently used closed first), closed once their file changes or goes, all
// closed at exit; every label the same as SDL_ttf's. Each step: what it
// does, then how many fonts the library has opened in all and has open.
TEST(KeptFonts, OpenedOnceClosedWhenStaleOrAtExit) {
  in_child("labels through kept fonts", []() -> std::string {
    atexit([] {  // after the library's exit handler
      std::string open = std::to_string(open_now.size()) + " fonts open at exit";
      if (!open_now.empty()) file("child-report", slurp(tmpdir() + "/child-report") + open);
    });
    start_once();
    const std::string copy = tmpdir() + "/copy.ttf";
    const std::string font = slurp(FONT);
    auto sizes = [](int from, int to) {
      std::string wrong;
      for (int size = from; size <= to; size++) wrong += same_label("Kept", size);
      return wrong;
    };
    const struct {
      const char *what;
      std::function<std::string()> run;
      int opens;
      int open;
    } steps[] = {
        {"labels at 16 sizes, 8 to 23", [&] { setfont(FONT); return sizes(8, 23); }, 16, 16},
        {"the same 16 sizes again", [&] { return sizes(8, 23); }, 16, 16},
        {"a 17th size, 24: closes 8", [&] { return sizes(24, 24); }, 17, 16},
        {"9 to 24 again", [&] { return sizes(9, 24); }, 17, 16},
        {"8 again: closes 9", [&] { return sizes(8, 8); }, 18, 16},
        {"other strings at 24 and 8", [&] { return same_label("other", 24) + same_label("caf\xe9 \xa9", 8); }, 18, 16},
        {"sizes at 24 and 8", [&] {
           int w = 0;
           int h = 0;
           text_size("Kept", 24, &w, &h);
           text_utf8_size("Kept", 8, &w, &h);
           return std::string();
         }, 18, 16},
        {"a copy of the font under another path, at 24: closes 10", [&] {
           file("copy.ttf", font);
           setfont(copy.c_str());
           return same_label("Kept", 24);
         }, 19, 16},
        {"the copy rewritten as garbage: no label, its font closed", [&] {
           file("copy.ttf", "not a font");
           SDL_Surface *t = text("Kept", 24, 0);
           SDL_FreeSurface(t);
           return std::string(t ? "a label from the file before; " : "");
         }, 19, 15},
        {"the copy a font again", [&] {
           file("copy.ttf", font);
           return same_label("Kept", 24);
         }, 20, 16},
        {"the copy removed: no label, its font closed", [&] {
           unlink(copy.c_str());
           SDL_Surface *t = text("Kept", 24, 0);
           SDL_FreeSurface(t);
           return std::string(t ? "a label from a removed file; " : "");
         }, 20, 15},
        {"back to the first path, at 8 and 24", [&] {
           setfont(FONT);
           return same_label("Kept", 8) + same_label("Kept", 24);
         }, 20, 15},
    };
    std::string wrong;
    for (const auto &s : steps) {
      std::string w = s.run();
      if (opens != s.opens || (int)open_now.size() != s.open)
        w += std::to_string(opens) + " fonts opened, " + std::to_string(open_now.size()) + " open, not " +
             std::to_string(s.opens) + " and " + std::to_string(s.open) + "; ";
      if (!w.empty()) wrong += std::string(s.what) + ": " + w;
    }
    return wrong;
  });
}

// A game that shuts SDL_ttf down itself gets no label from a kept font (its
// face went with SDL_ttf), and the exit handler leaves those fonts alone.
TEST(KeptFonts, NoneUsedAfterTheGameEndsSdlTtf) {
  in_child("labels, TTF_Quit, a label, exit", []() -> std::string {
    start_once();
    setfont(FONT);
    SDL_Surface *t = text("before", 12, 0xFFDF);
    SDL_FreeSurface(t);
    TTF_Quit();
    int w = 1;
    int h = 1;
    text_size("after", 12, &w, &h);
    std::string wrong = t ? "" : "no label before TTF_Quit; ";
    if (text("after", 12, 0xFFDF)) wrong += "a label after TTF_Quit; ";
    if (strcmp(SDL_GetError(), "text called before zeb_start or after TTF_Quit"))
      wrong += std::string("SDL_GetError() says ") + SDL_GetError() + "; ";
    if (w || h) wrong += "a size after TTF_Quit; ";
    return wrong;
  });
}

// Latin-1 text written in UTF-8 renders as the Latin-1 label: the same
// pixels and the same size (the "café" at 12 points: 25 wide).
TEST_F(Media, Utf8LabelIsTheLatin1Label) {
  setfont(FONT);
  const struct {
    const char *latin1, *utf8;
  } cases[] = {
      {"caf\xe9", "caf\xc3\xa9"},
      {"\xc0 la cr\xe8me br\xfbl\xe9\x65", "\xc3\x80 la cr\xc3\xa8me br\xc3\xbbl\xc3\xa9\x65"},
      {"\xa9 \xb1 \xbf \xd7 \xff", "\xc2\xa9 \xc2\xb1 \xc2\xbf \xc3\x97 \xc3\xbf"},
      {"plain ASCII 0-9", "plain ASCII 0-9"},
  };
  for (const auto &c : cases)
    for (int size : {8, 12, 30}) {
      SCOPED_TRACE(std::string(c.utf8) + " at " + std::to_string(size));
      EXPECT_EQ(differs(text_utf8(c.utf8, size, rgb(255, 0, 0)), text(c.latin1, size, rgb(255, 0, 0))), "");
      int w = 0;
      int h = 0;
      int lw = 0;
      int lh = 0;
      text_utf8_size(c.utf8, size, &w, &h);
      text_size(c.latin1, size, &lw, &lh);
      EXPECT_EQ(std::to_string(w) + " x " + std::to_string(h), reference_size(c.latin1, size, false));
      EXPECT_EQ(std::to_string(lw) + " x " + std::to_string(lh), reference_size(c.latin1, size, false));
    }
  int w = 0;
  text_utf8_size("caf\xc3\xa9", 12, &w, NULL);
  EXPECT_EQ(w, 25) << "\"café\" at 12 points";
}

// UTF-8 as it comes, well-formed or not, each case in a child of its own
// from a string allocated to its exact length: the label and its size are
// SDL_ttf's for the well-formed text in which each maximal part of an
// ill-formed sequence, and each character above U+FFFD, is U+FFFD.
TEST(Utf8Labels, IllFormedPartsShowAsReplacementCharacters) {
#define FFFD "\xef\xbf\xbd"
  const struct {
    const char *what, *utf8, *shown;
  } cases[] = {
      {"accents, a euro sign", "na\xc3\xafve \xe2\x82\xac", "na\xc3\xafve \xe2\x82\xac"},
      {"characters the font lacks", "\xe6\x97\xa5\xe6\x9c\xac", "\xe6\x97\xa5\xe6\x9c\xac"},
      {"U+FFFD itself", "a" FFFD "b", "a" FFFD "b"},
      {"a two-byte character cut by the end", "caf\xc3", "caf" FFFD},
      {"a three-byte character cut by the end", "a\xe2\x82", "a" FFFD},
      {"a four-byte lead alone at the end", "\xf0", FFFD},
      {"a three-byte lead alone at the end", "\xe2", FFFD},
      {"a lead cut short inside the string", "\xe2\x82x", FFFD "x"},
      {"a stray continuation byte", "x\x80y", "x" FFFD "y"},
      {"an overlong slash", "\xc0\xaf", FFFD FFFD},
      {"an overlong three-byte form", "\xe0\x80\x80", FFFD FFFD FFFD},
      {"a surrogate", "\xed\xa0\x80", FFFD FFFD FFFD},
      {"past U+10FFFF", "\xf4\x90\x80\x80", FFFD FFFD FFFD FFFD},
      {"bytes that never start a character", "\xfe\xff\xf8\x88", FFFD FFFD FFFD FFFD},
      {"past 16 bits (an emoji)", "\xf0\x9f\x98\x80!", FFFD "!"},
      {"U+FFFE, which SDL_ttf takes as swapping the rest", "\xef\xbf\xbe" "ab", FFFD "ab"},
      {"U+FFFF", "\xef\xbf\xbfz", FFFD "z"},
  };
#undef FFFD
  for (const auto &c : cases)
    in_child(c.what, [&]() -> std::string {
      start_once();
      setfont(FONT);
      size_t n = strlen(c.utf8) + 1;
      char *exact = (char *)malloc(n);
      memcpy(exact, c.utf8, n);
      std::string wrong = differs(text_utf8(exact, 16, rgb(255, 0, 0)), reference(c.shown, 16, true));
      int w = -1;
      int h = -1;
      text_utf8_size(exact, 16, &w, &h);
      free(exact);
      std::string size = std::to_string(w) + " x " + std::to_string(h);
      if (size != reference_size(c.shown, 16, true))
        wrong += " measures " + size + ", not " + reference_size(c.shown, 16, true);
      return wrong;
    });
}

// text_size measures what text() renders: SDL_ttf's measure, the label's
// own size; "" is 0 wide and a line high though text() makes no label.
// text_utf8_size measures the same text written in UTF-8 the same.
TEST_F(Media, TextSizeIsTheLabelsSize) {
  setfont(FONT);
  const struct {
    const char *latin1, *utf8;
  } strings[] = {{"Hm", "Hm"},
                 {"caf\xe9", "caf\xc3\xa9"},
                 {" spaced out ", " spaced out "},
                 {"welcome ZEB demo", "welcome ZEB demo"},
                 {"|", "|"},
                 {"", ""}};
  for (const auto &str : strings)
    for (int size : {6, 10, 12, 30, 63}) {
      SCOPED_TRACE("\"" + std::string(str.utf8) + "\" at " + std::to_string(size));
      int w = -1;
      int h = -1;
      text_size(str.latin1, size, &w, &h);
      std::string got = std::to_string(w) + " x " + std::to_string(h);
      EXPECT_EQ(got, reference_size(str.latin1, size, false));
      SDL_Surface *t = text(str.latin1, size, 0xFFDF);
      if (*str.latin1) {
        ASSERT_TRUE(t);
        EXPECT_EQ(got, std::to_string(t->w) + " x " + std::to_string(t->h)) << "the label's own size";
      } else {
        EXPECT_EQ(t, nullptr);
      }
      SDL_FreeSurface(t);
      w = -1;
      h = -1;
      text_utf8_size(str.utf8, size, &w, &h);
      EXPECT_EQ(std::to_string(w) + " x " + std::to_string(h), got) << "text_utf8_size";
    }
  int h = -1;
  text_size("Hm", 12, NULL, &h);
  EXPECT_EQ("0 x " + std::to_string(h), reference_size("", 12, false)) << "the height alone, no w";
  text_utf8_size("Hm", 12, NULL, NULL);
}

// Where text() gives null the new calls do too, the sizes 0 x 0, and
// SDL_GetError() says why as text() does.
TEST_F(Media, NullLabelsAndSizesSayWhy) {
  const std::string none = tmpdir() + "/no such font.ttf", junk = file("junk.ttf", "not a font");
  const struct {
    const char *what;
    const char *font;
    const char *str;
    std::string why;  // empty: any text
  } cases[] = {
      {"a null string", FONT, NULL, "text of a null string"},
      {"no font file", none.c_str(), "A", "Couldn't open " + none},
      {"a file that is no font", junk.c_str(), "A", ""},
  };
  for (const auto &c : cases) {
    setfont(c.font);
    SDL_ClearError();
    EXPECT_EQ(text_utf8(c.str, 12, 0), nullptr) << c.what;
    std::string got = SDL_GetError();
    if (c.why.empty())
      EXPECT_NE(got, "") << c.what << ": SDL_GetError() is empty";
    else
      EXPECT_EQ(got, c.why) << c.what;
    for (auto size : {text_size, text_utf8_size}) {
      int w = -1;
      int h = -1;
      SDL_ClearError();
      size(c.str, 12, &w, &h);
      EXPECT_EQ(std::to_string(w) + " x " + std::to_string(h), "0 x 0") << c.what;
      if (c.why.empty())
        EXPECT_NE(std::string(SDL_GetError()), "") << c.what << ": SDL_GetError() is empty";
      else
        EXPECT_EQ(SDL_GetError(), c.why) << c.what;
    }
  }
  setfont(FONT);
  EXPECT_EQ(text_utf8("", 12, 0), nullptr) << "an empty string";
}

// Before zeb_start (SDL_ttf not started) and before setfont.
TEST(Fonts, NullBeforeStartAndBeforeSetfont) {
  in_child("labels before zeb_start", []() -> std::string {
    setfont(FONT);
    int w = -1;
    int h = -1;
    text_size("A", 12, &w, &h);
    if (text("A", 12, 0) || text_utf8("A", 12, 0)) return "a label";
    if (w || h) return "a size";
    std::string why = SDL_GetError();
    return why == "text called before zeb_start or after TTF_Quit" ? "" : "SDL_GetError() says " + why;
  });
  in_child("labels before setfont", []() -> std::string {
    start_once();
    int w = -1;
    int h = -1;
    text_utf8_size("A", 12, &w, &h);
    if (text_utf8("A", 12, 0)) return "a label";
    if (w || h) return "a size";
    std::string why = SDL_GetError();
    return why == "text called before setfont" ? "" : "SDL_GetError() says " + why;
  });
}

}  // namespace
