// The surfaces, images and fonts of the desktop and the handheld: SDL 1.2's
// own surfaces, fills and blits (but for the plain 16-bit copies that
// lib/blit.cpp makes itself), images decoded by SDL_image 1.2 and
// converted by SDL, fonts opened by SDL_ttf 2.0 (the hooks of target.h).
//
// Images go to SDL_image 1.2 only after imagestream() has named the reader
// it will pick and kept away what that reader cannot survive: its GIF, XPM
// and XCF readers crash or loop for ever on truncated files, and GIF's
// decoder on damaged data inside a whole file, so those types are refused;
// its PCX reader makes a surface of negative size, or writes or reads past
// its lines, on a header whose sizes disagree, and its LBM reader loops for
// ever or writes past its palette on chunks whose lengths disagree, so those
// headers are checked; its PNG reader ignores short reads (libpng would loop
// for ever on a truncated file), so it reads zeros past the end. Every
// reader allocates the picture its header declares before it reads a pixel,
// and several read on past the data, run-length ones filling the picture
// from nothing: so headerok() reads each type's size, and what its data can
// hold, and refuses a picture past the limits or its data (fits). What any
// reader gives is converted only if it is a whole surface (see convertible).
// SDL_image makes libpng's readers without error or warning functions and
// leaves libtiff's handlers as they are, so both write to standard error:
// while surface_load decodes, the library gives libpng silent ones (it
// stands in front of libpng's png_create_read_struct) and libtiff none
// (hush). ALSA's library writes its errors to standard error too (eight
// lines when there is no sound card), so while SDL tries and opens the
// audio device it has a handler that says nothing (zeb_hushaudio).
// SDL_mixer 1.2's MIDI player converts fluidsynth's 16-bit stereo to the
// mixer's 8-bit output in a buffer of the 16-bit samples' size, which the
// classic SDL's conversion keeps to; sdl12-compat's wrote past it at the
// first track played, so the library stands in front of SDL_ConvertAudio
// there. A keyed surface blitted onto itself crashes the classic SDL and
// smears on sdl12-compat, so such a blit goes from a copy (see zeb_blit).
#include "internal.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <dlfcn.h>
#include <strings.h>

#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

// A software surface with SDL's standard masks.
SDL_Surface *zeb_newsurface(int w, int h, int bytes) { return SDL_CreateRGBSurface(0, w, h, 8 * bytes, 0, 0, 0, 0); }

void zeb_freesurface(SDL_Surface *s) { SDL_FreeSurface(s); }

// Run-length acceleration on.
void zeb_keyblack(SDL_Surface *s) { SDL_SetColorKey(s, SDL_SRCCOLORKEY | SDL_RLEACCEL, 0); }

void zeb_keylabel(SDL_Surface *s) { SDL_SetColorKey(s, SDL_SRCCOLORKEY, 0); }

void zeb_fillrect(SDL_Surface *s, int x, int y, int w, int h, Uint32 c) {
  SDL_Rect r = {(Sint16)x, (Sint16)y, (Uint16)w, (Uint16)h};
  SDL_FillRect(s, &r, c);
}

// Reads from the wrapped stream and gives zeros past its end: a zero chunk
// header libpng refuses at once.
static int zeroread(SDL_RWops *rw, void *p, int size, int n) {
  int got = SDL_RWread((SDL_RWops *)rw->hidden.unknown.data1, p, size, n);
  if (got < 0) got = 0;
  if (got < n) memset((Uint8 *)p + (size_t)got * size, 0, (size_t)(n - got) * size);
  return n;
}

// Seeks the wrapped stream.
static int zeroseek(SDL_RWops *rw, int offset, int whence) {
  return SDL_RWseek((SDL_RWops *)rw->hidden.unknown.data1, offset, whence);
}

// Closes the wrapped stream and frees the wrapper.
static int zeroclose(SDL_RWops *rw) {
  SDL_RWclose((SDL_RWops *)rw->hidden.unknown.data1);
  SDL_FreeRW(rw);
  return 0;
}

// The stream behind zeroread, or null (the stream closed) when memory runs out.
static SDL_RWops *zeroed(SDL_RWops *f) {
  SDL_RWops *rw = SDL_AllocRW();
  if (!rw) {
    SDL_RWclose(f);
    return NULL;
  }
  rw->seek = zeroseek;
  rw->read = zeroread;
  rw->write = NULL;
  rw->close = zeroclose;
  rw->hidden.unknown.data1 = f;
  return rw;
}

// libpng's functions for a message (the reader, the text), and libtiff's
// handler of one (the module, the format, its arguments).
typedef void (*pngmsg)(void *, const char *);
typedef void (*tiffmsg)(const char *, const char *, va_list);

// True while surface_load decodes.
static bool decoding;

// Ends a libpng decode without a word, by libpng's own long jump.
static void pngerror(void *png, const char *) {
  static void (*jump)(void *, int) = (void (*)(void *, int))dlsym(RTLD_DEFAULT, "png_longjmp");
  jump(png, 1);
}

// Lets a libpng warning pass without a word.
static void pngwarning(void *, const char *) {}

// libpng's call that makes a reader, in front of libpng's own (see the top
// of this file): the same reader, with pngerror and pngwarning in place of
// the missing functions while surface_load decodes. Weak, so that a game
// linked with a static libpng gets libpng's own (and its messages) rather
// than two definitions.
extern "C" __attribute__((weak)) void *png_create_read_struct(const char *version, void *data, pngmsg error,
                                                              pngmsg warning) {
  typedef void *(*make_fn)(const char *, void *, pngmsg, pngmsg, void *, void *, void *);
  static make_fn make = (make_fn)dlsym(RTLD_DEFAULT, "png_create_read_struct_2");
  if (decoding && !error) error = pngerror;
  if (decoding && !warning) warning = pngwarning;
  return make ? make(version, data, error, warning, NULL, NULL, NULL) : NULL;
}

// Starts (on) or ends a decode of surface_load's: libpng's readers made
// meanwhile say nothing, and libtiff's handlers of warnings and errors are
// none until it ends, when they are set back.
static void hush(bool on) {
  typedef tiffmsg (*set_fn)(tiffmsg);
  static set_fn warnings = (set_fn)dlsym(RTLD_DEFAULT, "TIFFSetWarningHandler");
  static set_fn errors = (set_fn)dlsym(RTLD_DEFAULT, "TIFFSetErrorHandler");
  static tiffmsg warned;
  static tiffmsg erred;
  if (warnings && errors) {
    warned = warnings(on ? NULL : warned);
    erred = errors(on ? NULL : erred);
  }
  decoding = on;
}

// ALSA's handler of its library's messages (file, line, function, error,
// format and arguments).
typedef void (*alsamsg)(const char *, int, const char *, int, const char *, ...);

// Lets an ALSA message pass without a word.
static void alsaquiet(const char *, int, const char *, int, const char *, ...) {}

// ALSA's library is opened here by its name, the one instance SDL links or
// opens itself, and held while quiet, so that the handler set here stays
// through SDL's own openings and closings of it; its handler before is read
// from the library's variable and set back.
void zeb_hushaudio(bool on) {
  typedef int (*set_fn)(alsamsg);
  static void *asound;
  static alsamsg before;
  if (on) asound = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!asound) return;
  set_fn set = (set_fn)dlsym(asound, "snd_lib_error_set_handler");
  alsamsg *now = (alsamsg *)dlsym(asound, "snd_lib_error");
  if (set && now) {
    if (on) before = *now;
    set(on ? alsaquiet : before);
  }
  if (!on) {
    dlclose(asound);
    asound = NULL;
  }
}

// SDL's audio conversion, in front of SDL's own (see the top of this file).
// On sdl12-compat it is SDL2's, which uses the whole len * len_mult bytes of
// the buffer even where the result is shorter; there it converts in a
// buffer of that size of its own, and the result, which every caller has
// room for, is copied back. Weak, as png_create_read_struct.
extern "C" __attribute__((weak)) int SDL_ConvertAudio(SDL_AudioCVT *cvt) {
  typedef int (*convert_fn)(SDL_AudioCVT *);
  static convert_fn convert = (convert_fn)dlsym(RTLD_NEXT, "SDL_ConvertAudio");
  static const SDL_version *v = SDL_Linked_Version();
  static bool compat = SDL_VERSIONNUM(v->major, v->minor, v->patch) >= SDL_VERSIONNUM(1, 2, 50);
  if (!convert) {
    SDL_SetError("SDL_ConvertAudio: not found");
    return -1;
  }
  if (!compat || !cvt || !cvt->buf || cvt->len <= 0 || cvt->len_mult <= 1) return convert(cvt);
  Uint8 *work = (Uint8 *)malloc((size_t)cvt->len * (size_t)cvt->len_mult);
  if (!work) {
    SDL_OutOfMemory();
    return -1;
  }
  memcpy(work, cvt->buf, (size_t)cvt->len);
  Uint8 *buf = cvt->buf;
  cvt->buf = work;
  int done = convert(cvt);
  cvt->buf = buf;
  if (done == 0) memcpy(buf, work, (size_t)cvt->len_cvt);
  free(work);
  return done;
}

// SDL_image 1.2's readers in the order it tries them.
enum { TGA, CUR, ICO, BMP, GIF, JPG, LBM, PCX, PNG, PNM, TIF, XCF, XPM, XV, WEBP, UNKNOWN };

// The reader SDL_image picks for the stream: TGA, which has no signature,
// when the extension names it (in any case), else the first whose signature
// matches. The stream is left where it was.
static int imagetype(SDL_RWops *f, const char *ext) {
  static int (*const is[])(SDL_RWops *) = {IMG_isCUR, IMG_isICO, IMG_isBMP, IMG_isGIF, IMG_isJPG,
                                           IMG_isLBM, IMG_isPCX, IMG_isPNG, IMG_isPNM, IMG_isTIF,
                                           IMG_isXCF, IMG_isXPM, IMG_isXV,  IMG_isWEBP};
  if (ext && !strcasecmp(ext, "tga")) return TGA;
  int t = CUR;
  while (t < UNKNOWN && !is[t - CUR](f)) t++;
  return t;
}

// The most scans of a JPEG, each a pass of its decoder over the whole
// picture.
static const int SCANS = 32;

// Why the header checks refuse a file, for SDL's error.
static const char *why;

// The window of the file that the header checks read through: its bytes
// from winat on, winlen of them.
static Uint8 win[4096];
static ll winat;
static int winlen;

// The byte at pos of the stream, or -1 past its end.
static int byteat(SDL_RWops *f, ll pos) {
  if (pos < winat || pos >= winat + winlen) {
    winat = pos;
    winlen = pos >= 0 && pos < INT32_MAX && SDL_RWseek(f, (int)pos, RW_SEEK_SET) == pos
                 ? SDL_RWread(f, win, 1, sizeof win) : 0;
    if (winlen < 0) winlen = 0;
  }
  return pos >= winat && pos < winat + winlen ? win[pos - winat] : -1;
}

// The n bytes at pos into p; false when the stream ends first.
static bool bytesat(SDL_RWops *f, ll pos, Uint8 *p, int n) {
  for (int i = 0; i < n; i++) {
    int c = byteat(f, pos + i);
    if (c < 0) return false;
    p[i] = (Uint8)c;
  }
  return true;
}

// Whether a w x h image is within the limits, and its data holds that many
// pixels: at the most, most.
static bool fits(ll w, ll h, ll most) {
  if (w <= 0 || h <= 0 || w > SIDE || h > SIDE || w * h > PIXELS)
    why = TOOBIG;
  else if (w * h > most)
    why = "larger than its data can hold";
  else
    return true;
  return false;
}

// A TGA's size, and the pixels its data holds: whole pixels after the
// header, the info field and the palette; run-length encoded, 128 to each
// packet of a count byte and one pixel, the shortest packet there is.
static bool tgaok(SDL_RWops *f, ll size) {
  Uint8 h[18];
  if (!bytesat(f, 0, h, 18)) return false;
  ll bpp = h[16] ? (h[16] + 7) / 8 : 1;
  ll data = size - 18 - h[0] - (h[1] ? le(h + 5, 2) * ((h[7] + 7) / 8) : 0);
  return fits(le(h + 12, 2), le(h + 14, 2), h[2] & 8 ? data / (1 + bpp) * 128 : data / bpp);
}

// A BMP's size and the pixels its data holds: whole rows of 4-byte
// multiples from the data's offset; run-length encoded data may end the
// picture anywhere. The old 12-byte header has 16-bit sizes, the others
// 32-bit signed ones, negative heights for pictures stored top down.
static bool bmpok(SDL_RWops *f, ll size) {
  Uint8 h[34];
  if (!bytesat(f, 0, h, 26)) return false;
  bool old = le(h + 14, 4) == 12;
  if (!old && !bytesat(f, 26, h + 26, 8)) return false;
  ll w = old ? (ll)le(h + 18, 2) : (ll)(Sint32)le(h + 18, 4);
  ll rows = old ? (ll)le(h + 20, 2) : (ll)(Sint32)le(h + 22, 4);
  ll row = (w * le(h + (old ? 24 : 28), 2) + 31) / 32 * 4;
  Uint32 packed = old ? 0 : le(h + 30, 4);
  ll most = packed == 1 || packed == 2 ? PIXELS : row > 0 ? (size - le(h + 10, 4)) / row * w : 0;
  return fits(w, rows < 0 ? -rows : rows, most);
}

// An icon's or a cursor's size and the pixels its data holds. The reader
// takes the first entry of the most colours; its bitmap's height counts the
// mask's rows too, and after the palette come a row of colours and a row of
// the 1-bit mask for each row, each in 4-byte multiples.
static bool icook(SDL_RWops *f, ll size) {
  Uint8 e[40];
  if (!bytesat(f, 0, e, 6)) return false;
  int colours = 0;
  ll at = 0;
  for (int i = 0, n = le(e + 4, 2); i < n; i++) {
    if (!bytesat(f, 6 + 16 * i, e, 16)) return false;
    if ((e[2] ? e[2] : 256) > colours) {
      colours = e[2] ? e[2] : 256;
      at = le(e + 12, 4);
    }
  }
  if (!bytesat(f, at, e, 40) || le(e, 4) != 40) return false;
  ll w = (Sint32)le(e + 4, 4);
  ll bits = le(e + 14, 2);
  ll palette = bits > 8 ? 0 : le(e + 32, 4) ? le(e + 32, 4) : 1 << bits;
  ll row = (w * bits + 31) / 32 * 4 + (w + 31) / 32 * 4;
  return fits(w, (Sint32)le(e + 8, 4) / 2, row > 0 ? (size - at - 40 - 4 * palette) / row * w : 0);
}

// A JPEG's size, from its first frame header, and its scans, counted along
// its markers as libjpeg walks them: a segment skipped by its length, the
// bytes between segments (a scan's data, its restart markers and stuffed
// zeros, fill bytes) one by one, up to the end of the picture.
static bool jpgok(SDL_RWops *f) {
  ll w = -1;
  ll h = -1;
  int scans = 0;
  Uint8 s[7];
  for (ll pos = 2; byteat(f, pos) >= 0;) {
    if (byteat(f, pos) != 0xff) {
      pos++;
      continue;
    }
    int m = byteat(f, pos + 1);
    if (m == 0xd9 || m < 0) break;
    if (m == 0 || m == 1 || m == 0xff || (m >= 0xd0 && m <= 0xd8)) {
      pos += m == 0xff ? 1 : 2;
      continue;
    }
    if (!bytesat(f, pos + 2, s, 2)) break;
    bool frame = m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc;
    if (frame && w < 0 && bytesat(f, pos + 2, s, 7)) {
      h = be(s + 3, 2);
      w = be(s + 5, 2);
    }
    scans += m == 0xda;
    pos += 2 + be(s, 2);
  }
  if (scans <= SCANS) return fits(w, h, PIXELS);
  why = "a JPEG of more than 32 scans";
  return false;
}

// Whether an LBM file's chunks, walked as its reader walks them, lead
// forward to its BODY, and the picture fits. The reader reads a whole CMAP
// into a table of 256 colours, reads 20 bytes of BMHD and 4 of CAMG whatever
// their lengths say, and then skips the rest of each chunk by a signed seek,
// backwards (for ever, round one chunk) when a length is shorter than what
// it read or 2^31 or more. Its rows are 16-pixel multiples wide; each row
// has a line of 16-bit words per plane (one line 8 times as long in a
// chunky PBM), one more for a mask, ByteRun1 packing 128 bytes at the most
// into each 2; the reader fails at the file's end.
static bool lbmok(SDL_RWops *f, ll size) {
  Uint8 c[28];
  bool pbm = byteat(f, 8) == 'P';
  ll w = 0;
  ll h = 0;
  ll line = 0;
  bool packing = false;
  for (ll pos = 12; bytesat(f, pos, c, 8);) {
    Uint32 n = be(c + 4, 4);
    if (n >= 0x7ffffffe - (Uint32)pos) return false;
    if (!memcmp(c, "BMHD", 4)) {
      if (n < 20 || !bytesat(f, pos + 8, c + 8, 20)) return false;
      w = (be(c + 8, 2) + 15) & ~15;
      h = be(c + 10, 2);
      line = w / 8 * ((pbm ? 8 : c[16]) + (c[17] & 1));
      packing = c[18] == 1;
    }
    if (!memcmp(c, "CAMG", 4) ? n < 4 : !memcmp(c, "CMAP", 4) && n > 768) return false;
    ll body = packing ? (size - pos - 8) / 2 * 128 : size - pos - 8;
    if (!memcmp(c, "BODY", 4)) return fits(w, h, line ? body / line * w : PIXELS);
    pos += 8 + n + (n & 1);
  }
  return false;
}

// Whether a PCX header's sizes agree and the picture fits: the last column
// and row at or after the first (the reader takes their signed differences
// as the size), and each plane's line as long as its pixels need, or longer
// by less than 4 bytes (the reader decodes whole lines into rows only that
// long, and reads a row's pixels out of the decoded lines). Run-length
// encoded data may fill the picture from its first two bytes: the reader
// counts a run of 0 down past 0, and the count goes on across rows.
static bool pcxok(SDL_RWops *f, ll size) {
  Uint8 h[68];
  if (!bytesat(f, 0, h, 68)) return false;
  ll w = (Sint16)le(h + 8, 2) - (Sint16)le(h + 4, 2) + 1;
  ll rows = (Sint16)le(h + 10, 2) - (Sint16)le(h + 6, 2) + 1;
  ll line = le(h + 66, 2);
  ll need = (w * h[3] + 7) / 8;
  ll row = line * h[65];
  if (line < need || line > (need + 3) / 4 * 4) return false;
  return fits(w, rows, h[2] ? PIXELS : row > 0 ? (size - 128) / row * w : 0);
}

// A PNG's size, from its header chunk (the first), and its chunks up to the
// closing one inside the file: past the file's end SDL_image's short reads
// give zeros (see zeroread), which libpng would skip through for as long as
// a chunk says. (A chunk head cut at the end reads as a type that libpng
// refuses at once.)
static bool pngok(SDL_RWops *f, ll size) {
  Uint8 c[24];
  if (!bytesat(f, 0, c, 24)) return false;
  ll w = be(c + 16, 4);
  ll h = be(c + 20, 4);
  for (ll pos = 8; bytesat(f, pos, c, 8) && memcmp(c + 4, "IEND", 4); pos += 12 + be(c, 4))
    if (pos + 12 + be(c, 4) > size) {
      why = "a chunk past the end of the file";
      return false;
    }
  return fits(w, h, PIXELS);
}

// The next number of a PNM header, from pos on, as its reader reads it:
// after blanks and comments, its digits and the byte that ends them; -1 for
// none. pos moves past it.
static ll number(SDL_RWops *f, ll &pos) {
  int c;
  do {
    c = byteat(f, pos++);
    if (c == '#')
      while (c >= 0 && c != '\r' && c != '\n') c = byteat(f, pos++);
  } while (c == ' ' || (c >= '\t' && c <= '\r'));
  ll n = -1;
  for (; c >= '0' && c <= '9' && n < SIDE * SIDE; c = byteat(f, pos++)) n = (n < 0 ? 0 : 10 * n) + c - '0';
  return n;
}

// A PNM's size and the pixels its data holds: binary rows of whole bytes
// (8 pixels to one in a bitmap, three bytes to one in colour); text samples
// of a digit and the byte ending it at the least (three to a colour pixel),
// a text bitmap's pixels a digit each.
static bool pnmok(SDL_RWops *f, ll size) {
  int kind = byteat(f, 1) - '1';
  ll pos = 2;
  ll w = number(f, pos);
  ll h = number(f, pos);
  if (kind % 3) number(f, pos);
  ll rest = size - pos;
  ll row = kind == 3 ? (w + 7) / 8 : kind == 4 ? w : 3 * w;
  ll most = kind < 3 ? rest / (kind == 0 ? 1 : kind == 1 ? 2 : 6) : row > 0 ? rest / row * w : 0;
  return fits(w, h, most);
}

// A TIFF's size, from the width and length tags of its first directory:
// 8, 16 or 32 bits each, in the file's byte order; of any tag given twice,
// the larger.
static bool tifok(SDL_RWops *f) {
  Uint8 e[12];
  if (!bytesat(f, 0, e, 8)) return false;
  bool big = e[0] == 'M';
  ll at = big ? be(e + 4, 4) : le(e + 4, 4);
  if (!bytesat(f, at, e, 2)) return false;
  ll w = 0;
  ll h = 0;
  for (int i = 0, n = big ? be(e, 2) : le(e, 2); i < n; i++) {
    if (!bytesat(f, at + 2 + 12 * i, e, 12)) return false;
    int tag = big ? be(e, 2) : le(e, 2);
    int type = big ? be(e + 2, 2) : le(e + 2, 2);
    int bytes = type == 1 || type == 6 ? 1 : type == 3 || type == 8 ? 2 : type == 4 || type == 9 ? 4 : 0;
    ll v = !bytes ? SIDE + 1 : big ? be(e + 8, bytes) : le(e + 8, bytes);
    if (tag == 256 && v > w) w = v;
    if (tag == 257 && v > h) h = v;
  }
  return fits(w, h, PIXELS);
}

// The line of an XV header at pos, as its reader reads one: up to its
// newline, carriage returns left out, at most n - 1 bytes; the position
// after it, or -1.
static ll xvline(SDL_RWops *f, ll pos, char *s, int n) {
  int k = 0;
  for (int c; (c = byteat(f, pos++)) != '\n'; )
    if (c < 0 || k == n - 1) return -1;
    else if (c != '\r') s[k++] = (char)c;
  s[k] = 0;
  return pos;
}

// An XV thumbnail's size, from the line after its comments, and the pixels
// its data holds, a byte each after that line.
static bool xvok(SDL_RWops *f, ll size) {
  char s[1025];
  ll pos = 0;
  do pos = xvline(f, pos, s, sizeof s);
  while (pos >= 0 && strncmp(s, "#END_OF_COMMENTS", 16));
  long long w = 0;
  long long h = 0;
  if (pos < 0 || (pos = xvline(f, pos, s, sizeof s)) < 0 || sscanf(s, "%lld %lld", &w, &h) != 2) return false;
  return fits(w, h, w > 0 ? (size - pos) / w * w : 0);
}

// A WebP's size, from the header of its VP8 key frame: 14 bits each way
// (the other 2 are a scale the decoder leaves to the caller); its chunk must
// lie inside the file, since the reader allocates and reads as much as the
// chunk says. SDL_image 1.2 reads no other kind of WebP.
static bool webpok(SDL_RWops *f, ll size) {
  Uint8 h[30];
  if (!bytesat(f, 0, h, 30) || memcmp(h + 12, "VP8 ", 4)) return false;
  if (le(h + 4, 4) > size - 8 || le(h + 16, 4) > size - 20) {
    why = "a chunk past the end of the file";
    return false;
  }
  return fits(le(h + 26, 2) & 0x3fff, le(h + 28, 2) & 0x3fff, PIXELS);
}

// Whether the reader of type t may decode the stream (see the top of this
// file), why set when not.
static bool headerok(SDL_RWops *f, int t) {
  ll size = SDL_RWseek(f, 0, RW_SEEK_END);
  winlen = 0;
  why = UNSAFE;
  switch (t) {
  case TGA: return tgaok(f, size);
  case CUR:
  case ICO: return icook(f, size);
  case BMP: return bmpok(f, size);
  case JPG: return jpgok(f);
  case LBM: return lbmok(f, size);
  case PCX: return pcxok(f, size);
  case PNG: return pngok(f, size);
  case PNM: return pnmok(f, size);
  case TIF: return tifok(f);
  case XV: return xvok(f, size);
  case WEBP: return webpok(f, size);
  case UNKNOWN: return true;
  default: return false;
  }
}

// Says why surface_load gives null for a file it will not decode or convert.
static void refused(const char *path) { zeb_refused(path, why); }

// The file as a stream for SDL_image (see the top of this file), or null if
// it does not open or is refused.
static SDL_RWops *imagestream(const char *path, const char *ext) {
  SDL_RWops *f = SDL_RWFromFile(path, "rb");
  if (!f) return NULL;
  int t = imagetype(f, ext);
  bool ok = headerok(f, t);
  SDL_RWseek(f, 0, RW_SEEK_SET);
  if (!ok) {
    SDL_RWclose(f);
    refused(path);
    return NULL;
  }
  return t == PNG ? zeroed(f) : f;
}

// Whether a decoded surface is one SDL can convert: a positive size, pixels,
// rows as long as its width needs, and at 8 bits or fewer per pixel a
// palette that holds its colour key. SDL_image's BMP reader gives a 1-bit
// surface with no palette and rows of 0 bytes for some files cut inside
// their header; its LBM reader keys any 16-bit colour of the header, and
// SDL's conversion looks the key up in the palette.
static int convertible(const SDL_Surface *s) {
  const SDL_PixelFormat *f = s->format;
  int keyed = (s->flags & SDL_SRCCOLORKEY) != 0;
  return s->w > 0 && s->h > 0 && s->pixels && s->pitch * 8ll >= s->w * (ll)f->BitsPerPixel &&
         (f->BitsPerPixel > 8 || (f->palette && (!keyed || f->colorkey < (Uint32)f->palette->ncolors)));
}

// Like IMG_Load, the extension names the type for TGA, the one format
// without a signature.
SDL_Surface *zeb_loadimage(const char *path) {
  const char *dot = strrchr(path, '.');
  char *ext = (char *)(dot ? dot + 1 : NULL);
  SDL_RWops *rw = imagestream(path, ext);
  if (!rw) return NULL;
  hush(true);
  SDL_Surface *img = IMG_LoadTyped_RW(rw, 1, ext);
  hush(false);
  if (!img) return NULL;
  SDL_Surface *s = NULL;
  if (convertible(img))
    s = SDL_DisplayFormat(img);
  else
    refused(path);
  SDL_FreeSurface(img);
  return s;
}

// Blits src's rectangle sr (null: all of it) to d on dst, cut as
// SDL_UpperBlit cuts it (zeb_cutblit): the library's own copy where it
// makes SDL's (zeb_plain16, zeb_blit16), else SDL_LowerBlit of the
// rectangles already cut, so that SDL does not cut them again; like
// SDL_UpperBlit, it blits nothing while either surface is locked. A keyed surface blitted onto
// itself goes from a copy: the classic SDL locks the destination before it
// reads a run-length encoded source, and the lock decodes the surface and
// frees its runs (a read through a null pointer); sdl12-compat's keyed blit
// runs in place and reads pixels it has already overwritten where the
// rectangles overlap.
void zeb_blit(SDL_Surface *src, SDL_Rect *sr, SDL_Surface *dst, SDL_Rect *d) {
  blitcut c;
  if (!zeb_cutblit(src, sr, dst, d, &c)) return;
  if (zeb_plain16(src, dst)) {
    zeb_blit16(src, dst, &c);
    return;
  }
  if (src->locked || dst->locked) return;
  SDL_Rect from = {(Sint16)c.sx, (Sint16)c.sy, (Uint16)c.w, (Uint16)c.h};
  SDL_Rect to = {(Sint16)c.x, (Sint16)c.y, (Uint16)c.w, (Uint16)c.h};
  if (src != dst || !(src->flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL | SDL_RLEACCELOK))) {
    SDL_LowerBlit(src, &from, dst, &to);
    return;
  }
  SDL_Surface *copy = SDL_ConvertSurface(src, src->format, src->flags);
  if (copy) SDL_LowerBlit(copy, &from, dst, &to);
  SDL_FreeSurface(copy);
}

// The rectangle is copied by SDL's own blit, onto the key where there is
// one so that keyed-out pixels stay the key: it reads the runs of a keyed
// surface that the classic SDL has encoded, where a lock would decode the
// whole surface first (a sprite sheet at every flip). A surface with alpha,
// which a blit would blend, is copied under its lock. The copy's key and
// alpha, and their run-length flag, are then the source's.
SDL_Surface *zeb_cutout(SDL_Surface *src, const SDL_Rect *sr) {
  SDL_PixelFormat *f = src->format;
  SDL_Surface *c = SDL_CreateRGBSurface(SDL_SWSURFACE, sr->w, sr->h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask,
                                        f->Amask);
  if (!c) return NULL;
  if (f->palette) SDL_SetColors(c, f->palette->colors, 0, f->palette->ncolors);
  SDL_Rect from = *sr;
  SDL_Rect at = {0, 0, 0, 0};
  if (!(src->flags & SDL_SRCALPHA)) {
    if (src->flags & SDL_SRCCOLORKEY) SDL_FillRect(c, NULL, f->colorkey);
    SDL_UpperBlit(src, &from, c, &at);
  } else if (SDL_LockSurface(src) == 0) {
    for (int y = 0; y < sr->h; y++)
      memcpy((Uint8 *)c->pixels + y * c->pitch,
             (const Uint8 *)src->pixels + (sr->y + y) * src->pitch + sr->x * f->BytesPerPixel,
             (size_t)sr->w * f->BytesPerPixel);
    SDL_UnlockSurface(src);
  } else {
    SDL_FreeSurface(c);
    return NULL;
  }
  Uint32 rle = src->flags & SDL_RLEACCELOK ? SDL_RLEACCEL : 0;
  if (src->flags & SDL_SRCCOLORKEY) SDL_SetColorKey(c, SDL_SRCCOLORKEY | rle, f->colorkey);
  SDL_SetAlpha(c, (src->flags & SDL_SRCALPHA) | rle, f->alpha);
  return c;
}

// SDL_ttf reads the font from memory; the stream is closed with the font,
// or at once when the font does not open.
TTF_Font *zeb_openfont(const Uint8 *bytes, int n, int size) {
  SDL_RWops *rw = SDL_RWFromConstMem(bytes, n);
  return rw ? TTF_OpenFontRW(rw, 1, size) : NULL;
}
