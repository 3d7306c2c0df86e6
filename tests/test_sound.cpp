// Sound and music playing, observed through the mixer's own state, and how
// much played through the bytes the mixer has mixed since: sound_play's
// channels and volumes, its loops, music_play's modes, a track that ends
// and one that loops.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "support/media.h"
#include "zeb.h"

namespace {

TEST_F(Media, SoundVolumesAndChannels) {
  EXPECT_EQ(Mix_AllocateChannels(-1), 8);
  Mix_Chunk *e = sound_load(wav("long.wav", 8000, 8000 * 30).c_str());  // 30 s
  ASSERT_TRUE(e);
  auto volumes = [] {
    std::vector<int> v;
    for (int ch = 0; ch < 8; ch++) v.push_back(Mix_Volume(ch, -1));
    return v;
  };
  auto playing = [] {
    std::vector<int> v;
    for (int ch = 0; ch < 8; ch++) v.push_back(Mix_Playing(ch));
    return v;
  };
  // Channel -1: every channel's volume, the first free channel plays.
  sound_play(e, -1, 70, 0);
  EXPECT_EQ(volumes(), std::vector<int>(8, 70));
  EXPECT_EQ(playing(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0}));
  sound_play(e, -1, 50, 0);
  EXPECT_EQ(volumes(), std::vector<int>(8, 50));
  EXPECT_EQ(playing(), (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0}));
  // One channel: its volume alone, clamped to 128.
  sound_play(e, 5, 500, 0);
  EXPECT_EQ(volumes(), (std::vector<int>{50, 50, 50, 50, 50, 128, 50, 50}));
  EXPECT_EQ(playing(), (std::vector<int>{1, 1, 0, 0, 0, 1, 0, 0}));
  sound_play(e, 6, 0, 0);
  EXPECT_EQ(Mix_Volume(6, -1), 0);
  EXPECT_EQ(Mix_Playing(6), 1);
  // A null effect: the volume is set, nothing plays.
  sound_play(NULL, 2, 30, 0);
  EXPECT_EQ(Mix_Volume(2, -1), 30);
  EXPECT_EQ(Mix_Playing(2), 0);
  // Channels outside the table: nothing changes, nothing plays.
  const std::vector<int> before = volumes(), busy = playing();
  for (int ch : {-2, -100000000, INT_MIN, 8, INT_MAX}) sound_play(e, ch, 99, 0);
  EXPECT_EQ(volumes(), before);
  EXPECT_EQ(playing(), busy);
  Mix_HaltChannel(-1);
  sound_destroy(e);
}

// loops 0 plays once, 1 twice, -1 until halted: measured in bytes the mixer
// mixed between the play and the channel's end, one mixing round either way.
TEST_F(Media, SoundLoops) {
  Mix_Chunk *e = sound_load(wav("second.wav", 8000, 8000).c_str());  // 1 s
  ASSERT_TRUE(e);
  ASSERT_TRUE(wait_for([] { return block > 0; }));
  long len = e->alen, B = block, start = mixed;
  EXPECT_EQ(B, 8192 * 2);  // the device's chunk: 8192 stereo 8-bit frames
  sound_play(e, 0, 128, 0);
  sound_play(e, 1, 128, 1);
  sound_play(e, 2, 128, -1);
  ASSERT_TRUE(wait_for([&] { return ended[0] >= 0 && ended[1] >= 0 && mixed > start + 3 * len; }));
  EXPECT_NEAR(ended[0] - start, len, B);
  EXPECT_NEAR(ended[1] - start, 2 * len, B);
  EXPECT_EQ(ended[2], -1);
  EXPECT_EQ(Mix_Playing(2), 1);
  Mix_HaltChannel(-1);
  sound_destroy(e);
}

TEST_F(Media, MusicModes) {
  music_load(TUNE);  // 8 s
  ASSERT_TRUE(music);
  struct {
    int volume, mode;
    int playing, vol;  // afterwards
  } steps[] = {
      {100, -1, 1, 100}, {50, 2, 1, 50},   {20, 3, 1, 20},    {30, -2, 1, 30}, {40, INT_MAX, 1, 40},
      {-1, 2, 1, 40},    {200, 2, 1, 128}, {60, 0, 0, 60},    {70, 2, 0, 70},  {-5, 7, 0, 70},
      {90, 1, 1, 90},    {10, 0, 0, 10},   {128, -1, 1, 128}, {64, -1, 1, 64},
  };
  for (auto &s : steps) {
    SCOPED_TRACE(testing::Message() << s.volume << " " << s.mode);
    music_play(s.volume, s.mode);
    EXPECT_EQ(Mix_PlayingMusic(), s.playing);
    EXPECT_EQ(Mix_VolumeMusic(-1), s.vol);
  }
  // A missing file drops the track but leaves it playing.
  music_load(DATA_DIR "/no such tune.ogg");
  EXPECT_EQ(music, nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  music_play(0, 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  music_play(33, 1);  // no track: only the volume
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 33);
}

// Mode 1 ends with the track, -1 goes on past it.
TEST_F(Media, MusicOnceAndLooping) {
  std::string path = wav("tune.wav", 8000, 4000);  // 0.5 s
  ASSERT_TRUE(wait_for([] { return block > 0; }));
  long len = 44100;  // the track in mixed bytes, at most: 0.5 s of 8-bit stereo
  for (int mode : {1, -1}) {
    SCOPED_TRACE(mode);
    music_load(path.c_str());
    ASSERT_TRUE(music);
    long start = mixed;
    tunes_ended = 0;
    music_play(128, mode);
    ASSERT_TRUE(wait_for([&] { return mixed > start + 3 * len + 2 * block; }));
    EXPECT_EQ(Mix_PlayingMusic(), mode == 1 ? 0 : 1);
    EXPECT_EQ(tunes_ended, mode == 1 ? 1 : 0);
    Mix_HaltMusic();
  }
}

}  // namespace
