// Fuzz target: one loader fed arbitrary bytes through a file, built once per
// loader (ZEB_LOADER: 0 surface_load, 1 sound_load, 2 music_load, 3 setfont
// and text). Input: the file name's extension (one byte), for text the point
// size and the string, then the file's bytes. A load may fail; what it gives
// must then lie within the loaders' limits (zeb.h) and work: a surface is
// pasted and blitted, an effect played and halted, a track played and
// halted, a label pasted.
#include "input.h"
#include "support/start.h"
#include "zeb.h"

#include <SDL_ttf.h>

#include <string>
#include <unistd.h>

#ifndef ZEB_LOADER
#define ZEB_LOADER 0
#endif

static char dir[] = "/tmp/zebfuzz.XXXXXX";

static void cleanup(void) { rmdir(dir); }

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  start_once();
  MUST(mkdtemp(dir));
  atexit(cleanup);
  return 0;
}

// Writes the rest of the input to a file named by the extension byte: the
// decoders pick their format by content, some by name first (of the images,
// only TGA is told by its name). Each input gets a name of its own: the
// labels keep fonts by path and tell a changed file by stat, which a new file
// of the same size in the same place within one tick of the clock can pass.
static std::string store(input &in) {
  static unsigned inputs;
#if ZEB_LOADER == 0
  static const char *ext[] = {"", ".jpg", ".png", ".tga"};
#else
  static const char *ext[] = {"", ".jpg", ".png", ".wav", ".ogg", ".ttf"};
#endif
  std::string path = std::string(dir) + "/in" + std::to_string(inputs++) + ext[u8(in) % (sizeof ext / sizeof *ext)];
  FILE *f = fopen(path.c_str(), "wb");
  MUST(f);
  MUST(fwrite(in.p, 1, in.n, f) == in.n);
  fclose(f);
  return path;
}

[[maybe_unused]] static void check(SDL_Surface *s, int bpp) {
  MUST(s->format->BytesPerPixel == bpp && s->w >= 0 && s->h >= 0);
  MUST(s->w <= 16383 && s->h <= 16383 && s->w * s->h <= 4 * 320 * 240);
  paste(ZEBscreen, -s->w / 2, -s->h / 2, s);
  blt(ZEBscreen, 3, 5, s, 1, 1, s->w, s->h);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  input in = {data, size};
#if ZEB_LOADER == 0
  int keyed = in.n && (*in.p & 0x80);
  std::string path = store(in);
  SDL_Surface *s = surface_load(path.c_str(), keyed);
  if (s) check(s, ZEBscreen->format->BytesPerPixel);
  surface_destroy(s);
#elif ZEB_LOADER == 1
  std::string path = store(in);
  Mix_Chunk *e = sound_load(path.c_str());
  MUST(!e || e->alen <= 1u << 22);
  if (e) {
    sound_play(e, -1, 64, 0);
    Mix_HaltChannel(-1);
  }
  sound_destroy(e);
#elif ZEB_LOADER == 2
  std::string path = store(in);
  music_load(path.c_str());
  if (music) {  // halted, so the next load frees it
    music_play(64, 1);
    music_play(64, 0);
  }
#else
  int pt = (int)u8(in) % 64, colour = (int)u16(in);
  char str[32];
  size_t len = u8(in) % sizeof str;
  for (size_t i = 0; i < len; i++) str[i] = (char)u8(in);
  str[len] = 0;
  std::string path = store(in);
  setfont(path.c_str());
  SDL_Surface *s = text(str, pt, colour);
  if (s) check(s, 1);
  surface_destroy(s);
#endif
  unlink(path.c_str());
  return 0;
}
