// The calls a careless game makes (null strings, negative sizes, loading
// before start), each in a child process of its own: none crashes, each
// gives what zeb.h documents and leaves the screen alone. Every null a
// loader gives leaves SDL_GetError() saying why.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "support/bytes.h"
#include "support/child.h"
#include "support/files.h"
#include "support/media.h"
#include "support/pixels.h"
#include "support/start.h"
#include "zeb.h"

namespace {

// The whole screen, to show that a call left it alone.
Px screen_now() { return pixels(ZEBscreen); }

// A call a careless game makes, run in a child process of its own (a crash
// there fails the case that names it); ok says whether it gave what it
// should. started: zeb_start ran first. A null path reaches no decoder.
struct Misuse {
  const char *call;
  bool started;
  bool (*ok)();
};

const Misuse MISUSES[] = {
    {"surface_create(-1, 4, 0)", true, [] { return surface_create(-1, 4, 0) == NULL; }},
    {"surface_create(4, -1, 1)", true, [] { return surface_create(4, -1, 1) == NULL; }},
    {"surface_create(INT_MIN, INT_MIN, 0)", true,
     [] { return surface_create(INT_MIN, INT_MIN, 0) == NULL; }},
    {"cls, bar, plot and paste both ways with surface_create(-8, 8, 0)", true,
     [] {
       Px before = screen_now();
       SDL_Surface *s = surface_create(-8, 8, 0);
       cls(s, 0xFFDF);
       bar(s, 0, 0, 8, 8, 0xF800);
       plot(s, 1, 1, 0x001F);
       paste(ZEBscreen, 0, 0, s);
       paste(s, 0, 0, ZEBscreen);
       return s == NULL && screen_now() == before;
     }},
    {"cls, bar, plot and paste both ways with surface_create(0, 0, 1) and (0, 5, 0)", true,
     [] {
       Px before = screen_now();
       bool ok = true;
       for (int h : {0, 5}) {
         SDL_Surface *s = surface_create(0, h, h == 0);
         ok = ok && s && s->w == 0 && s->h == h;
         cls(s, 0xFFDF);
         bar(s, 0, 0, 8, 8, 0xF800);
         plot(s, 0, 0, 0x001F);
         paste(ZEBscreen, 0, 0, s);
         paste(s, 0, 0, ZEBscreen);
         ok = ok && point(s, 0, 0) == 0;
         surface_destroy(s);
       }
       return ok && screen_now() == before;
     }},
    {"surface_load(picture, 0) before zeb_start", false,
     [] { return surface_load(PICTURE, 0) == NULL && decodes == 0; }},
    {"surface_load(picture, 1) before zeb_start", false,
     [] { return surface_load(PICTURE, 1) == NULL && decodes == 0; }},
    {"surface_load(NULL, 0)", true, [] { return surface_load(NULL, 0) == NULL && decodes == 0; }},
    {"surface_load(NULL, 1) before zeb_start", false,
     [] { return surface_load(NULL, 1) == NULL && decodes == 0; }},
    {"sound_load(NULL)", true, [] { return sound_load(NULL) == NULL && decodes == 0; }},
    {"sound_load(NULL) before zeb_start", false, [] { return sound_load(NULL) == NULL && decodes == 0; }},
    {"music_load(NULL) after a track", true,
     [] {
       music_load(TUNE);
       Mix_Music *had = music;  // freed by the next load
       int before = decodes;
       music_load(NULL);
       return had && music == NULL && decodes == before;
     }},
    {"fileExists(NULL)", true, [] { return fileExists(NULL) == 0; }},
    {"fileExists(NULL) before zeb_start", false, [] { return fileExists(NULL) == 0; }},
    {"let(NULL)", false, [] { return let(NULL) == NULL; }},
    {"setfont(NULL) before any setfont", false,
     [] {
       setfont(NULL);
       return _fontPath == NULL;
     }},
    {"setfont(NULL) after setfont(font) keeps the font", true,
     [] {
       setfont(FONT);
       char *kept = _fontPath;
       setfont(NULL);
       SDL_Surface *t = text("A", 12, 0xFFDF);
       bool ok = _fontPath == kept && !strcmp(_fontPath, FONT) && t;
       surface_destroy(t);
       return ok;
     }},
    {"text(NULL, 12, white) with a font", true,
     [] {
       setfont(FONT);
       int fds = open_fds();
       return text(NULL, 12, 0xFFDF) == NULL && open_fds() == fds;
     }},
    {"text(NULL, 12, white) before any setfont", true, [] { return text(NULL, 12, 0xFFDF) == NULL; }},
};

TEST(Misuse, NoCrashAndTheDocumentedResult) {
  for (const Misuse &m : MISUSES)
    in_child(m.call, [&] {
      if (m.started) start_once();
      decodes = 0;
      return m.ok() ? "" : "not the documented result";
    });
}

// ---- why a null ----

// Every null a loader returns leaves SDL_GetError() saying why: the
// library's own words where it refuses, SDL's or its companions' where they
// fail (any text there).
TEST_F(Media, EveryNullSaysWhy) {
  const std::string none = tmpdir() + "/no such file", junk = file("junk.bin", garbage());
  const std::string voice = file("why.voc", voc("\x01" + le(2 + 800, 3) + (char)131 + '\0' + square(800)));
  struct {
    const char *what;
    std::function<bool()> null;  // the call, true when it gave null
    std::string why;             // the error's text; empty: any text
  } cases[] = {
      {"surface_load, no file", [&] { return !surface_load(none.c_str(), 0); }, "Couldn't open " + none},
      {"surface_load, no image", [&] { return !surface_load(junk.c_str(), 1); }, ""},
      {"sound_load, no file", [&] { return !sound_load(none.c_str()); }, "Couldn't open " + none},
      {"sound_load, VOC", [&] { return !sound_load(voice.c_str()); },
       voice + ": refused, a format SDL_mixer 1.2 cannot load safely"},
      {"sound_load, no sound", [&] { return !sound_load(junk.c_str()); }, ""},
      {"music_load, no file", [&] { music_load(none.c_str()); return !music; }, "Couldn't open " + none},
      {"music_load, VOC", [&] { music_load(voice.c_str()); return !music; },
       voice + ": refused, a format SDL_mixer 1.2 cannot load safely"},
      {"music_load, no music", [&] { music_load(junk.c_str()); return !music; }, ""},
      {"text, no font file", [&] { setfont(none.c_str()); return !text("A", 12, 0); }, ""},
      {"text, empty string", [&] { setfont(FONT); return !text("", 12, 0); }, ""},
      {"text, null string", [&] { return !text(NULL, 12, 0); }, "text of a null string"},
      {"surface_create, negative width", [&] { return !surface_create(-1, 4, 0); },
       "surface_create: negative size -1x4"},
      {"surface_load, null path", [&] { return !surface_load(NULL, 0); }, "null path"},
      {"sound_load, null path", [&] { return !sound_load(NULL); }, "null path"},
      {"music_load, null path", [&] { music_load(NULL); return !music; }, "null path"},
      {"let, null string", [&] { return !let(NULL); }, "let of a null string"},
  };
  for (const auto &c : cases) {
    SDL_ClearError();
    EXPECT_TRUE(c.null()) << c.what << ": not null";
    std::string got = SDL_GetError();
    if (c.why.empty())
      EXPECT_NE(got, "") << c.what << ": SDL_GetError() is empty";
    else
      EXPECT_EQ(got, c.why) << c.what;
  }
  setfont(FONT);
}

// The calls that refuse before the library is ready say so as well:
// surface_load here, surface_create with the surfaces (test_surface.cpp)
// and text before any setfont with the labels (test_text.cpp).
TEST(WhyNull, BeforeStartAndBeforeSetfont) {
  in_child("surface_load before zeb_start", [] {
    return says(!surface_load(PICTURE, 0), "surface_load called before zeb_start");
  });
}

}  // namespace
