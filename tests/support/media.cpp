// The media tests' shared state: the decoder count (functions in front of
// SDL_image's and SDL_mixer's own, found again through RTLD_NEXT), the
// mixer hooks and the fixture.
#include "media.h"

#include <dirent.h>
#include <dlfcn.h>

#include "bytes.h"
#include "files.h"
#include "start.h"

// Loads of pictures, sounds and tracks pass through three wrappers that bump decodes and forward
// the call unchanged, so a test can compare the count before and after. Mixer callbacks record
// progress in the atomics, which tests can poll through wait_for. SetUp has to run first, as it
// starts the library and installs those callbacks.
const char *const FONT = DATA_DIR "/DejaVuSans.ttf";
const char *const PICTURE = DATA_DIR "/morlo.jpg";
const char *const TUNE = DATA_DIR "/zeb.ogg";

int decodes;

template <typename F>
static F real(const char *name) {
  // RTLD_NEXT searches past the object holding the wrapper; a plain call by name would recurse
  // into the wrapper.
  return (F)dlsym(RTLD_NEXT, name);
}
extern "C" SDL_Surface *IMG_LoadTyped_RW(SDL_RWops *src, int freesrc, char *type) {
  static auto f = real<SDL_Surface *(*)(SDL_RWops *, int, char *)>("IMG_LoadTyped_RW");
  decodes++;
  return f(src, freesrc, type);
}
extern "C" Mix_Chunk *Mix_LoadWAV_RW(SDL_RWops *src, int freesrc) {
  static auto f = real<Mix_Chunk *(*)(SDL_RWops *, int)>("Mix_LoadWAV_RW");
  decodes++;
  return f(src, freesrc);
}
extern "C" Mix_Music *Mix_LoadMUS(const char *file) {
  static auto f = real<Mix_Music *(*)(const char *)>("Mix_LoadMUS");
  decodes++;
  return f(file);
}

// Atomic because the callbacks can run on SDL's audio thread while a test reads.
std::atomic<long> mixed;
std::atomic<int> block;
std::atomic<long> ended[8];
std::atomic<int> tunes_ended;

static void postmix(void *, Uint8 *, int len) {
  block = len;
  mixed += len;
}

static void finished(int ch) {
  if (ch >= 0 && ch < 8) ended[ch] = mixed.load();
}

static void tune_finished() { tunes_ended++; }

bool classic_sdl() { return SDL_Linked_Version()->patch < 50; }

bool wait_for(const std::function<bool()> &f) {
  // At most 3000 sleeps of 10 ms; the last call to f catches a change during the final sleep.
  for (int i = 0; i < 3000 && !f(); i++) SDL_Delay(10);
  return f();
}

std::string wav(const char *name, unsigned rate, unsigned samples) { return file(name, wavbytes(1, rate, samples)); }

int open_fds() {
  int n = 0;
  DIR *d = opendir("/proc/self/fd");
  while (readdir(d)) n++;
  closedir(d);
  return n;
}

std::string says(bool null, const std::string &why) {
  if (!null) return "not null";
  std::string got = SDL_GetError();
  return got == why ? "" : "SDL_GetError() says \"" + got + "\", not \"" + why + "\"";
}

void Media::SetUp() {
  start_once();
  ASSERT_TRUE(ZEBscreen);
  static bool hooked;
  if (!hooked) {
    Mix_SetPostMix(postmix, NULL);
    Mix_ChannelFinished(finished);
    Mix_HookMusicFinished(tune_finished);
    hooked = true;
  }
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_Volume(-1, 128);
  Mix_VolumeMusic(128);
  // Reset only after the halts, since halting a playing channel runs finished, which would
  // overwrite the -1.
  for (auto &e : ended) e = -1;
}

void Media::TearDown() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  music_load("");  // frees the test's track
}
