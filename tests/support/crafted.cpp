// Pictures of every type at any size, and the crafted small files (see
// crafted.h); the formats' fields written out from their own layouts.
#include "crafted.h"

#include <zlib.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "bytes.h"

// s repeated n times.
static std::string times(const std::string &s, long long n) {
  std::string out;
  // A negative n would turn into a huge size, so it reserves nothing; the loop then adds nothing
  // either.
  out.reserve((size_t)(n > 0 ? n : 0) * s.size());
  for (long long i = 0; i < n; i++) out += s;
  return out;
}

// The most pixels a builder writes data for: past it, a picture is beyond
// the limits anyway, and data a tenth of its size would not change that.
static const long long CAP = 1 << 20;

// How many of h rows of w pixels the builders write data for.
static long long rows_of(long w, long h) {
  // Widened before the minus, since the lowest value of a 32-bit long has no positive counterpart.
  long long rows = h < 0 ? -(long long)h : h;
  // Whole rows only: 640 x 480 keeps all 480, a width of 65535 gets 1048576 / 65535 = 16, and a
  // width above CAP gets none. The builders' headers still carry the full height.
  return w <= 0 ? 0 : w * rows > CAP ? CAP / w : rows;
}

// The lengths are given because a literal's zero byte would end the string early. 0xf8 is the top
// 5-bit value, 31, shifted up to 8 bits.
static const std::string RED_BGR("\0\0\xf8", 3);
static const std::string RED_RGB("\xf8\0\0", 3);

// ---- TGA: 24 bits, stored top down ----

static std::string tga_head(long w, long h, bool packed) {
  // Type 10 is run-length coded, 2 is plain. The sizes keep their low 16 bits, so 65535 is the
  // largest a caller can state.
  return std::string("\0\0", 2) + (char)(packed ? 10 : 2) + std::string(9, '\0') + le(w, 2) + le(h, 2) + "\x18\x20";
}

std::string tga_file(long w, long h, bool packed) {
  if (!packed) return tga_head(w, h, false) + times(RED_BGR, w * rows_of(w, h));
  std::string s = tga_head(w, h, true);
  // A packet's top bit marks a run and its low seven bits hold the count less 1: 128 pixels give
  // 0xff, one gives 0x80. Runs ignore row ends, so 640 x 480 takes 307200 / 128 = 2400 packets of
  // 4 bytes.
  for (long long n = w * rows_of(w, h); n > 0; n -= 128) s += (char)(0x80 | ((n > 128 ? 128 : n) - 1)) + RED_BGR;
  return s;
}

// ---- BMP: 24 bits in rows of 4-byte multiples, or 8 bits RLE8 ----

static std::string bmp_head(long w, long h, int bits, int packed, unsigned data) {
  // 14 bytes of file header and 40 of picture header, so pixels without a palette start at 54. The
  // file size stays 0. A negative h goes in as two's complement, which means rows stored top down:
  // INT_MIN becomes 0x80000000. The last 20 zeros are the fields from the image size on.
  return "BM" + le(0, 4) + le(0, 4) + le(data, 4) + le(40, 4) + le((unsigned)w, 4) + le((unsigned)h, 4) + le(1, 2) +
         le(bits, 2) + le(packed, 4) + le(0, 20);
}

std::string bmp_file(long w, long h, bool packed) {
  // The palette's 256 entries of 4 bytes push the data to 54 + 1024; only entry 0 is red. The data
  // is just the pair 0, 1, RLE8's end of bitmap, so no pixel is ever coded.
  if (packed) return bmp_head(w, h, 8, 1, 54 + 1024) + std::string("\0\0\xf8\0", 4) + std::string(1020, '\0') + std::string("\0\1", 2);
  // A row is built only when some are wanted: at a width of 2^31 - 1 one row alone would take 6
  // GB. The outer % 4 turns a pad of 4 into 0: w = 3 has 9 bytes and gets 3 more, w = 640 has 1920
  // and gets none.
  std::string row = rows_of(w, h) ? times(RED_BGR, w) + std::string((4 - w * 3 % 4) % 4, '\0') : "";
  return bmp_head(w, h, 24, 0, 54) + times(row, rows_of(w, h));
}

std::string bmp_old(long w, long h) {
  std::string row = rows_of(w, h) ? times(RED_BGR, w) + std::string((4 - w * 3 % 4) % 4, '\0') : "";
  // The 12-byte header has 16-bit sizes, the width at offset 18 and the height right after it.
  // crafted() overwrites both with one 4-byte value, so their place must not move.
  return "BM" + le(0, 4) + le(0, 4) + le(26, 4) + le(12, 4) + le(w, 2) + le(h, 2) + le(1, 2) + le(24, 2) + times(row, rows_of(w, h));
}

// ---- ICO and CUR: one 32-bit entry, its colours and its mask ----

static std::string ico_head(long w, long rows, bool cursor) {
  // A 6-byte header, a 16-byte directory entry and a 40-byte bitmap header at offset 22. rows
  // counts the colours and the mask together, twice the picture's height, so the directory gets
  // half. Its sizes are single bytes and keep only the low 8 bits: 256 is written as 0, which is
  // how the format says 256.
  return le(0, 2) + le(cursor ? 2 : 1, 2) + le(1, 2) + (char)w + (char)(rows / 2) + std::string(2, '\0') + le(1, 2) +
         le(32, 2) + le(0, 4) + le(22, 4) + le(40, 4) + le((unsigned)w, 4) + le((unsigned)rows, 4) + le(1, 2) +
         le(32, 2) + le(0, 24);
}

std::string ico_file(long w, long h, bool cursor) {
  // The pixels are blue, green, red, alpha: opaque red. The mask has one bit a pixel in rows of
  // 4-byte multiples, so w = 33 takes 8 bytes a row; its zeros mask nothing out.
  return ico_head(w, 2 * h, cursor) + times(std::string("\0\0\xf8\xff", 4), w * rows_of(w, h)) +
         std::string((size_t)((w + 31) / 32 * 4 * rows_of(w, h)), '\0');
}

// ---- JPEG: grey, one code per Huffman table, every block's coefficients 0 ----

// A JPEG segment: its marker and its data after the length.
static std::string segment(int marker, const std::string &data) {
  // The length counts its own two bytes but not the marker: 3 bytes of data are stated as 5.
  return std::string("\xff", 1) + (char)marker + be((unsigned)data.size() + 2, 2) + data;
}

static std::string jpg_head(long w, long h, bool progressive) {
  // After the table's class and number come 16 counts, one for each code length: a single code of
  // one bit, the bit 0. Its symbol 0 means no change in DC here, and the end of the block in the
  // AC table below. Zero bytes are therefore valid picture data.
  std::string dc = std::string("\x00\x01", 2) + std::string(15, '\0') + '\0';
  std::string ac = std::string("\x10\x01", 2) + std::string(15, '\0') + '\0';
  // A quantisation table of ones, then the frame header, which takes the height before the width.
  // 0xc2 marks a progressive frame, 0xc0 a baseline one.
  return std::string("\xff\xd8", 2) + segment(0xdb, std::string(1, '\0') + std::string(64, '\1')) +
         segment(progressive ? 0xc2 : 0xc0, std::string("\x08", 1) + be(h, 2) + be(w, 2) + std::string("\x01\x01\x11\x00", 4)) +
         segment(0xc4, dc) + segment(0xc4, ac);
}

// A scan of the one component over coefficients from to to.
static std::string jpg_scan(int from, int to) {
  return segment(0xda, std::string("\x01\x01\x00", 3) + (char)from + (char)to + '\0');
}

std::string jpg_file(long w, long h, int scans) {
  // Blocks of 8 x 8, with partial ones rounded up: 640 x 480 has 80 * 60 = 4800. The product is
  // 64-bit because it passes 2^26 at the largest size, before any doubling for bits.
  long long blocks = (long long)((w + 7) / 8) * ((h + 7) / 8);
  if (blocks > CAP / 64) blocks = CAP / 64;
  std::string s = jpg_head(w, h, scans > 1);
  // A baseline block takes two bits, one for DC and one for the end of the block: 4800 blocks make
  // 1200 bytes.
  if (scans == 1) return s + jpg_scan(0, 63) + std::string((size_t)((blocks * 2 + 7) / 8), '\0') + "\xff\xd9";
  // Each progressive scan covers the DC coefficient alone at one bit a block, 600 bytes for 640 x
  // 480. Every scan is the same, so more of them cost decoding time without changing the picture.
  for (int i = 0; i < scans; i++) s += jpg_scan(0, 0) + std::string((size_t)((blocks + 7) / 8), '\0');
  return s + "\xff\xd9";
}

// ---- LBM: chunky PBM, 8 bits, colour 0 red ----

static std::string lbm_head(long w, long h, bool packed, unsigned body) {
  // These fields must add up to the 20 bytes stated for BMHD. The zero bytes are added as
  // characters because a literal would stop at them.
  std::string bmhd = be(w, 2) + be(h, 2) + be(0, 4) + "\x08" + '\0' + (char)(packed ? 1 : 0) + '\0' + be(0, 2) +
                     "\x01\x01" + be(w, 2) + be(h, 2);
  std::string chunks = "BMHD" + be(20, 4) + bmhd + "CMAP" + be(768, 4) + RED_RGB + std::string(765, '\0') + "BODY" +
                       be(body, 4);
  // The FORM size counts "PBM ", the chunks, the body and the pad byte that makes an odd body
  // even. body is only a stated length: the caller appends the bytes.
  return "FORM" + be((unsigned)(4 + chunks.size() + body + (body & 1)), 4) + "PBM " + chunks;
}

std::string lbm_file(long w, long h, bool packed) {
  // Rows are padded to a multiple of 16 pixels: 641 becomes 656.
  long line = (w + 15) / 16 * 16;
  std::string row = std::string((size_t)line, '\0');
  if (packed) {
    // A control byte above 128 repeats the next byte 257 less its value times, so 0x81 gives 128,
    // the longest run. A row of 640 is five such pairs, 10 bytes.
    row = times(std::string("\x81\0", 2), line / 128);
    // What is left is a multiple of 16, so at least 16, and the control byte stays within the run
    // codes: 16 bytes left give 241.
    if (line % 128) row += (char)(257 - line % 128) + std::string(1, '\0');
  }
  std::string body = times(row, rows_of(line, h));
  return lbm_head(w, h, packed, (unsigned)body.size()) + body + std::string(body.size() & 1, '\0');
}

// ---- PCX: 24 bits in three planes of line bytes ----

static std::string pcx_head(long x0, long y0, long x1, long y1, bool packed, long line) {
  // Corners keep their low 16 bits, so negative ones work as signed fields: -32768 to 32766 is
  // 65535 columns, both ends included.
  std::string s = std::string("\x0a\x05", 2) + (char)(packed ? 1 : 0) + "\x08" + le((unsigned)x0, 2) +
                  le((unsigned)y0, 2) + le((unsigned)x1, 2) + le((unsigned)y1, 2) + le(72, 2) + le(72, 2) +
                  std::string(49, '\0') + "\x03" + le(line, 2) + le(1, 2);
  // The fields end at byte 70; the pixel data starts at 128.
  s.resize(128, '\0');
  return s;
}

// One plane's line of n bytes of v, w of them, the rest 0; run-length
// encoded (runs of up to 63; a byte of 0xC0 or more is always a run).
static std::string pcx_line(char v, long w, long n, bool packed) {
  if (!packed) return std::string((size_t)(w < n ? w : n), v) + std::string((size_t)(w < n ? n - w : 0), '\0');
  std::string s;
  // A run ends at 63, at the end of the line or where v gives way to the padding. 640 bytes of one
  // value make ten runs of 63 and one of 10, 22 bytes in all.
  for (long k = 0; k < n;) {
    long run = 1;
    char c = k < w ? v : '\0';
    while (k + run < n && run < 63 && ((k + run < w ? v : '\0') == c)) run++;
    s += (char)(0xc0 | run) + std::string(1, c);
    k += run;
  }
  return s;
}

std::string pcx_file(long w, long h, bool packed, long line) {
  // Red is the first plane; green and blue are all zeros. Each plane is encoded by itself, so no
  // run crosses into the next.
  std::string row = pcx_line('\xf8', w, line, packed) + pcx_line('\0', w, line, packed) + pcx_line('\0', w, line, packed);
  return pcx_head(0, 0, w - 1, h - 1, packed, line) + times(row, rows_of(w, h));
}

// ---- PNG: RGB, 8 bits, deflated ----

static std::string png_chunk(const char *type, const std::string &data) {
  std::string td = type + data;
  // The CRC covers the type and the data but not the length.
  return be((unsigned)data.size(), 4) + td + be((unsigned)crc32(0, (const Bytef *)td.data(), (uInt)td.size()), 4);
}

static std::string png_head(long w, long h) {
  return "\x89PNG\r\n\x1a\n" + png_chunk("IHDR", be((unsigned)w, 4) + be((unsigned)h, 4) + std::string("\x08\x02\0\0\0", 5));
}

std::string png_file(long w, long h) {
  // Each row starts with its filter byte, 0 for none. As for BMP, no row is built when none are
  // wanted, which keeps a huge width from allocating.
  std::string raw = rows_of(w, h) ? times(std::string(1, '\0') + times(RED_RGB, w), rows_of(w, h)) : "";
  // n goes in as the room available, the worst case for this input, and compress2 sets it to the
  // bytes written; the resize below drops the rest.
  uLongf n = compressBound((uLong)raw.size());
  std::string z(n, '\0');
  compress2((Bytef *)&z[0], &n, (const Bytef *)raw.data(), (uLong)raw.size(), 9);
  z.resize(n);
  return png_head(w, h) + png_chunk("IDAT", z) + png_chunk("IEND", "");
}

// ---- PPM, TIFF (grey, one strip), XV, WebP ----

std::string ppm_file(long w, long h) {
  return "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n" + times(RED_RGB, w * rows_of(w, h));
}

// A TIFF directory entry: tag, type (3 short, 4 long), one value.
static std::string tif_entry(int tag, int type, unsigned v) {
  // Little-endian order puts a short in the first two of the four value bytes, so one le() serves
  // both types.
  return le(tag, 2) + le(type, 2) + le(1, 4) + le(v, 4);
}

static std::string tif_head(unsigned w, unsigned h, unsigned bytes) {
  const int N = 9;
  // The pixels follow the 8-byte header, the entry count, nine entries of 12 bytes and the 4-byte
  // link to a next directory: offset 122. N must match the entries written below, which TIFF wants
  // in rising order of tag.
  unsigned data = 8 + 2 + 12 * N + 4;
  return "II*" + std::string(1, '\0') + le(8, 4) + le(N, 2) + tif_entry(256, 4, w) + tif_entry(257, 4, h) +
         tif_entry(258, 3, 8) + tif_entry(259, 3, 1) + tif_entry(262, 3, 1) + tif_entry(273, 4, data) +
         tif_entry(277, 3, 1) + tif_entry(278, 4, h) + tif_entry(279, 4, bytes) + le(0, 4);
}

std::string tif_file(long w, long h) {
  // The strip's stated size is the full w * h, even where rows_of() cuts the data short.
  return tif_head((unsigned)w, (unsigned)h, (unsigned)(w * h)) + std::string((size_t)(w * rows_of(w, h)), '\x80');
}

static std::string xv_head(long w, long h) {
  return "P7 332\n#END_OF_COMMENTS\n" + std::to_string(w) + " " + std::to_string(h) + " 255\n";
}

// In 3-3-2 pixels the top three bits are red, so 0xe0 is full red.
std::string xv_file(long w, long h) { return xv_head(w, h) + std::string((size_t)(w * rows_of(w, h)), '\xe0'); }

std::string webp_head(long w, long h) {
  // The 3-byte tag has bit 0 clear for a key frame, bit 4 set to show it and the first partition's
  // size, 10, from bit 5 up. Width and height have 14 bits each below two bits of scale, so 16383
  // is the largest size.
  std::string frame = le(1 << 4 | 10 << 5, 3) + "\x9d\x01\x2a" + le(w, 2) + le(h, 2) + std::string(10, '\0');
  return "RIFF" + le(4 + 8 + (unsigned)frame.size(), 4) + "WEBP" + "VP8 " + le((unsigned)frame.size(), 4) + frame;
}

// ---- the crafted files ----

// An 8-bit PCM WAV of 800 samples whose data chunk says it has len bytes.
static std::string wav_claims(unsigned len) {
  std::string w = wavbytes(1, 8000, 800);
  // data's length sits at 40, after the RIFF header (12), the fmt chunk (24) and the "data" mark
  // (4). Only that field changes; the 800 bytes stay.
  return w.replace(40, 4, le(len, 4));
}

std::string wav_adpcm(int tag, unsigned per) {
  // The first field counts the bytes after it. Microsoft's form has 32: per, the number of
  // coefficient pairs, 7, and those pairs at 4 bytes each, all zero. The IMA form has per alone, 2
  // bytes.
  std::string extra = tag == 2 ? le(32, 2) + le(per, 2) + le(7, 2) + std::string(28, '\0') : le(2, 2) + le(per, 2);
  std::string fmt = le(tag, 2) + le(1, 2) + le(8000, 4) + le(8000, 4) + le(14, 2) + le(4, 2) + extra;
  // Four blocks of 14 bytes, matching the block size in fmt, whatever per claims a block holds.
  std::string data = std::string(14 * 4, '\0');
  return "RIFF" + le((unsigned)(4 + 8 + fmt.size() + 8 + data.size()), 4) + "WAVE" + "fmt " + le((unsigned)fmt.size(), 4) +
         fmt + "data" + le((unsigned)data.size(), 4) + data;
}

const char *const LABEL = "welcome ZEB demo";

// The bytes of a file of the project's (the benchmark has no tests/support
// files.h), empty when it does not open.
static std::string contents(const char *path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The big-endian field of n bytes at at of s.
static unsigned field(const std::string &s, size_t at, int n) {
  unsigned v = 0;
  // Without the unsigned cast a byte of 0x80 or more would be sign-extended and overwrite the
  // bytes above it.
  for (int i = 0; i < n; i++) v = v << 8 | (unsigned char)s[at + i];
  return v;
}

// The fonts: a subset of the demo's font with the glyphs of its labels,
// from the font fuzz target's seed (after its extension, size, colour and
// string), the table of the given tag set to v from at on.
static std::string font(const char *tag = "", int at = 0, const std::string &v = "") {
  std::string seed = contents(DATA_DIR "/../tests/fuzz/font/title");
  // Byte 4 is the string's length, so with a string of 10 bytes the font starts at 15. The seed
  // must have opened: the indexing here relies on its bytes.
  std::string ttf = seed.substr(5 + (unsigned char)seed[4]);
  // Table records of 16 bytes start at 12: tag, checksum, offset, length. The default empty tag
  // equals no 4-byte tag, so the font stays as it is. v replaces as many bytes as it has, so no
  // table moves; the checksums are not made again.
  for (unsigned i = 0, n = field(ttf, 4, 2); i < n; i++)
    if (!ttf.compare(12 + 16 * i, 4, tag)) ttf.replace(field(ttf, 12 + 16 * i + 8, 4) + at, v.size(), v);
  return ttf;
}

// A PNG of 640 x 480 RGBA pixels of 16 bits, interlaced or not: the
// costliest picture of the largest size to decode, deflated to a few KB.
static std::string png_rgba16(bool interlaced) {
  // A filter byte and 8 bytes a pixel: 480 * 5121 = 2458080 bytes.
  long long raw = 480 * (1 + 640 * 8);
  if (interlaced) {
    // The seven interlace passes, each as first column, first row, column step and row step.
    static const int pass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    raw = 0;
    // Both counts round up, and each pass's rows carry their own filter byte. The second pass has
    // (480 + 7) / 8 = 60 rows of (640 - 4 + 7) / 8 = 80 pixels. No pass is empty at this size, so
    // none needs leaving out.
    for (const int *p : pass) raw += (long long)((480 - p[1] + p[3] - 1) / p[3]) * (1 + (640 - p[0] + p[2] - 1) / p[2] * 8);
  }
  std::string data((size_t)raw, '\0');
  uLongf n = compressBound((uLong)data.size());
  std::string z(n, '\0');
  compress2((Bytef *)&z[0], &n, (const Bytef *)data.data(), (uLong)data.size(), 9);
  z.resize(n);
  std::string ihdr = be(640, 4) + be(480, 4) + std::string("\x10\x06\0\0", 4) + (char)interlaced;
  return "\x89PNG\r\n\x1a\n" + png_chunk("IHDR", ihdr) + png_chunk("IDAT", z) + png_chunk("IEND", "");
}

// Builds the whole list in memory on each call. It needs the demo's music and the font seed to be
// readable, since their bytes are patched in place. A name can occur under both SOUND and MUSIC,
// so only name and kind together tell entries apart.
std::vector<Crafted> crafted() {
  const long BIG = INT_MAX;
  std::string cut = png_file(640, 480);
  std::string tune = contents(DATA_DIR "/zeb.ogg");
  // This local hides the aiff() of bytes.h, which writes mono at 800 frames. The 10 bytes of rate
  // are 44100 as an 80-bit float; only 800 bytes of samples follow the claim.
  std::string aiff = "FORM" + be(46 + 808, 4) + "AIFF" + "COMM" + be(18, 4) + be(2, 2) + be(0xffffffffu, 4) + be(16, 2) +
                     std::string("\x40\x0e\xac\x44\0\0\0\0\0\0", 10) + "SSND" + be(808, 4) + be(0, 8) + square(800);
  // Metadata alone, with no frame after it. The 36-bit sample count is all ones: four bits end the
  // byte before, 32 follow.
  std::string flac = "fLaC" + be(0x80000022u, 4) + be(4096, 2) + be(4096, 2) + be(0, 6) +
                     be(44100 >> 4, 2) + be((44100 & 15) << 4 | 1 << 1 | 0, 1) + be(15 << 4 | 15, 1) +
                     be(0xffffffffu, 4) + std::string(16, '\0');
  std::string tables = font();
  // Sets the length field, 12 bytes into the last table record: with 10 tables that is 12 + 16 * 9
  // + 12 = 168.
  tables.replace(12 + 16 * (field(tables, 4, 2) - 1) + 12, 4, be(0x7fffffff, 4));
  // Two sorts of entry: a head with a few filler bytes, whose stated size far exceeds its data,
  // and the output of a full builder, which costs real decoding work.
  std::vector<Crafted> c = {
      {"tga-65535x65535.tga", IMAGE, "an uncompressed TGA of 65535 x 65535", tga_head(65535, 65535, false) + std::string(100, '\0')},
      {"tga-rle-2048x58624.tga", IMAGE, "a run-length TGA of 2048 x 58624 in 108 bytes", tga_head(2048, 58624, true) + std::string(90, '\0')},
      {"tga-rle-65535x65535.tga", IMAGE, "a run-length TGA of 65535 x 65535", tga_head(65535, 65535, true) + times("\xff\1\2\3", 1000)},
      {"tga-rle-1024x1024.tga", IMAGE, "run-length data for all of 1024 x 1024", tga_file(1024, 1024, true)},
      {"bmp-2147483647x2147483647.bmp", IMAGE, "a BMP of 2^31 - 1 each way", bmp_head(BIG, BIG, 24, 0, 54) + std::string(64, '\0')},
      {"bmp-16383x-2147483648.bmp", IMAGE, "a BMP stored top down, -2^31 rows", bmp_head(16383, INT_MIN, 24, 0, 54) + std::string(64, '\0')},
      {"bmp-old-65535x65535.bmp", IMAGE, "an old-header BMP of 65535 x 65535", bmp_old(0, 0).replace(18, 4, le(0xffffffffu, 4)) + std::string(64, '\0')},
      {"bmp-rle8-16383x16383.bmp", IMAGE, "an RLE8 BMP of 16383 x 16383 that ends at once", bmp_file(16383, 16383, true)},
      {"ico-16777215x16777215.ico", IMAGE, "an icon of 2^24 - 1 each way", ico_head(0xffffff, 0xffffff, false) + std::string(64, '\0')},
      {"cur-16777215x16777215.cur", IMAGE, "a cursor of 2^24 - 1 each way", ico_head(0xffffff, 0xffffff, true) + std::string(64, '\0')},
      {"jpg-65535x65535.jpg", IMAGE, "a baseline JPEG of 65535 x 65535", jpg_head(65535, 65535, false) + jpg_scan(0, 63) + std::string(64, '\0') + "\xff\xd9"},
      {"jpg-progressive-65535x65535.jpg", IMAGE, "a progressive JPEG of 65535 x 65535", jpg_head(65535, 65535, true) + jpg_scan(0, 0) + std::string(64, '\0') + "\xff\xd9"},
      {"jpg-640x480-6000-scans.jpg", IMAGE, "a progressive JPEG of 6000 empty scans", jpg_head(640, 480, true) + times(jpg_scan(0, 0), 6000) + "\xff\xd9"},
      {"lbm-65535x65535.lbm", IMAGE, "a packed LBM of 65535 x 65535", lbm_head(65535, 65535, true, 64) + std::string(64, '\0')},
      {"pcx-65535x65535.pcx", IMAGE, "a PCX of 65535 x 65535", pcx_head(-32768, -32768, 32766, 32766, true, 65535) + std::string(64, '\0')},
      {"pcx-rle-1024x512.pcx", IMAGE, "run-length data for all of 1024 x 512", pcx_file(1024, 512, true, 1024)},
      {"pcx-rle-0-640x480.pcx", IMAGE, "a PCX of 640 x 480 filled by one run of 0", pcx_head(0, 0, 639, 479, true, 640) + "\xc0\xf8"},
      {"png-2147483647x2147483647.png", IMAGE, "a PNG of 2^31 - 1 each way", png_head(BIG, BIG) + png_chunk("IDAT", std::string(64, '\0')) + png_chunk("IEND", "")},
      {"png-2048x2048.png", IMAGE, "deflated data for all of 2048 x 2048", png_file(2048, 2048)},
      {"png-cut.png", IMAGE, "a PNG of 640 x 480 cut inside its data", cut.substr(0, cut.size() / 2)},
      {"ppm-2147483647x2147483647.ppm", IMAGE, "a PPM of 2^31 - 1 each way", "P6\n2147483647 2147483647\n255\n" + std::string(64, '\0')},
      {"tif-4294967295x4294967295.tif", IMAGE, "a TIFF of 2^32 - 1 each way", tif_head(0xffffffffu, 0xffffffffu, 64) + std::string(64, '\x80')},
      {"xv-2147483647x2147483647.xv", IMAGE, "an XV thumbnail of 2^31 - 1 each way", xv_head(BIG, BIG) + std::string(64, '\0')},
      {"webp-16383x16383.webp", IMAGE, "a WebP of 16383 x 16383", webp_head(16383, 16383)},
      {"png-640x480-rgba16.png", IMAGE, "RGBA pixels of 16 bits, 640 x 480", png_rgba16(false)},
      {"png-640x480-rgba16-interlaced.png", IMAGE, "interlaced RGBA pixels of 16 bits, 640 x 480", png_rgba16(true)},
      {"jpg-640x480-32-scans.jpg", IMAGE, "a progressive JPEG of 640 x 480 in 32 scans", jpg_file(640, 480, 32)},
      {"tga-rle-640x480.tga", IMAGE, "a run-length TGA of 640 x 480 in packets of 128", tga_file(640, 480, true)},
      {"bmp-rle8-640x480.bmp", IMAGE, "an RLE8 BMP of 640 x 480 that ends at once", bmp_file(640, 480, true)},
      {"lbm-640x480.lbm", IMAGE, "a packed LBM of 640 x 480 in runs of 128", lbm_file(640, 480, true)},
      {"wav-2147483647.wav", SOUND, "a WAV effect whose data claims 2^31 - 1 bytes", wav_claims(0x7fffffffu)},
      {"wav-4294967295.wav", SOUND, "a WAV effect whose data claims 2^32 - 1 bytes", wav_claims(0xffffffffu)},
      {"aiff-4294967295.aiff", SOUND, "an AIFF effect of 2^32 - 1 stereo 16-bit frames", aiff},
      {"flac-68719476735.flac", SOUND, "a FLAC effect of 2^36 - 1 stereo 16-bit samples", flac},
      {"ogg-2^62.ogg", SOUND, "an Ogg effect whose last page counts 2^62 samples", ogg_granule(tune, 1ull << 62)},
      {"flac-10-of-12288.flac", SOUND, "a FLAC effect declaring 10 stereo 16-bit samples, its frames 12288", flac_file(2, 10, {4096, 4096, 4096}, true)},
      {"flac-4095-of-8192.flac", SOUND, "a FLAC effect declaring 4095 stereo 16-bit samples, its two frames 8192", flac_file(2, 4095, {4096, 4096}, true)},
      {"flac-10-of-1052672.flac", SOUND, "a FLAC effect declaring 10 samples, its constant frames 2^20 + 4096", flac_file(2, 10, std::vector<unsigned>(257, 4096), false)},
      {"wav-adpcm-65535.wav", SOUND, "a Microsoft ADPCM effect of 65535 samples to a block of 14 bytes", wav_adpcm(2, 65535)},
      {"wav-ima-65535.wav", SOUND, "an IMA ADPCM effect of 65535 samples to a block of 14 bytes", wav_adpcm(0x11, 65535)},
      {"wav-2756-65000.wav", SOUND, "65000 frames at 2756 Hz, 16 times as many at the mixer's rate", wavbytes(1, 2756, 65000)},
      {"ogg-1048576.ogg", SOUND, "an Ogg effect whose last page counts 2^20 samples, the most", ogg_granule(tune, 1 << 20)},
      {"wav-2147483647.wav", MUSIC, "a WAV track whose data claims 2^31 - 1 bytes", wav_claims(0x7fffffffu)},
      {"aiff-4294967295.aiff", MUSIC, "an AIFF track of 2^32 - 1 stereo 16-bit frames", aiff},
      {"ogg-2^62.ogg", MUSIC, "an Ogg track whose last page counts 2^62 samples", ogg_granule(tune, 1ull << 62)},
      {"font-units-16.ttf", FONT_FILE, "a font of 16 units to the em, not 2048", font("head", 18, be(16, 2))},
      {"font-units-512.ttf", FONT_FILE, "a font of 512 units to the em, not 2048", font("head", 18, be(512, 2))},
      {"font-tables-past-end.ttf", FONT_FILE, "a font whose last table claims 2^31 - 1 bytes", tables},
      {"font-cut.ttf", FONT_FILE, "a font cut in half", font().substr(0, font().size() / 2)},
  };
  return c;
}
