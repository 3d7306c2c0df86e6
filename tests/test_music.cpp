// Switching music tracks, pausing and resuming the music, and an effect
// channel's volume, seen through the mixer's own state: which tracks are
// still allocated (every free is noted in front of the mixer's own), which
// kind of track plays, whether it is paused, each channel's volume, how
// often the MIDI player's sound font is opened. Built for both targets: the
// music calls are the same on the handheld.
#include <dlfcn.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/bytes.h"
#include "support/child.h"
#include "support/files.h"
#include "support/media.h"
#include "support/start.h"
#include "support/suite.h"
#include "zeb.h"


// The tracks music_load made (noted by load below) that are not freed yet,
// and the frees of anything else.
static std::set<Mix_Music *> live;
static int strays;
extern "C" void Mix_FreeMusic(Mix_Music *m) {
  static auto real = (void (*)(Mix_Music *))dlsym(RTLD_NEXT, "Mix_FreeMusic");
  if (m && !live.erase(m)) strays++;
  real(m);
}

// The opens of the sound font SDL_mixer's MIDI player loads (font, once it
// is known), counted in front of the C library's fopen, which fluidsynth
// reads it through.
static std::string font;
static int fontopens;
extern "C" FILE *fopen(const char *path, const char *mode) {
  static auto real = (FILE * (*)(const char *, const char *)) dlsym(RTLD_NEXT, "fopen");
  if (path && !font.empty() && font == path) fontopens++;
  return real(path, mode);
}

namespace {

// music_load, the track it made noted as live.
void load(const std::string &path) {
  music_load(path.c_str());
  if (music) live.insert(music);
}

// Two kinds of track, told apart by the kind the mixer says it plays.
std::string ogg() { return TUNE; }  // 8 s
std::string wave() {
  static const std::string path = wav("track.wav", 8000, 8000 * 4);  // 4 s, made once: the mixer streams it
  return path;
}

// What the music is doing, in words.
std::string state() {
  if (!Mix_PlayingMusic()) return "stopped";
  std::string kind = Mix_GetMusicType(NULL) == MUS_OGG ? "ogg" : Mix_GetMusicType(NULL) == MUS_WAV ? "wav" : "other";
  return kind + (Mix_PausedMusic() ? " paused" : " playing");
}

// Notes at exit, after the library's own exit handler, what is still
// allocated or was freed twice, in the words in_child reports: a child
// calls it before it starts the library.
void check_at_exit() {
  atexit([] {
    std::string wrong;
    if (!live.empty()) wrong += std::to_string(live.size()) + " tracks still allocated at exit; ";
    if (strays) wrong += std::to_string(strays) + " frees of what was no live track; ";
    if (!wrong.empty()) file("child-report", slurp(tmpdir() + "/child-report") + wrong);
  });
}

// Fifty switches of a track, each as a game does it, in a fresh process:
// the most tracks allocated at any switch, how many are left once the
// music stops, and none at exit. The sanitizer build's leak check runs at
// the child's exit as well.
TEST(SUITE(MusicSwitch), FiftySwitchesKeepNoTrackBehind) {
  const std::string missing = tmpdir() + "/no such track.ogg";
  const struct {
    const char *how;
    std::function<void()> before;  // once, before the switches
    std::function<void(int)> step;  // switch i
    size_t most;                    // tracks allocated after any switch, at most
    size_t left;                    // after the switches and a halt: the current track
  } cases[] = {
      {"load and loop each track", [] {}, [](int i) { load(i % 2 ? ogg() : wave()); music_play(128, -1); }, 2, 1},
      {"load each while none plays", [] {}, [](int i) { load(i % 2 ? ogg() : wave()); }, 1, 1},
      {"load and play each once, halted", [] {},
       [](int i) {
         load(i % 2 ? ogg() : wave());
         music_play(128, 1);
         music_play(128, 0);
       },
       1, 1},
      {"every other load of a missing file, then play", [] {},
       [&](int i) {
         load(i % 2 ? missing : ogg());
         music_play(128, -1);
       },
       2, 0},
      // The first track plays on through every load: the tracks wait until
      // the music stops, since any of them might be the one playing.
      {"load each while the first plays on",
       [] {
         load(ogg());
         music_play(128, -1);
       },
       [](int i) { load(i % 2 ? ogg() : wave()); }, 51, 1},
      {"load each while the first is paused",
       [] {
         load(ogg());
         music_play(128, -1);
         music_pause();
       },
       [](int i) { load(i % 2 ? ogg() : wave()); }, 51, 1},
  };
  for (const auto &c : cases)
    in_child(c.how, [&]() -> std::string {
      check_at_exit();
      start_once();
      c.before();
      size_t most = live.size();
      for (int i = 0; i < 50; i++) {
        c.step(i);
        if (live.size() > most) most = live.size();
      }
      music_play(128, 0);
      std::string wrong;
      if (most > c.most)
        wrong += std::to_string(most) + " tracks allocated at once, not at most " + std::to_string(c.most) + "; ";
      if (live.size() != c.left)
        wrong += std::to_string(live.size()) + " tracks left after the halt, not " + std::to_string(c.left) + "; ";
      return wrong;
    });
}

class SUITE(Music) : public Media {};

// MIDI tracks, loaded and switched as a game does, in a fresh process (so
// that its first load is the process's first): the desktop reads the sound
// font at the first load alone (the handheld at every load, as the mixer
// does), and every track still plays, ends, switches and is freed. Each
// step: the call, what the music does after it, how many tracks are
// allocated, how many times the call opened the font (-1: the first load,
// one or more).
TEST_F(SUITE(Music), MidiTracksReadTheSoundFontOnce) {
  const char *fonts = Mix_GetSoundFonts();
  if (!fonts) GTEST_SKIP() << "the mixer names no sound font";
  font = std::string(fonts).substr(0, std::string(fonts).find(':'));
  ASSERT_EQ(access(font.c_str(), R_OK), 0) << "the mixer's sound font " << font << " is missing (tools/deps test installs one)";
  const std::string one = file("one.mid", midi(0, {60, 64, 67, 72}));     // piano, 2 s
  const std::string two = file("two.mid", midi(40, {72, 67, 64, 60, 55}));  // violin, 2.5 s
#ifdef ZEB_HANDHELD
  const int again = 1;  // a later load's opens, in first loads
#else
  const int again = 0;
#endif
  const struct {
    const char *call;
    std::function<void()> run;
    const char *state;
    size_t tracks;
    int opens;
  } steps[] = {
      {"load one", [&] { load(one); }, "stopped", 1, -1},
      {"loop it", [] { music_play(128, -1); }, "other playing", 1, 0},
      {"load two", [&] { load(two); }, "other playing", 2, again},
      {"loop two", [] { music_play(128, -1); }, "other playing", 1, 0},
      {"load one while two plays", [&] { load(one); }, "other playing", 2, again},
      {"halt", [] { music_play(128, 0); }, "stopped", 1, 0},
      {"load two, play it once", [&] { load(two); music_play(128, 1); }, "other playing", 1, again},
      {"halt, load one", [&] { music_play(128, 0); load(one); }, "stopped", 1, again},
  };
  in_child("MIDI tracks", [&]() -> std::string {
    std::string wrong;
    int first = 0;
    for (const auto &s : steps) {
      int before = fontopens;
      s.run();
      int opens = fontopens - before;
      std::string after = "after \"" + std::string(s.call) + "\": ";
      if (s.opens < 0) first = opens;
      if (state() != s.state) wrong += after + state() + ", not " + s.state + "; ";
      if (live.size() != s.tracks) wrong += after + std::to_string(live.size()) + " tracks allocated, not " + std::to_string(s.tracks) + "; ";
      if (s.opens < 0 ? opens == 0 : opens != s.opens * first)
        wrong += after + "the font opened " + std::to_string(opens) + " times (the first load: " + std::to_string(first) + "); ";
    }
    if (!music || Mix_GetMusicType(music) != MUS_MID) return wrong + "the last track is no MIDI track";
    tunes_ended = 0;
    music_play(128, 1);
    if (!wait_for([] { return tunes_ended > 0; })) wrong += "the last track never ended; ";
    if (strays) wrong += std::to_string(strays) + " frees of what was no live track; ";
    return wrong;
  });
}

// A replaced track plays on, paused or not, until music_play starts another
// or the music stops; only then is it freed. Each step: the call, what the
// music does after it, how many tracks are allocated.
TEST_F(SUITE(Music), ReplacedTrackPlaysOnUntilItStops) {
  live.clear();
  strays = 0;
  const std::string missing = tmpdir() + "/no such track.ogg";
  const struct {
    const char *call;
    std::function<void()> run;
    const char *state;
    size_t tracks;
  } steps[] = {
      {"load ogg", [] { load(ogg()); }, "stopped", 1},
      {"loop it", [] { music_play(128, -1); }, "ogg playing", 1},
      {"load wav", [] { load(wave()); }, "ogg playing", 2},
      {"pause", [] { music_pause(); }, "ogg paused", 2},
      {"load wav again", [] { load(wave()); }, "ogg paused", 3},
      {"resume", [] { music_resume(); }, "ogg playing", 3},
      {"set the volume only", [] { music_play(60, 2); }, "ogg playing", 3},
      {"loop the wav", [] { music_play(128, -1); }, "wav playing", 1},
      {"load a missing file", [&] { load(missing); }, "wav playing", 1},
      {"play with no track", [] { music_play(128, 1); }, "wav playing", 1},
      {"halt", [] { music_play(128, 0); }, "stopped", 0},
      {"load ogg, play once", [] { load(ogg()); music_play(128, 1); }, "ogg playing", 1},
      {"halt through the mixer, load wav", [] { Mix_HaltMusic(); load(wave()); }, "stopped", 1},
  };
  for (const auto &s : steps) {
    std::string got = state();
    s.run();
    EXPECT_EQ(state(), s.state) << "after \"" << s.call << "\" (before it: " << got << ")";
    EXPECT_EQ(live.size(), s.tracks) << "tracks allocated after \"" << s.call << "\"";
  }
  EXPECT_EQ(strays, 0) << "frees of what was no live track";
}

// Pause holds a track where it is: a paused track that plays once does not
// end however long the mixer runs, and ends once resumed. Pause and resume
// with nothing to act on change nothing: the mixer says nothing is paused
// after them (its Mix_PausedMusic tells stopped music from paused music
// only by its own flag), and the next track plays.
TEST_F(SUITE(Music), PauseHoldsTheTrackResumeGoesOn) {
  std::string path = wav("short.wav", 8000, 4000);  // 0.5 s
  ASSERT_TRUE(wait_for([] { return block > 0; }));
  long len = 44100;  // the track in mixed bytes, at most: 0.5 s of 8-bit stereo
  auto said = [] { return state() + (!Mix_PlayingMusic() && Mix_PausedMusic() ? ", the mixer says paused" : ""); };
  const struct {
    const char *call;
    std::function<void()> run;
    const char *state;
  } steps[] = {
      {"pause, nothing loaded", [] { music_pause(); }, "stopped"},
      {"resume, nothing loaded", [] { music_resume(); }, "stopped"},
      {"pause, resume, pause, nothing loaded", [] { music_pause(); music_resume(); music_pause(); }, "stopped"},
      {"load, pause", [&] { load(path); music_pause(); }, "stopped"},
      {"play once", [] { music_play(128, 1); }, "wav playing"},
      {"halt, pause", [] { music_play(128, 0); music_pause(); }, "stopped"},
      {"loop", [] { music_play(128, -1); }, "wav playing"},
      {"resume while playing", [] { music_resume(); }, "wav playing"},
      {"pause", [] { music_pause(); }, "wav paused"},
      {"pause again", [] { music_pause(); }, "wav paused"},
      {"resume", [] { music_resume(); }, "wav playing"},
      {"pause, loop afresh", [] { music_pause(); music_play(128, -1); }, "wav playing"},
      {"pause, halt", [] { music_pause(); music_play(128, 0); }, "stopped"},
  };
  for (const auto &s : steps) {
    s.run();
    EXPECT_EQ(said(), s.state) << "after \"" << s.call << "\"";
  }
  tunes_ended = 0;
  music_play(128, 1);
  music_pause();
  long start = mixed;
  ASSERT_TRUE(wait_for([&] { return mixed > start + 3 * len + 2 * block; }));
  EXPECT_EQ(state(), "wav paused") << "a paused track, three track lengths later";
  EXPECT_EQ(tunes_ended, 0) << "a paused track ended";
  music_resume();
  ASSERT_TRUE(wait_for([] { return tunes_ended > 0; })) << "the resumed track never ended";
  EXPECT_EQ(state(), "stopped");
}

// Each call and every channel's volume after it: the channel alone, or all
// of them for -1, clamped to 128, unchanged by a negative volume; a channel
// outside the table changes nothing (a child: the mixer would write outside
// its table). A playing effect plays on at its new volume.
TEST_F(SUITE(Music), EffectChannelVolumes) {
  typedef std::vector<int> V;
  auto volumes = [] {
    V v;
    for (int ch = 0; ch < 8; ch++) v.push_back(Mix_Volume(ch, -1));
    return v;
  };
  Mix_Chunk *e = sound_load(wav("long.wav", 8000, 8000 * 30).c_str());  // 30 s
  ASSERT_TRUE(e);
  sound_play(e, 3, 128, 0);
  const struct {
    int channel, volume;
    V after;
  } steps[] = {
      {-1, 100, V(8, 100)},
      {3, 70, {100, 100, 100, 70, 100, 100, 100, 100}},
      {0, 500, {128, 100, 100, 70, 100, 100, 100, 100}},
      {3, -1, {128, 100, 100, 70, 100, 100, 100, 100}},
      {7, 0, {128, 100, 100, 70, 100, 100, 100, 0}},
      {-1, -5, {128, 100, 100, 70, 100, 100, 100, 0}},
      {-1, 20, V(8, 20)},
  };
  for (const auto &s : steps) {
    sound_volume(s.channel, s.volume);
    EXPECT_EQ(volumes(), s.after) << "after sound_volume(" << s.channel << ", " << s.volume << ")";
  }
  EXPECT_EQ(Mix_Playing(3), 1) << "the effect stopped when its volume changed";
  Mix_HaltChannel(-1);
  sound_destroy(e);
  for (int ch : {-2, -100000000, INT_MIN, 8, INT_MAX})
    in_child("sound_volume(" + std::to_string(ch) + ", 99)", [&]() -> std::string {
      start_once();
      sound_volume(-1, 50);
      sound_volume(ch, 99);
      return volumes() == V(8, 50) ? "" : "a channel's volume changed";
    });
}

}  // namespace
