// The demo's stages frame by frame: the demo runs in a child process with
// its clock, input and present scripted by the frames kit, and every frame
// it presents is compared with a picture built here from the labels, the
// picture file and the drawing rules, never with the library's own drawing.
#include "formats.h"
#include "support/files.h"
#include "support/launch.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const int W = FRAME_W;
const int H = FRAME_H;

// Colours as the demo asks for them: r/8, g/8, b/8 in bits 11, 6 and 0.
uint16_t rgb(int r, int g, int b) { return (uint16_t)((r / 8) << 11 | (g / 8) << 6 | b / 8); }
const uint16_t BLACK = 0;
const uint16_t WHITE = rgb(255, 255, 255);
const uint16_t RED = rgb(255, 0, 0);
const uint16_t BLUE = rgb(0, 0, 255);

// ---------------------------------------------------------------- images

// A label as SDL_ttf renders it: which pixels the text covers.
struct Mask {
  int w = 0;
  int h = 0;
  std::vector<bool> on;
};

Mask label(const char *str, int size) {
  Mask m;
  if (!TTF_WasInit() && TTF_Init() < 0) return m;
  TTF_Font *f = TTF_OpenFont(DATA_DIR "/DejaVuSans.ttf", size);
  if (!f) return m;
  SDL_Color c = {255, 255, 255, 0};
  SDL_Surface *s = TTF_RenderText_Solid(f, str, c);
  TTF_CloseFont(f);
  if (!s) return m;
  m.w = s->w;
  m.h = s->h;
  for (int y = 0; y < s->h; y++)
    for (int x = 0; x < s->w; x++) m.on.push_back(((Uint8 *)s->pixels)[y * s->pitch + x] != 0);
  SDL_FreeSurface(s);
  return m;
}

// The picture file in 5-6-5 pixels.
struct Pic {
  int w = 0;
  int h = 0;
  Frame px;
};

Pic picture() {
  Pic p;
  SDL_Surface *img = IMG_Load(DATA_DIR "/morlo.jpg");
  SDL_Surface *fmt = SDL_CreateRGBSurface(0, 1, 1, 16, 0xF800, 0x07E0, 0x001F, 0);
  SDL_Surface *s = img && fmt ? SDL_ConvertSurface(img, fmt->format, 0) : NULL;
  if (s) {
    p.w = s->w;
    p.h = s->h;
    for (int y = 0; y < s->h; y++)
      for (int x = 0; x < s->w; x++) p.px.push_back(((Uint16 *)((Uint8 *)s->pixels + y * s->pitch))[x]);
  }
  SDL_FreeSurface(s);
  SDL_FreeSurface(fmt);
  SDL_FreeSurface(img);
  return p;
}

bool on(int x, int y) { return x >= 0 && x < W && y >= 0 && y < H; }
void set(Frame &f, int x, int y, uint16_t c) {
  if (on(x, y)) f[y * W + x] = c;
}
void fill(Frame &f, int x, int y, int w, int h, uint16_t c) {
  for (int j = y; j < y + h; j++)
    for (int i = x; i < x + w; i++) set(f, i, j, c);
}
void stamp(Frame &f, const Mask &m, int x, int y, uint16_t c) {
  for (int j = 0; j < m.h; j++)
    for (int i = 0; i < m.w; i++)
      if (m.on[j * m.w + i]) set(f, x + i, y + j, c);
}
void put(Frame &f, const Pic &p, int x, int y) {
  for (int j = 0; j < p.h; j++)
    for (int i = 0; i < p.w; i++) set(f, x + i, y + j, p.px[j * p.w + i]);
}

// "frame 12: 3 pixels differ, first (4, 5) 0x1234 instead of 0xffdf".
std::string differ(const Frame &got, const Frame &want) {
  if (got.size() == want.size() && !memcmp(got.data(), want.data(), got.size() * 2)) return "";
  if (got.size() != want.size()) return "frame of " + std::to_string(got.size()) + " pixels";
  int n = 0;
  int first = -1;
  for (int i = 0; i < W * H; i++)
    if (got[i] != want[i] && n++ == 0) first = i;
  if (!n) return "";
  char buf[128];
  snprintf(buf, sizeof buf, "%d pixels differ, first (%d, %d) 0x%04x instead of 0x%04x", n, first % W,
           first / W, got[first], want[first]);
  return buf;
}

// ---------------------------------------------------------------- runs

struct Result {
  int status = -1;  // exit status; -1 when the child did not exit
  std::vector<Frame> frames;
  std::vector<std::string> log;
  std::string err;
};

// One run of a demo build on a script, in dir: the data directory or an
// empty one.
struct Job {
  const char *prog;
  std::string script;
  std::string dir;
  bool dump = true;  // read back the frames, not only the log
  int draw_ms = 0;   // the time every frame takes to draw
};

// Runs the jobs side by side through launch.h (each spends most of its
// time in SDL's audio shutdown) and reads back what each presented.
std::vector<Result> run_all(const std::vector<Job> &jobs) {
  static int serial;
  std::vector<std::string> bases;
  std::vector<Proc> procs;
  for (const Job &j : jobs) {
    std::string base = tmpdir() + "/frames_" + std::to_string(serial++);
    bases.push_back(base);
    std::ofstream(base + ".script") << j.script;
    Launch l = {.argv = {j.prog},
                .env = {"ZEB_FRAMES_SCRIPT=" + base + ".script", "ZEB_FRAMES_LOG=" + base + ".log",
                        "ZEB_FRAMES_LIMIT=5000", "ZEB_FRAMES_DRAW_MS=" + std::to_string(j.draw_ms)},
                .dir = j.dir};
    if (j.dump) l.env.push_back("ZEB_FRAMES_DUMP=" + base + ".dump");
    procs.push_back(spawn(l));
  }
  std::vector<Ended> ends = await_all(procs, 240000);
  std::vector<Result> out;
  for (size_t i = 0; i < jobs.size(); i++) {
    Result r;
    r.status = ends[i].status;
    r.frames = dump_frames(slurp(bases[i] + ".dump"));
    std::istringstream log(slurp(bases[i] + ".log"));
    for (std::string l; std::getline(log, l);) r.log.push_back(l);
    r.err = ends[i].status < 0 ? how(ends[i]) + "\n" + ends[i].err : ends[i].err;
    for (const char *ext : {".script", ".log", ".dump"}) unlink((bases[i] + ext).c_str());
    out.push_back(std::move(r));
  }
  return out;
}

Result run(const char *prog, const std::string &script, const std::string &dir) {
  return std::move(run_all({{prog, script, dir}})[0]);
}

// ---------------------------------------------------------------- plans

// A run through every stage, in frames. A frame shows the pad as the kit
// delivered it up to two frames before: an event queued after frame n is
// read while frame n + 1 is presented and drawn into frame n + 2. So a slot
// that frames a to b show held is pressed after frame a - 2 and released
// after frame b - 1, and a stage that ends on what it sees after frame e
// gets its event after frame e - 1.
struct Hold {
  const char *key;  // a key of the kit's script, "start", or "j<n>" for joystick button n
  int a;  // the first pad test frame (0-based) that shows the slot held
  int b;  // and the last
};

struct Plan {
  bool joystick;       // start is joystick button 8, not Return
  int held_from;       // start is pressed after this frame of the title...
  int prompt;          // ...and the prompt is shown this many frames (0: not held)
  std::vector<Hold> pad;  // the last entry is start, whose release ends the test
  std::vector<int> taps;  // pad frames after which start goes down and up at once
  int setup[7];        // set-up frames of galleries 2 to 7 and the closing scroll
  int shapes[7];       // frames of each gallery
  int press;    // the closing scroll frame after which start is seen down
  int release;  // and up
};

struct Stage {
  int first;  // the first frame, from 1
  int last;   // and the last, included
};

// Where each stage falls: title, prompt, pad test, then for g = 0..6 the
// set-up and the gallery, then the closing set-up and scroll.
struct Layout {
  Stage title;
  Stage prompt;
  Stage pad;
  Stage setup[8];
  Stage gallery[7];
  Stage scroll;
  std::string script;
};

Layout layout(const Plan &p) {
  Layout l;
  std::ostringstream s;
  auto ev = [&](int n, const char *what, const char *key) { s << n << " " << what << " " << key << "\n"; };
  const char *sd = p.joystick ? "jdown" : "down";
  const char *su = p.joystick ? "jup" : "up";
  const char *sk = p.joystick ? "8" : "return";
  auto start = [&](int n, bool down) { ev(n, down ? sd : su, sk); };

  l.title = {1, 250};
  l.prompt = {251, 250 + p.prompt};
  if (p.prompt) {
    start(p.held_from, true);
    start(l.prompt.last - 1, false);
  }
  int p0 = l.prompt.last + 1;
  for (const Hold &h : p.pad) {
    bool st = !strcmp(h.key, "start");
    bool js = h.key[0] == 'j';
    const char *key = st ? sk : js ? h.key + 1 : h.key;
    ev(p0 + h.a - 2, st ? sd : js ? "jdown" : "down", key);
    ev(p0 + h.b - 1, st ? su : js ? "jup" : "up", key);
  }
  for (int t : p.taps) start(p0 + t, true), start(p0 + t, false);
  l.pad = {p0, p0 + p.pad.back().b};
  int next = l.pad.last + 1;
  l.setup[0] = {next, next - 1};
  for (int g = 0; g < 8; g++) {
    if (g) {
      l.setup[g] = {next, next + p.setup[g - 1] - 1};
      start(l.setup[g].last - 1, false);
      next = l.setup[g].last + 1;
    }
    if (g == 7) break;
    l.gallery[g] = {next, next + p.shapes[g] - 1};
    start(l.gallery[g].last - 1, true);
    next = l.gallery[g].last + 1;
  }
  l.scroll = {next, next + p.release};
  start(next + p.press - 1, true);
  start(next + p.release - 1, false);
  l.script = s.str();
  return l;
}

// The slots a pad test frame shows held: the holds covering it, and each
// diagonal while both of its arrow keys are held (the plans hold no
// joystick button together with keys).
std::set<int> held(const Plan &p, int f) {
  static const struct {
    const char *key;
    int slot;
  } slots[] = {{"up", 0},      {"left", 2},   {"down", 4},      {"right", 6},      {"start", 8},
               {"space", 9},   {"lshift", 10}, {"rshift", 11},  {"a", 12},         {"s", 13},
               {"d", 14},      {"f", 15},      {"pageup", 16},  {"pagedown", 17},  {"rctrl", 18}};
  std::set<int> s;
  for (const Hold &h : p.pad)
    if (f >= h.a && f <= h.b && h.key[0] == 'j')
      s.insert(atoi(h.key + 1));
    else if (f >= h.a && f <= h.b)
      for (auto &k : slots)
        if (!strcmp(k.key, h.key)) s.insert(k.slot);
  static const int diag[4][3] = {{1, 0, 2}, {3, 4, 2}, {5, 4, 6}, {7, 0, 6}};
  for (auto &d : diag)
    if (s.count(d[1]) && s.count(d[2])) s.insert(d[0]);
  return s;
}

// The pad test's boxes: slot, x, y, width, height.
const int BOXES[19][5] = {
    {0, 100, 50, 20, 20},   {1, 50, 50, 20, 20},    {2, 50, 100, 20, 20},   {3, 50, 150, 20, 20},
    {4, 100, 150, 20, 20},  {5, 150, 150, 20, 20},  {6, 150, 100, 20, 20},  {7, 150, 50, 20, 20},
    {18, 100, 100, 20, 20}, {12, 200, 100, 20, 20}, {14, 225, 125, 20, 20}, {15, 225, 75, 20, 20},
    {13, 250, 100, 20, 20}, {10, 50, 10, 40, 10},   {11, 230, 10, 40, 10},  {8, 240, 170, 30, 15},
    {9, 200, 170, 30, 15},  {17, 75, 180, 30, 10},  {16, 115, 180, 30, 10},
};

// ---------------------------------------------------------------- galleries

// One gallery shape: its colour and its random arguments, taken from rand
// in the target's order (desktop: colour first; handheld: colour last).
struct Shape {
  uint16_t colour;
  int a[4];
};

const int MODULI[7][4] = {{320, 240, 320, 240}, {320, 240, 320, 240}, {320, 240, 320, 240},
                          {320, 240, 100, 0},   {320, 240, 100, 0},   {320, 240, 320, 240},
                          {320, 240, 320, 240}};

// The shapes of all galleries in a run, per gallery, from the C library's
// unseeded sequence (the same as seed 1).
std::vector<std::vector<Shape>> shapes(const Plan &p, bool handheld) {
  srand(1);
  std::vector<std::vector<Shape>> all(7);
  for (int g = 0; g < 7; g++)
    for (int i = 0; i < p.shapes[g]; i++) {
      Shape s = {0, {0, 0, 0, 0}};
      auto colour = [&] {
        int r = rand() % 255;
        int gr = rand() % 255;
        int b = rand() % 255;
        s.colour = rgb(r, gr, b);
      };
      if (!handheld) colour();
      for (int k = 0; k < 4 && MODULI[g][k]; k++) s.a[k] = rand() % MODULI[g][k];
      if (handheld) colour();
      all[g].push_back(s);
    }
  return all;
}

// Checks one gallery frame against the frame before it: only the new
// shape's pixels changed, all to its colour, inside its bounding box, and
// the pixels the shape always sets (line ends, box corners, the extreme
// points of circles and ellipses, their centres when filled) hold its
// colour. Filled boxes are checked whole.
std::string check_shape(int g, const Shape &s, const Frame &before, const Frame &got) {
  const int *a = s.a;
  std::vector<std::pair<int, int>> sure;
  int x0;  // the bounding box's top left corner
  int y0;
  int x1;  // and its bottom right one, included
  int y1;
  bool empty = false;
  switch (g) {
  case 0:
    sure = {{a[0], a[1]}, {a[2], a[3]}};
    x0 = std::min(a[0], a[2]), x1 = std::max(a[0], a[2]);
    y0 = std::min(a[1], a[3]), y1 = std::max(a[1], a[3]);
    break;
  case 1:
    sure = {{a[0], a[1]}, {a[0] + a[2], a[1]}, {a[0], a[1] + a[3]}, {a[0] + a[2], a[1] + a[3]}};
    x0 = a[0], y0 = a[1], x1 = a[0] + a[2], y1 = a[1] + a[3];
    break;
  case 2: {
    Frame want = before;
    fill(want, a[0], a[1], a[2], a[3], s.colour);
    return differ(got, want);
  }
  case 3:
  case 4:
  case 5:
  case 6: {
    int rx = a[2];
    int ry = g < 5 ? a[2] : a[3];
    empty = rx <= 0 || ry <= 0;
    sure = {{a[0] - (rx - 1), a[1]}, {a[0] + rx - 1, a[1]}, {a[0], a[1] - (ry - 1)}, {a[0], a[1] + ry - 1}};
    if (g == 4 || g == 6) sure.push_back({a[0], a[1]});
    x0 = a[0] - (rx - 1), x1 = a[0] + rx - 1, y0 = a[1] - (ry - 1), y1 = a[1] + ry - 1;
    break;
  }
  default: return "no such gallery";
  }
  if (empty) return differ(got, before);
  char buf[160];
  for (int i = 0; i < W * H; i++) {
    int x = i % W;
    int y = i / W;
    if (got[i] != before[i] && (got[i] != s.colour || x < x0 || x > x1 || y < y0 || y > y1)) {
      snprintf(buf, sizeof buf, "(%d, %d) became 0x%04x; shape colour 0x%04x, box %d,%d-%d,%d", x, y, got[i],
               s.colour, x0, y0, x1, y1);
      return buf;
    }
  }
  for (auto [x, y] : sure)
    if (on(x, y) && got[y * W + x] != s.colour) {
      snprintf(buf, sizeof buf, "(%d, %d) is 0x%04x, not the shape colour 0x%04x", x, y, got[y * W + x],
               s.colour);
      return buf;
    }
  return "";
}

// ---------------------------------------------------------------- whole runs

struct Look {
  Mask title;
  Mask prompt;
  Pic pic;
};

const Look &look(bool data) {
  static Look with = {label("welcome ZEB demo", 30), label("press start", 10), picture()};
  static Look without;
  return data ? with : without;
}

// Every presented frame of a run through all stages, against the plan.
void check_run(const Plan &p, const Result &r, bool handheld, bool data) {
  Layout l = layout(p);
  const Look &lk = look(data);
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ((int)r.frames.size(), l.scroll.last) << "frames presented";
  ASSERT_EQ(r.log.size(), r.frames.size());
  auto frame = [&](int n) -> const Frame & { return r.frames[n - 1]; };

  Frame want(W * H);
  for (int n = l.title.first; n <= l.title.last; n++) {
    std::fill(want.begin(), want.end(), BLACK);
    stamp(want, lk.title, 10, n - 11, RED);
    ASSERT_EQ(differ(frame(n), want), "") << "title frame " << n;
  }
  stamp(want, lk.prompt, 10, 220, BLUE);
  for (int n = l.prompt.first; n <= l.prompt.last; n++)
    ASSERT_EQ(differ(frame(n), want), "") << "prompt frame " << n;

  for (int n = l.pad.first; n <= l.pad.last; n++) {
    std::set<int> s = held(p, n - l.pad.first);
    std::fill(want.begin(), want.end(), BLACK);
    for (auto &b : BOXES) fill(want, b[1], b[2], b[3], b[4], s.count(b[0]) ? RED : WHITE);
    stamp(want, lk.prompt, 10, 220, BLUE);
    ASSERT_EQ(differ(frame(n), want), "") << "pad test frame " << n;
  }

  auto all = shapes(p, handheld);
  Frame setup(W * H, WHITE);
  stamp(setup, lk.prompt, 10, 220, BLUE);
  for (int g = 0; g < 7; g++) {
    for (int n = l.setup[g].first; n <= l.setup[g].last; n++)
      ASSERT_EQ(differ(frame(n), setup), "") << "set-up frame " << n << " of gallery " << g + 1;
    const Frame *before = &setup;
    for (int n = l.gallery[g].first; n <= l.gallery[g].last; n++) {
      ASSERT_EQ(check_shape(g, all[g][n - l.gallery[g].first], *before, frame(n)), "")
          << "frame " << n << ", shape " << n - l.gallery[g].first << " of gallery " << g + 1;
      before = &frame(n);
    }
    EXPECT_NE(differ(*before, setup), "") << "gallery " << g + 1 << " shows no shape";
  }

  Frame canvas(W * H, WHITE);
  for (int n = l.setup[7].first; n <= l.setup[7].last; n++)
    ASSERT_EQ(differ(frame(n), canvas), "") << "closing set-up frame " << n;
  for (int n = l.scroll.first; n <= l.scroll.last; n++) {
    put(canvas, lk.pic, -64 + (n - l.scroll.first) % 384, 100);
    want = canvas;
    stamp(want, lk.prompt, 10, 220, BLUE);
    ASSERT_EQ(differ(frame(n), want), "") << "closing scroll frame " << n;
  }
}

// Desktop: start held from the first title frame, keys for everything, the
// diagonals from pairs of arrows, a press and release of start that one
// frame reads (never seen), a long hold through a set-up, and the closing
// press in the first pass with its release in the second.
const Plan DESKTOP = {
    false, 0, 5,
    {{"up", 4, 9}, {"left", 7, 12}, {"down", 13, 17}, {"right", 14, 18}, {"space", 14, 14},
     {"lshift", 14, 15}, {"rshift", 14, 16}, {"a", 14, 17}, {"s", 15, 15}, {"d", 15, 16}, {"f", 15, 17},
     {"pageup", 16, 16}, {"pagedown", 16, 17}, {"rctrl", 17, 17}, {"down", 20, 23}, {"left", 21, 24},
     {"start", 30, 34}},
    {25},
    {3, 1, 30, 1, 2, 1, 4},
    {4, 1, 3, 2, 1, 3, 2},
    300, 404,
};

// Handheld: start is joystick button 8 and not held when the title ends,
// so the pad test follows the title at once; button 3 lights its own box;
// the same gallery lengths.
const Plan HANDHELD = {
    true, 0, 0,
    {{"up", 2, 4}, {"right", 3, 5}, {"j3", 7, 7}, {"start", 8, 8}},
    {},
    {1, 2, 1, 1, 5, 1, 1},
    {4, 1, 3, 2, 1, 3, 2},
    10, 390,
};

// The log lines of a run's gallery frames, without their frame numbers.
std::vector<std::string> gallery_hashes(const Plan &p, const Result &r) {
  Layout l = layout(p);
  std::vector<std::string> v;
  for (const Stage &g : l.gallery)
    for (int n = g.first; n <= g.last && n <= (int)r.log.size(); n++)
      v.push_back(r.log[n - 1].substr(r.log[n - 1].find(' ')));
  return v;
}

TEST(Frames, DesktopRunThroughEveryStage) {
  Result r = run(FRAMES_DESKTOP, layout(DESKTOP).script, DATA_DIR);
  check_run(DESKTOP, r, false, true);
}

TEST(Frames, HandheldRunThroughEveryStage) {
  Result r = run(FRAMES_HANDHELD, layout(HANDHELD).script, DATA_DIR);
  check_run(HANDHELD, r, true, true);
}

// No labels and no picture: the same stages and frames with nothing pasted.
TEST(Frames, WithoutDataFiles) {
  std::string dir = testing::TempDir() + "zeb_frames_nodata_XXXXXX";
  ASSERT_TRUE(mkdtemp(dir.data()));
  Result r = run(FRAMES_DESKTOP, layout(DESKTOP).script, dir);
  rmdir(dir.c_str());
  check_run(DESKTOP, r, false, false);
}

TEST(Frames, TitleLabelScrollsFromMinusTenTo239) {
  const Mask &m = look(true).title;
  ASSERT_GT(m.h, 10);
  Result r = run(FRAMES_DESKTOP, "260 quit\n", DATA_DIR);
  ASSERT_EQ(r.status, 2);
  ASSERT_EQ(r.frames.size(), 260u);
  auto ink = [&](int j) { return std::count(m.on.begin() + j * m.w, m.on.begin() + (j + 1) * m.w, true); };
  for (int n = 1; n <= 250; n++) {
    int y = n - 11;
    int first = -1;
    int want = -1;
    for (int i = 0; i < W * H && first < 0; i++)
      if (r.frames[n - 1][i] == RED) first = i / W;
    for (int j = std::max(0, -y); j < m.h && y + j < H && want < 0; j++)
      if (ink(j)) want = y + j;
    ASSERT_EQ(first, want) << "topmost red row of title frame " << n;
  }
  // The last frame holds exactly the label's top row, at y = 239 (SDL_ttf
  // leaves the top rows of this label blank, so there it is all black).
  EXPECT_EQ(std::count(r.frames[249].begin(), r.frames[249].end(), RED), ink(0));
  EXPECT_EQ(std::count(r.frames[249].begin() + 239 * W, r.frames[249].end(), RED), ink(0));
}

// The two targets draw different shapes from the same random numbers, and
// each draws the same ones on every run.
TEST(Frames, TargetsOrderRandDifferently) {
  std::string s = layout(DESKTOP).script;
  std::vector<Result> r = run_all({{FRAMES_DESKTOP, s, DATA_DIR, false},
                                   {FRAMES_DESKTOP, s, DATA_DIR, false},
                                   {FRAMES_HANDHELD, s, DATA_DIR, false},
                                   {FRAMES_HANDHELD, s, DATA_DIR, false}});
  const Result &d1 = r[0];
  const Result &d2 = r[1];
  const Result &h1 = r[2];
  const Result &h2 = r[3];
  ASSERT_EQ(d1.status, 0);
  ASSERT_EQ(h1.status, 0);
  EXPECT_EQ(d1.log, d2.log);
  EXPECT_EQ(h1.log, h2.log);
  std::vector<std::string> d = gallery_hashes(DESKTOP, d1);
  std::vector<std::string> h = gallery_hashes(DESKTOP, h1);
  ASSERT_EQ(d.size(), 16u);
  ASSERT_EQ(h.size(), d.size());
  for (size_t i = 0; i < d.size(); i++) EXPECT_NE(d[i], h[i]) << "gallery frame " << i;
}

// A quit request in any stage ends the run at once with status 2: the frame
// being drawn is not presented and the frames before it are the usual ones.
// Every stage gets a closed window; every other one Ctrl+C as well.
TEST(Frames, QuitInEveryStage) {
  Layout l = layout(DESKTOP);
  struct {
    const char *stage;
    int frame;  // the first frame not presented
  } cases[] = {
      {"title", 100},
      {"prompt", l.prompt.first + 2},
      {"pad test", l.pad.first + 10},
      {"lines", l.gallery[0].first + 1},
      {"set-up of box outlines", l.setup[1].first},
      {"filled boxes", l.gallery[2].first + 2},
      {"set-up of circles", l.setup[3].first + 10},
      {"filled circles", l.gallery[4].first},
      {"ellipses", l.gallery[5].first + 1},
      {"filled ellipses, the press frame", l.gallery[6].last},
      {"closing set-up", l.setup[7].first + 1},
      {"closing scroll, second pass", l.scroll.first + 390},
      {"closing scroll, last frame", l.scroll.last},
  };
  std::vector<Job> jobs = {{FRAMES_DESKTOP, l.script, DATA_DIR, false}};
  std::vector<std::pair<int, const char *>> what;  // case, how
  for (int i = 0; i < (int)std::size(cases); i++)
    for (const char *how : {"quit", "down c ctrl"})
      if (how[0] == 'q' || i % 2) {
        std::string ev = std::to_string(cases[i].frame - 1) + " " + how + "\n";
        jobs.push_back({FRAMES_DESKTOP, l.script + ev, DATA_DIR, false});
        what.push_back({i, how});
      }
  std::vector<Result> r = run_all(jobs);
  const Result &whole = r[0];
  ASSERT_EQ(whole.status, 0);
  for (size_t k = 0; k < what.size(); k++) {
    const Result &q = r[k + 1];
    SCOPED_TRACE(std::string(cases[what[k].first].stage) + ", " + what[k].second);
    EXPECT_EQ(q.status, 2);
    ASSERT_EQ((int)q.log.size(), cases[what[k].first].frame - 1);
    EXPECT_TRUE(std::equal(q.log.begin(), q.log.end(), whole.log.begin()));
  }
}

// Frames that take 2 ms or more to draw reach screenswap after their
// deadline, and each call still takes the input queued before it: every slow
// run presents the very frames of the fast run, through every stage on key
// presses and releases and on joystick buttons, and a window close, Ctrl+C
// and both signals end it at the same frame. The slowest desktop run is also
// checked frame by frame.
TEST(Frames, SlowFramesSeeEveryInput) {
  Layout d = layout(DESKTOP), h = layout(HANDHELD);
  const int stop = d.pad.first + 10;  // the first frame a quit leaves out
  const char *quits[] = {"quit", "down c ctrl", "signal INT", "signal TERM"};
  const int speeds[] = {0, 2, 3, 6, 20};
  std::vector<Job> jobs;
  for (int ms : speeds) {
    jobs.push_back({FRAMES_DESKTOP, d.script, DATA_DIR, ms == 20, ms});
    jobs.push_back({FRAMES_HANDHELD, h.script, DATA_DIR, false, ms});
    for (const char *how : quits)
      jobs.push_back({FRAMES_DESKTOP, d.script + std::to_string(stop - 1) + " " + how + "\n", DATA_DIR, false, ms});
  }
  std::vector<Result> r = run_all(jobs);
  const size_t per = 2 + std::size(quits);
  const Result &desk = r[0];
  const Result &hand = r[1];
  ASSERT_EQ(desk.status, 0) << desk.err;
  ASSERT_EQ((int)desk.log.size(), d.scroll.last);
  ASSERT_EQ(hand.status, 0) << hand.err;
  ASSERT_EQ((int)hand.log.size(), h.scroll.last);
  for (size_t k = 0; k < std::size(speeds); k++) {
    SCOPED_TRACE(std::to_string(speeds[k]) + " ms frames");
    const Result *q = &r[k * per];
    if (k > 0) {  // the fast runs are the reference
      EXPECT_EQ(q[0].status, 0) << "desktop run: " << q[0].err;
      EXPECT_EQ(q[0].log, desk.log) << "desktop run";
      EXPECT_EQ(q[1].status, 0) << "handheld run: " << q[1].err;
      EXPECT_EQ(q[1].log, hand.log) << "handheld run";
    }
    for (size_t i = 0; i < std::size(quits); i++) {
      const Result &e = q[2 + i];
      EXPECT_EQ(e.status, 2) << quits[i];
      EXPECT_EQ((int)e.log.size(), stop - 1) << quits[i];
      EXPECT_TRUE(std::equal(e.log.begin(), e.log.end(), desk.log.begin())) << quits[i];
    }
  }
  check_run(DESKTOP, r[(std::size(speeds) - 1) * per], false, true);
}

}  // namespace
