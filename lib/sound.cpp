// Sound effects, the music track, and the audio-file checks in front of the
// mixer's loaders.
//
// SDL_mixer 1.2 and SDL 1.2's audio converter crash or hang on some files
// whose headers are well-formed or nearly so; audiook() reads the header of
// each type the mixer decodes and refuses those before the mixer sees them.
// The library owns every track music_load made: the current one (music) and
// those it replaced while music played (see held), freed once none of them
// can be playing, or at exit.
#include "internal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

Mix_Music *zeb_music;

// A little-endian unsigned field of n bytes.
static Uint32 le(const Uint8 *p, int n) {
  Uint32 v = 0;
  while (n--) v = v << 8 | p[n];
  return v;
}

// A big-endian unsigned field of n bytes.
static Uint32 be(const Uint8 *p, int n) {
  Uint32 v = 0;
  for (int i = 0; i < n; i++) v = v << 8 | p[i];
  return v;
}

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
  int big = h[0] == 'F';
  int fmt = big;
  int data = big;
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
  size_t have = 0;
  size_t n;
  rewind(f);
  while ((n = fread(b + have, 1, sizeof b - have, f)) > 0) {
    have += n;
    size_t i = 0;
    for (; i + 16 <= have; i++)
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
    zeb_readable(path);  // the file went away since the caller's check: say so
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
Mix_Chunk *zeb_sound_load(const char *path) {
  if (!zeb_readable(path) || !audiook(path)) return NULL;
  SDL_RWops *rw = SDL_RWFromFile(path, "rb");
  return rw ? Mix_LoadWAV_RW(rw, 1) : NULL;
}

// The mixer indexes its channel table with any channel below -1, so those
// do nothing; channels past the table it ignores itself.
void zeb_sound_volume(int channel, int volume) {
  if (channel >= -1) Mix_Volume(channel, volume);
}

void zeb_sound_play(Mix_Chunk *effect, int channel, int volume, int loops) {
  if (channel < -1) return;
  zeb_sound_volume(channel, volume);
  Mix_PlayChannelTimed(channel, effect, loops, -1);
}

void zeb_sound_destroy(Mix_Chunk *effect) {
  if (effect) Mix_FreeChunk(effect);
}

// Tracks that music_load replaced while music played, any of which may be
// the one playing (a game may start music itself, past music_play): kept
// until none can be, since freeing the playing track would stop it.
static Mix_Music **held;
static int nheld;

// Frees the held tracks; only once none of them can be playing.
static void release(void) {
  while (nheld) Mix_FreeMusic(held[--nheld]);
}

// The mixer counts paused music as playing, so a paused track is kept too.
void zeb_music_load(const char *path) {
  Mix_Music *old = zeb_music;
  zeb_music = zeb_readable(path) && audiook(path) ? Mix_LoadMUS(path) : NULL;
  if (!Mix_PlayingMusic()) {
    release();
    Mix_FreeMusic(old);
  } else if (old) {
    Mix_Music **more = (Mix_Music **)realloc(held, (nheld + 1) * sizeof *held);
    if (!more) return;  // kept for good rather than stopped
    held = more;
    held[nheld++] = old;
  }
}

// A track that starts has halted whatever played before it.
void zeb_music_play(int volume, int mode) {
  Mix_VolumeMusic(volume);
  if (mode == 0) Mix_HaltMusic();
  bool started = (mode == 1 || mode == -1) && Mix_PlayMusic(zeb_music, mode) == 0;
  if (started || !Mix_PlayingMusic()) release();
}

void zeb_music_pause(void) {
  if (Mix_PlayingMusic()) Mix_PauseMusic();
}

void zeb_music_resume(void) { Mix_ResumeMusic(); }

void zeb_freetracks(void) {
  Mix_HaltMusic();  // freeing a track that fades out would wait for the fade
  release();
  free(held);
  held = NULL;
  Mix_FreeMusic(zeb_music);
  zeb_music = NULL;
}
