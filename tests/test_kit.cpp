// The frames kit on a small game (kit/probe.c): scripts by key, pad slot
// and joystick button reach the pad on the frames they name, a bad script
// stops with its line, the limit stops a run, the log hashes the dumped
// frames, the run is headless unless told otherwise, a recording replays to
// the very same frames, and zeb-frames stores, compares and draws runs.
// Expectations come from the script rules and the dump, never from the
// kit's own code.
#include <gtest/gtest.h>

#ifdef ZEB_FRAMES
#include <gif_lib.h>
#include <png.h>
#endif

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

const int W = 320;
const int H = 240;
typedef std::vector<uint16_t> Frame;

// A whole file; empty when it does not read.
std::string slurp(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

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

// Runs argv with the kit's log and dump at <base>.log and <base>.dump, the
// script (when not empty) at <base>.script and env on top of ours
// ("NAME=value" sets, "NAME" unsets); reads back what it wrote.
Outcome launch(const std::vector<std::string> &argv, const std::string &script,
           const std::vector<std::string> &env = {}) {
  Outcome r;
  r.base = scratch();
  if (!script.empty()) std::ofstream(r.base + ".script") << script;
  pid_t pid = fork();
  if (pid == 0) {
    if (!script.empty()) setenv("ZEB_FRAMES_SCRIPT", (r.base + ".script").c_str(), 1);
    setenv("ZEB_FRAMES_LOG", (r.base + ".log").c_str(), 1);
    setenv("ZEB_FRAMES_DUMP", (r.base + ".dump").c_str(), 1);
    for (const std::string &e : env) {
      size_t eq = e.find('=');
      if (eq == std::string::npos) unsetenv(e.c_str());
      else setenv(e.substr(0, eq).c_str(), e.c_str() + eq + 1, 1);
    }
    if (!freopen((r.base + ".out").c_str(), "w", stdout) || !freopen((r.base + ".err").c_str(), "w", stderr))
      _exit(126);
    alarm(120);  // a run that hangs dies
    std::vector<char *> args;
    for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  int st;
  if (pid > 0 && waitpid(pid, &st, 0) == pid && WIFEXITED(st)) r.status = WEXITSTATUS(st);
  r.out = slurp(r.base + ".out");
  r.err = slurp(r.base + ".err");
  r.log = lines(slurp(r.base + ".log"));
  std::string d = slurp(r.base + ".dump");
  const uint16_t *p = (const uint16_t *)d.data();
  const uint16_t *end = p + d.size() / 2;
  while (p + 1 < end) {
    Frame f;
    for (; p + 1 < end && f.size() < (size_t)W * H; p += 2) f.insert(f.end(), p[0], p[1]);
    r.frames.push_back(std::move(f));
  }
  return r;
}

// A run of the probe game.
Outcome probe(const std::string &script, std::vector<std::string> env = {}) {
  return launch({PROBE}, script, env);
}

// The probe's pad lines: "<frame> <slots>" after each screenswap.
std::vector<std::string> pad_lines(const Outcome &r) {
  std::vector<std::string> v;
  for (const std::string &l : lines(r.out))
    if (l.compare(0, 7, "driver ")) v.push_back(l);
  return v;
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
    std::string want = std::to_string(k) + " " + std::string(19, '0');
    for (auto &c : cases)
      if (k >= c.first && k <= c.last) want[want.size() - 19 + c.slot] = '1';
    EXPECT_EQ(got[k - 1], want) << "line " << k << " (slots 0 to 18 after screenswap " << k << ")";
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
    EXPECT_EQ(r.status, 4) << c.script;
    EXPECT_EQ(r.err, want) << c.script;
    EXPECT_TRUE(r.log.empty()) << c.script << ": frames presented";
  }
  Outcome r = probe("", {"ZEB_FRAMES_SCRIPT=/nonexistent/script"});
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.err, "zeb-test: cannot open the script /nonexistent/script\n");
  r = probe("1 quit\n", {"ZEB_FRAMES_RECORD=" + scratch()});
  EXPECT_EQ(r.status, 4) << "a replay that also records";
  EXPECT_EQ(r.err, "zeb-test: ZEB_FRAMES_SCRIPT and ZEB_FRAMES_RECORD are both set: replay or record, not both\n");
}

TEST(Kit, LimitEndsARunThatWouldNotStop) {
  Outcome r = probe("", {"PROBE_FRAMES=100000", "ZEB_FRAMES_LIMIT=7"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.log.size(), 7u);
  EXPECT_EQ(r.err, "zeb-test: more than 7 frames\n");
}

// FNV-1a 64 over each pixel's low byte, then its high byte, row by row.
TEST(Kit, LogHashesEveryDumpedFrame) {
  Outcome r = probe("3 hold right 4\n5 press a\n", {"PROBE_FRAMES=12"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.frames.size(), 12u);
  ASSERT_EQ(r.log.size(), 12u);
  std::set<uint64_t> distinct;
  for (size_t k = 0; k < r.frames.size(); k++) {
    uint64_t h = 14695981039346656037ull;
    for (uint16_t p : r.frames[k]) {
      h = (h ^ (p & 255)) * 1099511628211ull;
      h = (h ^ (p >> 8)) * 1099511628211ull;
    }
    distinct.insert(h);
    char want[64];
    snprintf(want, sizeof want, "%zu %016llx", k + 1, (unsigned long long)h);
    EXPECT_EQ(r.log[k], want);
  }
  EXPECT_GT(distinct.size(), 6u) << "the frames should show the pad and the clock";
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
// clock into its frames; the recording, replayed, gives the same frames and
// the same pad on every frame, and without its clock readings it does not.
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
      for (std::string w; in >> w;) readings++;
      continue;
    }
    clockless += l + "\n";
    std::getline(in, rest);
    evs.push_back(op + rest);
  }
  std::vector<std::string> pushed = {"down right", "up right", "down a", "jdown 3", "up a",   "jup 3",
                                     "down up",    "down left", "up up", "up left", "down return", "quit"};
  EXPECT_EQ(evs, pushed);
  EXPECT_GE(readings, (long)a.log.size()) << "every frame reads the clock";

  Outcome b = probe(script, env);
  EXPECT_EQ(b.status, 2) << b.err;
  EXPECT_EQ(b.err, "");
  EXPECT_EQ(b.log, a.log);
  EXPECT_EQ(pad_lines(b), pad_lines(a));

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

// A run of zeb-frames, ZEB_FRAMES_UPDATE unset.
Outcome frames(const std::vector<std::string> &args, std::vector<std::string> env = {}) {
  std::vector<std::string> argv = {ZEB_FRAMES};
  argv.insert(argv.end(), args.begin(), args.end());
  env.push_back("ZEB_FRAMES_UPDATE");
  return launch(argv, "", env);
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
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("no golden run in " + golden), std::string::npos) << none.err;

  Outcome st = frames({"--script", sa, "--out", out, "--update", golden, "--", PROBE}, env);
  ASSERT_EQ(st.status, 0) << st.err;
  Outcome a = probe(slurp(sa), env);  // the same run, for its frames
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(lines(slurp(golden + "/frames.log")), a.log);
  std::set<std::string> want;
  for (const std::string &l : a.log) want.insert(l.substr(l.find(' ') + 1) + ".png");
  want.insert("frames.log");
  EXPECT_EQ(files(golden), want) << "one picture per distinct frame";
  for (size_t k = 0; k < a.log.size(); k++)
    EXPECT_EQ(png_is(golden + "/" + a.log[k].substr(a.log[k].find(' ') + 1) + ".png", rgb(a.frames[k])), "");

  Outcome same = frames({"--script", sa, "--out", out, golden, "--", PROBE}, env);
  EXPECT_EQ(same.status, 0) << same.out << same.err;

  Outcome b = probe(slurp(sb), env);
  ASSERT_EQ(b.status, 0);
  std::vector<size_t> differ;
  for (size_t k = 0; k < a.log.size(); k++)
    if (a.log[k] != b.log[k]) differ.push_back(k + 1);
  ASSERT_GE(differ.size(), 2u);
  Outcome diff = frames({"--script", sb, "--out", out, "--max", "2", golden, "--", PROBE}, env);
  EXPECT_EQ(diff.status, 1);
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
  EXPECT_EQ(longer.status, 1);
  EXPECT_NE(longer.out.find("this run presented 18, the golden run 16"), std::string::npos) << longer.out;

  Outcome bad = frames({"--script", sb, "--out", out, golden, "--", PROBE}, {"PROBE_FRAMES=100000", "ZEB_FRAMES_LIMIT=5"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("ended with status 3 instead of 0"), std::string::npos) << bad.err;

  // A finished run's log and dump compare the same way.
  Outcome again = frames({"--out", out, golden, a.base + ".log", a.base + ".dump"});
  EXPECT_EQ(again.status, 0) << again.err;
}

TEST(Kit, FramesMakesAnimationsAndPictures) {
  Outcome a = probe("2 hold right 6\n4 press a\n", {"PROBE_FRAMES=12"});
  ASSERT_EQ(a.status, 0);
  std::string dir = scratch();
  std::string gif = dir + ".gif";
  Outcome g = frames({"--gif", gif, a.base + ".dump"});
  ASSERT_EQ(g.status, 0) << g.err;
  int err;
  GifFileType *f = DGifOpenFileName(gif.c_str(), &err);
  ASSERT_TRUE(f);
  ASSERT_EQ(DGifSlurp(f), GIF_OK);
  // Consecutive equal frames make one picture, shown that much longer.
  std::vector<int> runs;
  for (size_t k = 0; k < a.frames.size(); k++)
    if (k && a.frames[k] == a.frames[k - 1]) runs.back()++;
    else runs.push_back(1);
  ASSERT_EQ(f->ImageCount, (int)runs.size());
  size_t k = 0;
  for (int i = 0; i < f->ImageCount; k += runs[i], i++) {
    SavedImage &im = f->SavedImages[i];
    GraphicsControlBlock gcb;
    ASSERT_EQ(DGifSavedExtensionToGCB(f, i, &gcb), GIF_OK);
    EXPECT_EQ(gcb.DelayTime, 2 * runs[i]) << "picture " << i;
    ColorMapObject *m = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : f->SColorMap;
    ASSERT_TRUE(m);
    std::vector<uint8_t> want = rgb(a.frames[k]);
    for (int p = 0; p < W * H; p++) {
      GifColorType c = m->Colors[im.RasterBits[p]];
      ASSERT_TRUE(c.Red == want[p * 3] && c.Green == want[p * 3 + 1] && c.Blue == want[p * 3 + 2])
          << "picture " << i << " at (" << p % W << ", " << p / W << ")";
    }
  }
  DGifCloseFile(f, &err);
  unlink(gif.c_str());

  Outcome p = frames({"--png", dir, "--every", "5", a.base + ".dump"});
  ASSERT_EQ(p.status, 0) << p.err;
  EXPECT_EQ(files(dir), (std::set<std::string>{"frame-00001.png", "frame-00006.png", "frame-00011.png"}));
  EXPECT_EQ(png_is(dir + "/frame-00006.png", rgb(a.frames[5])), "");
}

// Bad arguments and files that do not read end with status 2 and a reason.
TEST(Kit, FramesRefusesBadArguments) {
  const struct {
    std::vector<std::string> args;
    const char *why;
  } cases[] = {
      {{}, "missing arguments"},
      {{"--nosuch", "x"}, "unknown option --nosuch"},
      {{"--max"}, "missing value of --max"},
      {{"--max", "-1", "g", "l", "d"}, "bad number"},
      {{"--gif", "x.gif"}, "--gif and --png take one dump"},
      {{"golden", "--"}, "no program after --"},
      {{"golden", "log"}, "a finished run is a log and a dump"},
      {{"--png", "/nonexistent/dir", "/nonexistent/dump"}, "cannot read /nonexistent/dump"},
  };
  for (auto &c : cases) {
    Outcome r = frames(c.args);
    std::string args;
    for (const std::string &a : c.args) args += " " + a;
    EXPECT_EQ(r.status, 2) << "zeb-frames" << args;
    EXPECT_EQ(r.err.rfind("zeb-frames: " + std::string(c.why) + "\n", 0), 0u) << "zeb-frames" << args << ": " << r.err;
  }
}

#endif

}  // namespace
