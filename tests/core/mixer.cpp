// Stand-ins in front of every mixer call the library makes, linked into a
// build of the demo with --wrap: each writes the call and its arguments as a
// line to the file ZEB_MIXER_LOG names, then makes the call. A track or an
// effect is written as the order in which the mixer gave it ("track 1"), a
// null one as "null".
#include <SDL_mixer.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

extern "C" {
int __real_Mix_OpenAudio(int, Uint16, int, int);
Mix_Chunk *__real_Mix_LoadWAV_RW(SDL_RWops *, int);
int __real_Mix_Volume(int, int);
int __real_Mix_PlayChannelTimed(int, Mix_Chunk *, int, int);
void __real_Mix_FreeChunk(Mix_Chunk *);
Mix_Music *__real_Mix_LoadMUS(const char *);
int __real_Mix_VolumeMusic(int);
int __real_Mix_HaltMusic(void);
int __real_Mix_PlayMusic(Mix_Music *, int);
}

namespace {

// Writes one line of the log.
void note(const char *format, ...) __attribute__((format(printf, 1, 2)));
void note(const char *format, ...) {
  static FILE *log = getenv("ZEB_MIXER_LOG") ? fopen(getenv("ZEB_MIXER_LOG"), "w") : NULL;
  if (!log) return;
  va_list ap;
  va_start(ap, format);
  vfprintf(log, format, ap);
  va_end(ap);
  fputc('\n', log);
  fflush(log);
}

// "track 1", "effect 2", "null": what the mixer gave, by its order.
std::string name(const void *p, const char *kind) {
  static std::map<const void *, std::string> names;
  static int count;
  if (!p) return "null";
  auto it = names.find(p);
  if (it != names.end()) return it->second;
  return names[p] = std::string(kind) + " " + std::to_string(++count);
}

}  // namespace

extern "C" {
int __wrap_Mix_OpenAudio(int rate, Uint16 format, int channels, int chunk) {
  note("Mix_OpenAudio(%d, 0x%04x, %d, %d)", rate, format, channels, chunk);
  return __real_Mix_OpenAudio(rate, format, channels, chunk);
}
Mix_Chunk *__wrap_Mix_LoadWAV_RW(SDL_RWops *rw, int freesrc) {
  Mix_Chunk *e = __real_Mix_LoadWAV_RW(rw, freesrc);
  note("Mix_LoadWAV_RW(a stream, %d) = %s", freesrc, name(e, "effect").c_str());
  return e;
}
int __wrap_Mix_Volume(int channel, int volume) {
  note("Mix_Volume(%d, %d)", channel, volume);
  return __real_Mix_Volume(channel, volume);
}
int __wrap_Mix_PlayChannelTimed(int channel, Mix_Chunk *e, int loops, int ms) {
  note("Mix_PlayChannelTimed(%d, %s, %d, %d)", channel, name(e, "effect").c_str(), loops, ms);
  return __real_Mix_PlayChannelTimed(channel, e, loops, ms);
}
void __wrap_Mix_FreeChunk(Mix_Chunk *e) {
  note("Mix_FreeChunk(%s)", name(e, "effect").c_str());
  __real_Mix_FreeChunk(e);
}
Mix_Music *__wrap_Mix_LoadMUS(const char *path) {
  Mix_Music *m = __real_Mix_LoadMUS(path);
  note("Mix_LoadMUS(\"%s\") = %s", path, name(m, "track").c_str());
  return m;
}
int __wrap_Mix_VolumeMusic(int volume) {
  note("Mix_VolumeMusic(%d)", volume);
  return __real_Mix_VolumeMusic(volume);
}
int __wrap_Mix_HaltMusic(void) {
  note("Mix_HaltMusic()");
  return __real_Mix_HaltMusic();
}
int __wrap_Mix_PlayMusic(Mix_Music *m, int loops) {
  note("Mix_PlayMusic(%s, %d)", name(m, "track").c_str(), loops);
  return __real_Mix_PlayMusic(m, loops);
}
}
