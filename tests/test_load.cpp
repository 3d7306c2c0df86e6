// Loading: pictures in the screen's format with and without their colour
// key, every image reader that loads, the damaged images refused, and what
// every loader gives for files it cannot use (cut, empty, undecodable,
// missing or unreadable): null, and no decoder call where the file does not
// open.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "support/bytes.h"
#include "support/child.h"
#include "support/files.h"
#include "support/launch.h"
#include "support/media.h"
#include "support/pixels.h"
#include "support/start.h"
#include "zeb.h"

namespace {

// A 6 x 4 picture with black pixels, saved as BMP.
const Px PATTERN = {0,      0xF800, 0x07E0, 0x001F, 0,      0xFFFF, 0x0841, 0x1234,
                    0,      0,      0x8410, 0xABCD, 0x0001, 0x0020, 0x0800, 0,
                    0xFFDF, 0x7BEF, 0,      0x4321, 0x1111, 0x2222, 0x3333, 0};

std::string bmp() {
  static std::string path = [] {
    SDL_Surface *s = SDL_CreateRGBSurface(0, 6, 4, 16, 0xF800, 0x07E0, 0x001F, 0);
    setpixels(s, PATTERN);
    std::string p = tmpdir() + "/pattern.bmp";
    SDL_SaveBMP(s, p.c_str());
    SDL_FreeSurface(s);
    return p;
  }();
  return path;
}

TEST_F(Media, LoadBmpKeyedAndPlain) {
  for (int keyed : {0, 1}) {
    SCOPED_TRACE(keyed);
    SDL_Surface *s = surface_load(bmp().c_str(), keyed);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->format->BytesPerPixel, 2);
    EXPECT_EQ(s->format->Rmask, ZEBscreen->format->Rmask);
    EXPECT_EQ(s->format->Gmask, ZEBscreen->format->Gmask);
    EXPECT_EQ(s->format->Bmask, ZEBscreen->format->Bmask);
    EXPECT_EQ(s->w, 6);
    EXPECT_EQ(s->h, 4);
    EXPECT_EQ(pixels(s), PATTERN);
    EXPECT_EQ(s->flags & SDL_SRCCOLORKEY, keyed ? SDL_SRCCOLORKEY : 0u);
    if (keyed) {
      EXPECT_EQ(s->format->colorkey, 0u);
    }
    if (classic_sdl()) {
      EXPECT_EQ(s->flags & SDL_RLEACCELOK, keyed ? SDL_RLEACCELOK : 0u);
    }
    SDL_Surface *d = surface_create(6, 4, 0);
    cls(d, BG);
    paste(d, 0, 0, s);
    Px want = PATTERN;
    for (int &v : want)
      if (keyed && !v) v = BG;
    EXPECT_EQ(pixels(d), want);
    surface_destroy(d);
    surface_destroy(s);
  }
}

TEST_F(Media, LoadJpegInScreenFormat) {
  SDL_Surface *img = IMG_Load(PICTURE);
  ASSERT_TRUE(img);
  SDL_Surface *want = SDL_ConvertSurface(img, ZEBscreen->format, 0);
  SDL_Surface *s = surface_load(PICTURE, 0);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->w, img->w);
  EXPECT_EQ(s->h, img->h);
  EXPECT_EQ(s->format->BytesPerPixel, 2);
  EXPECT_EQ(pixels(s), pixels(want));
  EXPECT_EQ(s->flags & SDL_SRCCOLORKEY, 0u);
  SDL_FreeSurface(want);
  SDL_FreeSurface(img);
  surface_destroy(s);
}

// A PNG truncated before its picture is whole gives null, and soon: SDL_image
// alone loops for ever on one cut inside an ancillary chunk. (Cut only in
// the closing IEND chunk, it loads, as with SDL_image alone.)
TEST_F(Media, TruncatedPngGivesNull) {
  const std::string whole = png3x2();
  SDL_Surface *s = surface_load(file("whole.png", whole).c_str(), 0);
  ASSERT_TRUE(s);
  EXPECT_EQ(pixels(s), (Px{0xF800, 0xF800, 0xF800, 0xF800, 0x001F, 0xF800}));
  surface_destroy(s);
  in_child("surface_load of every cut before the IEND chunk", [&] {
    start_once();
    std::string loaded;
    for (size_t n = 8; n < whole.size() - 12; n++) {
      SDL_Surface *t = surface_load(file("cut.png", whole.substr(0, n)).c_str(), 0);
      if (t) loaded += " " + std::to_string(n);
      surface_destroy(t);
    }
    return loaded.empty() ? "" : "a surface, not null, for the first" + loaded + " bytes";
  });
}

// A fuzz seed of the image target: the file's bytes after the extension byte.
std::string seed(const char *name) { return slurp(std::string(SEEDS_DIR "/") + name).substr(1); }

// "" when the seed loads as SDL_image itself decodes it, in the screen's
// format; otherwise why not.
std::string decoded_alike(const char *name) {
  std::string p = file((std::string("seed.") + (strncmp(name, "tga", 3) ? "img" : "tga")).c_str(), seed(name));
  SDL_Surface *img = IMG_Load(p.c_str());
  SDL_Surface *want = img ? SDL_ConvertSurface(img, ZEBscreen->format, 0) : NULL;
  SDL_Surface *s = surface_load(p.c_str(), 0);
  std::string wrong;
  if (!img) wrong = "SDL_image does not decode the seed itself";
  else if (!s) wrong = "surface_load gave null";
  else if (s->w != img->w || s->h != img->h || pixels(s) != pixels(want)) wrong = "not the picture SDL_image decodes";
  SDL_FreeSurface(want);
  SDL_FreeSurface(img);
  surface_destroy(s);
  return wrong;
}

// Every reader that loads keeps doing so: the files written here give
// PATTERN exactly; the fuzz seeds (one or more per reader, made by another
// program) give what SDL_image itself decodes, in the screen's format. TGA,
// which has no signature, is told by its extension in any case.
TEST_F(Media, ImageTypesThatLoad) {
  const struct {
    const char *name;
    std::string bytes;
  } mine[] = {{"pattern.ppm", ppm(PATTERN, 6, 4)},
              {"pattern.tga", tga(PATTERN, 6, 4)},
              {"PATTERN.TGA", tga(PATTERN, 6, 4)},
              {"pattern.pcx", pcx(PATTERN, 6, 4, 6, 0)},
              {"pattern-noext", ppm(PATTERN, 6, 4)}};
  for (const auto &c : mine) {
    SCOPED_TRACE(c.name);
    SDL_Surface *s = surface_load(file(c.name, c.bytes).c_str(), 0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->format->BytesPerPixel, 2);
    EXPECT_EQ(s->w, 6);
    EXPECT_EQ(s->h, 4);
    EXPECT_EQ(pixels(s), PATTERN);
    surface_destroy(s);
  }
  EXPECT_EQ(surface_load(file("pattern-tga", tga(PATTERN, 6, 4)).c_str(), 0), nullptr);  // not told by name
  for (const char *name : {"bmp", "bmp-rle8", "cur", "ico", "jpg", "lbm", "lbm-rle", "lbm-pbm", "pcx", "pcx-palette",
                           "pbm", "pgm", "ppm-ascii", "png", "png8-noext", "tga", "tga-rle", "tga-palette", "tif",
                           "tif-lzw", "xv"})
    EXPECT_EQ(decoded_alike(name), "") << "seed " << name;
  // SDL_image's WebP reader loses memory at every load (a leak that
  // reliability/lsan.supp names): look in a child of its own.
  in_child("seed webp", [] {
    start_once();
    return decoded_alike("webp");
  });
}

// The types whose readers crash or hang on damaged files never reach
// SDL_image, whole or cut at any length, nor do PCX and LBM headers whose
// sizes disagree. The seeds kept from fuzzing each crashed or hung before:
// the XPM cut inside its colours (a null pointer read), the XCF cut inside
// its header, the GIF cut inside an extension, the GIF with damaged picture
// data and the LBM whose chunk lengths lead backwards (loops for ever), the
// GIF cut inside its picture, the too wide GIF and the PCX files whose
// first column lies past the last or whose lines are short of the width
// (reads outside memory). A PCX line longer than its row and an LBM palette
// longer than the reader's table would be written past their ends. Files
// that SDL_image decodes to a surface that SDL's conversion crashes on give
// null after decoding.
TEST_F(Media, DamagedImagesGiveNull) {
  in_child("damaged images", [] {
    start_once();
    std::string wrong;
    // How a file gives null: SDL_image fails on it (a file cut inside its
    // signature is of no type), or the library refuses it before or after
    // decoding, and says so.
    const int FAILS = 0;
    const int BEFORE = 1;
    const int AFTER = 2;
    auto refused = [&](const char *name, const std::string &bytes, int how) {
      int before = decodes;
      std::string p = file(name, bytes);
      SDL_Surface *s = surface_load(p.c_str(), 0);
      std::string what = std::string(name) + " (" + std::to_string(bytes.size()) + " bytes): ";
      // sdl12-compat (1.2.50 and later) fails the decode of some of the
      // surfaces the classic SDL decodes broken, and makes others whole:
      // there the load just must not crash.
      if (how == AFTER && !classic_sdl()) {
        if (!s && !*SDL_GetError()) wrong += what + "null, and SDL_GetError() is empty; ";
        surface_destroy(s);
        return;
      }
      if (s) wrong += what + "a surface, not null; ";
      if (how == BEFORE && decodes != before) wrong += what + "reached SDL_image; ";
      std::string why = p + ": refused, an image SDL_image 1.2 cannot load safely";
      if (how != FAILS && SDL_GetError() != why) wrong += what + "SDL_GetError() says \"" + SDL_GetError() + "\"; ";
      surface_destroy(s);
    };
    for (const char *name : {"gif", "gif-animated", "xpm", "xcf", "xcf-rle"}) {
      const std::string whole = seed(name);
      for (size_t n = 0; n <= whole.size(); n++)
        refused("cut.img", whole.substr(0, n), n == whole.size() ? BEFORE : FAILS);
    }
    for (const char *name : {"xpm-cut", "xcf-cut", "gif-cut-extension", "gif-cut-picture", "gif-wide",
                             "gif-damaged-data", "pcx-negative-width"})
      refused(name, seed(name), BEFORE);
    refused("negative-width.pcx", pcx(PATTERN, 6, 4, 6, 6), BEFORE);
    refused("long-line.pcx", pcx(PATTERN, 6, 4, 12, 0), BEFORE);
    refused("short-line.pcx", pcx(PATTERN, 6, 4, 4, 0), BEFORE);
    refused("pcx-short-line", seed("pcx-short-line"), BEFORE);
    refused("lbm-chunk-backwards", seed("lbm-chunk-backwards"), BEFORE);
    const std::string cmap = "CMAP" + be(3 * 300, 4) + std::string(3 * 300, '\x40');
    refused("long-cmap.lbm", "FORM" + be(4 + (unsigned)cmap.size(), 4) + "ILBM" + cmap + "BODY" + be(0, 4), BEFORE);
    // Decoded to surfaces that SDL's conversion crashes on: a 1-bit one
    // with no palette, an 8-bit one keyed past its palette.
    refused("bmp-cut-header", seed("bmp-cut-header"), AFTER);
    refused("lbm-key-past-palette", seed("lbm-key-past-palette"), AFTER);
    return wrong;
  });
}

// Files that open but hold nothing decodable, and a path that does not open:
// every loader gives null, and music_load drops the track it had.
TEST_F(Media, UndecodableAndMissingGiveNull) {
  const std::string missing = tmpdir() + "/missing.png";
  const std::string paths[] = {file("noise.bin", garbage()), file("notes.txt", "not a picture\n"),
                               file("noise.png", garbage()), file("noise.wav", garbage()),
                               file("noise.ogg", garbage()), missing};
  music_load(TUNE);
  ASSERT_TRUE(music);
  music_play(128, -1);
  for (const std::string &p : paths) {
    SCOPED_TRACE(p);
    int before = decodes;
    EXPECT_EQ(fileExists(p.c_str()), p == missing ? 0 : -1);
    EXPECT_EQ(surface_load(p.c_str(), 0), nullptr);
    EXPECT_EQ(surface_load(p.c_str(), 1), nullptr);
    EXPECT_EQ(sound_load(p.c_str()), nullptr);
    music_load(p.c_str());
    EXPECT_EQ(music, nullptr);
    EXPECT_EQ(Mix_PlayingMusic(), 1);  // loading does not stop the track
    // A path that does not open never reaches a decoder.
    EXPECT_EQ(decodes - before, p == missing ? 0 : 4);
  }
  Mix_HaltMusic();
}

TEST_F(Media, EmptyFileGivesNull) {
  std::string p = file("empty.dat", "");
  EXPECT_EQ(fileExists(p.c_str()), -1);
  EXPECT_EQ(surface_load(p.c_str(), 0), nullptr);
  EXPECT_EQ(sound_load(p.c_str()), nullptr);
  // SDL_mixer 1.2 leaks the stream it opened for a file too short to tell
  // its type (a leak that reliability/lsan.supp names): look at music_load
  // in a child of its own.
  in_child("music_load of an empty file", [&] {
    start_once();
    music_load(p.c_str());
    return music ? "a track, not null" : "";
  });
}

// What the loaders make of a path that does not open: "" when each gives
// null (and fileExists says so) without calling a decoder.
std::string opened(const std::string &p) {
  std::string wrong;
  int before = decodes;
  if (fileExists(p.c_str())) wrong += " fileExists says it exists;";
  SDL_Surface *s = surface_load(p.c_str(), 0);
  if (s) wrong += " surface_load gave a surface;";
  Mix_Chunk *e = sound_load(p.c_str());
  if (e) wrong += " sound_load gave a sound;";
  music_load(p.c_str());
  if (music) wrong += " music_load gave a track;";
  if (decodes != before) wrong += " " + std::to_string(decodes - before) + " decoder calls;";
  return wrong.empty() ? "" : p + ":" + wrong;
}

// Whether this process can become the unprivileged user 65534: a child
// started through the launcher drops to it before it runs true.
bool can_drop() {
  Launch l = {.argv = {"/bin/true"}, .before = [] {
                if (setgid(65534) || setuid(65534)) _exit(1);
              }};
  return launch(l).status == 0;
}

TEST_F(Media, UnreadableGivesNull) {
  // Mode-000 copies of a picture and of a sound.
  std::string p = bmp(), w = wav("locked.wav", 8000, 800);
  std::string img = file("locked.bmp", slurp(p));
  chmod(img.c_str(), 0);
  chmod(w.c_str(), 0);
  if (getuid() != 0) {
    EXPECT_EQ(opened(img), "");
    EXPECT_EQ(opened(w), "");
    return;
  }
  // Root opens anything: look as an unprivileged user instead.
  if (!can_drop()) GTEST_SKIP() << "cannot drop to uid 65534";
  in_child("unreadable files, as uid 65534", [&]() -> std::string {
    if (setgid(65534) || setuid(65534)) return "cannot drop to uid 65534";
    // The same user reads the readable original, so the mode alone refuses.
    if (fileExists(p.c_str()) != -1) return p + ": the readable original does not read";
    return opened(img) + opened(w);
  }, false);  // the leak check cannot watch a process that gave up root
}

TEST(FileUtil, FileExistsAndLet) {
  EXPECT_EQ(fileExists(FONT), -1);
  EXPECT_EQ(fileExists(DATA_DIR "/no such file"), 0);
  const char *s = "a string, copied";
  char *c = let(s);
  ASSERT_TRUE(c);
  EXPECT_NE(c, s);
  EXPECT_STREQ(c, s);
  free(c);
  c = let("");
  EXPECT_STREQ(c, "");
  free(c);
}

}  // namespace
