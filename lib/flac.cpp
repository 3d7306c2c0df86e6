// FLAC effects on the desktop and the handheld, decoded by libFLAC into a
// buffer of the library's own and handed to the mixer as a 16-bit PCM WAV
// in memory (the hook zeb_flaceffect of target.h).
//
// SDL_mixer 1.2's FLAC effect reader allocates the samples STREAMINFO
// declares and writes every decoded frame into that buffer without a bound
// (and into none at all when the first frame does not start at sample 0),
// so a file whose frames hold more than it declares writes past it. Here
// the buffer grows with the frames, each frame only after the effect with
// it still fits the effects' limit (zeb_effectfits), and the frames must
// have STREAMINFO's channels. Invariant: the buffer holds at least 44 bytes
// of WAV header plus 2 bytes per decoded sample.
#include "internal.h"

#include <FLAC/stream_decoder.h>

#include <cstdlib>
#include <cstring>

// The decoded effect: STREAMINFO's channels and rate, its WAV so far (a
// 44-byte header, then 16-bit samples) and why decoding stopped early.
struct Decoded {
  unsigned channels;
  unsigned rate;
  Uint8 *wav;
  ll size;
  ll room;
  const char *why;
};

// Appends frame's samples, interleaved and cut or widened to 16 bits.
static FLAC__StreamDecoderWriteStatus frame(const FLAC__StreamDecoder *, const FLAC__Frame *f,
                                            const FLAC__int32 *const buffer[], void *data) {
  Decoded *d = (Decoded *)data;
  ll n = f->header.blocksize;
  unsigned bits = f->header.bits_per_sample;
  if (!d->rate || f->header.channels != d->channels) {
    d->why = "frames that disagree with its STREAMINFO";
    return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
  }
  ll frames = (d->size - 44) / 2 / d->channels + n;
  if (!zeb_effectfits(frames, d->channels, 2, d->rate)) {
    d->why = "an effect of more than 4 MB";
    return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
  }
  ll need = d->size + n * d->channels * 2;
  if (need > d->room) {
    ll room = need > 2 * d->room ? need : 2 * d->room;
    Uint8 *more = (Uint8 *)realloc(d->wav, room);
    if (!more) {
      d->why = "out of memory";
      return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
    d->wav = more;
    d->room = room;
  }
  Uint8 *p = d->wav + d->size;
  for (ll i = 0; i < n; i++)
    for (unsigned c = 0; c < d->channels; c++) {
      FLAC__int32 s = bits >= 16 ? buffer[c][i] >> (bits - 16) : (FLAC__int32)((FLAC__uint32)buffer[c][i] << (16 - bits));
      *p++ = (Uint8)s;
      *p++ = (Uint8)(s >> 8);
    }
  d->size = need;
  return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

// Keeps STREAMINFO's channels and rate, which sound.cpp's header check
// has found within the converter's limits.
static void info(const FLAC__StreamDecoder *, const FLAC__StreamMetadata *m, void *data) {
  Decoded *d = (Decoded *)data;
  if (m->type != FLAC__METADATA_TYPE_STREAMINFO) return;
  d->channels = m->data.stream_info.channels;
  d->rate = m->data.stream_info.sample_rate;
}

// Damaged frames are skipped, as libFLAC resynchronises by itself.
static void damaged(const FLAC__StreamDecoder *, FLAC__StreamDecoderErrorStatus, void *) {}

// Writes n bytes of v, little-endian, at p.
static void put(Uint8 *p, Uint32 v, int n) {
  for (int i = 0; i < n; i++) p[i] = (Uint8)(v >> 8 * i);
}

Mix_Chunk *zeb_flaceffect(const char *path, const char **why) {
  Decoded d = {0, 0, (Uint8 *)malloc(44), 44, 44, "a FLAC stream libFLAC cannot decode"};
  FLAC__StreamDecoder *dec = d.wav ? FLAC__stream_decoder_new() : NULL;
  bool ok = dec && FLAC__stream_decoder_init_file(dec, path, frame, info, damaged, &d) == FLAC__STREAM_DECODER_INIT_STATUS_OK &&
            FLAC__stream_decoder_process_until_end_of_stream(dec) &&
            FLAC__stream_decoder_get_state(dec) == FLAC__STREAM_DECODER_END_OF_STREAM;
  if (dec) FLAC__stream_decoder_delete(dec);
  Mix_Chunk *e = NULL;
  if (ok && d.channels) {
    Uint32 align = 2 * d.channels;
    memcpy(d.wav, "RIFF", 4);
    put(d.wav + 4, (Uint32)(d.size - 8), 4);
    memcpy(d.wav + 8, "WAVEfmt ", 8);
    put(d.wav + 16, 16, 4);
    put(d.wav + 20, 1, 2);  // PCM
    put(d.wav + 22, d.channels, 2);
    put(d.wav + 24, d.rate, 4);
    put(d.wav + 28, d.rate * align, 4);
    put(d.wav + 32, align, 2);
    put(d.wav + 34, 16, 2);
    memcpy(d.wav + 36, "data", 4);
    put(d.wav + 40, (Uint32)(d.size - 44), 4);
    SDL_RWops *rw = SDL_RWFromMem(d.wav, (int)d.size);
    e = rw ? Mix_LoadWAV_RW(rw, 1) : NULL;
  } else {
    *why = d.why;
  }
  free(d.wav);
  return e;
}
