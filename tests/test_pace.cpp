// The frame rate and the pad's presses and releases, on a clock of the test's
// own: SDL_GetTicks and SDL_Delay are replaced in this program, so a wait
// takes no real time and every present, sleep and clock reading is known.
// Each reading moves the clock on by a tenth of a millisecond, a sleep by
// what it asks; until a test turns it on, and on other threads (SDL's audio
// thread sleeps between its buffers), both reach SDL.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/child.h"
#include "support/events.h"
#include "support/start.h"
#include "support/suite.h"
#include "zeb.h"


namespace {

bool fake;          // the test's clock is on, for the thread below
pthread_t tested;   // the thread that runs the tests
Uint64 us;          // its time in microseconds
Uint64 slept_us;    // time spent in SDL_Delay since the last reset
int sleeps;         // calls of SDL_Delay since the last reset
std::vector<Uint32> shown;  // the clock's millisecond at each present
// Called at every reading with the time it is about to return, and at every
// sleep with -1: lets a test queue an event at a moment of the wait.
std::function<void(long)> hook;

}  // namespace

extern "C" Uint32 SDL_GetTicks(void) {
  typedef Uint32 (*fn)(void);
  static fn real = (fn)dlsym(RTLD_NEXT, "SDL_GetTicks");
  if (!fake || !pthread_equal(pthread_self(), tested)) return real();
  us += 100;
  if (hook) hook((long)(us / 1000));
  return (Uint32)(us / 1000);
}

extern "C" void SDL_Delay(Uint32 ms) {
  typedef void (*fn)(Uint32);
  static fn real = (fn)dlsym(RTLD_NEXT, "SDL_Delay");
  if (!fake || !pthread_equal(pthread_self(), tested)) return real(ms);
  sleeps++;
  slept_us += (Uint64)ms * 1000;
  us += (Uint64)ms * 1000;
  if (hook) hook(-1);
}

extern "C" int SDL_Flip(SDL_Surface *s) {
  typedef int (*fn)(SDL_Surface *);
  static fn real = (fn)dlsym(RTLD_NEXT, "SDL_Flip");
  if (fake && pthread_equal(pthread_self(), tested)) shown.push_back((Uint32)(us / 1000));
  return real(s);
}

namespace {

void push_key(int sym, bool down) {
  SDL_Event e = key_event(down, sym);
  ASSERT_EQ(SDL_PushEvent(&e), 0);
}

void push_button(int b, bool down) {
  SDL_Event e = button_event(down, b);
  ASSERT_EQ(SDL_PushEvent(&e), 0);
}

// Starts the library on SDL's clock, then turns the test's clock on at
// 10 s with the pad released, the queue empty and the busy wait back.
class SUITE(Pace) : public testing::Test {
 protected:
  void SetUp() override {
    start_once();
    tested = pthread_self();
    fake = true;
    us = 10000 * 1000;
    hook = nullptr;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    memset(joy, 0, sizeof joy);
    zeb_fps(0);
    ticks = 0;
    screenswap();
    reset();
  }
  void TearDown() override {
    hook = nullptr;
    zeb_fps(0);
    fake = false;
  }
  static void reset() {
    shown.clear();
    sleeps = 0;
    slept_us = 0;
  }
};

// Frame k after zeb_fps is presented at the millisecond anchor + k * 1000 /
// rate, so every rate keeps its average over any run and never drifts; the
// wait is a sleep but for at most its last millisecond (and the reading
// that ends it), which this clock does not tell from a spin, and zeb_frames and zeb_frame_ms follow the presents.
TEST_F(SUITE(Pace), EveryFrameAtItsDeadline) {
  for (int fps : {60, 50, 30, 144, 1000}) {
    SCOPED_TRACE(std::to_string(fps) + " frames a second");
    zeb_fps(fps);
    Uint32 anchor = ticks - 1000 / fps;  // the first frame is due a period on
    reset();
    Uint32 first = zeb_frames;
    Uint32 before = anchor;
    int n = fps < 120 ? 2 * fps : 240;
    for (int k = 1; k <= n; k++) {
      Uint64 t0 = us;
      Uint64 s0 = slept_us;
      screenswap();
      Uint32 want = anchor + (Uint32)((Uint64)k * 1000 / fps);
      ASSERT_EQ(shown.back(), want) << "frame " << k << " presented off its deadline";
      Uint64 spun = (us - t0) - (slept_us - s0);
      ASSERT_LE(spun, 1300u) << "frame " << k << " spun " << spun << " us instead of sleeping";
      ASSERT_EQ(zeb_frames, first + k);
      if (k > 1) {
        ASSERT_EQ(zeb_frame_ms, want - before) << "frame " << k << "'s length";
      }
      before = want;
    }
    EXPECT_EQ(shown.size(), (size_t)n);
  }
}

// A frame that comes a long time after its deadline is presented at once,
// and the frames after it are whole periods apart: no burst to catch up.
TEST_F(SUITE(Pace), LateFrameThenWholePeriods) {
  zeb_fps(60);
  for (int k = 0; k < 5; k++) screenswap();
  for (Uint64 late_ms : {100u, 17u, 40u}) {
    SCOPED_TRACE(std::to_string(late_ms) + " ms of drawing");
    us += late_ms * 1000;
    reset();
    Uint32 entry = (Uint32)(us / 1000);
    screenswap();
    EXPECT_LE(shown.back() - entry, 1u) << "the late frame waited";
    EXPECT_EQ(sleeps, 0);
    for (int j = 1; j <= 10; j++) {
      screenswap();
      Uint32 gap = shown[j] - shown[j - 1];
      EXPECT_TRUE(gap == 16 || gap == 17) << "frame " << j << " after the late one came " << gap << " ms after it";
    }
    // 166 2/3 ms; the next anchor is the reading just after the late present.
    EXPECT_TRUE(shown[10] - shown[0] == 166 || shown[10] - shown[0] == 167)
        << "ten frames after the late one took " << shown[10] - shown[0] << " ms";
  }
}

// A late frame's present against the deadline after its own: the frame
// after it keeps that deadline while it lies ahead of the reading that
// follows the late present, and comes a whole period after that reading
// once it does not, exactly on it included (no frame at once). At 60 frames
// a second from the anchor A, frame 1 is presented at A + 16 and the reading
// after it falls in that millisecond; the late frame is drawn for `late` us
// more, its present comes 0.2 ms on and that reading 0.1 ms after it; the
// deadlines after its own are A + 50 and A + 66.
TEST_F(SUITE(Pace), LateFrameOnALaterDeadline) {
  const struct {
    Uint64 late;
    Uint32 gap;  // from the late present to the next
  } cases[] = {
      {16800, 17},  // presented at A + 33, its own deadline
      {33600, 1},   // at A + 49, the reading before A + 50: that deadline kept
      {33700, 17},  // at A + 49, the reading on A + 50: a period after it
      {33800, 16},  // at A + 50, the reading on A + 50
      {33900, 16},  // at A + 50, the reading past it
      {50800, 16},  // at A + 67, past A + 66
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.late) + " us late");
    zeb_fps(60);
    screenswap();
    us += c.late;
    reset();
    for (int k = 0; k < 3; k++) screenswap();
    EXPECT_EQ(shown[1] - shown[0], c.gap) << "the frame after the late one came " << shown[1] - shown[0] << " ms after it";
    EXPECT_TRUE(shown[2] - shown[1] == 16 || shown[2] - shown[1] == 17) << "and the next " << shown[2] - shown[1] << " ms after that";
  }
}

// Without a rate, or with 0 or below, the wait is the busy 2 ms wait it
// always was: no sleep at all. Its deadline is 2 ms after the reading that
// follows the present, which on this clock falls in the present's own
// millisecond (a tenth of one on): frames 2 ms apart, and a frame drawn for
// longer presented at the reading that finds the deadline gone.
TEST_F(SUITE(Pace), NoRateNoSleep) {
  for (int fps : {0, -5}) {
    zeb_fps(60);
    zeb_fps(fps);
    reset();
    for (int k = 0; k < 20; k++) screenswap();
    for (int k = 2; k < 20; k++) {
      Uint32 gap = shown[k] - shown[k - 1];
      EXPECT_EQ(gap, 2u) << "frame " << k << " came " << gap << " ms after the one before";
    }
    EXPECT_EQ(sleeps, 0) << "rate " << fps;
  }
  // Drawing time (us) after a present, and the ms from that present to the
  // next: the wait's first reading comes 0.2 ms after the present.
  const struct {
    Uint64 drawing;
    Uint32 gap;
  } cases[] = {{0, 2}, {1000, 2}, {1800, 2}, {2700, 2}, {2800, 3}, {5000, 5}};
  for (const auto &c : cases) {
    screenswap();
    reset();
    Uint32 before = (Uint32)(us / 1000);
    us += c.drawing;
    screenswap();
    EXPECT_EQ(shown.back() - before, c.gap) << "a frame drawn for " << c.drawing << " us presented "
                                             << shown.back() - before << " ms after the one before";
  }
}

// An event queued at any moment of the wait is in the pad when screenswap
// returns: on entry, after each sleep and in each round of the last
// millisecond's spin, the queue is drained.
TEST_F(SUITE(Pace), EventsDuringTheWaitSeenThatFrame) {
  zeb_fps(50);
  screenswap();
  const struct {
    const char *when;
    std::function<bool(long)> now;  // true at the moment to queue the key
  } moments[] = {
      {"at the first wake-up", [](long ms) { return ms < 0; }},
      {"in the last millisecond's spin", [](long ms) { return ms == (long)ticks - 1; }},
  };
  for (auto &m : moments) {
    SCOPED_TRACE(m.when);
    bool done = false;
    hook = [&](long ms) {
      if (!done && m.now(ms)) {
        done = true;
        push_key(SDLK_RETURN, true);
      }
    };
    screenswap();
    hook = nullptr;
    ASSERT_TRUE(done) << "the moment never came";
    EXPECT_EQ(joy[ZEB_START], 1) << "the key was not drained before the present";
    EXPECT_EQ(zeb_pressed[ZEB_START], 1);
    push_key(SDLK_RETURN, false);
    screenswap();
  }
}

// What one call drains, and what the pad, the presses and the releases are
// after it; each row follows the rows before it.
TEST_F(SUITE(Pace), PressedAndReleasedPerCall) {
  typedef std::vector<int> Slots;
  const struct {
    const char *what;
    std::function<void()> events;
    Slots held;
    Slots down;
    Slots up;
  } rows[] = {
      {"Return down", [] { push_key(SDLK_RETURN, true); }, {8}, {8}, {}},
      {"nothing", [] {}, {8}, {}, {}},
      {"Return up", [] { push_key(SDLK_RETURN, false); }, {}, {}, {8}},
      {"A down and up in one call", [] { push_key(SDLK_a, true); push_key(SDLK_a, false); }, {}, {12}, {12}},
      {"up, then left: the diagonal too", [] { push_key(SDLK_UP, true); push_key(SDLK_LEFT, true); },
       {0, 1, 2}, {0, 1, 2}, {}},
      {"up released: its diagonal too", [] { push_key(SDLK_UP, false); }, {2}, {}, {0, 1}},
      {"left released", [] { push_key(SDLK_LEFT, false); }, {}, {}, {2}},
      {"button 18 down, up, down", [] { push_button(18, true); push_button(18, false); push_button(18, true); },
       {18}, {18}, {18}},
      {"button 18 up, an unknown button down", [] { push_button(18, false); push_button(19, true); },
       {}, {}, {18}},
      {"nothing", [] {}, {}, {}, {}},
  };
  auto slots = [](const int *a) {
    Slots s;
    for (int n = 0; n < ZEB_SLOTS; n++)
      if (a[n]) s.push_back(n);
    return s;
  };
  for (auto &r : rows) {
    SCOPED_TRACE(r.what);
    r.events();
    screenswap();
    EXPECT_EQ(slots(joy), r.held) << "held";
    EXPECT_EQ(slots(zeb_pressed), r.down) << "pressed";
    EXPECT_EQ(slots(zeb_released), r.up) << "released";
  }
}

}  // namespace
