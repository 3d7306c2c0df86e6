// The frames kit on a small game (kit/probe.c): scripts by key, pad slot,
// joystick button, hat and axis reach the pad on the frames they name, every form of
// the documented grammar reads and a bad script stops with its line, the
// limit stops a run, the log hashes the dumped frames, a frame's draw time
// moves the clock, the run is headless unless told otherwise, a recording
// replays to the very same frames and clock, and zeb-frames stores,
// compares (every frame, the last one too) and draws runs, keeps goldens
// small and runs a game in a scratch folder. Expectations come from the
// script rules and the dump, never from the kit's own code; the files are
// read through formats.h.
#include "formats.h"
#include "support/files.h"
#include "support/launch.h"

#include <gtest/gtest.h>

#ifdef ZEB_FRAMES
#include <gif_lib.h>
#include <png.h>
#endif

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int W = FRAME_W;
const int H = FRAME_H;

// The lines of a text.
std::vector<std::string> lines(const std::string &s) {
  std::istringstream in(s);
  std::vector<std::string> v;
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

struct Outcome {
  int status = -1;  // exit status; -1 when the child did not exit
  std::string out;
  std::string err;
  std::string base;  // where its files are
  std::vector<std::string> log;
  std::vector<Frame> frames;
};

// A directory of this process's scratch files, removed at exit.
struct Scratch {
  std::string dir = testing::TempDir() + "zeb_kit_XXXXXX";
  Scratch() {
    if (!mkdtemp(dir.data())) dir = testing::TempDir();
  }
  ~Scratch() {
    nftw(dir.c_str(), [](const char *p, const struct stat *, int, FTW *) { return remove(p); }, 16,
         FTW_DEPTH | FTW_PHYS);
  }
};

// A fresh scratch name.
std::string scratch() {
  static Scratch s;
  static int serial;
  return s.dir + "/" + std::to_string(serial++);
}

// Runs argv through launch.h with the kit's log and dump at <base>.log and
// <base>.dump, the script (when not empty) at <base>.script and env on top
// ("NAME=value" sets, "NAME" unsets), in dir unless it is empty; reads back
// what it wrote.
Outcome run(const std::vector<std::string> &argv, const std::string &script,
            const std::vector<std::string> &env = {}, const std::string &dir = "") {
  Outcome r;
  r.base = scratch();
  Launch l = {.argv = argv, .env = {"ZEB_FRAMES_LOG=" + r.base + ".log", "ZEB_FRAMES_DUMP=" + r.base + ".dump"},
              .dir = dir};
  if (!script.empty()) {
    std::ofstream(r.base + ".script") << script;
    l.env.push_back("ZEB_FRAMES_SCRIPT=" + r.base + ".script");
  }
  l.env.insert(l.env.end(), env.begin(), env.end());
  Ended e = launch(l, 120000);
  r.status = e.status;
  r.out = e.out;
  r.err = e.failed.empty() && !e.late && !e.signal ? e.err : how(e) + "\n" + e.err;
  r.log = lines(slurp(r.base + ".log"));
  r.frames = dump_frames(slurp(r.base + ".dump"));
  return r;
}

// A run of the probe game.
Outcome probe(const std::string &script, std::vector<std::string> env = {}) {
  return run({PROBE}, script, env);
}

// FNV-1a 64 over each pixel's low byte, then its high byte, row by row.
uint64_t fnv(const Frame &f) {
  uint64_t h = 14695981039346656037ull;
  for (uint16_t p : f) {
    h = (h ^ (p & 255)) * 1099511628211ull;
    h = (h ^ (p >> 8)) * 1099511628211ull;
  }
  return h;
}

// The probe's pad lines: "<frame> <slots>" after each screenswap.
std::vector<std::string> pad_lines(const Outcome &r) {
  std::vector<std::string> v;
  for (const std::string &l : lines(r.out))
    if (l.compare(0, 7, "driver ") && l.compare(0, 7, "sleeps ")) v.push_back(l);
  return v;
}

// The probe's pad line after screenswap k with the given slots held.
std::string pad_line(int k, const std::set<int> &held) {
  std::string slots(19, '0');
  for (int slot : held) slots[slot] = '1';
  return std::to_string(k) + " " + slots;
}

// ---------------------------------------------------------------- scripts

// An event of frame n is taken by the screenswap that presents frame n + 1,
// so the probe's line n + 1 is the first to show it: a slot pressed at a
// and released at b shows held on lines a + 1 to b.
TEST(Kit, SlotsKeysAndButtonsReachThePad) {
  const struct {
    const char *line;
    int slot;
    int first;  // the first and last probe lines that show it held
    int last;
  } cases[] = {
      {"2 press start", 8, 3, 3},         {"4 hold select 3", 9, 5, 7},     {"6 down l", 10, 7, 9},
      {"9 up l", 10, 7, 9},               {"3 press r", 11, 4, 4},          {"10 hold a 2", 12, 11, 12},
      {"10 hold b 2", 13, 11, 12},        {"12 press x", 14, 13, 13},       {"12 press y", 15, 13, 13},
      {"14 press volup", 16, 15, 15},     {"14 press voldown", 17, 15, 15}, {"16 press click", 18, 17, 17},
      {"18 hold upleft 2", 1, 19, 20},    {"18 hold downright 2", 5, 19, 20}, {"20 press downleft", 3, 21, 21},
      {"20 press upright", 7, 21, 21},    {"22 hold return 2", 8, 23, 24},  {"22 press pagedown", 17, 23, 23},
      {"25 press j14", 14, 26, 26},       {"25 jdown 16", 16, 26, 27},      {"27 jup 16", 16, 26, 27},
      {"28 press 13", 8, 29, 29},         {"30 hold up 3", 0, 31, 33},      {"31 hold left 3", 2, 32, 34},
      {"31 hold left 3", 1, 32, 33},      {"36 hold s 1", 13, 37, 37},
      {"0 press space", 9, 1, 1},
  };
  std::string script = "# every way to name a slot\n";
  std::set<std::string> seen;
  for (auto &c : cases)
    if (seen.insert(c.line).second) script += std::string(c.line) + "  # a comment\n\n";
  Outcome r = probe(script, {"PROBE_FRAMES=40"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> got = pad_lines(r);
  ASSERT_EQ(got.size(), 40u);
  for (int k = 1; k <= 40; k++) {
    std::set<int> held;
    for (auto &c : cases)
      if (k >= c.first && k <= c.last) held.insert(c.slot);
    EXPECT_EQ(got[k - 1], pad_line(k, held)) << "line " << k << " (slots 0 to 18 after screenswap " << k << ")";
  }
}

// Hat and axis lines move joystick 0's first hat and its stick: a diagonal
// holds its two arrows and itself, as the arrow keys do, an axis holds its
// direction from half its travel (16384) on, and other axes move nothing.
TEST(Kit, HatAndAxisLinesReachThePad) {
  const struct {
    const char *line;
    int first;  // the probe lines that show it (until the next line)
    int last;
    std::set<int> slots;
  } cases[] = {
      {"2 jhat upleft", 3, 4, {0, 1, 2}},  {"4 jhat right", 5, 6, {6}},          {"6 jhat centre", 7, 7, {}},
      {"7 jaxis 0 -16384", 8, 8, {2}},     {"8 jaxis 1 20000", 9, 9, {2, 3, 4}}, {"9 jaxis 0 16383", 10, 10, {4}},
      {"10 jaxis 1 0", 11, 11, {}},        {"10 jaxis 2 -32768", 11, 11, {}},    {"11 jhat 3", 12, 12, {0, 6, 7}},
      {"12 jhat 0", 13, 14, {}},
  };
  std::string script;
  for (auto &c : cases) script += std::string(c.line) + "\n";
  Outcome r = probe(script, {"PROBE_FRAMES=14"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> got = pad_lines(r);
  ASSERT_EQ(got.size(), 14u);
  for (int k = 1; k <= 14; k++) {
    std::set<int> held;
    for (auto &c : cases)
      if (k >= c.first && k <= c.last) held.insert(c.slots.begin(), c.slots.end());
    EXPECT_EQ(got[k - 1], pad_line(k, held)) << "line " << k << " (slots 0 to 18 after screenswap " << k << ")";
  }
}

// Every slot name and every key name of the grammar, each pressed in a
// frame of its own, holds its own slot alone (slots in the order of
// docs/API.md's pad table; the keys as that table gives them).
TEST(Kit, EachNameReachesItsOwnSlot) {
  const struct {
    const char *name;
    int slot;
  } cases[] = {
      {"up", 0},        {"upleft", 1},    {"left", 2},      {"downleft", 3}, {"down", 4},      {"downright", 5},
      {"right", 6},     {"upright", 7},   {"start", 8},     {"select", 9},   {"l", 10},        {"r", 11},
      {"a", 12},        {"b", 13},        {"x", 14},        {"y", 15},       {"volup", 16},    {"voldown", 17},
      {"click", 18},    {"return", 8},    {"space", 9},     {"lshift", 10},  {"rshift", 11},   {"s", 13},
      {"d", 14},        {"f", 15},        {"pageup", 16},   {"pagedown", 17}, {"rctrl", 18},
  };
  const int n = sizeof cases / sizeof *cases;
  std::string script;
  for (int i = 0; i < n; i++) script += std::to_string(2 * i + 1) + " press " + cases[i].name + "\n";
  Outcome r = probe(script, {"PROBE_FRAMES=" + std::to_string(2 * n + 1)});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> got = pad_lines(r);
  ASSERT_EQ(got.size(), (size_t)(2 * n + 1));
  for (int k = 1; k <= 2 * n + 1; k++) {
    std::set<int> held;
    if (k % 2 == 0) held.insert(cases[k / 2 - 1].slot);
    EXPECT_EQ(got[k - 1], pad_line(k, held)) << "line " << k << (k % 2 ? " (nothing held)" : std::string(" (") + cases[k / 2 - 1].name + " alone)");
  }
}

TEST(Kit, BadScriptStopsWithItsLine) {
  const struct {
    const char *script;
    int line;
    const char *what;
  } cases[] = {
      {"1 press start\n2 jump a\n", 2, "unknown event 'jump'"},
      {"# c\n\n3 press nokey\n", 3, "unknown key or slot 'nokey'"},
      {"x down a\n", 1, "bad frame 'x'"},
      {"-1 down a\n", 1, "bad frame '-1'"},
      {"5 down\n", 1, "down needs a key"},
      {"5 press a b\n", 1, "unexpected 'b'"},
      {"5 jdown 256\n", 1, "bad joystick button '256'"},
      {"5 jdown x\n", 1, "bad joystick button 'x'"},
      {"5 press j300\n", 1, "bad joystick button '300'"},
      {"5 jhat\n", 1, "jhat takes one position"},
      {"5 jhat up left\n", 1, "jhat takes one position"},
      {"5 jhat middle\n", 1, "unknown hat position 'middle'"},
      {"5 jhat 16\n", 1, "bad hat position '16'"},
      {"5 jaxis 0\n", 1, "jaxis takes an axis and a value"},
      {"5 jaxis 256 0\n", 1, "bad joystick axis '256'"},
      {"5 jaxis 0 32768\n", 1, "bad axis value '32768'"},
      {"5 jaxis 1 -32769\n", 1, "bad axis value '-32769'"},
      {"5 hold a\n", 1, "hold needs a key and a frame count"},
      {"5 hold a 0\n", 1, "bad frame count '0'"},
      {"5 press j3 ctrl\n", 1, "unexpected 'ctrl'"},
      {"5 press 400\n", 1, "bad key number '400'"},
      {"5 clock 12*0\n", 1, "bad reading count '0'"},
      {"5 clock\n", 1, "clock needs readings"},
      {"5 signal HUP\n", 1, "signal takes INT or TERM"},
      {"5 quit now\n", 1, "quit takes nothing"},
      {"1 quit\n5\n", 2, "expected <frame> <event>"},
  };
  for (auto &c : cases) {
    Outcome r = probe(c.script);
    std::string want = "zeb-test: " + r.base + ".script line " + std::to_string(c.line) + ": " + c.what + "\n";
    EXPECT_EQ(r.status, ZEB_TEST_STATUS_SCRIPT) << c.script;
    EXPECT_EQ(r.err, want) << c.script;
    EXPECT_TRUE(r.log.empty()) << c.script << ": frames presented";
  }
  Outcome r = probe("", {"ZEB_FRAMES_SCRIPT=/nonexistent/script"});
  EXPECT_EQ(r.status, ZEB_TEST_STATUS_SCRIPT);
  EXPECT_EQ(r.err, "zeb-test: cannot open the script /nonexistent/script\n");
  r = probe("1 quit\n", {"ZEB_FRAMES_RECORD=" + scratch()});
  EXPECT_EQ(r.status, ZEB_TEST_STATUS_SCRIPT) << "a replay that also records";
  EXPECT_EQ(r.err, "zeb-test: ZEB_FRAMES_SCRIPT and ZEB_FRAMES_RECORD are both set: replay or record, not both\n");
}

// The grammar's one home is docs/TESTING.md's table of script lines: the
// event words the reader tells apart are the table's, and every form of the
// table, its placeholders filled in, reads (on a frame the run never
// reaches, so that none of them happens).
TEST(Kit, ScriptGrammarIsTheDocumentedOne) {
  const std::pair<std::string, std::string> fill[] = {
      {"<n>", "1000"}, {"<name>", "a"}, {"<m>", "2"}, {"<button>", "3"}, {"[ctrl]", "ctrl"}, {"<ms>[*<count>] …", "5*2 6"},
      {"<position>", "upleft"}, {"<axis>", "1"}, {"<value>", "-20000"},
  };
  std::set<std::string> documented;
  std::string script;
  for (std::string l : lines(slurp(SOURCE_DIR "/docs/TESTING.md"))) {
    if (l.compare(0, 7, "| `<n> ")) continue;
    std::string form = l.substr(3, l.find('`', 3) - 3);
    documented.insert(form.substr(4, form.find(' ', 4) - 4));
    for (auto &[from, to] : fill)
      for (size_t at; (at = form.find(from)) != std::string::npos;) form.replace(at, from.size(), to);
    script += form + "\n";
  }
  std::set<std::string> read;
  std::string src = slurp(SOURCE_DIR "/kit/script.cpp");
  for (size_t at = 0; (at = src.find("op == \"", at)) != std::string::npos; at++)
    read.insert(src.substr(at + 7, src.find('"', at + 7) - at - 7));
  EXPECT_GE(read.size(), 9u) << "the reader's event words, found by their `op == \"...\"`";
  EXPECT_EQ(read, documented) << "the events the reader tells apart, against the table of docs/TESTING.md";
  Outcome r = probe(script, {"PROBE_FRAMES=3"});
  EXPECT_EQ(r.status, 0) << script;
  EXPECT_EQ(r.err, "") << script;
}

TEST(Kit, LimitEndsARunThatWouldNotStop) {
  Outcome r = probe("", {"PROBE_FRAMES=100000", "ZEB_FRAMES_LIMIT=7"});
  EXPECT_EQ(r.status, ZEB_TEST_STATUS_LIMIT);
  EXPECT_EQ(r.log.size(), 7u);
  EXPECT_EQ(r.err, "zeb-test: more than 7 frames\n");
}

// The log: "<frame from 1> <hash as 16 hex digits>" a line, every frame.
TEST(Kit, LogHashesEveryDumpedFrame) {
  Outcome r = probe("3 hold right 4\n5 press a\n", {"PROBE_FRAMES=12"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.frames.size(), 12u);
  ASSERT_EQ(r.log.size(), 12u);
  std::set<uint64_t> distinct;
  for (size_t k = 0; k < r.frames.size(); k++) {
    uint64_t h = fnv(r.frames[k]);
    distinct.insert(h);
    char want[64];
    snprintf(want, sizeof want, "%zu %016llx", k + 1, (unsigned long long)h);
    EXPECT_EQ(r.log[k], want);
  }
  EXPECT_GT(distinct.size(), 6u) << "the frames should show the pad and the clock";
}

// The probe's lines with the clock (PROBE_CLOCK=1): its reading while
// drawing each frame and the deadline after presenting it.
struct Clock {
  long reading;
  long ticks;
};
std::vector<Clock> clock_lines(const Outcome &r) {
  std::vector<Clock> v;
  for (const std::string &l : pad_lines(r)) {
    std::istringstream in(l);
    long n;
    std::string slots;
    Clock c = {-1, -1};
    in >> n >> slots >> c.ticks >> c.reading;
    v.push_back(c);
  }
  return v;
}

// ZEB_FRAMES_DRAW_MS: the virtual clock moves on by that much before every
// screenswap. Between two runs whose frames are both later than their
// deadlines (so zeb reads the clock as often in each), every reading of
// frame n differs by n - 1 draws, and the deadline set after presenting
// it (a reading + 2) by n; without a draw time the readings are others.
TEST(Kit, DrawTimeMovesTheClockBeforeEachPresent) {
  const int ms[] = {0, 1000, 3000};
  std::vector<std::vector<Clock>> runs;
  for (int d : ms) {
    Outcome r = probe("", {"PROBE_FRAMES=6", "PROBE_CLOCK=1", "ZEB_FRAMES_DRAW_MS=" + std::to_string(d)});
    ASSERT_EQ(r.status, 0) << r.err;
    runs.push_back(clock_lines(r));
    ASSERT_EQ(runs.back().size(), 6u);
  }
  for (size_t k = 0; k < 6; k++) {
    long n = (long)k + 1;
    EXPECT_EQ(runs[2][k].reading - runs[1][k].reading, 2000 * (n - 1)) << "the reading of frame " << n;
    EXPECT_EQ(runs[2][k].ticks - runs[1][k].ticks, 2000 * n) << "the deadline after frame " << n;
  }
  EXPECT_LT(runs[0][5].ticks, 1000) << "six frames drawn in no time";
}

// At a frame rate zeb sleeps through each wait: on a replay's clock the
// sleep takes no time, and frame k's deadline is k periods on.
TEST(Kit, FrameRateSleepsOnTheVirtualClock) {
  Outcome r = probe("", {"PROBE_FRAMES=6", "PROBE_CLOCK=1", "PROBE_FPS=50"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<Clock> c = clock_lines(r);
  ASSERT_EQ(c.size(), 6u);
  for (size_t k = 1; k < 6; k++)
    EXPECT_EQ(c[k].ticks - c[k - 1].ticks, 20) << "the deadline after frame " << k + 1;
  EXPECT_EQ(lines(r.out).back(), "sleeps 0") << "a replay slept for real";
}

// At a window scale above 1 zeb presents an enlarged copy of its screen;
// the log and the dump are of the screen itself, as at scale 1.
TEST(Kit, FramesAreTheScreensAtEveryScale) {
  const char *script = "3 hold right 4\n5 press a\n";
  Outcome one = probe(script, {"PROBE_FRAMES=12", "ZEB_SCALE=1"});
  Outcome three = probe(script, {"PROBE_FRAMES=12", "ZEB_SCALE=3"});
  ASSERT_EQ(one.status, 0) << one.err;
  ASSERT_EQ(three.status, 0) << three.err;
  ASSERT_EQ(one.log.size(), 12u);
  EXPECT_EQ(three.log, one.log);
  EXPECT_EQ(three.frames, one.frames);
}

// No driver named: SDL's dummy ones; a named one is used (and here fails).
TEST(Kit, HeadlessUnlessTold) {
  Outcome r = probe("", {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "PROBE_FRAMES=2"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(lines(r.out).at(0), "driver dummy");
  r = probe("", {"SDL_VIDEODRIVER=nosuchdriver", "PROBE_FRAMES=2"});
  EXPECT_EQ(r.status, 1) << "SDL should not start on a driver that does not exist";
}

// ---------------------------------------------------------------- recordings

// The probe pushes events from a thread at real times and reads the real
// clock into its frames; the recording, replayed, gives the same frames, the
// same pad and the same clock (the probe's reading and zeb's deadline) on
// every frame, and without its clock readings it does not. Where the
// recorded readings end, the clock goes on from the last one.
TEST(Kit, RecordingReplaysToTheSameFrames) {
  std::string rec = scratch() + ".rec";
  std::vector<std::string> env = {"PROBE_FRAMES=100000", "PROBE_CLOCK=1"};
  std::vector<std::string> recording = env;
  recording.insert(recording.end(), {"ZEB_FRAMES_RECORD=" + rec, "PROBE_PUSH=1", "SDL_VIDEODRIVER=dummy",
                                     "SDL_AUDIODRIVER=dummy"});
  Outcome a = probe("", recording);
  ASSERT_EQ(a.status, 2) << a.err;
  ASSERT_GE(a.log.size(), 24u) << "two frames or more between the pushed events";
  std::string script = slurp(rec);
  std::vector<std::string> evs;
  std::string clockless;
  std::string cut;  // the events, and the readings of the frames before m
  const long m = (long)a.log.size() / 2;
  long cut_last = -1;  // the last reading of those
  long last = 0;
  long readings = 0;
  for (const std::string &l : lines(script)) {
    std::istringstream in(l);
    long n;
    std::string op;
    std::string rest;
    if (l.empty() || l[0] == '#') continue;
    ASSERT_TRUE(in >> n >> op) << l;
    EXPECT_GE(n, last) << "frames go forward: " << l;
    last = n;
    if (op == "clock") {
      for (std::string w; in >> w; readings++)
        if (n < m) cut_last = atol(w.c_str());
      if (n < m) cut += l + "\n";
      continue;
    }
    clockless += l + "\n";
    cut += l + "\n";
    std::getline(in, rest);
    evs.push_back(op + rest);
  }
  std::vector<std::string> pushed = {"down right", "up right", "down a", "jdown 3", "up a",   "jup 3",
                                     "jhat upleft", "jaxis 1 30000", "jhat centre", "jaxis 1 -7",
                                     "down up",    "down left", "up up", "up left", "down return", "quit"};
  EXPECT_EQ(evs, pushed);
  EXPECT_GE(readings, (long)a.log.size()) << "every frame reads the clock";

  Outcome b = probe(script, env);
  EXPECT_EQ(b.status, 2) << b.err;
  EXPECT_EQ(b.err, "");
  EXPECT_EQ(b.log, a.log);
  EXPECT_EQ(pad_lines(b), pad_lines(a));

  // Cut after the readings of frame m - 1 (made after m - 1 presents), the
  // replay presents the recorded frames up to m, and zeb's first reading
  // after presenting frame m is the last recorded one + 1, so its deadline
  // then is that + 2.
  ASSERT_GE(cut_last, 0);
  Outcome h = probe(cut, env);
  EXPECT_EQ(h.status, 2) << h.err;
  EXPECT_EQ(h.err, "");
  std::vector<std::string> hp = pad_lines(h);
  std::vector<std::string> ap = pad_lines(a);
  ASSERT_GE(hp.size(), (size_t)m);
  for (long k = 0; k < m - 1; k++) EXPECT_EQ(hp[k], ap[k]) << "probe line " << k + 1 << " of a replay cut after " << m;
  EXPECT_EQ(h.log[m - 1], a.log[m - 1]) << "frame " << m;
  EXPECT_EQ(clock_lines(h)[m - 1].reading, clock_lines(a)[m - 1].reading) << "the reading of frame " << m;
  EXPECT_EQ(clock_lines(h)[m - 1].ticks, cut_last + 3) << "the deadline after frame " << m;

  env.push_back("ZEB_FRAMES_LIMIT=" + std::to_string(a.log.size() + 50));
  Outcome c = probe(clockless, env);
  EXPECT_NE(c.log, a.log) << "the recorded clock readings should matter";

  // Another game than the recorded one is told, once, where it left the
  // recording: here one that reads the clock less often, and one that reads
  // it more often than the game of a second recording.
  Outcome less = probe(script, {"PROBE_FRAMES=100000", "PROBE_CLOCK=0"});
  EXPECT_EQ(less.err, "zeb-test: frame 1 read the clock less often than the recording\n");
  recording[1] = "PROBE_CLOCK=0";
  ASSERT_EQ(probe("", recording).status, 2);
  Outcome more = probe(slurp(rec), env);
  EXPECT_EQ(more.err, "zeb-test: frame 1 read the clock more often than the recording\n");
  unlink(rec.c_str());
}

// ---------------------------------------------------------------- zeb-frames

#ifdef ZEB_FRAMES

// A PNG's pixels as 8-bit RGB and its size; nothing when it does not read.
std::vector<uint8_t> read_png(const std::string &path, unsigned &w, unsigned &h) {
  png_image img;
  memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return {};
  img.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) return {};
  w = img.width;
  h = img.height;
  return px;
}

// A frame as 8-bit RGB: each 5- or 6-bit channel with its top bits repeated.
std::vector<uint8_t> rgb(const Frame &f) {
  std::vector<uint8_t> v;
  for (uint16_t p : f) {
    int r = p >> 11;
    int g = p >> 5 & 63;
    int b = p & 31;
    v.push_back((uint8_t)(r << 3 | r >> 2));
    v.push_back((uint8_t)(g << 2 | g >> 4));
    v.push_back((uint8_t)(b << 3 | b >> 2));
  }
  return v;
}

// "" when the PNG holds exactly these pixels, else what is wrong.
std::string png_is(const std::string &path, const std::vector<uint8_t> &want) {
  unsigned w = 0;
  unsigned h = 0;
  std::vector<uint8_t> got = read_png(path, w, h);
  if (got.empty()) return path + " does not read as a PNG";
  if (w != (unsigned)W || h != (unsigned)H) return path + " is " + std::to_string(w) + " x " + std::to_string(h);
  for (size_t i = 0; i < got.size(); i++)
    if (got[i] != want[i])
      return path + ": pixel (" + std::to_string(i / 3 % W) + ", " + std::to_string(i / 3 / W) + ") differs";
  return "";
}

// The names in a directory.
std::set<std::string> files(const std::string &dir) {
  std::set<std::string> s;
  if (DIR *d = opendir(dir.c_str())) {
    while (dirent *e = readdir(d))
      if (e->d_name[0] != '.') s.insert(e->d_name);
    closedir(d);
  }
  return s;
}

// A run of zeb-frames, ZEB_FRAMES_UPDATE unset unless env sets it, in dir
// unless that is empty.
Outcome frames(const std::vector<std::string> &args, std::vector<std::string> env = {},
               const std::string &dir = "") {
  std::vector<std::string> argv = {ZEB_FRAMES};
  argv.insert(argv.end(), args.begin(), args.end());
  env.insert(env.begin(), "ZEB_FRAMES_UPDATE");
  return run(argv, "", env, dir);
}

// The PNG files `zeb-frames --png` wrote of a run hold its frames.
std::string pngs_are(const std::string &dir, const std::vector<Frame> &want) {
  std::set<std::string> names;
  for (size_t k = 0; k < want.size(); k++) {
    char name[32];
    snprintf(name, sizeof name, "frame-%05zu.png", k + 1);
    names.insert(name);
    std::string bad = png_is(dir + "/" + name, rgb(want[k]));
    if (!bad.empty()) return bad;
  }
  return files(dir) == names ? "" : dir + " holds other files than one a frame";
}

// The sizes of the files in a folder, added up.
size_t bytes(const std::string &dir) {
  size_t n = 0;
  struct stat st;
  for (const std::string &f : files(dir))
    if (!stat((dir + "/" + f).c_str(), &st)) n += (size_t)st.st_size;
  return n;
}

// Writes a run's frames as a log (the line format written out here) and a
// dump; gives their paths.
std::pair<std::string, std::string> write_run(const std::vector<Frame> &fs) {
  std::string base = scratch();
  std::ofstream log(base + ".log");
  std::vector<uint16_t> pairs;
  for (size_t k = 0; k < fs.size(); k++) {
    char l[64];
    snprintf(l, sizeof l, "%zu %016llx\n", k + 1, (unsigned long long)fnv(fs[k]));
    log << l;
    dump_runs(fs[k], pairs);
  }
  std::ofstream(base + ".dump", std::ios::binary).write((const char *)pairs.data(), (std::streamsize)pairs.size() * 2);
  return {base + ".log", base + ".dump"};
}

TEST(Kit, FramesStoresComparesAndShowsDifferences) {
  std::string dir = scratch();
  std::string golden = dir + "/golden";
  std::string out = dir + "/out";
  ASSERT_EQ(mkdir(dir.c_str(), 0777), 0);
  std::string sa = dir + "/a.script";
  std::string sb = dir + "/b.script";
  std::ofstream(sa) << "3 hold right 5\n8 press a\n";
  std::ofstream(sb) << "3 hold right 5\n9 press a\n";  // a one frame later
  std::vector<std::string> env = {"PROBE_FRAMES=16"};

  Outcome none = frames({"--script", sa, "--out", out, golden, "--", PROBE}, env);
  EXPECT_EQ(none.status, FRAMES_DIFFER);
  EXPECT_NE(none.err.find("no golden run in " + golden), std::string::npos) << none.err;

  // A golden folder of an earlier zeb-frames, a PNG a distinct frame: its
  // pictures go, what else it holds stays.
  ASSERT_EQ(mkdir(golden.c_str(), 0777), 0);
  std::ofstream(golden + "/0123456789abcdef.png") << "an old picture";
  std::ofstream(golden + "/notes.txt") << "kept";
  Outcome st = frames({"--script", sa, "--out", out, "--update", golden, "--", PROBE}, env);
  ASSERT_EQ(st.status, FRAMES_MATCH) << st.err;
  Outcome a = probe(slurp(sa), env);  // the same run, for its frames
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(lines(slurp(golden + "/" + GOLDEN_LOG)), a.log);
  EXPECT_EQ(files(golden), (std::set<std::string>{GOLDEN_LOG, GOLDEN_PICTURES, "notes.txt"}));
  Outcome shown = frames({"--png", dir + "/shown", golden});
  ASSERT_EQ(shown.status, FRAMES_MATCH) << shown.err;
  EXPECT_EQ(pngs_are(dir + "/shown", a.frames), "") << "the golden folder's frames";
  std::string pictures = slurp(golden + "/" + GOLDEN_PICTURES);
  Outcome again = frames({"--script", sa, "--out", out, "--update", golden, "--", PROBE}, env);
  EXPECT_NE(again.out.find("pictures unchanged"), std::string::npos) << again.out;
  EXPECT_EQ(slurp(golden + "/" + GOLDEN_PICTURES), pictures);
  // The same run again once the pictures went: written anew, the log as it was.
  std::string log = slurp(golden + "/" + GOLDEN_LOG);
  ASSERT_EQ(unlink((golden + "/" + GOLDEN_PICTURES).c_str()), 0);
  Outcome lost = frames({"--script", sa, "--out", out, "--update", golden, "--", PROBE}, env);
  ASSERT_EQ(lost.status, FRAMES_MATCH) << lost.err;
  EXPECT_NE(lost.out.find("pictures written"), std::string::npos) << lost.out;
  EXPECT_EQ(slurp(golden + "/" + GOLDEN_PICTURES), pictures) << "the pictures stored again";
  EXPECT_EQ(slurp(golden + "/" + GOLDEN_LOG), log);

  // Options go after the golden folder as well as before it.
  Outcome same = frames({golden, "--script", sa, "--out", out, "--", PROBE}, env);
  EXPECT_EQ(same.status, FRAMES_MATCH) << same.out << same.err;

  Outcome b = probe(slurp(sb), env);
  ASSERT_EQ(b.status, 0);
  std::vector<size_t> differ;
  for (size_t k = 0; k < a.log.size(); k++)
    if (a.log[k] != b.log[k]) differ.push_back(k + 1);
  ASSERT_GE(differ.size(), 2u);
  Outcome diff = frames({"--script", sb, "--out", out, "--max", "2", golden, "--", PROBE}, env);
  EXPECT_EQ(diff.status, FRAMES_DIFFER);
  EXPECT_NE(diff.out.find(std::to_string(differ.size()) + " of 16 frames differ"), std::string::npos) << diff.out;
  for (size_t i = 0; i < differ.size(); i++) {
    std::string n = std::to_string(differ[i]);
    bool shown = i < 2;
    EXPECT_EQ(diff.out.find("frame " + n + ":") != std::string::npos, shown) << diff.out;
    if (!shown) {
      EXPECT_EQ(access((out + "/diff-" + n + ".png").c_str(), F_OK), -1) << "beyond --max";
      continue;
    }
    const Frame &fa = a.frames[differ[i] - 1];
    const Frame &fb = b.frames[differ[i] - 1];
    EXPECT_EQ(png_is(out + "/expected-" + n + ".png", rgb(fa)), "");
    EXPECT_EQ(png_is(out + "/actual-" + n + ".png", rgb(fb)), "");
    unsigned w;
    unsigned h;
    std::vector<uint8_t> d = read_png(out + "/diff-" + n + ".png", w, h);
    ASSERT_EQ(d.size(), (size_t)W * H * 3);
    int count = 0;
    for (size_t p = 0; p < fa.size(); p++) {
      bool magenta = d[p * 3] == 255 && d[p * 3 + 1] == 0 && d[p * 3 + 2] == 255;
      count += fa[p] != fb[p];
      ASSERT_EQ(magenta, fa[p] != fb[p]) << "diff-" << n << ".png at (" << p % W << ", " << p / W << ")";
    }
    EXPECT_NE(diff.out.find(std::to_string(count) + " pixels differ"), std::string::npos) << diff.out;
  }

  Outcome longer = frames({"--script", sa, "--out", out, golden, "--", PROBE}, {"PROBE_FRAMES=18"});
  EXPECT_EQ(longer.status, FRAMES_DIFFER);
  EXPECT_NE(longer.out.find("this run presented 18, the golden run 16"), std::string::npos) << longer.out;

  Outcome bad = frames({"--script", sb, "--out", out, golden, "--", PROBE}, {"PROBE_FRAMES=100000", "ZEB_FRAMES_LIMIT=5"});
  EXPECT_EQ(bad.status, FRAMES_DIFFER);
  EXPECT_NE(bad.err.find("ended with status 3 instead of 0"), std::string::npos) << bad.err;

  // A finished run's log and dump compare the same way.
  Outcome done = frames({"--out", out, golden, a.base + ".log", a.base + ".dump"});
  EXPECT_EQ(done.status, FRAMES_MATCH) << done.err;
}

// A run that differs from the golden one in one frame only, the first, one
// in the middle or the last, or that presents one frame fewer or more,
// differs, and only that frame is named.
TEST(Kit, FramesComparesEveryFrameTheLastOneToo) {
  Outcome a = probe("3 hold right 5\n", {"PROBE_FRAMES=16"});
  ASSERT_EQ(a.status, 0);
  ASSERT_EQ(a.frames.size(), 16u);
  std::string golden = scratch();
  ASSERT_EQ(frames({"--update", golden, a.base + ".log", a.base + ".dump"}).status, FRAMES_MATCH);
  const struct {
    const char *what;
    size_t changed;  // the frame from 1 whose pixel (5, 7) changes, or 0
    int more;        // frames added (a copy of the last) or taken off the end
  } cases[] = {
      {"the first frame", 1, 0},
      {"a frame in the middle", 8, 0},
      {"the last frame", 16, 0},
      {"one frame fewer", 0, -1},
      {"one frame more", 0, 1},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Frame> fs = a.frames;
    if (c.changed) fs[c.changed - 1][7 * W + 5] ^= 0x0821;
    if (c.more < 0) fs.pop_back();
    if (c.more > 0) fs.push_back(fs.back());
    auto [log, dump] = write_run(fs);
    Outcome r = frames({"--out", scratch(), golden, log, dump});
    EXPECT_EQ(r.status, FRAMES_DIFFER) << r.out;
    std::string n = std::to_string(std::max<size_t>(fs.size(), 16));
    std::string says = "zeb-frames: 1 of " + n + " frames differ from " + golden;
    if (c.more) says += " (this run presented " + std::to_string(fs.size()) + ", the golden run 16)";
    says += "\n  frame " + (c.changed ? std::to_string(c.changed) : n) + ": ";
    says += c.changed ? "1 pixels differ, the first at (5, 7)" : c.more < 0 ? "not presented by this run" : "not in the golden run";
    EXPECT_EQ(r.out.rfind(says + "\n", 0), 0u) << r.out;
    EXPECT_EQ(r.out.find("  frame "), r.out.rfind("  frame ")) << "one frame named: " << r.out;
  }
}

// A run whose backdrop moves on every frame (451 frames, each one distinct,
// more than 1 MB as a PNG a frame, as an animated game's) keeps every
// frame's hash in its golden folder, and a small part of that in its
// pictures; it compares with them.
TEST(Kit, GoldenFoldersOfAnimatedRunsAreSmall) {
  std::string dir = scratch();
  std::string golden = dir + "/golden";
  std::vector<std::string> env = {"PROBE_FRAMES=451", "PROBE_SCROLL=1"};
  Outcome st = frames({"--update", "--out", dir + "/out", golden, "--", PROBE}, env);
  ASSERT_EQ(st.status, FRAMES_MATCH) << st.err;
  std::vector<std::string> log = lines(slurp(golden + "/" + GOLDEN_LOG));
  ASSERT_EQ(log.size(), 451u);
  EXPECT_EQ(std::set<std::string>(log.begin(), log.end()).size(), 451u) << "every frame distinct";
  Outcome p = frames({"--png", dir + "/png", "--every", "9", dir + "/out/frames.dump"});
  ASSERT_EQ(p.status, FRAMES_MATCH) << p.err;
  EXPECT_GT(bytes(dir + "/png") * 9, 1000000u) << "a PNG a frame (every ninth frame's, nine times)";
  EXPECT_LT(bytes(golden), 200000u) << "the golden folder";
  Outcome cmp = frames({"--out", dir + "/out", golden, "--", PROBE}, env);
  EXPECT_EQ(cmp.status, FRAMES_MATCH) << cmp.out;
}

// Each setting of zeb-frames has its effect: the limit and status a run is
// held to, and ZEB_FRAMES_UPDATE, which stores unless it is 0.
TEST(Kit, FramesSettingsHaveTheirEffect) {
  Outcome a = probe("", {"PROBE_FRAMES=16"});
  std::string golden = scratch();
  ASSERT_EQ(frames({"--update", golden, a.base + ".log", a.base + ".dump"}).status, FRAMES_MATCH);
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> env;
    int status;
    const char *says;  // on the standard output or error
  } cases[] = {
      {{"--limit", "5", "--status", "3"}, {"PROBE_FRAMES=100000"}, FRAMES_DIFFER, "this run presented 5, the golden run 16"},
      {{"--status", "2"}, {"PROBE_FRAMES=16"}, FRAMES_DIFFER, "ended with status 0 instead of 2"},
      {{}, {"PROBE_FRAMES=16", "ZEB_FRAMES_UPDATE=1"}, FRAMES_MATCH, "stored 16 frames"},
      {{}, {"PROBE_FRAMES=16", "ZEB_FRAMES_UPDATE=0"}, FRAMES_MATCH, "all 16 frames match"},
      {{"--update"}, {"PROBE_FRAMES=16", "ZEB_FRAMES_UPDATE=0"}, FRAMES_MATCH, "stored 16 frames"},
  };
  for (auto &c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--out", scratch(), golden, "--", PROBE});
    Outcome r = frames(args, c.env);
    std::string how;
    for (const std::string &s : c.args) how += " " + s;
    for (const std::string &s : c.env) how += " " + s;
    EXPECT_EQ(r.status, c.status) << how << ": " << r.out << r.err;
    EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << how << ": " << r.out << r.err;
  }
}

// With --scratch a game runs in an empty folder, made anew for each run,
// which is its home too, with the --data files copied in, and the files of
// the --data folders at its top: the
// high score that one run saves (and draws) is gone before the next, and
// nothing lands where zeb-frames runs or in its home. Without it the game
// writes where it runs, and the run after an --update already differs.
TEST(Kit, ScratchFolderLeavesTheGamesFilesAlone) {
  std::string data = scratch();
  ASSERT_EQ(mkdir(data.c_str(), 0777), 0);
  ASSERT_EQ(mkdir((data + "/saves").c_str(), 0777), 0);
  std::ofstream(data + "/score") << "3\n";
  std::ofstream(data + "/saves/score") << "5\n";
  ASSERT_EQ(mkdir((data + "/games").c_str(), 0777), 0);
  ASSERT_EQ(mkdir((data + "/games/saves").c_str(), 0777), 0);
  std::ofstream(data + "/games/saves/score") << "7\n";
  const struct {
    const char *what;
    std::vector<std::string> opts;
    const char *save;   // PROBE_SAVE
    const char *saved;  // what the scratch folder holds at the end, "" when there is none
    int again;          // the status of the runs after the --update
  } cases[] = {
      {"where zeb-frames runs", {}, "score", "", FRAMES_DIFFER},
      {"in a scratch folder", {"--scratch"}, "score", "1\n", FRAMES_MATCH},
      {"at home in a scratch folder", {"--scratch"}, "~/score", "1\n", FRAMES_MATCH},
      {"with a file copied in", {"--data", data + "/score"}, "score", "4\n", FRAMES_MATCH},
      {"with a folder's files copied in", {"--scratch", "--data", data + "/saves/"}, "score", "6\n", FRAMES_MATCH},
      {"with a folder's folder copied in", {"--data", data + "/games"}, "saves/score", "8\n", FRAMES_MATCH},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.what);
    std::string here = scratch();
    ASSERT_EQ(mkdir(here.c_str(), 0777), 0);
    ASSERT_EQ(mkdir((here + "/home").c_str(), 0777), 0);
    std::vector<std::string> env = {"PROBE_FRAMES=3", std::string("PROBE_SAVE=") + c.save, "HOME=" + here + "/home"};
    std::vector<std::string> args = c.opts;
    args.insert(args.end(), {"--out", "out", "golden", "--", PROBE});
    std::vector<std::string> update = args;
    update.insert(update.begin(), "--update");
    ASSERT_EQ(frames(update, env, here).status, FRAMES_MATCH);
    for (int run = 2; run <= 3; run++) {
      Outcome r = frames(args, env, here);
      EXPECT_EQ(r.status, c.again) << "run " << run << ": " << r.out << r.err;
    }
    if (*c.saved) {
      EXPECT_EQ(slurp(here + "/out/scratch/" + (c.save[0] == '~' ? c.save + 2 : c.save)), c.saved);
      EXPECT_EQ(files(here), (std::set<std::string>{"golden", "home", "out"})) << "the folder zeb-frames ran in";
      EXPECT_EQ(files(here + "/home"), std::set<std::string>()) << "the home zeb-frames ran with";
    }
  }
  EXPECT_EQ(slurp(data + "/score"), "3\n") << "the data copied in";
  EXPECT_EQ(slurp(data + "/saves/score"), "5\n") << "the data copied in";
  EXPECT_EQ(slurp(data + "/games/saves/score"), "7\n") << "the data copied in";
}

TEST(Kit, FramesMakesAnimationsAndPictures) {
  Outcome a = probe("2 hold right 6\n4 press a\n", {"PROBE_FRAMES=12"});
  ASSERT_EQ(a.status, 0);
  // Consecutive equal frames of those picked make one picture, shown that
  // much longer; a picture lasts as long as the frames it stands for (2/100 s
  // each) unless --delay says how long.
  const struct {
    std::vector<std::string> args;
    size_t every;
    int each;  // hundredths of a second a picked frame
  } cases[] = {
      {{}, 1, 2},
      {{"--every", "3"}, 3, 6},
      {{"--every", "3", "--delay", "5"}, 3, 5},
      {{"--delay", "7"}, 1, 7},
  };
  for (auto &c : cases) {
    std::string gif = scratch() + ".gif";
    std::vector<std::string> args = {"--gif", gif};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back(a.base + ".dump");
    std::string how;
    for (const std::string &s : c.args) how += " " + s;
    SCOPED_TRACE("--gif" + how);
    Outcome g = frames(args);
    ASSERT_EQ(g.status, FRAMES_MATCH) << g.err;
    int err;
    GifFileType *f = DGifOpenFileName(gif.c_str(), &err);
    ASSERT_TRUE(f);
    ASSERT_EQ(DGifSlurp(f), GIF_OK);
    std::vector<size_t> firsts;  // the first frame of each picture
    std::vector<int> runs;
    for (size_t k = 0; k < a.frames.size(); k += c.every)
      if (firsts.size() && a.frames[k] == a.frames[firsts.back()]) runs.back()++;
      else {
        firsts.push_back(k);
        runs.push_back(1);
      }
    ASSERT_EQ(f->ImageCount, (int)runs.size());
    for (int i = 0; i < f->ImageCount; i++) {
      SavedImage &im = f->SavedImages[i];
      GraphicsControlBlock gcb;
      ASSERT_EQ(DGifSavedExtensionToGCB(f, i, &gcb), GIF_OK);
      EXPECT_EQ(gcb.DelayTime, c.each * runs[i]) << "picture " << i;
      ColorMapObject *m = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : f->SColorMap;
      ASSERT_TRUE(m);
      std::vector<uint8_t> want = rgb(a.frames[firsts[i]]);
      for (int p = 0; p < W * H; p++) {
        GifColorType col = m->Colors[im.RasterBits[p]];
        ASSERT_TRUE(col.Red == want[p * 3] && col.Green == want[p * 3 + 1] && col.Blue == want[p * 3 + 2])
            << "picture " << i << " at (" << p % W << ", " << p / W << ")";
      }
    }
    DGifCloseFile(f, &err);
    unlink(gif.c_str());
  }

  std::string dir = scratch();
  Outcome p = frames({"--png", dir, "--every", "5", a.base + ".dump"});
  ASSERT_EQ(p.status, FRAMES_MATCH) << p.err;
  EXPECT_EQ(files(dir), (std::set<std::string>{"frame-00001.png", "frame-00006.png", "frame-00011.png"}));
  EXPECT_EQ(png_is(dir + "/frame-00006.png", rgb(a.frames[5])), "");
}

// --help and -h, wherever they stand, print the usage and every option on
// the standard output and end with status 0; docs/TESTING.md shows the
// same text.
TEST(Kit, FramesSaysHowItGoes) {
  Outcome h = frames({"--help"});
  EXPECT_EQ(h.status, FRAMES_MATCH);
  EXPECT_EQ(h.err, "");
  EXPECT_EQ(h.out.rfind("usage: zeb-frames ", 0), 0u) << h.out;
  for (const char *o : {"--script", "--limit", "--status", "--scratch", "--data", "--out", "--max", "--update",
                        "--every", "--delay", "--gif", "--png"})
    EXPECT_NE(h.out.find(o), std::string::npos) << o << " in\n" << h.out;
  for (std::vector<std::string> args : {std::vector<std::string>{"-h"}, {"golden", "--max", "2", "-h"}}) {
    Outcome r = frames(args);
    EXPECT_EQ(r.status, FRAMES_MATCH) << args.back();
    EXPECT_EQ(r.out, h.out) << args.back();
  }
  std::string doc = slurp(SOURCE_DIR "/docs/TESTING.md");
  std::string shown;
  for (const std::string &l : lines(h.out)) shown += "    " + l + "\n";
  EXPECT_NE(doc.find(shown), std::string::npos) << "docs/TESTING.md should show, indented:\n" << h.out;
}

// Each number option at its lowest accepted value and the first refused
// below it, and the highest and the first above it (a million).
TEST(Kit, FramesNumbersAtTheirBounds) {
  Outcome a = probe("", {"PROBE_FRAMES=4"});
  std::string golden = scratch();
  ASSERT_EQ(frames({"--update", golden, a.base + ".log", a.base + ".dump"}).status, FRAMES_MATCH);
  const std::vector<std::string> finished = {"--out", scratch(), golden, a.base + ".log", a.base + ".dump"};
  const struct {
    std::vector<std::string> args;
    bool taken;
  } cases[] = {
      {{"--limit", "0"}, true},   {{"--limit", "-1"}, false},    {{"--status", "0"}, true},
      {{"--status", "-1"}, false}, {{"--max", "0"}, true},        {{"--max", "-1"}, false},
      {{"--max", "1000000"}, true}, {{"--max", "1000001"}, false},
      {{"--png", scratch(), "--every", "1", golden}, true},   {{"--png", scratch(), "--every", "0", golden}, false},
      {{"--gif", scratch() + ".gif", "--delay", "1", golden}, true}, {{"--gif", scratch() + ".gif", "--delay", "0", golden}, false},
  };
  for (auto &c : cases) {
    std::vector<std::string> args = c.args;
    if (c.args[0] != "--png" && c.args[0] != "--gif") args.insert(args.end(), finished.begin(), finished.end());
    Outcome r = frames(args);
    std::string how;
    for (const std::string &s : c.args) how += " " + s;
    if (c.taken) {
      EXPECT_EQ(r.status, FRAMES_MATCH) << "zeb-frames" << how << ": " << r.out << r.err;
    } else {
      EXPECT_EQ(r.status, FRAMES_USAGE) << "zeb-frames" << how;
      EXPECT_EQ(r.err.rfind("zeb-frames: bad number\n", 0), 0u) << "zeb-frames" << how << ": " << r.err;
    }
  }
}

// Bad arguments and files that do not read end with status 2 and a reason.
TEST(Kit, FramesRefusesBadArguments) {
  const struct {
    std::vector<std::string> args;
    const char *why;
  } cases[] = {
      {{}, "missing arguments"},
      {{"--nosuch", "x"}, "unknown option --nosuch"},
      {{"golden", "--nosuch", "--", "prog"}, "unknown option --nosuch"},
      {{"--max"}, "missing value of --max"},
      {{"golden", "--max"}, "missing value of --max"},
      {{"--max", "-1", "g", "l", "d"}, "bad number"},
      {{"--gif", "x.gif"}, "--gif and --png take one dump or golden folder"},
      {{"golden", "--"}, "no program after --"},
      {{"golden", "log", "--", "prog"}, "one golden folder comes before --"},
      {{"golden", "log"}, "a finished run is a log and a dump"},
      {{"--png", "/nonexistent/dir", "/nonexistent/dump"}, "cannot read /nonexistent/dump"},
  };
  for (auto &c : cases) {
    Outcome r = frames(c.args);
    std::string args;
    for (const std::string &a : c.args) args += " " + a;
    EXPECT_EQ(r.status, FRAMES_USAGE) << "zeb-frames" << args;
    EXPECT_EQ(r.err.rfind("zeb-frames: " + std::string(c.why) + "\n", 0), 0u) << "zeb-frames" << args << ": " << r.err;
  }
}

#endif

}  // namespace
