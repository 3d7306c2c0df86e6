// Every call the demo makes to the mixer, with its arguments, in order: a
// build of the demo for each target whose mixer calls go through stand-ins
// that write them down (core/mixer.cpp), run by the frames kit through all
// its stages to its end, from the data directory and from an empty one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include "support/files.h"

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
  pid_t pid = fork();
  if (pid == 0) {
    alarm(60);
    if (chdir(dir.c_str())) _exit(126);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ZEB_FRAMES_SCRIPT", (tmpdir() + "/mixer.script").c_str(), 1);
    setenv("ZEB_MIXER_LOG", (base + ".log").c_str(), 1);
    // The demo keeps its labels and picture to the end by design.
    const char *asan = getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
    execl(prog, prog, (char *)NULL);
    _exit(127);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return slurp(base + ".log");
}

const char *const OPEN = "Mix_OpenAudio(44100, 0x0008, 2, 8192)\n";  // AUDIO_U8, stereo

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
       std::string(OPEN) + "Mix_LoadMUS(\"zeb.ogg\") = track 1\nMix_VolumeMusic(255)\nMix_PlayMusic(track 1, -1)\n"},
      {"desktop, without its data", MIXER_DESKTOP, empty, std::string(OPEN) + "Mix_VolumeMusic(255)\nMix_PlayMusic(null, -1)\n"},
      {"handheld, with its data", MIXER_HANDHELD, DATA_DIR, OPEN},
      {"handheld, without its data", MIXER_HANDHELD, empty, OPEN},
  };
  for (const auto &r : runs) {
    SCOPED_TRACE(r.what);
    int status = -1;
    EXPECT_EQ(calls(r.prog, r.dir, &status), r.want) << "the mixer calls, one a line";
    EXPECT_EQ(status, 0) << "the demo did not end through its stages";
  }
}

}  // namespace
