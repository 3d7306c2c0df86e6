// The loaders' limits. Small files crafted against each loader are refused
// or load within the limits, and nothing reaches standard error meanwhile;
// every size check of the image loader at its exact boundary, each way and
// for each type's header fields (one inside, the limit, one outside, sizes
// whose products wrap in 32 bits), the data a picture needs, the PCX and LBM
// headers' own checks, surface_create's sizes; the audio loaders' data
// chunks and an effect's length, at theirs.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/bytes.h"
#include "support/child.h"
#include "support/crafted.h"
#include "support/files.h"
#include "support/media.h"
#include "support/pixels.h"
#include "support/start.h"
#include "zeb.h"

namespace {

// The limits as zeb.h states them: each side of a picture, its pixels in
// all (four screens of 320 x 240), the bytes of an effect.
const long SIDE = 16383;
const long PIXELS = 307200;
const long EFFECT = 4 << 20;

const int RED = 0xF800;
const int GREY = 0x8410;

// "" when the picture of the named file loads as w x h pixels of colour.
std::string loads(const std::string &name, const std::string &bytes, long w, long h, int colour) {
  SDL_Surface *s = surface_load(file(name.c_str(), bytes).c_str(), 0);
  std::string wrong;
  if (!s) return name + ": null, not a picture (" + SDL_GetError() + ")";
  if (s->w != w || s->h != h)
    wrong = name + ": " + std::to_string(s->w) + " x " + std::to_string(s->h) + ", not " + std::to_string(w) +
            " x " + std::to_string(h);
  else
    for (int v : pixels(s))
      if (v != colour) {
        char buf[64];
        snprintf(buf, sizeof buf, ": a pixel 0x%04x, not 0x%04x", v, colour);
        wrong = name + buf;
        break;
      }
  surface_destroy(s);
  return wrong;
}

// "" when the named file is refused before any decoder sees it, saying why.
std::string refused(const std::string &name, const std::string &bytes) {
  int before = decodes;
  std::string p = file(name.c_str(), bytes);
  SDL_Surface *s = surface_load(p.c_str(), 0);
  std::string wrong;
  if (s) wrong = name + ": a " + std::to_string(s->w) + " x " + std::to_string(s->h) + " picture, not refused";
  else if (decodes != before) wrong = name + ": reached SDL_image";
  else if (std::string(SDL_GetError()).find(p + ": refused, ") != 0) wrong = name + ": SDL_GetError() says " + SDL_GetError();
  surface_destroy(s);
  return wrong;
}

// One image type: its file name, its builder of a w x h picture, its colour,
// and the size it decodes to (an LBM picture is 16-pixel multiples wide).
struct Type {
  const char *name;
  std::function<std::string(long, long)> make;
  int colour;
  long (*width)(long);
};

long same(long w) { return w; }
long sixteens(long w) { return (w + 15) / 16 * 16; }

const Type TYPES[] = {
    {"pic.tga", [](long w, long h) { return tga_file(w, h, false); }, RED, same},
    {"packed.tga", [](long w, long h) { return tga_file(w, h, true); }, RED, same},
    {"pic.bmp", [](long w, long h) { return bmp_file(w, h, false); }, RED, same},
    {"topdown.bmp", [](long w, long h) { return bmp_file(w, -h, false); }, RED, same},
    {"old.bmp", bmp_old, RED, same},
    {"rle8.bmp", [](long w, long h) { return bmp_file(w, h, true); }, RED, same},
    {"pic.ico", [](long w, long h) { return ico_file(w, h, false); }, RED, same},
    {"pic.cur", [](long w, long h) { return ico_file(w, h, true); }, RED, same},
    {"pic.jpg", [](long w, long h) { return jpg_file(w, h, 1); }, GREY, same},
    {"progressive.jpg", [](long w, long h) { return jpg_file(w, h, 2); }, GREY, same},
    {"pic.lbm", [](long w, long h) { return lbm_file(w, h, false); }, RED, sixteens},
    {"packed.lbm", [](long w, long h) { return lbm_file(w, h, true); }, RED, sixteens},
    {"pic.pcx", [](long w, long h) { return pcx_file(w, h, false, w + (w & 1)); }, RED, same},
    {"packed.pcx", [](long w, long h) { return pcx_file(w, h, true, w + (w & 1)); }, RED, same},
    {"pic.png", png_file, RED, same},
    {"pic.ppm", ppm_file, RED, same},
    {"pic.tif", tif_file, GREY, same},
    {"pic.xv", xv_file, RED, same},
};

// Whether a type's header holds sizes of 17 bits or more.
bool wide(const Type &t) {
  return !strstr(t.name, ".tga") && strcmp(t.name, "old.bmp") && !strstr(t.name, ".jpg") && !strstr(t.name, ".lbm") &&
         !strstr(t.name, ".pcx");
}

// Each side at its limit and one past it, the pixels in all one inside the
// limit (97 x 3167), at it and past it (39 x 7877: 307,201 is prime, and
// 307,202 has no factors within the sides), for the size a picture decodes
// to; and sizes whose products wrap in 32 bits to 0 or a small number, for
// the headers that hold them.
TEST_F(Media, ImageSizesAtTheLimits) {
  in_child("pictures at the limits", [] {
    start_once();
    std::string wrong;
    for (const Type &t : TYPES) {
      const struct {
        long w;
        long h;
      } sizes[] = {{SIDE, 18}, {SIDE + 1, 1}, {18, SIDE}, {1, SIDE + 1}, {97, 3167}, {640, 480}, {39, 7877},
                   {16368, 18}, {16369, 1}, {16, SIDE}, {32, 9599}, {32, 9601}, {0, 5}, {5, 0}};
      for (auto s : sizes) {
        long w = t.width(s.w);
        std::string name = std::to_string(s.w) + "x" + std::to_string(s.h) + "-" + t.name;
        bool in = w > 0 && s.h > 0 && w <= SIDE && s.h <= SIDE && w * s.h <= PIXELS;
        std::string got = in ? loads(name, t.make(s.w, s.h), w, s.h, t.colour) : refused(name, t.make(s.w, s.h));
        if (!got.empty()) wrong += got + "; ";
      }
      if (wide(t))
        for (long w : {65536L, 65537L})
          if (std::string got = refused(std::to_string(w) + "x65536-" + t.name, t.make(w, 65536)); !got.empty())
            wrong += got + "; ";
    }
    // A BMP stored top down of -2^31 rows, which negated stays negative in
    // 32 bits; a WebP at and past its own limits (no picture data follows
    // its header, so the decoder fails on one that passes).
    if (std::string got = refused("min-rows.bmp", bmp_file(16383, INT_MIN, false)); !got.empty()) wrong += got + "; ";
    for (long w : {SIDE, 320L}) {
      int before = decodes;
      SDL_Surface *s = surface_load(file("pic.webp", webp_head(w, w == SIDE ? SIDE : 240)).c_str(), 0);
      bool reached = decodes != before;
      if (s || reached != (w == 320)) wrong += "WebP of " + std::to_string(w) + (reached ? " reached" : " did not reach") + " SDL_image; ";
      surface_destroy(s);
    }
    return wrong;
  });
}

// Every type whose data a header check bounds: the picture with all its
// data loads, one byte short it is refused; packed data bounded by the most
// a byte can expand to (a TGA packet of 128 pixels in 1 + 3 bytes, LBM's
// ByteRun1 128 bytes in 2).
TEST_F(Media, ImageDataAtTheLimits) {
  in_child("pictures with their data and a byte short", [] {
    start_once();
    std::string wrong;
    for (const Type &t : TYPES) {
      if (strstr(t.name, "rle8") || strstr(t.name, ".jpg") || strstr(t.name, "packed.pcx") || strstr(t.name, ".png") ||
          strstr(t.name, ".tif"))
        continue;
      std::string whole = t.make(640, 480);
      std::string got = loads(std::string("whole-") + t.name, whole, 640, 480, t.colour);
      std::string cut = refused(std::string("short-") + t.name, whole.substr(0, whole.size() - 1));
      if (!got.empty()) wrong += got + "; ";
      if (!cut.empty()) wrong += cut + "; ";
    }
    return wrong;
  });
}

// An LBM file of the given chunks after its BMHD, its BODY last.
std::string lbm(const std::string &chunks) {
  std::string body = std::string(16 * 2, '\0');
  std::string bmhd = be(16, 2) + be(2, 2) + be(0, 4) + "\x08" + std::string(3, '\0') + be(0, 2) + "\x01\x01" + be(16, 2) + be(2, 2);
  std::string all = "BMHD" + be(20, 4) + bmhd + chunks + "BODY" + be((unsigned)body.size(), 4) + body;
  return "FORM" + be((unsigned)all.size() + 4, 4) + "PBM " + all;
}

// The header checks at their boundaries: a PCX line as long as its pixels
// need up to the next multiple of 4 bytes, no shorter, no longer; an LBM
// BMHD of 20 bytes or more, a CAMG of 4 or more, a CMAP of 768 at the most;
// a JPEG of 32 scans at the most.
TEST_F(Media, HeaderChecksAtTheirBoundaries) {
  in_child("PCX lines, LBM chunks, JPEG scans", [] {
    start_once();
    std::string wrong;
    const struct {
      long w;
      long line;
      bool ok;
    } lines[] = {{6, 5, false}, {6, 6, true}, {6, 7, true}, {6, 8, true}, {6, 9, false}, {6, 10, false},
                 {8, 7, false}, {8, 8, true}, {8, 9, false}, {8, 12, false}, {1, 4, true}, {1, 5, false}};
    for (auto l : lines) {
      std::string name = "line-" + std::to_string(l.w) + "-" + std::to_string(l.line) + ".pcx";
      std::string bytes = pcx_file(l.w, 3, false, l.line);
      std::string got = l.ok ? loads(name, bytes, l.w, 3, RED) : refused(name, bytes);
      if (!got.empty()) wrong += got + "; ";
    }
    std::string pal = "CMAP" + be(768, 4) + std::string("\xf8\0\0", 3) + std::string(765, '\0');
    const struct {
      const char *name;
      std::string chunks;
      bool ok;
    } chunks[] = {
        {"cmap-768.lbm", pal, true},
        {"cmap-769.lbm", "CMAP" + be(769, 4) + std::string("\xf8\0\0", 3) + std::string(767, '\0'), false},
        {"camg-4.lbm", pal + "CAMG" + be(4, 4) + be(0, 4), true},
        {"camg-3.lbm", pal + "CAMG" + be(3, 4) + be(0, 4), false},
    };
    for (const auto &c : chunks) {
      std::string got = c.ok ? loads(c.name, lbm(c.chunks), 16, 2, RED) : refused(c.name, lbm(c.chunks));
      if (!got.empty()) wrong += got + "; ";
    }
    std::string bmhd19 = lbm(pal).replace(16, 4, be(19, 4));
    if (std::string got = refused("bmhd-19.lbm", bmhd19); !got.empty()) wrong += got + "; ";
    for (long w : {40L, 640L})
      for (int scans : {2, 31, 32, 33}) {
        long h = w * 3 / 4;
        std::string name = std::to_string(scans) + "-scans-" + std::to_string(w) + ".jpg";
        std::string bytes = jpg_file(w, h, scans);
        std::string got = scans <= 32 ? loads(name, bytes, w, h, GREY) : refused(name, bytes);
        if (!got.empty()) wrong += got + "; ";
      }
    return wrong;
  });
}

// surface_create's sizes: 0 each way gives an empty surface, -1 each way
// null, and so do heights whose product with the pitch wraps to 0 in 32
// bits (-2^30 rows of 4 bytes, -2^31 of 2).
TEST_F(Media, SurfaceSizesAtTheirBoundaries) {
  const struct {
    int w;
    int h;
    bool made;
  } sizes[] = {{0, 0, true}, {0, 1, true}, {1, 0, true}, {-1, 0, false}, {0, -1, false}, {-1, -1, false},
               {2, -(1 << 30), false}, {1, INT_MIN, false}, {INT_MIN, 1, false}};
  for (auto c : sizes) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    SDL_Surface *s = surface_create(c.w, c.h, 0);
    EXPECT_EQ(s != nullptr, c.made);
    if (s) {
      EXPECT_EQ(s->w, c.w);
      EXPECT_EQ(s->h, c.h);
    } else {
      EXPECT_EQ(std::string(SDL_GetError()), "surface_create: negative size " + std::to_string(c.w) + "x" + std::to_string(c.h));
    }
    surface_destroy(s);
  }
}

// What the two audio loaders make of a file: whether sound_load gives an
// effect and music_load a track, and how many reached the mixer.
struct Heard {
  bool effect;
  bool track;
  int decoded;
};

// (size: the file made that long, sparse, past its bytes.)
Heard hear(const std::string &name, const std::string &bytes, long long size = 0) {
  std::string p = file(name.c_str(), bytes);
  if (size && truncate64(p.c_str(), size)) ADD_FAILURE() << "no sparse file of " << size << " bytes";
  int before = decodes;
  Mix_Chunk *e = sound_load(p.c_str());
  Heard h = {e != NULL, false, 0};
  sound_destroy(e);
  music_load(p.c_str());
  h.track = music != NULL;
  if (music) Mix_FreeMusic(music);
  music = NULL;
  h.decoded = decodes - before;
  return h;
}

// The data the audio loaders read, at its boundary: a WAV's data chunk and
// an AIFF's samples exactly as long as the file holds load, one byte or
// sample more is refused by both loaders.
TEST_F(Media, AudioDataAtTheFilesEnd) {
  const std::string wav = wavbytes(1, 8000, 800);
  const std::string mono = aiff(std::string("\x40\x0b\xfa\0\0\0\0\0\0\0", 10));
  const struct {
    const char *name;
    std::string bytes;
    bool ok;
  } cases[] = {
      {"whole.wav", wav, true},
      {"data-801.wav", std::string(wav).replace(40, 4, le(801, 4)), false},
      {"whole.aiff", mono, true},
      {"frames-801.aiff", std::string(mono).replace(22, 4, be(801, 4)), false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Heard h = hear(c.name, c.bytes);
    EXPECT_EQ(h.effect, c.ok);
    EXPECT_EQ(h.track, c.ok);
    EXPECT_EQ(h.decoded, c.ok ? 2 : 0);
    if (!c.ok) {
      EXPECT_NE(std::string(SDL_GetError()).find(": refused, "), std::string::npos) << SDL_GetError();
    }
  }
}

// Lengths and counts at the signed and unsigned 32-bit wraps, for each
// audio type whose header the loaders check: a WAV's data chunk, an AIFF's
// frames (8-bit mono, and 16-bit stereo whose bytes reach 2^32) and its
// sound data's offset, an 8SVX's body, an Ogg file's granule position and a
// FLAC file's samples (fields of 64 and 36 bits, so also past 2^32). Sparse
// files of more than 2 GiB (and 4 GiB) hold what the first rows declare:
// there a track loads as the file holds it, no effect (past EFFECT), where
// a file's offsets fit a long (the handheld's 32-bit ones do not: the
// loaders cannot tell its size and refuse it). What is refused never
// reaches the mixer.
TEST_F(Media, AudioSizesAtTheWraps) {
  const long long G2 = 1ll << 31;
  const long long G4 = 1ll << 32;
  auto wav = [](unsigned len) { return wavbytes(1, 8000, 0).substr(0, 40) + le(len, 4) + square(800); };
  const std::string mono = aiff(std::string("\x40\x0b\xfa\0\0\0\0\0\0\0", 10));
  auto frames = [&](unsigned n) { return std::string(mono).replace(22, 4, be(n, 4)); };
  auto svx = [](unsigned len) {
    std::string vhdr = be(len, 4) + be(0, 8) + be(8000, 2) + be(1, 1) + be(0, 1) + be(0x10000, 4);
    return "FORM" + be(4 + 28 + 8 + len, 4) + "8SVX" + "VHDR" + be(20, 4) + vhdr + "BODY" + be(len, 4) + square(800);
  };
  const std::string tune = slurp(TUNE);
  auto flac = [](unsigned long long n) { return flac_file(2, n, {16}, true); };
  const struct {
    std::string name;
    std::string bytes;
    long long size;  // sparse, 0: as the bytes
    bool track;
    int mixer;  // loads that reach the mixer
  } cases[] = {
      {"data-2^31-1-in-2^31+.wav", wav(0x7fffffffu), 44 + G2 - 1, true, 1},
      {"data-2^31-in-2^31+.wav", wav(0x80000000u), 44 + G2, false, 0},
      {"data-2^32-1-in-2^32+.wav", wav(0xffffffffu), 44 + G4 - 1, false, 0},
      {"data-2^31.wav", wav(0x80000000u), 0, false, 0},
      {"frames-2^31-1-in-2^31+.aiff", frames(0x7fffffffu), 54 + G2 - 1, true, 1},
      {"frames-2^31.aiff", frames(0x80000000u), 0, false, 0},
      {"frames-2^32-1.aiff", frames(0xffffffffu), 0, false, 0},
      {"stereo16-2^30.aiff", frames(1u << 30).replace(20, 2, be(2, 2)).replace(26, 2, be(16, 2)), 0, false, 0},
      {"offset-2^32-1.aiff", std::string(mono).replace(46, 4, be(0xffffffffu, 4)), 0, false, 0},
      {"offset-2^31.aiff", std::string(mono).replace(46, 4, be(0x80000000u, 4)), 0, false, 0},
      {"body-2^31-in-2^31+.8svx", svx(0x80000000u), 48 + G2, false, 1},  // the mixer reads no 8SVX track
      {"body-2^32-1.8svx", svx(0xffffffffu), 0, false, 0},
      {"granule-2^31-1.ogg", ogg_granule(tune, G2 - 1), 0, true, 1},
      {"granule-2^31.ogg", ogg_granule(tune, G2), 0, true, 1},
      {"granule-2^32-1.ogg", ogg_granule(tune, G4 - 1), 0, true, 1},
      {"granule-2^32+16.ogg", ogg_granule(tune, G4 + 16), 0, true, 1},
      {"samples-2^31.flac", flac(G2), 0, true, 1},
      {"samples-2^32-1.flac", flac(G4 - 1), 0, true, 1},
      {"samples-2^32+16.flac", flac(G4 + 16), 0, true, 1},
  };
  std::string wrong;
  for (const auto &c : cases) {
    Heard h = hear(c.name, c.bytes, c.size);
    bool opens = c.size <= LONG_MAX;
    bool track = c.track && opens;
    int mixer = opens ? c.mixer : 0;
    if (h.effect || h.track != track)
      wrong += c.name + (h.effect ? ": an effect" : ": no effect") + (h.track ? " and a track; " : " and no track; ");
    else if (h.decoded != mixer)
      wrong += c.name + ": " + std::to_string(h.decoded) + " loads reached the mixer; ";
    unlink((tmpdir() + "/" + c.name).c_str());
  }
  EXPECT_EQ(wrong, "");
}

// An effect at the limit of EFFECT bytes each way loads, one frame more is
// refused (a track of the same length loads): decoded at its own format
// (16-bit stereo: 4 bytes a frame), and converted to the mixer's 44100 Hz
// stereo 8-bit (2 bytes a frame at 44100 Hz, 88200 / rate at another rate);
// an Ogg file's length as its last granule position says, a FLAC file's as
// its STREAMINFO does, and its frames hold whatever it declares; ADPCM blocks holding the samples a block declares
// (14 bytes, mono: 2 + 7 * 2 of Microsoft's, 1 + 10 * 2 of IMA's) and no
// more.
TEST_F(Media, EffectLengthsAtTheLimit) {
  in_child("effects at the limit", [] {
    start_once();
    const std::string tune = slurp(TUNE);
    auto wav16 = [](unsigned frames) {
      std::string w = wavbytes(2, 44100, 0);
      w.replace(22, 2, le(2, 2)).replace(28, 4, le(44100 * 4, 4)).replace(32, 4, le(4, 2) + le(16, 2));
      return w.replace(40, 4, le(frames * 4, 4)) + std::string(frames * 4, '\0');
    };
    auto flac = [](unsigned frames) {
      return "fLaC" + be(0x80000022u, 4) + be(4096, 2) + be(4096, 2) + be(0, 6) + be(44100 >> 4, 2) +
             be((44100 & 15) << 4 | 1 << 1, 1) + be(15 << 4, 1) + be(frames, 4) + std::string(16, '\0');
    };
    const long at2756 = (long)((long long)EFFECT * 2756 / 88200);
    std::vector<unsigned> blocks_past(EFFECT / 4 / 4096, 4096);
    blocks_past.push_back(1);
    const struct {
      std::string name;
      std::string bytes;
      bool effect;
      bool track;
    } cases[] = {
        {"converted-at.wav", wavbytes(1, 44100, EFFECT / 2), true, true},
        {"converted-past.wav", wavbytes(1, 44100, EFFECT / 2 + 1), false, true},
        {"slow-at.wav", wavbytes(1, 2756, at2756), true, true},
        {"slow-past.wav", wavbytes(1, 2756, at2756 + 1), false, true},
        {"decoded-at.wav", wav16(EFFECT / 4), true, true},
        {"decoded-past.wav", wav16(EFFECT / 4 + 1), false, true},
        {"granule-at.ogg", ogg_granule(tune, EFFECT / 4), true, true},
        {"granule-past.ogg", ogg_granule(tune, EFFECT / 4 + 1), false, true},
        {"frames-at.flac", flac_file(2, 10, std::vector<unsigned>(EFFECT / 4 / 4096, 4096), false), true, true},
        {"frames-past.flac", flac_file(2, 10, blocks_past, false), false, true},
    };
    std::string wrong;
    for (const auto &c : cases) {
      Heard h = hear(c.name, c.bytes);
      if (h.effect != c.effect || h.track != c.track)
        wrong += c.name + (h.effect ? ": an effect" : ": no effect") + (h.track ? " and a track; " : " and no track; ");
    }
    // The mixer decodes neither of these (no frames, no valid blocks), but
    // only the one past the limit is kept from it.
    const struct {
      std::string name;
      std::string bytes;
      bool reaches;
    } headers[] = {
        {"at.flac", flac(EFFECT / 4), true},
        {"past.flac", flac(EFFECT / 4 + 1), false},
        {"ms-16.wav", wav_adpcm(2, 16), true},
        {"ms-17.wav", wav_adpcm(2, 17), false},
        {"ima-21.wav", wav_adpcm(0x11, 21), true},
        {"ima-22.wav", wav_adpcm(0x11, 22), false},
    };
    for (const auto &c : headers) {
      int before = decodes;
      Mix_Chunk *e = sound_load(file(c.name.c_str(), c.bytes).c_str());
      sound_destroy(e);
      if ((decodes != before) != c.reaches) wrong += c.name + (c.reaches ? ": kept from the mixer; " : ": reached the mixer; ");
    }
    return wrong;
  }, false);  // the mixer loses what it allocated for the undecodable ones
}

// Every crafted file is refused, or loads within the limits (a picture or
// a label no larger, an effect of EFFECT bytes at the most), and nothing is
// written to standard error, by the library or the libraries under it.
TEST_F(Media, CraftedFilesRefusedOrWithinTheLimits) {
  in_child("the crafted files", [] {
    start_once();
    std::string errors = tmpdir() + "/stderr";
    fflush(stderr);
    int saved = dup(2);
    int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    close(fd);
    std::string wrong;
    for (const Crafted &c : crafted()) {
      std::string p = file(c.name.c_str(), c.bytes);
      std::string what = c.name + " (" + c.what + ", " + std::to_string(c.bytes.size()) + " bytes)";
      if (c.bytes.size() >= 65536) wrong += what + ": not under 64 KB; ";
      if (c.loader == IMAGE) {
        SDL_Surface *s = surface_load(p.c_str(), 0);
        if (s && (s->w > SIDE || s->h > SIDE || (long long)s->w * s->h > PIXELS))
          wrong += what + ": a picture of " + std::to_string(s->w) + " x " + std::to_string(s->h) + "; ";
        surface_destroy(s);
      } else if (c.loader == SOUND) {
        Mix_Chunk *e = sound_load(p.c_str());
        if (e && e->alen > (Uint32)EFFECT) wrong += what + ": an effect of " + std::to_string(e->alen) + " bytes; ";
        sound_destroy(e);
      } else if (c.loader == MUSIC) {
        music_load(p.c_str());
        if (music) Mix_FreeMusic(music);
        music = NULL;
      } else {
        setfont(p.c_str());
        SDL_Surface *s = text(LABEL, LABEL_SIZE, 0xFFDF);
        if (s && (s->w > SIDE || s->h > SIDE || (long long)s->w * s->h > PIXELS))
          wrong += what + ": a label of " + std::to_string(s->w) + " x " + std::to_string(s->h) + "; ";
        surface_destroy(s);
      }
    }
    fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string said = slurp(errors);
    if (!said.empty()) wrong += "standard error got: " + said.substr(0, 300);
    return wrong;
  }, false);  // the mixer and SDL_image lose what they allocated for some
}

}  // namespace
