// Colours, fills, surfaces, blits, loaders, labels and sound, and the calls
// a careless game makes (null strings, negative sizes, loading before
// start), each of those in a child process of its own. Pixel results
// are compared whole against pictures the tests build from plain rectangle
// and clipping rules; sound is observed through the mixer's own state, and
// how much sound played through the bytes the mixer has mixed since.
#include <SDL_image.h>
#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/once.h"
#include "zeb.h"

// Counts the calls into the decoders; each still reaches its library.
static int decodes;
template <typename F>
static F real(const char *name) {
  return (F)dlsym(RTLD_NEXT, name);
}
extern "C" SDL_Surface *IMG_LoadTyped_RW(SDL_RWops *src, int freesrc, char *type) {
  static auto f = real<SDL_Surface *(*)(SDL_RWops *, int, char *)>("IMG_LoadTyped_RW");
  decodes++;
  return f(src, freesrc, type);
}
extern "C" Mix_Chunk *Mix_LoadWAV_RW(SDL_RWops *src, int freesrc) {
  static auto f = real<Mix_Chunk *(*)(SDL_RWops *, int)>("Mix_LoadWAV_RW");
  decodes++;
  return f(src, freesrc);
}
extern "C" Mix_Music *Mix_LoadMUS(const char *file) {
  static auto f = real<Mix_Music *(*)(const char *)>("Mix_LoadMUS");
  decodes++;
  return f(file);
}

namespace {

const char *const FONT = DATA_DIR "/DejaVuSans.ttf";
const char *const PICTURE = DATA_DIR "/morlo.jpg";
const char *const TUNE = DATA_DIR "/zeb.ogg";

// ---- pictures: a surface's pixels, row by row ----

typedef std::vector<int> Px;

Px pixels(SDL_Surface *s) {
  Px p;
  for (int y = 0; y < s->h; y++)
    for (int x = 0; x < s->w; x++) p.push_back(((Uint16 *)((Uint8 *)s->pixels + y * s->pitch))[x]);
  return p;
}

void setpixels(SDL_Surface *s, const Px &p) {
  for (int y = 0; y < s->h; y++)
    for (int x = 0; x < s->w; x++)
      ((Uint16 *)((Uint8 *)s->pixels + y * s->pitch))[x] = (Uint16)p[y * s->w + x];
}

// Columns x0..x1 of rows y0..y1 of a w-wide picture set to c, clipped.
void fill(Px &p, int w, int x0, int x1, int y0, int y1, int c) {
  int h = (int)p.size() / w;
  for (int y = y0 < 0 ? 0 : y0; y <= y1 && y < h; y++)
    for (int x = x0 < 0 ? 0 : x0; x <= x1 && x < w; x++) p[y * w + x] = c;
}

// ---- files the tests make ----

std::string tmpdir() {
  static std::string d = [] {
    std::string t = testing::TempDir() + "zeb_media_XXXXXX";
    if (!mkdtemp(&t[0])) return std::string();
    chmod(t.c_str(), 0755);  // reachable by the unprivileged user below
    return t;
  }();
  return d;
}

std::vector<std::string> made;

std::string file(const char *name, const std::string &bytes) {
  std::string path = tmpdir() + "/" + name;
  made.push_back(path);
  FILE *f = fopen(path.c_str(), "wb");
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  return path;
}

// v in n bytes, little- and big-endian; bytes past the fourth are 0.
std::string le(unsigned v, int n) {
  std::string s;
  for (int i = 0; i < n; i++) s += (char)(i < 4 ? v >> (8 * i) : 0);
  return s;
}

std::string be(unsigned v, int n) {
  std::string s;
  for (int i = n - 1; i >= 0; i--) s += (char)(i < 4 ? v >> (8 * i) : 0);
  return s;
}

// n samples of 8-bit PCM: a quiet square wave.
std::string square(unsigned n) {
  std::string data;
  for (unsigned i = 0; i < n; i++) data += (char)(i / 20 % 2 ? 0x90 : 0x70);
  return data;
}

// The bytes of an 8-bit PCM WAV.
std::string wavbytes(unsigned channels, unsigned rate, unsigned samples) {
  std::string fmt = le(1, 2) + le(channels, 2) + le(rate, 4) + le(rate * channels, 4) + le(channels, 2) + le(8, 2);
  return "RIFF" + le(36 + samples, 4) + "WAVE" + "fmt " + le(16, 4) + fmt + "data" + le(samples, 4) + square(samples);
}

// A mono 8-bit PCM WAV of the given length.
std::string wav(const char *name, unsigned rate, unsigned samples) {
  return file(name, wavbytes(1, rate, samples));
}

// The bytes of a file; empty if it does not open.
std::string slurp(const char *path) {
  std::string bytes;
  FILE *f = fopen(path, "rb");
  for (int ch; f && (ch = fgetc(f)) != EOF;) bytes += (char)ch;
  if (f) fclose(f);
  return bytes;
}

std::string garbage() {
  std::string s;
  unsigned v = 12345;
  for (int i = 0; i < 4096; i++) {
    v = v * 1103515245u + 12345u;
    s += (char)(v >> 16);
  }
  return s;
}

// Removes what the tests made.
void remove_made() {
  for (const std::string &p : made) unlink(p.c_str());
  if (!made.empty()) rmdir(tmpdir().c_str());
}
class Cleanup : public testing::Environment {
 public:
  void TearDown() override { remove_made(); }
};
testing::Environment *const cleanup = testing::AddGlobalTestEnvironment(new Cleanup);

// ---- the mixer's progress ----

std::atomic<long> mixed;     // bytes mixed since start-up
std::atomic<int> block;      // bytes of one mixing round
std::atomic<long> ended[8];  // `mixed` when each channel finished, or -1

void postmix(void *, Uint8 *, int len) {
  block = len;
  mixed += len;
}
std::atomic<int> tunes_ended;  // music that ran to its end
void finished(int ch) {
  if (ch >= 0 && ch < 8) ended[ch] = mixed.load();
}
void tune_finished() { tunes_ended++; }

// Polls until f holds; false after 30 s of waiting (a stuck mixer).
bool wait_for(const std::function<bool()> &f) {
  for (int i = 0; i < 3000 && !f(); i++) SDL_Delay(10);
  return f();
}

class Media : public testing::Test {
 protected:
  void SetUp() override {
    start_once();
    ASSERT_TRUE(ZEBscreen);
    static bool hooked;
    if (!hooked) {
      Mix_SetPostMix(postmix, NULL);
      Mix_ChannelFinished(finished);
      Mix_HookMusicFinished(tune_finished);
      hooked = true;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_Volume(-1, 128);
    Mix_VolumeMusic(128);
    for (auto &e : ended) e = -1;
  }
  void TearDown() override {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    music_load("");  // forget the track the test freed
  }
};

// ===================== colours =====================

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

// ===================== fills =====================

const int BG = 0x5555;

// True on the classic SDL 1.2; sdl12-compat numbers its releases from 1.2.50.
bool classic_sdl() { return SDL_Linked_Version()->patch < 50; }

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

// ===================== surfaces and blits =====================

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
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(exit(surface_create(4, 4, 0) == NULL ? 0 : 1), testing::ExitedWithCode(0), "");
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

// ===================== loaders =====================

// A 6 x 4 picture with black pixels, saved as BMP.
const Px PATTERN = {0,      0xF800, 0x07E0, 0x001F, 0,      0xFFFF, 0x0841, 0x1234,
                    0,      0,      0x8410, 0xABCD, 0x0001, 0x0020, 0x0800, 0,
                    0xFFDF, 0x7BEF, 0,      0x4321, 0x1111, 0x2222, 0x3333, 0};

std::string bmp() {
  static std::string path = [] {
    SDL_Surface *s = SDL_CreateRGBSurface(0, 6, 4, 16, 0xF800, 0x07E0, 0x001F, 0);
    setpixels(s, PATTERN);
    std::string p = tmpdir() + "/pattern.bmp";
    made.push_back(p);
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

TEST_F(Media, ValidSoundAndMusic) {
  Mix_Chunk *e = sound_load(wav("beep.wav", 8000, 800).c_str());
  ASSERT_TRUE(e);
  EXPECT_GT(e->alen, 0u);
  sound_destroy(e);
  sound_destroy(NULL);
  music_load(TUNE);
  EXPECT_TRUE(music);
  Mix_FreeMusic(music);
}

// A PNG truncated before its picture is whole gives null, and soon: SDL_image
// alone loops for ever on one cut inside an ancillary chunk. (Cut only in
// the closing IEND chunk, it loads, as with SDL_image alone.) A 3 x 2 red picture, blue at (1, 1),
// with gAMA and cHRM chunks.
TEST_F(Media, TruncatedPngGivesNull) {
  static const char png[] =
      "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x03\0\0\0\x02\x01\x03\0\0\0\xa7\xba\xf4\x59"
      "\0\0\0\x04gAMA\0\0\xb1\x8f\x0b\xfc\x61\x05\0\0\0\x20" "cHRM\0\0\x7a\x26\0\0\x80\x84"
      "\0\0\xfa\0\0\0\x80\xe8\0\0\x75\x30\0\0\xea\x60\0\0\x3a\x98\0\0\x17\x70\x9c\xba\x51\x3c"
      "\0\0\0\x06PLTE\xff\0\0\0\0\xff\x6c\xa1\xfd\x8e\0\0\0\x0cIDAT\x08\xd7\x63\x60\x60\x70"
      "\0\0\0\x44\0\x41\x46\xac\x77\x94\0\0\0\0IEND\xae\x42\x60\x82";
  const std::string whole(png, sizeof png - 1);
  SDL_Surface *s = surface_load(file("whole.png", whole).c_str(), 0);
  ASSERT_TRUE(s);
  EXPECT_EQ(pixels(s), (Px{0xF800, 0xF800, 0xF800, 0xF800, 0x001F, 0xF800}));
  surface_destroy(s);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        alarm(60);  // a loop for ever ends the child by the signal
        start_once();
        int loaded = 0;
        for (size_t n = 8; n < whole.size() - 12; n++) {
          SDL_Surface *t = surface_load(file("cut.png", whole.substr(0, n)).c_str(), 0);
          loaded += t != NULL;
          surface_destroy(t);
        }
        remove_made();
        _exit(loaded);
      },
      testing::ExitedWithCode(0), "");
}

// A fuzz seed of the image target: the file's bytes after the extension byte.
std::string seed(const char *name) { return slurp((std::string(SEEDS_DIR "/") + name).c_str()).substr(1); }

// PATTERN's pixel i as 8-bit red, green, blue: 5, 6 and 5 bits shifted up,
// so that the screen's format gets it back exactly.
int channel(int i, int c) {
  int v = PATTERN[i];
  return c == 0 ? (v >> 11) << 3 : c == 1 ? ((v >> 5) & 63) << 2 : (v & 31) << 3;
}

// PATTERN as a binary PPM, an uncompressed top-down 24-bit TGA, and an
// unencoded 24-bit PCX (three planes per row) with each plane's line `line`
// bytes long and its first column at `x0`.
std::string ppm() {
  std::string s = "P6\n6 4\n255\n";
  for (int i = 0; i < 24; i++)
    for (int c = 0; c < 3; c++) s += (char)channel(i, c);
  return s;
}

std::string tga() {
  std::string s = std::string("\0\0\2", 3) + std::string(9, '\0') + le(6, 2) + le(4, 2) + "\x18\x20";
  for (int i = 0; i < 24; i++)
    for (int c = 2; c >= 0; c--) s += (char)channel(i, c);
  return s;
}

std::string pcx(int line, int x0) {
  std::string s = std::string("\x0a\x05\x00\x08", 4) + le(x0, 2) + le(0, 2) + le(5, 2) + le(3, 2) + le(72, 2) +
                  le(72, 2) + std::string(49, '\0') + "\x03" + le(line, 2) + le(1, 2);
  s.resize(128, '\0');
  for (int y = 0; y < 4; y++)
    for (int c = 0; c < 3; c++)
      for (int x = 0; x < line; x++) s += (char)(x < 6 ? channel(y * 6 + x, c) : 0);
  return s;
}

// Every reader that loads keeps doing so: the files written here give
// PATTERN exactly; the fuzz seeds (one or more per reader, made by another
// program) give what SDL_image itself decodes, in the screen's format. TGA,
// which has no signature, is told by its extension in any case.
TEST_F(Media, ImageTypesThatLoad) {
  const struct {
    const char *name;
    std::string bytes;
  } mine[] = {{"pattern.ppm", ppm()}, {"pattern.tga", tga()}, {"PATTERN.TGA", tga()}, {"pattern.pcx", pcx(6, 0)},
              {"pattern-noext", ppm()}};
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
  EXPECT_EQ(surface_load(file("pattern-tga", tga()).c_str(), 0), nullptr);  // not told by name
  // Whether the seed loads as SDL_image decodes it; a failed check says why.
  auto same = [](const char *name) {
    SCOPED_TRACE(name);
    std::string p = file((std::string("seed.") + (strncmp(name, "tga", 3) ? "img" : "tga")).c_str(), seed(name));
    SDL_Surface *img = IMG_Load(p.c_str());
    if (!img) ADD_FAILURE() << "SDL_image does not decode the seed itself";
    SDL_Surface *want = img ? SDL_ConvertSurface(img, ZEBscreen->format, 0) : NULL;
    SDL_Surface *s = surface_load(p.c_str(), 0);
    EXPECT_TRUE(s);
    bool ok = img && s && s->w == img->w && s->h == img->h && pixels(s) == pixels(want);
    EXPECT_TRUE(ok) << "not the picture SDL_image decodes";
    SDL_FreeSurface(want);
    SDL_FreeSurface(img);
    surface_destroy(s);
    return ok;
  };
  for (const char *name : {"bmp", "bmp-rle8", "cur", "ico", "jpg", "lbm", "lbm-rle", "lbm-pbm", "pcx", "pcx-palette",
                           "pbm", "pgm", "ppm-ascii", "png", "png8-noext", "tga", "tga-rle", "tga-palette", "tif",
                           "tif-lzw", "xv"})
    same(name);
  // SDL_image's WebP reader loses memory at every load: look in a child
  // that ends without leak checks.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        start_once();
        bool ok = same("webp");
        remove_made();
        _exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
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
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        alarm(60);  // a loop for ever ends the child by the signal
        start_once();
        int bad = 0;
        // How a file gives null: SDL_image fails on it (a file cut inside its
        // signature is of no type), or the library refuses it before or
        // after decoding, and says so.
        const int FAILS = 0;
        const int BEFORE = 1;
        const int AFTER = 2;
        auto refused = [&](const char *name, const std::string &bytes, int how) {
          int before = decodes;
          std::string p = file(name, bytes);
          SDL_Surface *s = surface_load(p.c_str(), 0);
          // sdl12-compat (1.2.50 and later) fails the decode of some of the
          // surfaces the classic SDL decodes broken, and makes others whole:
          // there the load just must not crash.
          if (how == AFTER && SDL_Linked_Version()->patch >= 50) {
            bad += !s && !*SDL_GetError();
            surface_destroy(s);
            return;
          }
          bad += s != NULL || (how == BEFORE && decodes != before);
          bad += how != FAILS && SDL_GetError() != p + ": refused, an image SDL_image 1.2 cannot load safely";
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
        refused("negative-width.pcx", pcx(6, 6), BEFORE);
        refused("long-line.pcx", pcx(12, 0), BEFORE);
        refused("short-line.pcx", pcx(4, 0), BEFORE);
        refused("pcx-short-line", seed("pcx-short-line"), BEFORE);
        refused("lbm-chunk-backwards", seed("lbm-chunk-backwards"), BEFORE);
        const std::string cmap = "CMAP" + be(3 * 300, 4) + std::string(3 * 300, '\x40');
        refused("long-cmap.lbm", "FORM" + be(4 + (unsigned)cmap.size(), 4) + "ILBM" + cmap + "BODY" + be(0, 4), BEFORE);
        // Decoded to surfaces that SDL's conversion crashes on: a 1-bit one
        // with no palette, an 8-bit one keyed past its palette.
        refused("bmp-cut-header", seed("bmp-cut-header"), AFTER);
        refused("lbm-key-past-palette", seed("lbm-key-past-palette"), AFTER);
        remove_made();
        _exit(bad);
      },
      testing::ExitedWithCode(0), "");
}

// The first Vorbis page of zeb.ogg with its identification header's rate set,
// its checksum made again so that the decoder would take it.
std::string ogg_rate(std::string d, unsigned rate) {
  size_t at = d.find("\x01vorbis");
  d.replace(at + 12, 4, le(rate, 4));
  size_t end = 27 + (Uint8)d[26];
  for (int i = 0; i < (Uint8)d[26]; i++) end += (Uint8)d[27 + i];
  d.replace(22, 4, le(0, 4));
  unsigned c = 0;
  for (size_t i = 0; i < end; i++) {
    c ^= (unsigned)(Uint8)d[i] << 24;
    for (int k = 0; k < 8; k++) c = c & 0x80000000u ? c << 1 ^ 0x04C11DB7u : c << 1;
  }
  return d.replace(22, 4, le(c, 4));
}

// An 8-bit mono AIFF with its 80-bit rate given.
std::string aiff(const std::string &rate) {
  std::string comm = "COMM" + be(18, 4) + be(1, 2) + be(800, 4) + be(8, 2) + rate;
  std::string ssnd = "SSND" + be(808, 4) + be(0, 8) + square(800);
  return "FORM" + be(4 + (unsigned)(comm.size() + ssnd.size()), 4) + "AIFF" + comm + ssnd;
}

// A VOC file with the given blocks.
std::string voc(const std::string &block) {
  return std::string("Creative Voice File\x1a", 20) + le(26, 2) + le(0x10a, 2) + le(0x1129, 2) + block + '\0';
}

// Headers declaring what SDL 1.2's converter would overrun its table on never
// reach the mixer; their neighbours inside the limits still load.
TEST_F(Media, AudioFormatsTheMixerCannotConvert) {
  const std::string tune = slurp(TUNE), vocdata = square(800);
  const std::string flac = "fLaC" + be(0x22, 4) + be(4096, 2) + be(4096, 2) + be(0, 6);
  const struct {
    const char *name;
    std::string bytes;
    bool loads;
  } cases[] = {
      {"mono-2756.wav", wavbytes(1, 2756, 800), true},
      {"stereo-705600.wav", wavbytes(2, 705600, 800), true},
      {"0-channels.wav", wavbytes(0, 8000, 800), false},
      {"3-channels.wav", wavbytes(3, 8000, 800), false},
      {"256-channels.wav", wavbytes(256, 8000, 800), false},
      {"rate-2755.wav", wavbytes(1, 2755, 800), false},
      {"rate-705601.wav", wavbytes(1, 705601, 800), false},
      {"rate-942M.wav", wavbytes(1, 942808896, 800), false},
      {"short-fmt.wav", "RIFF" + le(20, 4) + "WAVEfmt " + le(8, 4) + le(1, 2) + le(1, 2) + le(8000, 4), false},
      // No "data" chunk head inside the file: the music reader would seek on for ever.
      {"no-data.wav", wavbytes(1, 8000, 800).substr(0, 44 - 8), false},
      {"cut-data-head.wav", wavbytes(1, 8000, 800).substr(0, 44 - 6), false},
      {"data-before-fmt.wav", "RIFF" + le(36 + 800, 4) + "WAVEdata" + le(800, 4) + square(800) + wavbytes(1, 8000, 0).substr(12, 24), false},
      {"data-4G.wav", wavbytes(1, 8000, 0).substr(0, 40) + le(0xffffffffu, 4) + square(800), false},
      {"huge-list.wav", wavbytes(1, 8000, 0).substr(0, 36) + "LIST" + le(0x7fffffff, 4) + "xx", false},
      {"8000.aiff", aiff(std::string("\x40\x0b\xfa\0\0\0\0\0\0\0", 10)), true},
      {"2^29.aiff", aiff(std::string("\x40\x1c\x80\0\0\0\0\0\0\0", 10)), false},
      {"0.aiff", aiff(std::string(10, '\0')), false},
      // VOC never reaches the mixer: its reader divides by zero on this
      // well-formed file (an extended block, then the data).
      {"extended.voc", voc("\x08" + le(4, 3) + le(65536 - 256000000 / 8000, 2) + le(0, 2) + "\x01" + le(2 + 800, 3) + (char)131 + '\0' + vocdata), false},
      {"rate-0.flac", flac + be(0, 3) + be(0x10, 1) + be(0, 20), false},
      {"no-streaminfo.flac", "fLaC" + be(0xff000000u, 4) + "#\xce" + be(0, 4) + "OggS", false},
      {"rate-942M.ogg", ogg_rate(tune, 942808896), false},
      {"chained.ogg", tune + ogg_rate(tune, 942808896), false},
      {"rate-705600.ogg", ogg_rate(tune, 705600), true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::string p = file(c.name, c.bytes);
    int before = decodes;
    Mix_Chunk *e = sound_load(p.c_str());
    EXPECT_EQ(e != NULL, c.loads);
    sound_destroy(e);
    music_load(p.c_str());
    if (!c.loads) {
      EXPECT_EQ(music, nullptr);
      EXPECT_EQ(decodes, before);
    }
    if (music) Mix_FreeMusic(music);
  }
}

// Files that open but hold nothing decodable, and a path that does not open:
// every loader gives null, and music_load drops the track it had.
TEST_F(Media, UndecodableAndMissingGiveNull) {
  const std::string missing = tmpdir() + "/missing.png";
  const std::string paths[] = {file("noise.bin", garbage()), file("notes.txt", "not a picture\n"),
                               file("noise.png", garbage()), file("noise.wav", garbage()),
                               file("noise.ogg", garbage()), missing};
  music_load(TUNE);
  Mix_Music *tune = music;
  ASSERT_TRUE(tune);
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
  Mix_FreeMusic(tune);
}

TEST_F(Media, EmptyFileGivesNull) {
  std::string p = file("empty.dat", "");
  EXPECT_EQ(fileExists(p.c_str()), -1);
  EXPECT_EQ(surface_load(p.c_str(), 0), nullptr);
  EXPECT_EQ(sound_load(p.c_str()), nullptr);
  // SDL_mixer 1.2 leaks the stream it opened for a file too short to tell
  // its type: look at music_load in a child that ends without leak checks.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        start_once();
        music_load(p.c_str());
        bool null = music == NULL;
        remove_made();  // the child made its own copy of the file
        _exit(null ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// Counts the loaders that do not give null for a path that does not open,
// and the decoders they called.
int loaded(const std::string &p) {
  int n = (fileExists(p.c_str()) != 0) - decodes;
  SDL_Surface *s = surface_load(p.c_str(), 0);
  Mix_Chunk *e = sound_load(p.c_str());
  music_load(p.c_str());
  return n + decodes + (s != NULL) + (e != NULL) + (music != NULL);
}

TEST_F(Media, UnreadableGivesNull) {
  // Mode-000 copies of a picture and of a sound.
  std::string p = bmp(), w = wav("locked.wav", 8000, 800);
  std::string img = file("locked.bmp", slurp(p.c_str()));
  chmod(img.c_str(), 0);
  chmod(w.c_str(), 0);
  if (getuid() != 0) {
    EXPECT_EQ(loaded(img), 0);
    EXPECT_EQ(loaded(w), 0);
    return;
  }
  // Root opens anything: look as an unprivileged user instead.
  pid_t pid = fork();
  if (pid == 0) {
    if (setgid(65534) || setuid(65534)) _exit(99);
    // The same user reads the readable original, so the mode alone refuses.
    _exit(fileExists(p.c_str()) != -1 ? 98 : loaded(img) + 10 * loaded(w));
  }
  int st = 0;
  waitpid(pid, &st, 0);
  ASSERT_TRUE(WIFEXITED(st));
  if (WEXITSTATUS(st) == 99) GTEST_SKIP() << "cannot drop to uid 65534";
  EXPECT_EQ(WEXITSTATUS(st), 0);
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

// ===================== labels =====================

int open_fds() {
  int n = 0;
  DIR *d = opendir("/proc/self/fd");
  while (readdir(d)) n++;
  closedir(d);
  return n;
}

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
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        start_once();
        exit(text("A", 12, 0) == NULL && _fontPath == NULL ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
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

// ===================== sound =====================

TEST_F(Media, SoundVolumesAndChannels) {
  EXPECT_EQ(Mix_AllocateChannels(-1), 8);
  Mix_Chunk *e = sound_load(wav("long.wav", 8000, 8000 * 30).c_str());  // 30 s
  ASSERT_TRUE(e);
  auto volumes = [] {
    std::vector<int> v;
    for (int ch = 0; ch < 8; ch++) v.push_back(Mix_Volume(ch, -1));
    return v;
  };
  auto playing = [] {
    std::vector<int> v;
    for (int ch = 0; ch < 8; ch++) v.push_back(Mix_Playing(ch));
    return v;
  };
  // Channel -1: every channel's volume, the first free channel plays.
  sound_play(e, -1, 70, 0);
  EXPECT_EQ(volumes(), std::vector<int>(8, 70));
  EXPECT_EQ(playing(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0}));
  sound_play(e, -1, 50, 0);
  EXPECT_EQ(volumes(), std::vector<int>(8, 50));
  EXPECT_EQ(playing(), (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0}));
  // One channel: its volume alone, clamped to 128.
  sound_play(e, 5, 500, 0);
  EXPECT_EQ(volumes(), (std::vector<int>{50, 50, 50, 50, 50, 128, 50, 50}));
  EXPECT_EQ(playing(), (std::vector<int>{1, 1, 0, 0, 0, 1, 0, 0}));
  sound_play(e, 6, 0, 0);
  EXPECT_EQ(Mix_Volume(6, -1), 0);
  EXPECT_EQ(Mix_Playing(6), 1);
  // A null effect: the volume is set, nothing plays.
  sound_play(NULL, 2, 30, 0);
  EXPECT_EQ(Mix_Volume(2, -1), 30);
  EXPECT_EQ(Mix_Playing(2), 0);
  // Channels outside the table: nothing changes, nothing plays.
  const std::vector<int> before = volumes(), busy = playing();
  for (int ch : {-2, -100000000, INT_MIN, 8, INT_MAX}) sound_play(e, ch, 99, 0);
  EXPECT_EQ(volumes(), before);
  EXPECT_EQ(playing(), busy);
  Mix_HaltChannel(-1);
  sound_destroy(e);
}

// loops 0 plays once, 1 twice, -1 until halted: measured in bytes the mixer
// mixed between the play and the channel's end, one mixing round either way.
TEST_F(Media, SoundLoops) {
  Mix_Chunk *e = sound_load(wav("second.wav", 8000, 8000).c_str());  // 1 s
  ASSERT_TRUE(e);
  ASSERT_TRUE(wait_for([] { return block > 0; }));
  long len = e->alen, B = block, start = mixed;
  EXPECT_EQ(B, 8192 * 2);  // the device's chunk: 8192 stereo 8-bit frames
  sound_play(e, 0, 128, 0);
  sound_play(e, 1, 128, 1);
  sound_play(e, 2, 128, -1);
  ASSERT_TRUE(wait_for([&] { return ended[0] >= 0 && ended[1] >= 0 && mixed > start + 3 * len; }));
  EXPECT_NEAR(ended[0] - start, len, B);
  EXPECT_NEAR(ended[1] - start, 2 * len, B);
  EXPECT_EQ(ended[2], -1);
  EXPECT_EQ(Mix_Playing(2), 1);
  Mix_HaltChannel(-1);
  sound_destroy(e);
}

// ===================== music =====================

TEST_F(Media, MusicModes) {
  music_load(TUNE);  // 8 s
  ASSERT_TRUE(music);
  struct {
    int volume, mode;
    int playing, vol;  // afterwards
  } steps[] = {
      {100, -1, 1, 100}, {50, 2, 1, 50},   {20, 3, 1, 20},    {30, -2, 1, 30}, {40, INT_MAX, 1, 40},
      {-1, 2, 1, 40},    {200, 2, 1, 128}, {60, 0, 0, 60},    {70, 2, 0, 70},  {-5, 7, 0, 70},
      {90, 1, 1, 90},    {10, 0, 0, 10},   {128, -1, 1, 128}, {64, -1, 1, 64},
  };
  for (auto &s : steps) {
    SCOPED_TRACE(testing::Message() << s.volume << " " << s.mode);
    music_play(s.volume, s.mode);
    EXPECT_EQ(Mix_PlayingMusic(), s.playing);
    EXPECT_EQ(Mix_VolumeMusic(-1), s.vol);
  }
  // A missing file drops the track but leaves it playing.
  Mix_Music *tune = music;
  music_load(DATA_DIR "/no such tune.ogg");
  EXPECT_EQ(music, nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  music_play(0, 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  music_play(33, 1);  // no track: only the volume
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 33);
  Mix_FreeMusic(tune);
}

// Mode 1 ends with the track, -1 goes on past it.
TEST_F(Media, MusicOnceAndLooping) {
  std::string path = wav("tune.wav", 8000, 4000);  // 0.5 s
  ASSERT_TRUE(wait_for([] { return block > 0; }));
  long len = 44100;  // the track in mixed bytes, at most: 0.5 s of 8-bit stereo
  for (int mode : {1, -1}) {
    SCOPED_TRACE(mode);
    music_load(path.c_str());
    ASSERT_TRUE(music);
    long start = mixed;
    tunes_ended = 0;
    music_play(128, mode);
    ASSERT_TRUE(wait_for([&] { return mixed > start + 3 * len + 2 * block; }));
    EXPECT_EQ(Mix_PlayingMusic(), mode == 1 ? 0 : 1);
    EXPECT_EQ(tunes_ended, mode == 1 ? 1 : 0);
    Mix_HaltMusic();
    Mix_FreeMusic(music);
  }
}

// ===================== misuse =====================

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
       bool had = music != NULL;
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
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const Misuse &m : MISUSES) {
    SCOPED_TRACE(m.call);
    EXPECT_EXIT(
        {
          alarm(60);  // a hang ends the child by the signal
          if (m.started) start_once();
          decodes = 0;
          bool ok = m.ok();
          if (!ok) fprintf(stderr, "%s gave the wrong result\n", m.call);
          _exit(ok ? 0 : 3);
        },
        testing::ExitedWithCode(0), "")
        << m.call << ": status 3 is a wrong result; a signal or another status is a crash, a"
        << " sanitizer's report (status 1) or a hang (SIGALRM)";
  }
}

// ===================== why a null =====================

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

// The calls that refuse before the library is ready say so as well.
TEST(WhyNull, BeforeStartAndBeforeSetfont) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        fprintf(stderr, "[%s]", surface_create(4, 4, 0) ? "made" : SDL_GetError());
        exit(0);
      },
      testing::ExitedWithCode(0), "^\\[surface_create called before zeb_start\\]$");
  EXPECT_EXIT(
      {
        fprintf(stderr, "[%s]", surface_load(PICTURE, 0) ? "made" : SDL_GetError());
        exit(0);
      },
      testing::ExitedWithCode(0), "^\\[surface_load called before zeb_start\\]$");
  EXPECT_EXIT(
      {
        start_once();
        fprintf(stderr, "[%s]", text("A", 12, 0) ? "made" : SDL_GetError());
        exit(0);
      },
      testing::ExitedWithCode(0), "^\\[text called before setfont\\]$");
}

}  // namespace
