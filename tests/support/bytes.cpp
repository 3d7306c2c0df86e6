// Byte builders for WAV, AIFF, VOC, FLAC, Ogg Vorbis and PNG test files.
#include "bytes.h"

std::string le(unsigned v, int n) {
  std::string s;
  // Shifting a 32-bit value by 32 or more is undefined, so bytes past the fourth are put in as 0.
  // A short n keeps the low bytes: le(0x1129, 2) gives 0x29, 0x11.
  for (int i = 0; i < n; i++) s += (char)(i < 4 ? v >> (8 * i) : 0);
  return s;
}

std::string be(unsigned v, int n) {
  std::string s;
  for (int i = n - 1; i >= 0; i--) s += (char)(i < 4 ? v >> (8 * i) : 0);
  return s;
}

std::string square(unsigned n) {
  std::string data;
  // Twenty samples at 0x70, then twenty at 0x90: 16 steps either side of 0x80, the midpoint of
  // unsigned samples.
  for (unsigned i = 0; i < n; i++) data += (char)(i / 20 % 2 ? 0x90 : 0x70);
  return data;
}

std::string midi(int program, const std::vector<int> &notes) {
  std::string ev = {0, '\xc0', (char)program};  // each event after its delta time, in ticks
  // Eight bytes a note: on at once with velocity 100, off after 96 ticks, which is one quarter
  // note.
  for (int n : notes) ev += {0, '\x90', (char)n, 100, 96, '\x80', (char)n, 0};
  ev += {0, '\xff', 0x2f, 0};
  // The track's length is taken from the finished events: two notes give 3 + 16 + 4 = 23 bytes.
  return "MThd" + be(6, 4) + be(0, 2) + be(1, 2) + be(96, 2) + "MTrk" + be((unsigned)ev.size(), 4) + ev;
}

std::string garbage() {
  std::string s;
  unsigned v = 12345;
  for (int i = 0; i < 4096; i++) {
    v = v * 1103515245u + 12345u;
    // The low bits of this kind of generator repeat after a few steps, so a higher byte is taken.
    s += (char)(v >> 16);
  }
  return s;
}

std::string wavbytes(unsigned channels, unsigned rate, unsigned samples) {
  std::string fmt = le(1, 2) + le(channels, 2) + le(rate, 4) + le(rate * channels, 4) + le(channels, 2) + le(8, 2);
  // The 36 is "WAVE" (4), the fmt chunk (24) and data's own header (8). samples counts bytes over
  // all channels: 800 in stereo are 400 frames.
  return "RIFF" + le(36 + samples, 4) + "WAVE" + "fmt " + le(16, 4) + fmt + "data" + le(samples, 4) + square(samples);
}

std::string aiff(const std::string &rate) {
  // COMM's 18 bytes leave 10 for rate, so it must be exactly that long.
  std::string comm = "COMM" + be(18, 4) + be(1, 2) + be(800, 4) + be(8, 2) + rate;
  std::string ssnd = "SSND" + be(808, 4) + be(0, 8) + square(800);
  return "FORM" + be(4 + (unsigned)(comm.size() + ssnd.size()), 4) + "AIFF" + comm + ssnd;
}

std::string voc(const std::string &blocks) {
  // 0x1129 is the header's check on the version: the complement of 0x10a plus 0x1234, in 16 bits.
  return std::string("Creative Voice File\x1a", 20) + le(26, 2) + le(0x10a, 2) + le(0x1129, 2) + blocks + '\0';
}

std::string flac_head() { return "fLaC" + be(0x22, 4) + be(4096, 2) + be(4096, 2) + be(0, 6); }

// d's CRC over bits bits (8: polynomial 0x07, 16: 0x8005), as FLAC frames
// carry them.
static unsigned flac_crc(const std::string &d, int bits) {
  unsigned poly = bits == 8 ? 0x07 : 0x8005;
  unsigned top = 1u << (bits - 1);
  unsigned c = 0;
  for (unsigned char b : d) {
    c ^= (unsigned)b << (bits - 8);
    // The mask keeps the register at 8 or 16 bits. The single byte 0x01 gives 0x07 with bits 8:
    // seven plain shifts, then one that meets the top bit.
    for (int k = 0; k < 8; k++) c = (c & top ? c << 1 ^ poly : c << 1) & ((top << 1) - 1);
  }
  return c;
}

std::string flac_file(int channels, unsigned long long declared, const std::vector<unsigned> &blocks, bool verbatim) {
  // Rate (20 bits), channels less 1 (3), sample bits less 1 (5) and declared (36) straddle bytes:
  // for stereo, 44100's low four bits and the channels make 0x42.
  std::string s = "fLaC" + be(0x80000022u, 4) + be(16, 2) + be(65535, 2) + be(0, 6) + be(44100 >> 4, 2) +
                  be((44100 & 15) << 4 | (channels - 1) << 1, 1) + be(15 << 4 | (unsigned)(declared >> 32 & 15), 1) +
                  be((unsigned)declared, 4) + std::string(16, '\0');
  std::string wave = square(65536);
  for (size_t n = 0; n < blocks.size(); n++) {
    // Block size from the 16 bits after the header, rate from STREAMINFO;
    // independent channels of 16 bits; the frame's number in UTF-8's form.
    std::string f = "\xff\xf8\x70" + be((channels - 1) << 4 | 4 << 1, 1);
    // Two bytes reach frame 2047; frame 256 becomes 0xc4, 0x80.
    f += n < 0x80 ? be((unsigned)n, 1) : be(0xc0 | (unsigned)n >> 6, 1) + be(0x80 | (n & 63), 1);
    f += be(blocks[n] - 1, 2);
    // This CRC covers the header alone, so it goes in before the subframes; the 16-bit one below
    // covers it too.
    f += (char)flac_crc(f, 8);
    for (int c = 0; c < channels; c++) {
      f += (char)(verbatim ? 0x02 : 0x00);
      if (!verbatim) f += be(0x1000, 2);
      for (unsigned i = 0; verbatim && i < blocks[n]; i++) f += be(((unsigned char)wave[i] - 0x80) << 8, 2);
    }
    s += f + be(flac_crc(f, 16), 2);
  }
  return s;
}

// The Ogg page of d at at with its checksum made again.
static std::string ogg_page_crc(std::string d, size_t at) {
  size_t end = at + 27 + (unsigned char)d[at + 26];
  for (int i = 0; i < (unsigned char)d[at + 26]; i++) end += (unsigned char)d[at + 27 + i];
  // The checksum is defined over the page with its own field zero, so the old one is cleared
  // first.
  d.replace(at + 22, 4, le(0, 4));
  unsigned c = 0;
  for (size_t i = at; i < end; i++) {
    c ^= (unsigned)(unsigned char)d[i] << 24;
    for (int k = 0; k < 8; k++) c = c & 0x80000000u ? c << 1 ^ 0x04C11DB7u : c << 1;
  }
  return d.replace(at + 22, 4, le(c, 4));
}

std::string ogg_rate(std::string d, unsigned rate) {
  // The rate follows the 7-byte mark, a 4-byte version and the channel count, hence 12. d must
  // hold that header in its first page.
  d.replace(d.find("\x01vorbis") + 12, 4, le(rate, 4));
  return ogg_page_crc(d, 0);
}

std::string ogg_granule(std::string d, unsigned long long granule) {
  size_t at = d.rfind("OggS");
  d.replace(at + 6, 8, le((unsigned)granule, 4) + le((unsigned)(granule >> 32), 4));
  return ogg_page_crc(d, at);
}

std::string png3x2() {
  // The literal breaks before cHRM because \x20 would otherwise take the c as a further hex digit.
  static const char png[] =
      "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x03\0\0\0\x02\x01\x03\0\0\0\xa7\xba\xf4\x59"
      "\0\0\0\x04gAMA\0\0\xb1\x8f\x0b\xfc\x61\x05\0\0\0\x20" "cHRM\0\0\x7a\x26\0\0\x80\x84"
      "\0\0\xfa\0\0\0\x80\xe8\0\0\x75\x30\0\0\xea\x60\0\0\x3a\x98\0\0\x17\x70\x9c\xba\x51\x3c"
      "\0\0\0\x06PLTE\xff\0\0\0\0\xff\x6c\xa1\xfd\x8e\0\0\0\x0cIDAT\x08\xd7\x63\x60\x60\x70"
      "\0\0\0\x44\0\x41\x46\xac\x77\x94\0\0\0\0IEND\xae\x42\x60\x82";
  return std::string(png, sizeof png - 1);
}

// Channel c (0 red, 1 green, 2 blue) of a 5-6-5 pixel, in 8 bits.
static int channel(int v, int c) { return c == 0 ? (v >> 11) << 3 : c == 1 ? ((v >> 5) & 63) << 2 : (v & 31) << 3; }

std::string ppm(const std::vector<int> &px, int w, int h) {
  std::string s = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  for (int i = 0; i < w * h; i++)
    for (int c = 0; c < 3; c++) s += (char)channel(px[i], c);
  return s;
}

std::string tga(const std::vector<int> &px, int w, int h) {
  std::string s = std::string("\0\0\2", 3) + std::string(9, '\0') + le(w, 2) + le(h, 2) + "\x18\x20";
  // TGA stores blue first, so the channels run backwards.
  for (int i = 0; i < w * h; i++)
    for (int c = 2; c >= 0; c--) s += (char)channel(px[i], c);
  return s;
}

std::string pcx(const std::vector<int> &px, int w, int h, int line, int x0) {
  std::string s = std::string("\x0a\x05\x00\x08", 4) + le(x0, 2) + le(0, 2) + le(w - 1, 2) + le(h - 1, 2) +
                  le(72, 2) + le(72, 2) + std::string(49, '\0') + "\x03" + le(line, 2) + le(1, 2);
  s.resize(128, '\0');
  // Each row is a whole line of red, then green, then blue; a line shorter than w drops the
  // columns past it.
  for (int y = 0; y < h; y++)
    for (int c = 0; c < 3; c++)
      for (int x = 0; x < line; x++) s += (char)(x < w ? channel(px[y * w + x], c) : 0);
  return s;
}
