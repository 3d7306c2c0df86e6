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

}  // namespace
