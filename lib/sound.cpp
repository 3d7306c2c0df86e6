// Sound effects, the music track, and the audio-file checks in front of the
// mixer's loaders.
//
// SDL_mixer 1.2 and SDL 1.2's audio converter crash or hang on some files
// whose headers are well-formed or nearly so; audiook() reads the header of
// each type the mixer decodes and refuses those before the mixer sees them.
#include "internal.h"

#include <cstdio>
#include <cstring>

Mix_Music *music;

// SDL 1.2's audio converter records one step per halving or doubling of the
// sample rate or channel count in a table of ten without a bound (without end
// for a rate or count of 0), and the mixer's loaders convert every file to the
// mixer's 44100 Hz stereo: a file declaring other than 1 or 2 channels, or a
// rate beyond 16 times the mixer's either way, would overrun it.
static int fmtok(Uint32 channels, Uint32 rate) {
  return channels >= 1 && channels <= 2 && rate >= 44100 / 16 && rate <= 44100 * 16;
}

// AIFF's 80-bit extended sample rate, decoded as SDL_mixer does in the range
// fmtok accepts; anything else reads 0.
static Uint32 aiffrate(const Uint8 *p) {
  return p[0] == 0x40 && p[1] <= 0x1c ? (Uint32)(p[2] << 23 | p[3] << 15 | p[4] << 7 | p[5] >> 1) >> (29 - p[1]) : 0;
}

// Every format chunk of a WAV ("fmt ", little-endian) or AIFF ("COMM",
// big-endian) file, its chunks walked as SDL's loaders walk them, unpadded.
// A WAV must also have a format chunk and after it the head of a "data"
// chunk inside the file, as SDL's loaders need: SDL_mixer's WAV music reader
// would otherwise look for data past the end for ever, or free twice.
static int chunksok(FILE *f, const Uint8 *h, long size) {
  int big = h[0] == 'F', fmt = big, data = big;
  long pos = !big && !memcmp(h + 4, "WAVE", 4) ? 8 : 12;
  Uint8 c[26];
  while (fseek(f, pos, SEEK_SET) == 0 && fread(c, 1, 8, f) == 8) {
    Uint32 len = big ? be(c + 4, 4) : le(c + 4, 4);
    if (!big && !memcmp(c, "data", 4)) {
      if (!fmt || len >= 0x80000000u) return 0;  // the music reader frees twice on a length past 2^31
      data = 1;
    }
    if (!memcmp(c, big ? "COMM" : "fmt ", 4)) {
      fmt = 1;
      if (len < (big ? 18u : 16u) || fread(c + 8, 1, 18, f) < (big ? 18u : 8u)) return 0;
      if (big ? !fmtok(be(c + 8, 2), aiffrate(c + 16)) : !fmtok(le(c + 10, 2), le(c + 12, 4))) return 0;
    }
    unsigned long long next = (unsigned long long)pos + 8 + len;
    if (next >= (unsigned long long)size) break;
    pos = (long)next;
  }
  return fmt && data;
}

// Every Vorbis identification header in an Ogg file: a chained stream has
// one per link, and the music player converts each link afresh.
static int vorbisok(FILE *f) {
  Uint8 b[4096];
  size_t have = 0, n, i;
  rewind(f);
  while ((n = fread(b + have, 1, sizeof b - have, f)) > 0) {
    for (have += n, i = 0; i + 16 <= have; i++)
      if (b[i] == 1 && !memcmp(b + i, "\x01vorbis", 7) && !fmtok(b[i + 11], le(b + i + 12, 4))) return 0;
    memmove(b, b + i, have - i);
    have -= i;
  }
  return 1;
}

// Every STREAMINFO block of a FLAC file, the first block among them: without
// one the loaders convert from a rate of 0. STREAMINFO holds 20 bits of rate
// and 3 of channels - 1 after 10 bytes of sizes.
static int flacok(FILE *f, long size) {
  Uint8 c[38];
  for (long pos = 4;;) {
    if (fseek(f, pos, SEEK_SET) || fread(c, 1, 4, f) < 4) return pos > 4;
    Uint32 len = be(c + 1, 3);
    if ((c[0] & 0x7f) == 0) {
      if (len != 34 || fread(c + 4, 1, 34, f) < 34) return 0;
      if (!fmtok((c[16] >> 1 & 7) + 1, c[14] << 12 | c[15] << 4 | c[16] >> 4)) return 0;
    } else if (pos == 4)
      return 0;
    pos += 4 + (long)len;
    if (c[0] & 0x80 || pos >= size) return 1;
  }
}

// Whether the audio file's declared formats are ones the mixer's loaders can
// convert (see fmtok), with SDL's error set when not; files of other types
// pass, except VOC: SDL_mixer 1.2's VOC reader divides by zero on a
// well-formed mono file with an extended block and writes past its buffer
// on malformed ones.
static int audiook(const char *path) {
  FILE *f = fopen(path, "rb");
  if (!f) {
    readable(path);  // the file went away since the caller's check: say so
    return 0;
  }
  Uint8 h[20] = {0};
  size_t n = fread(h, 1, sizeof h, f);
  long size = fseek(f, 0, SEEK_END) ? 0 : ftell(f);
  int ok = 1;
  if (n >= 12 && (!memcmp(h, "RIFF", 4) || !memcmp(h, "WAVE", 4) || !memcmp(h, "FORM", 4)))
    ok = chunksok(f, h, size);
  else if (n >= 4 && !memcmp(h, "OggS", 4))
    ok = vorbisok(f);
  else if (n >= 4 && !memcmp(h, "fLaC", 4))
    ok = flacok(f, size);
  else if (n >= 20 && !memcmp(h, "Creative Voice File\x1a", 20))
    ok = 0;
  fclose(f);
  if (!ok) SDL_SetError("%s: refused, a format SDL_mixer 1.2 cannot load safely", path);
  return ok;
}

// The mixer closes the stream (its second argument), whether it decodes or not.
Mix_Chunk *sound_load(const char *path) {
  if (!readable(path) || !audiook(path)) return NULL;
  SDL_RWops *rw = SDL_RWFromFile(path, "rb");
  return rw ? Mix_LoadWAV_RW(rw, 1) : NULL;
}

// The mixer indexes its channel table with any channel below -1, so those
// do nothing; channels past the table it ignores itself.
void sound_play(Mix_Chunk *effect, int channel, int volume, int loops) {
  if (channel < -1) return;
  Mix_Volume(channel, volume);
  Mix_PlayChannelTimed(channel, effect, loops, -1);
}

void sound_destroy(Mix_Chunk *effect) {
  if (effect) Mix_FreeChunk(effect);
}

void music_load(const char *path) { music = readable(path) && audiook(path) ? Mix_LoadMUS(path) : NULL; }

void music_play(int volume, int mode) {
  Mix_VolumeMusic(volume);
  if (mode == 0) Mix_HaltMusic();
  if (mode == 1 || mode == -1) Mix_PlayMusic(music, mode);
}
