// Byte builders for the file formats the loaders meet: whole files or their
// headers, written out field by field from the formats' own layouts, so that
// a test states each field it changes.
#ifndef SUPPORT_BYTES_H
#define SUPPORT_BYTES_H

#include <string>
#include <vector>

// v in n bytes, little- and big-endian; bytes past the fourth are 0.
std::string le(unsigned v, int n);
std::string be(unsigned v, int n);
// n samples of 8-bit PCM: a quiet square wave.
std::string square(unsigned n);
// 4096 bytes of a fixed pseudo-random sequence: no format's header.
std::string garbage();
// An 8-bit PCM WAV: the RIFF header, a 16-byte "fmt " chunk, then "data".
std::string wavbytes(unsigned channels, unsigned rate, unsigned samples);
// An 8-bit mono AIFF of 800 samples with its 80-bit rate given.
std::string aiff(const std::string &rate);
// A VOC file: its 26-byte header, the given blocks, the terminator block.
std::string voc(const std::string &blocks);
// A FLAC stream's "fLaC" mark and the first 14 bytes of a STREAMINFO block
// (block sizes 4096, frame sizes 0); the sample rate comes next.
std::string flac_head();
// A FLAC stream of 16-bit samples at 44100 Hz, mono or stereo, whose
// STREAMINFO declares declared samples (a channel's count) and which holds
// one frame of each block size given (1 to 65535 samples), numbered from 0
// with their CRCs made: each channel's subframe verbatim (the square wave's
// samples, as 16-bit values) or constant (one value, a few bytes whatever
// the length).
std::string flac_file(int channels, unsigned long long declared, const std::vector<unsigned> &blocks, bool verbatim);
// ogg (the bytes of a Vorbis file) with the rate in its identification
// header set and the first page's checksum made again, so that a decoder
// takes the page.
std::string ogg_rate(std::string ogg, unsigned rate);
// ogg with the granule position (its samples so far) of its last page set,
// and that page's checksum made again.
std::string ogg_granule(std::string ogg, unsigned long long granule);
// A standard MIDI file of one track (format 0, 96 ticks a quarter note at
// the default 120 a minute): the given General MIDI program on channel 0,
// then each note for a quarter note in turn.
std::string midi(int program, const std::vector<int> &notes);
// A 3 x 2 palette PNG, red with blue at (1, 1), carrying gAMA and cHRM
// chunks before its picture.
std::string png3x2();

// A w x h picture of 16-bit 5-6-5 pixels, each channel shifted up to 8
// bits so that the screen's format gets it back exactly: as a binary PPM,
// as an uncompressed top-down 24-bit TGA, and as an unencoded 24-bit PCX
// (three planes per row) whose header says columns x0 to w - 1 and whose
// plane lines are line bytes long (past the picture, zeros).
std::string ppm(const std::vector<int> &px, int w, int h);
std::string tga(const std::vector<int> &px, int w, int h);
std::string pcx(const std::vector<int> &px, int w, int h, int line, int x0);

#endif
