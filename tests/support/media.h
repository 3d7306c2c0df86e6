// What the colour, surface, loader, text, sound and misuse tests share: the
// demo's data files, a count of the calls that reach a decoder, the mixer's
// progress as the tests observe it, and the Media fixture that starts the
// library and leaves the mixer quiet between cases.
#ifndef SUPPORT_MEDIA_H
#define SUPPORT_MEDIA_H

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

#include "zeb.h"

extern const char *const FONT;
extern const char *const PICTURE;
extern const char *const TUNE;

// The background the tests fill destinations with before they draw.
const int BG = 0x5555;

// True on the classic SDL 1.2; sdl12-compat numbers its releases from 1.2.50.
bool classic_sdl();

// Calls into SDL_image's and SDL_mixer's decoders so far (each still reaches
// its library). A test binary that counts them links with --no-as-needed.
extern int decodes;

// ---- the mixer's progress, kept by hooks the fixture installs ----
extern std::atomic<long> mixed;       // bytes mixed since start-up
extern std::atomic<int> block;        // bytes of one mixing round
extern std::atomic<long> ended[8];    // `mixed` when each channel finished, or -1
extern std::atomic<int> tunes_ended;  // music that ran to its end

// Polls until f holds; false after 30 s of waiting (a stuck mixer).
bool wait_for(const std::function<bool()> &f);
// A mono 8-bit PCM WAV file of the given length; its path.
std::string wav(const char *name, unsigned rate, unsigned samples);
// The number of file descriptors this process has open.
int open_fds();
// "" when a call gave null (null is true) and SDL_GetError() says why;
// otherwise what it gave or said instead.
std::string says(bool null, const std::string &why);

class Media : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

#endif
