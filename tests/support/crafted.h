// Files made to cost the loaders the most, and pictures of every type the
// image loader reads at any size, for the tests of the loaders' limits and
// the loaders' benchmark: each builder writes its format's header field by
// field and as many bytes of data as the picture needs, so that a test can
// cut a byte off its end or state a size at a limit.
#ifndef SUPPORT_CRAFTED_H
#define SUPPORT_CRAFTED_H

#include <string>
#include <vector>

// w x h pixels of one colour, whole (data for 2^20 pixels at the most, as
// much as a picture past the limits needs to be refused for its size). The colour is 0xF800 in the screen's
// format (red), but for the grey JPEG and TIFF, 0x8410 (grey 128), and
// for XV's own 3-3-2 palette. A negative BMP height is a picture stored top
// down; an icon's header gives twice the height (its mask's rows too); an
// LBM picture is decoded 16-pixel multiples wide. Packed: run-length
// encoded (TGA, PCX), ByteRun1 (LBM), RLE8 ending at once (BMP).
std::string tga_file(long w, long h, bool packed);
std::string bmp_file(long w, long h, bool packed);
std::string bmp_old(long w, long h);  // the 12-byte header of 16-bit sizes
std::string ico_file(long w, long h, bool cursor);
std::string jpg_file(long w, long h, int scans);  // progressive for 2 scans or more
std::string lbm_file(long w, long h, bool packed);
std::string pcx_file(long w, long h, bool packed, long line);
std::string png_file(long w, long h);
std::string ppm_file(long w, long h);
std::string tif_file(long w, long h);
std::string xv_file(long w, long h);
// A WebP header with a VP8 key frame of w x h and no picture data.
std::string webp_head(long w, long h);

// A mono WAV of ADPCM (tag 2, Microsoft's; 0x11, IMA's) in four blocks of
// 14 zero bytes, declaring per samples to a block.
std::string wav_adpcm(int tag, unsigned per);

// The loaders, as a crafted file names the one it is for: a font is set
// with setfont and a label made of LABEL at LABEL_SIZE points.
enum Loader { IMAGE, SOUND, MUSIC, FONT_FILE };
extern const char *const LABEL;
const int LABEL_SIZE = 30;

// A small file crafted against one loader: its name (its extension tells
// TGA), what it declares, and its bytes.
struct Crafted {
  std::string name;
  Loader loader;
  std::string what;
  std::string bytes;
};

// Every image type declaring the largest size its header allows, run-length
// data expanding past the limits, JPEG scans past them, a cut PNG, sounds
// and tracks declaring gigabytes, fonts cut, declaring tables past their
// end or glyphs 128 times their size; and the costliest that pass, at the
// limits from the least data; each under 64 KB.
std::vector<Crafted> crafted();

#endif
