// Every call the demo makes to the mixer, with its arguments, in order: a
// build of the demo for each target whose mixer calls go through stand-ins
// that write them down (core/mixer.cpp), run by the frames kit through all
// its stages to its end, from the data directory and from an empty one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/files.h"
#include "support/launch.h"

namespace {

// Start pressed once the title has scrolled (250 frames), then every five
// frames: the pad test, the seven galleries, the closing scroll.
std::string walk() {
  std::string s;
  for (int i = 0; i < 9; i++) s += std::to_string(255 + 5 * i) + " press start\n";
  return s;
}

// The mixer calls of one run of prog in dir, and how it ended.
std::string calls(const char *prog, const std::string &dir, int *status) {
  std::string base = tmpdir() + "/mixer";
  file("mixer.script", walk());
  Ended e = launch({{prog},
                    {"ZEB_FRAMES_SCRIPT=" + tmpdir() + "/mixer.script", "ZEB_MIXER_LOG=" + base + ".log"},
                    dir});
  *status = e.status;
  return slurp(base + ".log");
}

const char *const OPEN = "Mix_OpenAudio(44100, 0x0008, 2, 8192)\n";  // AUDIO_U8, stereo
const char *const END = "Mix_HaltMusic()\n";  // at exit, before the tracks are freed

TEST(Mixer, TheDemosCallsWithTheirArguments) {
  std::string empty = tmpdir() + "/empty";
  mkdir(empty.c_str(), 0700);
  const struct {
    const char *what;
    const char *prog;
    std::string dir;
    std::string want;
  } runs[] = {
      {"desktop, with its data", MIXER_DESKTOP, DATA_DIR,
       std::string(OPEN) + "Mix_LoadMUS(\"zeb.ogg\") = track 1\nMix_VolumeMusic(255)\nMix_PlayMusic(track 1, -1)\n" + END},
      {"desktop, without its data", MIXER_DESKTOP, empty,
       std::string(OPEN) + "Mix_VolumeMusic(255)\nMix_PlayMusic(null, -1)\n" + END},
      {"handheld, with its data", MIXER_HANDHELD, DATA_DIR, std::string(OPEN) + END},
      {"handheld, without its data", MIXER_HANDHELD, empty, std::string(OPEN) + END},
  };
  for (const auto &r : runs) {
    SCOPED_TRACE(r.what);
    int status = -1;
    EXPECT_EQ(calls(r.prog, r.dir, &status), r.want) << "the mixer calls, one a line";
    EXPECT_EQ(status, 0) << "the demo did not end through its stages";
  }
}

}  // namespace
