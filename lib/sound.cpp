// Sound effects, the music track, and the audio-file checks in front of the
// mixer's loaders.
//
// SDL_mixer 1.2 and SDL 1.2's audio converter crash or hang on some files
// whose headers are well-formed or nearly so, and the mixer's loaders
// allocate and read whatever length a header declares; audiook() reads the
// header of each type the mixer decodes and refuses those, and effects
// larger than EFFECT, before the mixer sees them; FLAC effects are decoded
// by the library (lib/flac.cpp) where own_flac says so. The library owns every
// track music_load made: the current one (music) and those it replaced while
// music played (see held), freed once none of them can be playing, or at
// exit.
#include "internal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

Mix_Music *zeb_music;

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

// Why audiook or zeb_flaceffect refuses a file, for SDL's error.
static const char *why;

bool zeb_effectfits(ll frames, ll channels, ll bytes, ll rate) {
  return frames <= EFFECT && frames * channels * bytes <= EFFECT && frames * 2 * 44100 / rate <= EFFECT;
}

// zeb_effectfits, with why set when not.
static int lengthok(ll frames, ll channels, ll bytes, ll rate) {
  if (zeb_effectfits(frames, channels, bytes, rate)) return 1;
  why = "an effect of more than 4 MB";
  return 0;
}

// Whether a chunk of len bytes from pos (its head included) lies inside the
// file.
static int inside(ll pos, ll len, ll size) {
  if (pos + 8 + len <= size) return 1;
  why = "a chunk longer than the file";
  return 0;
}

// Whether a WAV file's chunks, walked as SDL's loaders walk them (unpadded),
// declare formats the mixer can convert (see fmtok), and a "data" chunk,
// after a format chunk, inside the file; the first chunk but "fact" and
// "LIST" ones must be that format chunk. SDL_mixer's WAV music reader would
// otherwise look for data past the end for ever, or free twice (on a length
// of 2^31 or more, or another chunk first), and SDL's effect loader
// allocates whatever length a chunk declares. For an effect (whole) the data, as the first format chunk
// declares it, must decode within EFFECT; ADPCM (format 2, Microsoft's, and
// 0x11, IMA's) only with a format chunk long enough for the decoder's
// fields, whose blocks hold the samples per block declared: SDL's decoders
// read each block for them without a bound, and divide by the block size.
static int wavok(FILE *f, const Uint8 *h, ll size, int whole) {
  ll pos = !memcmp(h + 4, "WAVE", 4) ? 8 : 12;
  Uint8 c[36];
  Uint8 fmt[20] = {0};
  int formats = 0;
  int data = 0;
  while (fseek(f, pos, SEEK_SET) == 0 && fread(c, 1, 8, f) == 8) {
    Uint32 len = le(c + 4, 4);
    if (!formats && memcmp(c, "fact", 4) && memcmp(c, "LIST", 4) && memcmp(c, "fmt ", 4)) return 0;
    if (!memcmp(c, "fmt ", 4)) {
      size_t got = len < 16 ? 0 : fread(c + 8, 1, 20, f);
      Uint32 tag = le(c + 8, 2);
      bool adpcm = tag == 2 || tag == 0x11;
      if (got < (adpcm ? 20u : 16u) || len < (tag == 2 ? 50u : adpcm ? 20u : 16u)) return 0;
      if (!fmtok(le(c + 10, 2), le(c + 12, 4))) return 0;
      if (!formats++) memcpy(fmt, c + 8, 20);
    }
    if (!memcmp(c, "data", 4)) {
      if (len >= 0x80000000u || !inside(pos, len, size)) return 0;
      ll channels = le(fmt + 2, 2);
      ll align = le(fmt + 12, 2);
      ll blocks = align ? len / align : 0;
      ll per = le(fmt + 18, 2);
      Uint32 tag = le(fmt, 2);
      bool adpcm = tag == 2 || tag == 0x11;
      ll head = tag == 2 ? 7 : 4;
      ll most = tag == 2 ? 2 + (align - 7 * channels) * 2 / channels : 1 + (align - 4 * channels) * 2 / channels;
      if (adpcm && (align < head * channels || per > most)) return 0;
      ll bytes = adpcm ? 2 : le(fmt + 14, 2) > 8 ? 2 : 1;
      ll frames = adpcm ? blocks * per : len / channels / bytes;
      if (whole && !lengthok(frames, channels, bytes, le(fmt + 4, 4))) return 0;
      data = 1;
    }
    if (pos + 8 + len >= size) break;
    pos += 8 + len;
  }
  return formats && data;
}

// Whether an AIFF or 8SVX file's chunks, walked as the mixer's loader
// (whole: the effect's, which pads odd lengths) walks them, lead forward to
// a format the mixer can convert (see fmtok) and to data holding the samples
// declared; the loaders walk until they have found both, and read on past
// the file's end, or round in a circle where a 32-bit length wraps the
// position, for ever. The effect loader reads every sample declared, so an
// effect's must also fit in EFFECT. An AIFF's format is its COMM chunk, its
// data the SSND chunk's after its offset; an 8SVX's (effects only) its VHDR
// (8-bit mono at a 16-bit rate) and its BODY, as long as the chunk says.
static int aiffok(FILE *f, const Uint8 *h, ll size, int whole) {
  bool svx = !memcmp(h + 8, "8SVX", 4);
  Uint8 c[28];
  ll channels = 1;
  ll frames = 0;
  ll bytes = 1;
  ll rate = 0;
  ll start = -1;
  for (ll pos = 12; !rate || start < 0;) {
    if (fseek(f, pos, SEEK_SET) || fread(c, 1, 8, f) < 8) return 0;
    Uint32 len = be(c + 4, 4);
    if (!len) return 0;
    size_t got = fread(c + 8, 1, 20, f);
    if (!memcmp(c, svx ? "VHDR" : "COMM", 4)) {
      if (got < (svx ? 14u : 18u)) return 0;
      if (!svx) {
        channels = be(c + 8, 2);
        frames = be(c + 10, 4);
        bytes = be(c + 14, 2) / 8;
      }
      rate = svx ? be(c + 20, 2) : aiffrate(c + 16);
      if (!fmtok(channels, rate)) return 0;
    }
    if (!memcmp(c, svx ? "BODY" : "SSND", 4)) {
      if (!svx && got < 4) return 0;
      start = svx ? pos + 8 : pos + 16 + be(c + 8, 4);
      if (svx) frames = len;
    }
    ll next = (Uint32)(pos + 8 + len) + (whole ? len & 1 : 0);
    if (next <= pos) return 0;
    pos = next;
  }
  if (start + frames * channels * bytes > size) {
    why = "more samples than the file holds";
    return 0;
  }
  return !whole || lengthok(frames, channels, bytes, rate);
}

// Every Vorbis identification header in an Ogg file: a chained stream has
// one per link, and the music player converts each link afresh. For an
// effect (whole) also the length the mixer's loader allocates and decodes at
// once, the stream's samples as its granule positions count them: the sum
// over the links (each begun by a page marked first) of the largest
// position of a page in it, the pages found by their capture pattern as the
// Ogg reader syncs to them; at the first link's rate and channels.
static int vorbisok(FILE *f, int whole) {
  Uint8 b[4096];
  size_t have = 0;
  size_t n;
  size_t i;
  ll total = 0;
  ll link = 0;
  Uint32 channels = 0;
  Uint32 rate = 0;
  rewind(f);
  while ((n = fread(b + have, 1, sizeof b - have, f)) > 0) {
    for (have += n, i = 0; i + 16 <= have; i++) {
      if (b[i] == 1 && !memcmp(b + i, "\x01vorbis", 7)) {
        if (!fmtok(b[i + 11], le(b + i + 12, 4))) return 0;
        if (!rate) {
          channels = b[i + 11];
          rate = le(b + i + 12, 4);
        }
      }
      if (b[i] == 'O' && !memcmp(b + i, "OggS", 4)) {
        if (b[i + 5] & 2) {
          total += link;
          link = 0;
        }
        ll at = b[i + 13] & 0x80 ? 0 : (ll)le(b + i + 6, 4) | (ll)le(b + i + 10, 4) << 32;
        if (at > link) link = at > EFFECT ? EFFECT + 1 : at;
      }
    }
    memmove(b, b + i, have - i);
    have -= i;
  }
  return !whole || !rate || lengthok(total + link, channels, 2, rate);
}

// Every STREAMINFO block of a FLAC file, the first block among them: without
// one the loaders convert from a rate of 0. STREAMINFO holds 20 bits of rate,
// 3 of channels - 1, 5 of bits per sample - 1 and 36 of samples after 10
// bytes of sizes; the effect loader (whole) allocates that many samples of
// that size at once.
static int flacok(FILE *f, ll size, int whole) {
  Uint8 c[38];
  for (ll pos = 4;;) {
    if (fseek(f, pos, SEEK_SET) || fread(c, 1, 4, f) < 4) return pos > 4;
    Uint32 len = be(c + 1, 3);
    if ((c[0] & 0x7f) == 0) {
      if (len != 34 || fread(c + 4, 1, 34, f) < 34) return 0;
      ll channels = (c[16] >> 1 & 7) + 1;
      ll rate = c[14] << 12 | c[15] << 4 | c[16] >> 4;
      ll frames = (ll)(c[17] & 15) << 32 | be(c + 18, 4);
      if (!fmtok(channels, rate)) return 0;
      if (whole && !lengthok(frames, channels, ((c[16] & 1) << 4 | c[17] >> 4) / 8 + 1, rate)) return 0;
    } else if (pos == 4)
      return 0;
    pos += 4 + (ll)len;
    if (c[0] & 0x80 || pos >= size) return 1;
  }
}

// Whether the audio file's declared formats are ones the mixer's loaders can
// convert (see fmtok) and hold (for an effect, whole, within EFFECT), with
// SDL's error set when not; a WAV or AIFF file cut inside its first 12 bytes
// is refused (the readers take what they cannot read for lengths); *flac
// (when given) is set for a FLAC file that passes. Files of
// other types pass, except VOC: SDL_mixer 1.2's VOC reader divides by zero
// on a well-formed mono file with an extended block and writes past its
// buffer on malformed ones.
static int audiook(const char *path, int whole, bool *flac) {
  FILE *f = fopen(path, "rb");
  if (!f) {
    zeb_readable(path);  // the file went away since the caller's check: say so
    return 0;
  }
  Uint8 h[20] = {0};
  size_t n = fread(h, 1, sizeof h, f);
  ll size = fseek(f, 0, SEEK_END) ? 0 : ftell(f);
  int ok = 1;
  why = "a format SDL_mixer 1.2 cannot load safely";
  if (n >= 4 && (!memcmp(h, "RIFF", 4) || !memcmp(h, "WAVE", 4)))
    ok = n >= 12 && wavok(f, h, size, whole);
  else if (n >= 4 && !memcmp(h, "FORM", 4))
    ok = n >= 12 && aiffok(f, h, size, whole);
  else if (n >= 4 && !memcmp(h, "OggS", 4))
    ok = vorbisok(f, whole);
  else if (n >= 4 && !memcmp(h, "fLaC", 4))
    ok = flacok(f, size, whole) && (!flac || (*flac = true));
  else if (n >= 20 && !memcmp(h, "Creative Voice File\x1a", 20))
    ok = 0;
  fclose(f);
  if (!ok) SDL_SetError("%s: refused, %s", path, why);
  return ok;
}

// The mixer closes the stream (its second argument), whether it decodes or
// not. A FLAC effect is decoded by the library where own_flac says so.
Mix_Chunk *zeb_sound_load(const char *path) {
  bool flac = false;
  if (!zeb_readable(path) || !audiook(path, 1, &flac)) return NULL;
  if constexpr (own_flac) {
    if (flac) {
      why = NULL;
      Mix_Chunk *e = zeb_flaceffect(path, &why);
      if (why) SDL_SetError("%s: refused, %s", path, why);
      return e;
    }
  }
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
  zeb_music = zeb_readable(path) && audiook(path, 0, NULL) ? Mix_LoadMUS(path) : NULL;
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

// A track that starts has halted whatever played before it. The mixer keeps
// its pause flag through a halt, and would report a halted track that was
// paused as paused music with nothing playing: a halt clears it.
void zeb_music_play(int volume, int mode) {
  Mix_VolumeMusic(volume);
  if (mode == 0) {
    Mix_HaltMusic();
    Mix_ResumeMusic();
  }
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
