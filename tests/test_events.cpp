// Start-up, frames and input: events pushed onto SDL's queue, drained by
// screenswap, against the whole pad state; quit requests as exits of a child
// process.
//
// A call drains either in its wait (a deadline 20 ms ahead) or late (a
// deadline that has already come); both must take the same events off the
// queue and leave the same pad.
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "support/child.h"
#include "support/events.h"
#include "support/start.h"
#include "support/suite.h"
#include "zeb.h"

// Counts the presents and notes the clock as each one ends; a present takes
// flip_ms milliseconds more than SDL's own. The call still reaches SDL.
static int flips;
static Uint32 flip_ms;
static Uint32 flipped;
extern "C" int SDL_Flip(SDL_Surface *s) {
  typedef int (*flip_fn)(SDL_Surface *);
  static flip_fn real = (flip_fn)dlsym(RTLD_NEXT, "SDL_Flip");
  flips++;
  int r = real(s);
  if (flip_ms) SDL_Delay(flip_ms);
  flipped = SDL_GetTicks();
  return r;
}

// The suites carry the target variant in their names (SUITE()): every
// variant's build of this file registers the same tests.

namespace {

typedef std::array<int, 20> Pad;

// An event to queue: code is the key, the button, the hat's position or
// the axis; mod the key's modifiers, the hat's number or the axis's value.
struct Ev {
  int type, code, mod, which;
};
Ev kd(int sym, int mod = 0) { return {SDL_KEYDOWN, sym, mod, 0}; }
Ev ku(int sym, int mod = 0) { return {SDL_KEYUP, sym, mod, 0}; }
Ev jd(int button, int which = 0) { return {SDL_JOYBUTTONDOWN, button, 0, which}; }
Ev ju(int button, int which = 0) { return {SDL_JOYBUTTONUP, button, 0, which}; }
Ev hat(int value, int which = 0, int number = 0) { return {SDL_JOYHATMOTION, value, number, which}; }
Ev ax(int axis, int value, int which = 0) { return {SDL_JOYAXISMOTION, axis, value, which}; }
Ev other(int type) { return {type, 0, 0, 0}; }

void push(const Ev &v) {
  SDL_Event e;
  if (v.type == SDL_KEYDOWN || v.type == SDL_KEYUP) {
    e = key_event(v.type == SDL_KEYDOWN, v.code, v.mod);
  } else if (v.type == SDL_JOYBUTTONDOWN || v.type == SDL_JOYBUTTONUP) {
    e = button_event(v.type == SDL_JOYBUTTONDOWN, v.code, v.which);
  } else if (v.type == SDL_JOYHATMOTION) {
    e = hat_event(v.code, v.which, v.mod);
  } else if (v.type == SDL_JOYAXISMOTION) {
    e = axis_event(v.code, v.mod, v.which);
  } else {
    memset(&e, 0, sizeof e);
    e.type = (Uint8)v.type;
  }
  ASSERT_EQ(SDL_PushEvent(&e), 0);
}

int queued() {
  SDL_Event all[128];
  return SDL_PeepEvents(all, 128, SDL_PEEKEVENT, SDL_ALLEVENTS);
}

Pad pad() {
  Pad p;
  for (int i = 0; i < 20; i++) p[i] = joy[i];
  return p;
}

Pad held(const std::set<int> &slots) {
  Pad p{};
  for (int s : slots) p[s] = 1;
  return p;
}

// Starts the library once per process; the pad starts released.
void up() {
  start_once();
  memset(joy, 0, sizeof joy);
  SDL_Event all[128];
  SDL_PeepEvents(all, 128, SDL_GETEVENT, SDL_ALLEVENTS);
}

// One call of screenswap: in its wait, the deadline 20 ms ahead, or late,
// the deadline already past.
void drain(bool late = false) {
  ticks = late ? 0 : SDL_GetTicks() + 20;
  screenswap();
}

// Pushes the events and drains them.
void frame(std::initializer_list<Ev> evs, bool late = false) {
  for (const Ev &v : evs) push(v);
  drain(late);
}

// Joystick 0's hat and stick back at rest, then the pad released: the
// library keeps where they were between tests.
void centre() {
  frame({hat(SDL_HAT_CENTERED), ax(0, 0), ax(1, 0)});
  memset(joy, 0, sizeof joy);
}

TEST(SUITE(StartUp), ScreenSoundFontsCursor) {
  up();
  SDL_Surface *s = ZEBscreen;
  ASSERT_TRUE(s);
  EXPECT_EQ(SDL_GetVideoSurface(), s);
  EXPECT_EQ(s->w, 320);
  EXPECT_EQ(s->h, 240);
  EXPECT_EQ(s->format->BitsPerPixel, 16);
  EXPECT_EQ(s->flags & (SDL_FULLSCREEN | SDL_HWSURFACE | SDL_DOUBLEBUF), 0u);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING),
            (Uint32)(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK));
  int freq = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_EQ(Mix_QuerySpec(&freq, &format, &channels), 1);
  EXPECT_EQ(freq, 44100);
  EXPECT_EQ(format, AUDIO_U8);
  EXPECT_EQ(channels, 2);
  EXPECT_TRUE(TTF_WasInit());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

// The fifteen keys and their slots, as the pad's key map gives them.
const int KEYS[15][2] = {
    {SDLK_UP, 0},    {SDLK_LEFT, 2},    {SDLK_DOWN, 4},    {SDLK_RIGHT, 6},     {SDLK_RETURN, 8},
    {SDLK_SPACE, 9}, {SDLK_LSHIFT, 10}, {SDLK_RSHIFT, 11}, {SDLK_a, 12},        {SDLK_s, 13},
    {SDLK_d, 14},    {SDLK_f, 15},      {SDLK_PAGEUP, 16}, {SDLK_PAGEDOWN, 17}, {SDLK_RCTRL, 18}};

TEST(SUITE(PadKeys), EachKeyHoldsItsSlotAlone) {
  up();
  for (auto &k : KEYS) {
    SCOPED_TRACE(k[0]);
    frame({kd(k[0])});
    EXPECT_EQ(pad(), held({k[1]}));
    frame({ku(k[0])});
    EXPECT_EQ(pad(), held({}));
  }
}

TEST(SUITE(PadKeys), AllFifteenTogether) {
  up();
  std::set<int> all;
  for (auto &k : KEYS) {
    push(kd(k[0]));
    all.insert(k[1]);
  }
  frame({});
  for (int d : {1, 3, 5, 7}) all.insert(d);  // every pair of arrows is held
  EXPECT_EQ(pad(), held(all));
}

// One sequence: the events of each frame are drained by one screenswap; the
// pad after the last frame.
struct Seq {
  const char *what;
  std::vector<std::vector<Ev>> frames;
  std::set<int> after;
};

const Seq SEQS[] = {
    {"up then left", {{kd(SDLK_UP)}, {kd(SDLK_LEFT)}}, {0, 1, 2}},
    {"up, left, up released", {{kd(SDLK_UP)}, {kd(SDLK_LEFT)}, {ku(SDLK_UP)}}, {2}},
    {"left and down", {{kd(SDLK_LEFT), kd(SDLK_DOWN)}}, {2, 3, 4}},
    {"down and right", {{kd(SDLK_DOWN), kd(SDLK_RIGHT)}}, {4, 5, 6}},
    {"right and up", {{kd(SDLK_RIGHT)}, {kd(SDLK_UP)}}, {0, 6, 7}},
    {"four arrows",
     {{kd(SDLK_UP), kd(SDLK_LEFT), kd(SDLK_DOWN), kd(SDLK_RIGHT)}},
     {0, 1, 2, 3, 4, 5, 6, 7}},
    {"four arrows, left released",
     {{kd(SDLK_UP), kd(SDLK_LEFT), kd(SDLK_DOWN), kd(SDLK_RIGHT)}, {ku(SDLK_LEFT)}},
     {0, 4, 5, 6, 7}},
    {"up and left, a released", {{kd(SDLK_UP), kd(SDLK_LEFT)}, {ku(SDLK_a)}}, {0, 1, 2}},
    // The diagonal step runs for keys with no slot too.
    {"pad 0 and 2, b pressed", {{jd(0), jd(2)}, {kd(SDLK_b)}}, {0, 1, 2}},
    {"pad 0 and 2 alone", {{jd(0), jd(2)}}, {0, 2}},
    {"pad 4 and 6, tab pressed", {{jd(4), jd(6)}, {kd(SDLK_TAB)}}, {4, 5, 6}},
    {"pad 1, x released", {{jd(1)}, {ku(SDLK_x)}}, {}},
    {"pad 1 and 0, x released", {{jd(1), jd(0)}, {ku(SDLK_x)}}, {0}},
    {"pad 1, 0 and 2, x released", {{jd(1), jd(0), jd(2)}, {ku(SDLK_x)}}, {0, 1, 2}},
    {"pad 1, x pressed", {{jd(1)}, {kd(SDLK_x)}}, {1}},
    {"pad 7, up released", {{jd(7), jd(0), jd(6)}, {ku(SDLK_UP)}}, {6}},
    // Modifiers and the keys without slots.
    {"left shift and a", {{kd(SDLK_LSHIFT, KMOD_LSHIFT)}, {kd(SDLK_a, KMOD_LSHIFT)}}, {10, 12}},
    {"caps and num lock up", {{kd(SDLK_UP, KMOD_CAPS | KMOD_NUM)}}, {0}},
    {"left ctrl and s", {{kd(SDLK_LCTRL, KMOD_LCTRL), kd(SDLK_s, KMOD_LCTRL)}}, {13}},
    {"right ctrl", {{kd(SDLK_RCTRL, KMOD_RCTRL)}}, {18}},
    {"left ctrl", {{kd(SDLK_LCTRL, KMOD_LCTRL)}}, {}},
    {"c alone", {{kd(SDLK_c)}}, {}},
    {"c with shift and alt", {{kd(SDLK_c, KMOD_SHIFT | KMOD_ALT | KMOD_META)}}, {}},
    {"ctrl+c released", {{kd(SDLK_RETURN)}, {ku(SDLK_c, KMOD_CTRL)}}, {8}},
    {"other keys", {{kd(SDLK_z), kd(SDLK_ESCAPE), kd(SDLK_KP8), kd(SDLK_HOME)}}, {}},
    // Press and release in one drain: the press is never seen.
    {"return tapped", {{kd(SDLK_RETURN), ku(SDLK_RETURN)}}, {}},
    {"pad 8 tapped", {{jd(8), ju(8)}}, {}},
    {"pressed twice", {{kd(SDLK_SPACE), kd(SDLK_SPACE)}, {kd(SDLK_SPACE)}}, {9}},
    {"release without press", {{ku(SDLK_UP), ju(3)}}, {}},
    // Joystick buttons: 0..18 direct, any joystick, 19 and up ignored.
    {"pad 1 alone", {{jd(1)}}, {1}},
    {"pad 18 and 9", {{jd(18), jd(9)}}, {9, 18}},
    {"pad 5 of joystick 3", {{jd(5, 3)}}, {5}},
    {"pad 5 up from joystick 7", {{jd(5)}, {ju(5, 7)}}, {}},
    {"pad 19 and up", {{jd(19), jd(20), jd(31), jd(255)}}, {}},
    {"pad 19 up", {{jd(2)}, {ju(19), ju(255)}}, {2}},
    {"other events",
     {{other(SDL_MOUSEBUTTONDOWN), other(SDL_MOUSEMOTION), other(SDL_ACTIVEEVENT),
       other(SDL_JOYAXISMOTION), other(SDL_VIDEOEXPOSE), other(SDL_USEREVENT)}},
     {}},
    // Joystick 0's first hat and first two axes hold the arrows as their
    // keys do, with the diagonals between them; an axis from half way on.
    {"hat up", {{hat(SDL_HAT_UP)}}, {0}},
    {"hat up-left", {{hat(SDL_HAT_LEFTUP)}}, {0, 1, 2}},
    {"hat down-right", {{hat(SDL_HAT_RIGHTDOWN)}}, {4, 5, 6}},
    {"hat up, up-left, left", {{hat(SDL_HAT_UP)}, {hat(SDL_HAT_LEFTUP)}, {hat(SDL_HAT_LEFT)}}, {2}},
    {"hat down-left, then centred", {{hat(SDL_HAT_LEFTDOWN)}, {hat(SDL_HAT_CENTERED)}}, {}},
    {"hat right, up key pressed", {{hat(SDL_HAT_RIGHT)}, {kd(SDLK_UP)}}, {0, 6, 7}},
    {"up key, hat left", {{kd(SDLK_UP)}, {hat(SDL_HAT_LEFT)}}, {0, 1, 2}},
    {"hat up-right and pad 12", {{hat(SDL_HAT_RIGHTUP), jd(12)}}, {0, 6, 7, 12}},
    {"hat 1, joystick 1's hat", {{hat(SDL_HAT_UP, 0, 1), hat(SDL_HAT_LEFT, 1)}}, {}},
    {"stick half way up-left", {{ax(0, -16384), ax(1, -16384)}}, {0, 1, 2}},
    {"stick just short of half way", {{ax(0, -16383), ax(1, 16383), ax(0, 16383)}}, {}},
    {"stick full down-right", {{ax(0, 32767), ax(1, 32767)}}, {4, 5, 6}},
    {"stick full left, then back", {{ax(0, -32768)}, {ax(0, -100)}}, {}},
    {"stick left, then down", {{ax(0, -32768)}, {ax(1, 32767)}}, {2, 3, 4}},
    {"stick and hat up, stick back", {{ax(1, -32768), hat(SDL_HAT_UP)}, {ax(1, 0)}}, {0}},
    {"hat left, stick right", {{hat(SDL_HAT_LEFT), ax(0, 32767)}}, {2, 6}},
    {"axes 2 and 3", {{ax(2, 32767), ax(3, -32768)}}, {}},
    {"joystick 1's axes", {{ax(0, 32767, 1), ax(1, 32767, 1)}}, {}},
};

// Every sequence, drained in the wait and drained late: one present per
// frame, nothing left queued, the same pad.
TEST(SUITE(PadEvents), Sequences) {
  up();
  for (bool late : {false, true})
    for (const Seq &s : SEQS) {
      SCOPED_TRACE(std::string(s.what) + (late ? ", drained late" : ", drained in the wait"));
      centre();
      for (auto &f : s.frames) {
        for (const Ev &v : f) push(v);
        int before = flips;
        drain(late);
        EXPECT_EQ(flips, before + 1);
        EXPECT_EQ(queued(), 0);
      }
      EXPECT_EQ(pad(), held(s.after));
    }
}

// The hat and the stick press and release the arrows and their diagonals
// one by one, as the arrow keys would: a move from up straight to left
// never passes through up-left, a stick that stays past half way presses
// nothing again, and either keeps what the other holds.
TEST(SUITE(PadEvents), HatAndStickPressAndReleaseAsKeys) {
  up();
  centre();
  const struct {
    const char *what;
    Ev ev;
    std::set<int> joy, pressed, released;
  } steps[] = {
      {"hat up", hat(SDL_HAT_UP), {0}, {0}, {}},
      {"hat straight to left", hat(SDL_HAT_LEFT), {2}, {2}, {0}},
      {"hat up-left", hat(SDL_HAT_LEFTUP), {0, 1, 2}, {0, 1}, {}},
      {"hat back to up", hat(SDL_HAT_UP), {0}, {}, {1, 2}},
      {"stick right", ax(0, 32767), {0, 6, 7}, {6, 7}, {}},
      {"stick less far right", ax(0, 20000), {0, 6, 7}, {}, {}},
      {"hat centred", hat(SDL_HAT_CENTERED), {6}, {}, {0, 7}},
      {"stick down too", ax(1, 16384), {4, 5, 6}, {4, 5}, {}},
      {"stick to rest", ax(0, 0), {4}, {}, {5, 6}},
      {"stick down to rest", ax(1, -16383), {}, {}, {4}},
  };
  for (auto &st : steps) {
    SCOPED_TRACE(st.what);
    frame({st.ev});
    EXPECT_EQ(pad(), held(st.joy)) << "held";
    Pad p;
    Pad r;
    for (int i = 0; i < 20; i++) {
      p[i] = zeb_pressed[i];
      r[i] = zeb_released[i];
    }
    EXPECT_EQ(p, held(st.pressed)) << "pressed";
    EXPECT_EQ(r, held(st.released)) << "released";
  }
}

// zeb_joymap sends a button to another slot or none from its next press
// on; a press held across the change releases the slot it pressed; calls
// out of range change nothing; a call before start-up counts.
TEST(SUITE(PadEvents), JoymapSendsAButtonElsewhere) {
  in_child("zeb_joymap", []() -> std::string {
    zeb_joymap(0, ZEB_START);
    up();
    const struct {
      const char *what;
      std::vector<std::array<int, 2>> maps;
      std::vector<Ev> evs;
      std::set<int> after;
    } steps[] = {
        {"button 0, mapped to start before start-up", {}, {jd(0)}, {8}},
        {"button 0 released", {}, {ju(0)}, {}},
        {"button 3 to none", {{3, -1}}, {jd(3)}, {}},
        {"button 25 to A", {{25, ZEB_A}}, {jd(25)}, {12}},
        {"button 25 released", {}, {ju(25)}, {}},
        {"button 5 held", {}, {jd(5)}, {5}},
        {"button 5 to B while held, then released", {{5, ZEB_B}}, {ju(5)}, {}},
        {"button 5 pressed again", {}, {jd(5)}, {13}},
        {"button 5 back to slot 5 while held, released", {{5, 5}}, {ju(5)}, {}},
        {"out of range", {{-1, 2}, {32, 2}, {2, 19}, {2, -2}, {2, 100}}, {jd(2), jd(32)}, {2}},
        {"button 0 to 0, pressed", {{0, 0}}, {ju(2), jd(0)}, {0}},
        {"button 7 to up-left, a diagonal as a button sets it", {{7, ZEB_UPLEFT}}, {ju(0), jd(7)}, {1}},
    };
    for (auto &st : steps) {
      for (auto &m : st.maps) zeb_joymap(m[0], m[1]);
      for (const Ev &v : st.evs) push(v);
      drain();
      if (pad() != held(st.after)) {
        std::string got;
        for (int i = 0; i < 20; i++)
          if (joy[i]) got += " " + std::to_string(i);
        return std::string(st.what) + ": slots held" + (got.empty() ? " none" : got);
      }
    }
    return "";
  }, false);
}

TEST(SUITE(PadEvents), EachButtonHoldsItsSlotAlone) {
  up();
  for (int b = 0; b < 19; b++) {
    SCOPED_TRACE(b);
    frame({jd(b, b % 3)});
    EXPECT_EQ(pad(), held({b}));
    frame({ju(b)});
    EXPECT_EQ(pad(), held({}));
  }
}

TEST(SUITE(PadEvents), EveryButtonAtOnce) {
  up();
  std::set<int> all;
  for (int b = 0; b < 19; b++) {
    push(jd(b));
    all.insert(b);
  }
  frame({});  // no button combination quits
  EXPECT_EQ(pad(), held(all));
  for (int b = 0; b < 19; b++) push(ju(b));
  frame({});
  EXPECT_EQ(pad(), held({}));
}

// A call that comes after its deadline still takes everything queued, and
// presents at once.
TEST(SUITE(FrameDeadline), DeadlinePassedDrainsOnce) {
  up();
  frame({kd(SDLK_UP), kd(SDLK_LEFT)});
  ASSERT_EQ(pad(), held({0, 1, 2}));
  // The drain above took 20 ms, so the clock is past 5.
  const struct {
    Uint32 deadline;
    std::vector<Ev> evs;
    std::set<int> after;
  } calls[] = {
      {SDL_GetTicks(), {ku(SDLK_UP), jd(9)}, {2, 9}},
      {SDL_GetTicks() - 5, {kd(SDLK_DOWN), kd(SDLK_a), ku(SDLK_a)}, {2, 3, 4, 9}},
  };
  for (auto &c : calls) {
    for (const Ev &v : c.evs) push(v);
    ticks = c.deadline;
    int before = flips;
    Uint32 t0 = SDL_GetTicks();
    screenswap();
    EXPECT_EQ(flips, before + 1);
    EXPECT_EQ(queued(), 0);
    EXPECT_EQ(pad(), held(c.after));
    EXPECT_LE(flipped - t0, 1u) << "a late call waited before its present";
  }
}

TEST(SUITE(FrameDeadline), WaitsForTheDeadline) {
  up();
  Uint32 deadline = SDL_GetTicks() + 5;
  ticks = deadline;
  screenswap();
  EXPECT_GE(SDL_GetTicks(), deadline);
}

// The next deadline comes from the clock after the present: with a present
// that takes 6 ms, one read before it would be at least 6 ms early.
TEST(SUITE(FrameDeadline), NextDeadlineTwoAfterThePresent) {
  up();
  for (Uint32 ms : {0u, 6u}) {
    SCOPED_TRACE(std::to_string(ms) + " ms present");
    flip_ms = ms;
    Uint32 t0 = SDL_GetTicks();
    ticks = t0;
    screenswap();
    Uint32 t1 = SDL_GetTicks();
    flip_ms = 0;
    EXPECT_GE(flipped, t0 + ms);
    EXPECT_GE(ticks, flipped + 2);
    EXPECT_LE(ticks, t1 + 2);
  }
}

// Before start-up there is nothing to present: the call returns and changes
// nothing, and the library starts as usual after it.
TEST(SUITE(FrameDeadline), BeforeStartDoesNothing) {
  in_child("screenswap before zeb_start", []() -> std::string {
    screenswap();
    if (flips || ticks || ZEBscreen || pad() != held({})) return "it presented, or set ticks, the screen or the pad";
    up();
    screenswap();
    return flips == 1 ? "" : std::to_string(flips) + " presents after start-up, not 1";
  }, false);
}

class SUITE(QuitRequest) : public testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Runs in the child: fails it if a present happens after this point or the
// UP pushed behind the quit was taken off the queue.
int base;
void unflipped() {
  if (flips != base) child_wrong("a present after the quit");
  if (joy[0] || queued() != 1) child_wrong("the UP behind the quit was taken off the queue");
}

// The quit event taken in the wait, or by a late call.
void quit_on(const Ev &v, bool late = false) {
  up();
  base = flips;
  atexit(unflipped);  // runs before the library's own exit handler
  push(v);
  push(kd(SDLK_UP));
  ticks = late ? 0 : SDL_GetTicks() + 1000;
  screenswap();
  child_wrong("screenswap returned after the quit");
}

TEST_F(SUITE(QuitRequest), CtrlCEndsWithTwoOnThePress) {
  for (bool late : {false, true})
    for (int mod : {(int)KMOD_LCTRL, (int)KMOD_RCTRL, KMOD_CTRL, KMOD_LCTRL | KMOD_LSHIFT,
                    KMOD_RCTRL | KMOD_LALT, KMOD_CTRL | KMOD_NUM | KMOD_CAPS | KMOD_META}) {
      SCOPED_TRACE(std::to_string(mod) + (late ? ", late" : ""));
      EXPECT_EXIT(quit_on(kd(SDLK_c, mod), late), testing::ExitedWithCode(2), "");
    }
}

TEST_F(SUITE(QuitRequest), WindowCloseEndsWithTwo) {
  for (bool late : {false, true})
    EXPECT_EXIT(quit_on(other(SDL_QUIT), late), testing::ExitedWithCode(2), "") << (late ? "late" : "");
}

// A SIGINT or SIGTERM is only noted when it comes; the next call ends the
// process with status 2 before its present, in the wait or late.
TEST_F(SUITE(QuitRequest), SignalEndsWithTwoAtTheNextCall) {
  for (int sig : {SIGINT, SIGTERM})
    for (bool late : {false, true}) {
      SCOPED_TRACE(std::string(strsignal(sig)) + (late ? ", late" : ""));
      EXPECT_EXIT(
          {
            up();
            raise(sig);
            if (flips) child_wrong("a present at the signal itself");
            push(kd(SDLK_UP));
            base = flips;
            atexit([] {
              if (flips != base) child_wrong("a present after the signal");
              if (!joy[0]) child_wrong("the UP queued before the call was not read");
            });
            drain(late);
            child_wrong("screenswap returned after the signal");
          },
          testing::ExitedWithCode(2), "");
    }
}

TEST_F(SUITE(QuitRequest), RightCtrlHeldThenC) {
  EXPECT_EXIT(
      {
        up();
        frame({kd(SDLK_RCTRL, KMOD_RCTRL)});
        if (pad() != held({18})) child_wrong("right Ctrl alone does not hold slot 18");
        quit_on(kd(SDLK_c, KMOD_RCTRL));
      },
      testing::ExitedWithCode(2), "");
}

// In a fresh process ticks is still 0 after start-up: the first call is
// late, and reads what is queued before it presents.
TEST_F(SUITE(QuitRequest), FirstFrameReadsInput) {
  in_child("the first screenswap after start-up", []() -> std::string {
    up();
    if (ticks != 0) return "ticks is " + std::to_string(ticks) + " after start-up, not 0";
    push(kd(SDLK_UP));
    screenswap();
    if (flips != 1) return std::to_string(flips) + " presents, not 1";
    return !queued() && pad() == held({0}) ? "" : "the UP queued before it was not read";
  }, false);
  EXPECT_EXIT(
      {
        up();
        if (ticks != 0) child_wrong("ticks is not 0 after start-up");
        push(other(SDL_QUIT));
        screenswap();
        child_wrong("screenswap returned after the quit");
      },
      testing::ExitedWithCode(2), "");
}

}  // namespace
