// The audio files the loaders take and the ones they refuse before the
// mixer sees them: headers whose rate or channels SDL 1.2's converter would
// overrun its table on, chunks the mixer's readers mishandle, and formats
// whose readers fault, each next to a neighbour inside the limits that
// still loads.
#include <gtest/gtest.h>

#include <string>

#include "support/bytes.h"
#include "support/files.h"
#include "support/media.h"
#include "zeb.h"

namespace {

TEST_F(Media, ValidSoundAndMusic) {
  Mix_Chunk *e = sound_load(wav("beep.wav", 8000, 800).c_str());
  ASSERT_TRUE(e);
  EXPECT_GT(e->alen, 0u);
  sound_destroy(e);
  sound_destroy(NULL);
  music_load(TUNE);
  EXPECT_TRUE(music);
}

// Headers declaring what SDL 1.2's converter would overrun its table on never
// reach the mixer; their neighbours inside the limits still load.
TEST_F(Media, AudioFormatsTheMixerCannotConvert) {
  const std::string tune = slurp(TUNE), vocdata = square(800);
  const std::string flac = flac_head();
  const struct {
    const char *name;
    std::string bytes;
    bool loads;
  } cases[] = {
      {"mono-2756.wav", wavbytes(1, 2756, 800), true},
      {"stereo-705600.wav", wavbytes(2, 705600, 800), true},
      {"0-channels.wav", wavbytes(0, 8000, 800), false},
      {"3-channels.wav", wavbytes(3, 8000, 800), false},
      {"256-channels.wav", wavbytes(256, 8000, 800), false},
      {"rate-2755.wav", wavbytes(1, 2755, 800), false},
      {"rate-705601.wav", wavbytes(1, 705601, 800), false},
      {"rate-942M.wav", wavbytes(1, 942808896, 800), false},
      {"short-fmt.wav", "RIFF" + le(20, 4) + "WAVEfmt " + le(8, 4) + le(1, 2) + le(1, 2) + le(8000, 4), false},
      // No "data" chunk head inside the file: the music reader would seek on for ever.
      {"no-data.wav", wavbytes(1, 8000, 800).substr(0, 44 - 8), false},
      {"cut-data-head.wav", wavbytes(1, 8000, 800).substr(0, 44 - 6), false},
      {"data-before-fmt.wav", "RIFF" + le(36 + 800, 4) + "WAVEdata" + le(800, 4) + square(800) + wavbytes(1, 8000, 0).substr(12, 24), false},
      {"data-4G.wav", wavbytes(1, 8000, 0).substr(0, 40) + le(0xffffffffu, 4) + square(800), false},
      {"huge-list.wav", wavbytes(1, 8000, 0).substr(0, 36) + "LIST" + le(0x7fffffff, 4) + "xx", false},
      {"8000.aiff", aiff(std::string("\x40\x0b\xfa\0\0\0\0\0\0\0", 10)), true},
      {"2^29.aiff", aiff(std::string("\x40\x1c\x80\0\0\0\0\0\0\0", 10)), false},
      {"0.aiff", aiff(std::string(10, '\0')), false},
      // VOC never reaches the mixer: its reader divides by zero on this
      // well-formed file (an extended block, then the data).
      {"extended.voc", voc("\x08" + le(4, 3) + le(65536 - 256000000 / 8000, 2) + le(0, 2) + "\x01" + le(2 + 800, 3) + (char)131 + '\0' + vocdata), false},
      {"rate-0.flac", flac + be(0, 3) + be(0x10, 1) + be(0, 20), false},
      {"no-streaminfo.flac", "fLaC" + be(0xff000000u, 4) + "#\xce" + be(0, 4) + "OggS", false},
      {"rate-942M.ogg", ogg_rate(tune, 942808896), false},
      {"chained.ogg", tune + ogg_rate(tune, 942808896), false},
      {"rate-705600.ogg", ogg_rate(tune, 705600), true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::string p = file(c.name, c.bytes);
    int before = decodes;
    Mix_Chunk *e = sound_load(p.c_str());
    EXPECT_EQ(e != NULL, c.loads);
    sound_destroy(e);
    music_load(p.c_str());
    if (!c.loads) {
      EXPECT_EQ(music, nullptr);
      EXPECT_EQ(decodes, before);
    }
  }
}

// A FLAC effect is what its frames hold, whatever its STREAMINFO declares:
// an honest file gives the samples of a 16-bit WAV of the same samples (as
// the mixer's own FLAC reader gave them), files whose frames hold more than
// they declare (which that reader wrote past its buffer for) or fewer give
// all their frames, and frames past the effects' limit or of other
// channels than declared are refused.
TEST_F(Media, FlacEffectsAreTheirFrames) {
  auto wav16 = [](int channels, const std::vector<unsigned> &blocks) {
    std::string data;
    const std::string wave = square(65536);
    for (unsigned n : blocks)
      for (unsigned i = 0; i < n; i++)
        for (int c = 0; c < channels; c++) data += le(((unsigned char)wave[i] - 0x80) << 8, 2);
    std::string fmt = le(1, 2) + le(channels, 2) + le(44100, 4) + le(44100 * 2 * channels, 4) + le(2 * channels, 2) + le(16, 2);
    return "RIFF" + le(36 + (unsigned)data.size(), 4) + "WAVEfmt " + le(16, 4) + fmt + "data" + le((unsigned)data.size(), 4) + data;
  };
  const std::vector<unsigned> three = {4096, 4096, 4096};
  const std::vector<unsigned> limit(257, 4096);
  std::string mono_frames = flac_file(1, 4096, {4096}, true);
  const struct {
    const char *name;
    std::string bytes;
    std::string same;  // the WAV it sounds as, "" for refused
  } cases[] = {
      {"honest.flac", flac_file(2, 12288, three, true), wav16(2, three)},
      {"honest-mono.flac", flac_file(1, 1000, {1000}, true), wav16(1, {1000})},
      {"declares-10.flac", flac_file(2, 10, three, true), wav16(2, three)},
      {"declares-4095.flac", flac_file(2, 4095, {4096, 4096}, true), wav16(2, {4096, 4096})},
      {"declares-more.flac", flac_file(2, 100000, {4096}, true), wav16(2, {4096})},
      {"declares-none.flac", flac_file(2, 0, {16, 4096}, true), wav16(2, {16, 4096})},
      {"past-the-limit.flac", flac_file(2, 10, limit, false), ""},
      {"mono-frames.flac", flac_file(2, 4096, {}, true) + mono_frames.substr(42), ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Mix_Chunk *e = sound_load(file(c.name, c.bytes).c_str());
    if (c.same.empty()) {
      EXPECT_EQ(e, nullptr) << "an effect of " << e->alen << " bytes";
      EXPECT_NE(std::string(SDL_GetError()).find(": refused, "), std::string::npos) << SDL_GetError();
    } else {
      Mix_Chunk *want = sound_load(file("same.wav", c.same).c_str());
      ASSERT_TRUE(e) << SDL_GetError();
      ASSERT_TRUE(want) << SDL_GetError();
      EXPECT_EQ(std::string((char *)e->abuf, e->alen), std::string((char *)want->abuf, want->alen))
          << "an effect of " << e->alen << " bytes, not the " << want->alen << " of its samples as a WAV";
      sound_destroy(want);
    }
    sound_destroy(e);
  }
}

}  // namespace
