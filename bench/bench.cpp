// zebbench: each drawing call against the nearest SDL_gfx primitive on the
// same pre-generated shapes and the same 320x240x16 software surface, the
// demo's drawing per stage, and the frame loop's present-to-present times.
//
//   zebbench [benchmark flags] [--md FILE] [--csv FILE]  timings; tables to FILE
//   zebbench --frames N   N presents: intervals between them (microseconds)
//   zebbench --count N    each shape set N times, one callgrind dump per set
//   zebbench --pixels     shapes and pixels set per shape set and side
#include "zeb.h"

#include <SDL_gfxPrimitives.h>
#include <benchmark/benchmark.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name) (void)(name)
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

extern "C" void line_gp2x(SDL_Surface *s, int x1, int y1, int x2, int y2, int colour);

// One shape: a position, two sizes (or a line's second end), our colour and
// the same colour as SDL_gfx's RGBA.
struct Shape {
  int x, y, a, b, c;
  Uint32 rgba;
};

enum Kind { PT, HRUN, VRUN, SEG, RECT, CIRC, ELL, FULL };
enum { DEMO, SMALL, LARGE, CLIPPED, OUTSIDE, SCREEN, NSETS };
static const char *setname[NSETS] = {"demo", "small", "large", "clipped", "outside", "screen"};
static const int NSHAPES = 2048;

// The demo's moduli for each kind's random arguments, in call order (0 ends);
// points and vertical runs, which the demo does not draw, get the same kind.
static const int moduli[8][4] = {{320, 240}, {320, 240, 320}, {320, 240, 240}, {320, 240, 320, 240},
                                 {320, 240, 320, 240}, {320, 240, 100}, {320, 240, 320, 240}, {0}};

static bool has(Kind k, int set) {
  if (k == FULL || set == SCREEN) return k == FULL && set == SCREEN;
  return k != PT || set == DEMO || set == CLIPPED || set == OUTSIDE;
}

// The least of a benchmark's repetitions: the one the shared machine
// disturbed least.
static double least(const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }

static Uint32 rgba(int c) {
  Uint32 r = (c >> 11 & 31) << 3, g = (c >> 5 & 63) << 2, b = (c & 31) << 3;
  return r << 24 | g << 16 | b << 8 | 255;
}

// One frame's shape the way the desktop demo picks it: colour, then geometry.
static Shape demoshape(Kind k) {
  Shape s = {0, 0, 0, 0, 0, 0};
  int r = rand() % 255, g = rand() % 255, b = rand() % 255;
  s.c = rgb(r, g, b);
  int *v[4] = {&s.x, &s.y, &s.a, &s.b};
  for (int i = 0; i < 4 && moduli[k][i]; i++) *v[i] = rand() % moduli[k][i];
  s.rgba = rgba(s.c);
  return s;
}

static int U(std::mt19937 &g, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); }

// A run of n-pixel axis at offset q across an m-pixel one: start p, length len.
static void runshape(int set, std::mt19937 &g, int n, int m, int *p, int *q, int *len) {
  *q = U(g, 0, m - 1);
  *p = U(g, 0, n - 1);
  switch (set) {
  case SMALL: *p = U(g, 0, n - 9), *len = U(g, 1, 8); break;
  case LARGE: *p = U(g, 0, 19), *len = U(g, n - 40, n - *p); break;
  case CLIPPED:
    if (U(g, 0, 1)) *p = U(g, -n, -1), *len = U(g, 1 - *p, 2 * n);
    else *len = U(g, n - *p + 1, 2 * n);
    break;
  case OUTSIDE:
    *len = U(g, 1, n);
    if (U(g, 0, 1)) *q = U(g, m, m + 500);
    else *p = U(g, -3 * n, -n);
    break;
  }
}

// Geometry of the sets other than the demo's: small and large ones on the
// surface, ones that reach past an edge, and ones wholly off it.
static Shape shape(Kind k, int set, std::mt19937 &g) {
  Shape s = {0, 0, 0, 0, rgb(U(g, 0, 254), U(g, 0, 254), U(g, 0, 254)), 0};
  s.rgba = rgba(s.c);
  bool flip = U(g, 0, 1);
  switch (k) {
  case PT:
    s.x = U(g, -320, 639), s.y = U(g, -240, 479);
    if (set == OUTSIDE) s.x = U(g, -1000, -1);
    break;
  case HRUN: runshape(set, g, 320, 240, &s.x, &s.y, &s.a); break;
  case VRUN: runshape(set, g, 240, 320, &s.y, &s.x, &s.a); break;
  case SEG:
    if (set == SMALL) {
      s.x = U(g, 8, 311), s.y = U(g, 8, 231), s.a = s.x + U(g, -8, 8), s.b = s.y + U(g, -8, 8);
    } else if (set == LARGE) {
      s.y = U(g, 0, 239), s.b = U(g, 0, 239), s.x = U(g, 0, 9), s.a = U(g, 310, 319);
      if (flip) s.x = U(g, 0, 319), s.a = U(g, 0, 319), s.y = U(g, 0, 9), s.b = U(g, 230, 239);
    } else if (set == CLIPPED) {
      s.x = U(g, 0, 319), s.y = U(g, 0, 239);
      do s.a = U(g, -640, 959), s.b = U(g, -480, 719);
      while (s.a >= 0 && s.a < 320 && s.b >= 0 && s.b < 240);
    } else {
      s.x = U(g, -2000, -1), s.a = U(g, -2000, -1), s.y = U(g, -500, 739), s.b = U(g, -500, 739);
      if (flip) std::swap(s.x, s.y), std::swap(s.a, s.b);
    }
    if (flip && set != OUTSIDE) std::swap(s.x, s.a), std::swap(s.y, s.b);
    break;
  case RECT:
    if (set == SMALL) s.x = U(g, 0, 311), s.y = U(g, 0, 231), s.a = U(g, 0, 8), s.b = U(g, 0, 8);
    if (set == LARGE)
      s.x = U(g, 0, 19), s.y = U(g, 0, 19), s.a = U(g, 280, 319 - s.x), s.b = U(g, 200, 239 - s.y);
    if (set == CLIPPED) {
      s.y = U(g, -100, 239), s.b = U(g, 1, 300);
      if (flip) s.x = U(g, -200, -1), s.a = U(g, 201, 400);
      else s.x = U(g, 220, 319), s.a = U(g, 101, 400);
    }
    if (set == OUTSIDE) {
      s.x = U(g, -2000, -500), s.y = U(g, -100, 339), s.a = U(g, 0, 319), s.b = U(g, 0, 239);
      if (flip) std::swap(s.x, s.y);
    }
    break;
  case CIRC:
  case ELL:
    if (set == SMALL) s.x = U(g, 8, 311), s.y = U(g, 8, 231), s.a = U(g, 1, 8), s.b = U(g, 1, 8);
    if (set == LARGE && k == CIRC) s.x = U(g, 120, 200), s.y = 120, s.a = U(g, 100, 120);
    if (set == LARGE && k == ELL) {
      s.a = U(g, 100, 160), s.b = U(g, 80, 120);
      s.x = U(g, s.a - 1, 320 - s.a), s.y = U(g, s.b - 1, 240 - s.b);
    }
    if (set == CLIPPED) {
      s.x = U(g, -40, 40) + (flip ? 320 : 0), s.y = U(g, 0, 239);
      s.a = k == CIRC ? U(g, 50, 150) : U(g, 50, 300), s.b = U(g, 20, 200);
    }
    if (set == OUTSIDE) s.x = U(g, -3000, -700), s.y = U(g, -100, 339), s.a = U(g, 1, 320), s.b = U(g, 1, 240);
    if (set == OUTSIDE && k == CIRC) s.a = U(g, 1, 100);
    break;
  case FULL: break;
  }
  return s;
}

// The pre-generated shapes of one kind and set, the same on both sides.
static const std::vector<Shape> &shapes(Kind k, int set) {
  static std::map<int, std::vector<Shape>> made;
  std::vector<Shape> &v = made[(int)k * NSETS + set];
  if (v.empty()) {
    std::mt19937 g(1000 + (int)k * NSETS + set);
    srand(1);
    for (int i = 0; i < NSHAPES; i++) v.push_back(set == DEMO ? demoshape(k) : shape(k, set, g));
  }
  return v;
}

typedef void (*Draw)(SDL_Surface *, const Shape &);

// Each operation of ours and the nearest SDL_gfx call for the same shape.
// SDL_gfx takes both corners where we take a size, and its radii reach the
// extreme pixel where ours stop one short of it.
struct Op {
  const char *name;
  Kind kind;
  Draw ours, gfx;
};
static const Op ops[] = {
    {"plot", PT, [](SDL_Surface *s, const Shape &p) { plot(s, p.x, p.y, p.c); },
     [](SDL_Surface *s, const Shape &p) { pixelColor(s, p.x, p.y, p.rgba); }},
    {"hline", HRUN, [](SDL_Surface *s, const Shape &p) { hline(s, p.x, p.y, p.a, p.c); },
     [](SDL_Surface *s, const Shape &p) { hlineColor(s, p.x, p.x + p.a - 1, p.y, p.rgba); }},
    {"vline", VRUN, [](SDL_Surface *s, const Shape &p) { vline(s, p.x, p.y, p.a, p.c); },
     [](SDL_Surface *s, const Shape &p) { vlineColor(s, p.x, p.y, p.y + p.a - 1, p.rgba); }},
    {"line", SEG, [](SDL_Surface *s, const Shape &p) { line(s, p.x, p.y, p.a, p.b, p.c); },
     [](SDL_Surface *s, const Shape &p) { lineColor(s, p.x, p.y, p.a, p.b, p.rgba); }},
    {"line-gp2x", SEG, [](SDL_Surface *s, const Shape &p) { line_gp2x(s, p.x, p.y, p.a, p.b, p.c); },
     [](SDL_Surface *s, const Shape &p) { lineColor(s, p.x, p.y, p.a, p.b, p.rgba); }},
    {"box", RECT, [](SDL_Surface *s, const Shape &p) { box(s, p.x, p.y, p.a, p.b, p.c); },
     [](SDL_Surface *s, const Shape &p) { rectangleColor(s, p.x, p.y, p.x + p.a, p.y + p.b, p.rgba); }},
    {"bar", RECT, [](SDL_Surface *s, const Shape &p) { bar(s, p.x, p.y, p.a, p.b, p.c); },
     [](SDL_Surface *s, const Shape &p) { boxColor(s, p.x, p.y, p.x + p.a - 1, p.y + p.b - 1, p.rgba); }},
    {"circle", CIRC, [](SDL_Surface *s, const Shape &p) { circle(s, p.x, p.y, p.a, p.c); },
     [](SDL_Surface *s, const Shape &p) { circleColor(s, p.x, p.y, p.a - 1, p.rgba); }},
    {"fillcircle", CIRC, [](SDL_Surface *s, const Shape &p) { fillcircle(s, p.x, p.y, p.a, p.c); },
     [](SDL_Surface *s, const Shape &p) { filledCircleColor(s, p.x, p.y, p.a - 1, p.rgba); }},
    {"ellipse", ELL, [](SDL_Surface *s, const Shape &p) { ellipse(s, p.x, p.y, p.a, p.b, p.c); },
     [](SDL_Surface *s, const Shape &p) { ellipseColor(s, p.x, p.y, p.a - 1, p.b - 1, p.rgba); }},
    {"fillellipse", ELL, [](SDL_Surface *s, const Shape &p) { fillellipse(s, p.x, p.y, p.a, p.b, p.c); },
     [](SDL_Surface *s, const Shape &p) { filledEllipseColor(s, p.x, p.y, p.a - 1, p.b - 1, p.rgba); }},
    {"cls", FULL, [](SDL_Surface *s, const Shape &p) { cls(s, p.c); },
     [](SDL_Surface *s, const Shape &p) { boxColor(s, 0, 0, 319, 239, p.rgba); }},
};

static SDL_Surface *surf, *title, *prompt, *picture;

static std::string key(const Op &op, int set, bool gfx) {
  return std::string(op.name) + "/" + setname[set] + (gfx ? "/gfx" : "/zeb");
}

static void drawing(benchmark::State &st, const Op *op, int set, bool gfx) {
  const std::vector<Shape> &v = shapes(op->kind, set);
  Draw d = gfx ? op->gfx : op->ours;
  size_t i = 0;
  for (auto _ : st) {
    d(surf, v[i]);
    if (++i == v.size()) i = 0;
  }
  st.SetItemsProcessed(st.iterations());
}

// Pixels that one side sets over a whole shape set, each shape on a
// clear surface.
static long pixels(const Op &op, int set, bool gfx) {
  long n = 0;
  for (Shape p : shapes(op.kind, set)) {
    SDL_FillRect(surf, NULL, 0);
    p.c = 0xFFFF, p.rgba = 0xFFFFFFFF;
    (gfx ? op.gfx : op.ours)(surf, p);
    for (int y = 0; y < surf->h; y++) {
      const Uint16 *r = (const Uint16 *)((const Uint8 *)surf->pixels + y * surf->pitch);
      n += std::count(r, r + surf->w, 0xFFFF);
    }
  }
  return n;
}

// ---- the demo's stages: the drawing of one frame of each ----

static void title_frame(benchmark::State &st, const Op *) {
  int y = -10;
  for (auto _ : st) {
    cls(ZEBscreen, 0);
    paste(ZEBscreen, 10, y, title);
    y = y == 239 ? -10 : y + 1;
  }
}

// The pad test's boxes, in the demo's order: slot, x, y, width, height.
static const int pad[19][5] = {
    {0, 100, 50, 20, 20}, {1, 50, 50, 20, 20}, {2, 50, 100, 20, 20}, {3, 50, 150, 20, 20}, {4, 100, 150, 20, 20},
    {5, 150, 150, 20, 20}, {6, 150, 100, 20, 20}, {7, 150, 50, 20, 20}, {18, 100, 100, 20, 20}, {12, 200, 100, 20, 20},
    {14, 225, 125, 20, 20}, {15, 225, 75, 20, 20}, {13, 250, 100, 20, 20}, {10, 50, 10, 40, 10}, {11, 230, 10, 40, 10},
    {8, 240, 170, 30, 15}, {9, 200, 170, 30, 15}, {17, 75, 180, 30, 10}, {16, 115, 180, 30, 10}};

static void pad_frame(benchmark::State &st, const Op *) {
  for (auto _ : st) {
    cls(ZEBscreen, 0);
    for (const int *b : pad) bar(ZEBscreen, b[1], b[2], b[3], b[4], joy[b[0]] ? rgb(255, 0, 0) : rgb(255, 255, 255));
    paste(ZEBscreen, 10, 220, prompt);
  }
}

// A gallery frame: the demo's random numbers, then its one drawing call.
static void gallery_frame(benchmark::State &st, const Op *op) {
  cls(ZEBscreen, rgb(255, 255, 255));
  srand(1);
  for (auto _ : st) op->ours(ZEBscreen, demoshape(op->kind));
}

static void closing_frame(benchmark::State &st, const Op *) {
  int x = -64;
  for (auto _ : st) {
    paste(ZEBscreen, x, 100, picture);
    paste(ZEBscreen, 10, 220, prompt);
    x = x == 319 ? -64 : x + 1;
  }
}

static const char *galleries[] = {"line", "box", "bar", "circle", "fillcircle", "ellipse", "fillellipse"};
static std::vector<std::string> stages;

static void stage(const std::string &name, void (*f)(benchmark::State &, const Op *), const Op *op) {
  stages.push_back("stage/" + name);
  benchmark::RegisterBenchmark(stages.back().c_str(), f, op)->ComputeStatistics("min", least);
}

static const Op *find(const char *name) {
  for (const Op &op : ops)
    if (!strcmp(op.name, name)) return &op;
  return NULL;
}

// ---- the frame loop ----

// Times n presents, with a gallery's drawing before each when op is set;
// prints one table row: median, 99th percentile, least and most interval.
static void frames(int n, const Op *op) {
  std::vector<double> t;
  screenswap();
  auto last = std::chrono::steady_clock::now();
  srand(1);
  for (int i = 0; i < n; i++) {
    if (op) op->ours(ZEBscreen, demoshape(op->kind));
    screenswap();
    auto now = std::chrono::steady_clock::now();
    t.push_back(std::chrono::duration<double, std::micro>(now - last).count());
    last = now;
  }
  std::sort(t.begin(), t.end());
  printf("| %s | %d | %.0f | %.0f | %.0f | %.0f |\n", op ? op->name : "none", n, t[n / 2], t[n * 99 / 100],
         t[0], t[n - 1]);
}

// ---- results ----

// Keeps each benchmark's CPU time per iteration, the least of its
// repetitions when repeated.
struct Keeper : benchmark::ConsoleReporter {
  std::map<std::string, double> ns;
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &r : runs)
      if (r.aggregate_name.empty() || r.aggregate_name == "min") ns[r.run_name.str()] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

static void tables(Keeper &k, const char *md, const char *csv) {
  FILE *m = md ? fopen(md, "w") : NULL, *c = csv ? fopen(csv, "w") : NULL;
  if (m) {
    fprintf(m, "| operation | shapes | pixels per shape | zeb ns | SDL_gfx ns | zeb / SDL_gfx |\n");
    fprintf(m, "|---|---|---:|---:|---:|---:|\n");
  }
  for (const Op &op : ops)
    for (int set = 0; set < NSETS; set++) {
      if (!has(op.kind, set) || !k.ns.count(key(op, set, false)) || !k.ns.count(key(op, set, true))) continue;
      double a = k.ns[key(op, set, false)], b = k.ns[key(op, set, true)];
      if (m)
        fprintf(m, "| %s | %s | %.1f | %.1f | %.1f | %.2f |\n", op.name, setname[set],
                (double)pixels(op, set, false) / NSHAPES, a, b, a / b);
      if (c) fprintf(c, "%s/%s %.2f %.2f %.4f\n", op.name, setname[set], a, b, a / b);
    }
  if (m) {
    fprintf(m, "\n| stage | drawing per frame, us | share of the 2 ms floor |\n|---|---:|---:|\n");
    for (const std::string &name : stages)
      if (k.ns.count(name)) fprintf(m, "| %s | %.2f | %.2f%% |\n", name.c_str() + 6, k.ns[name] / 1000, k.ns[name] / 20000);
  }
  if (m) fclose(m);
  if (c) fclose(c);
}

// Takes "--name value" or "--name" out of argv; the value, "" or null.
static const char *flag(int &argc, char **argv, const char *name, bool value) {
  for (int i = 1; i < argc; i++)
    if (!strcmp(argv[i], name) && (!value || i + 1 < argc)) {
      const char *v = value ? argv[i + 1] : "";
      int n = value ? 2 : 1;
      for (int j = i; j + n <= argc; j++) argv[j] = argv[j + n];
      argc -= n;
      return v;
    }
  return NULL;
}

int main(int argc, char **argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const char *nframes = flag(argc, argv, "--frames", true), *count = flag(argc, argv, "--count", true);
  const char *px = flag(argc, argv, "--pixels", false);
  const char *md = flag(argc, argv, "--md", true), *csv = flag(argc, argv, "--csv", true);
  surf = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0);
  if (!surf) return 1;

  if (count || px) {
    int n = count ? atoi(count) : 0;
    for (const Op &op : ops)
      for (int set = 0; set < NSETS; set++)
        for (int gfx = 0; gfx < 2 && has(op.kind, set); gfx++) {
          const std::vector<Shape> &v = shapes(op.kind, set);
          std::string name = key(op, set, gfx);
          if (px) printf("%s %d %ld\n", name.c_str(), NSHAPES, pixels(op, set, gfx));
          CALLGRIND_ZERO_STATS;
          for (int r = 0; r < n; r++)
            for (const Shape &p : v) (gfx ? op.gfx : op.ours)(surf, p);
          CALLGRIND_DUMP_STATS_AT(name.c_str());
        }
    return 0;
  }

  zeb_start();
  if (nframes) {
    printf("| drawing per frame | presents | median us | 99th percentile us | least us | most us |\n");
    printf("|---|---:|---:|---:|---:|---:|\n");
    frames(atoi(nframes), NULL);
    for (const char *g : galleries) frames(atoi(nframes), find(g));
    return 0;
  }

  setfont(ZEB_DATA "/DejaVuSans.ttf");
  title = text("welcome ZEB demo", 30, rgb(255, 0, 0));
  prompt = text("press start", 10, rgb(0, 0, 255));
  picture = surface_load(ZEB_DATA "/morlo.jpg", 0);
  for (const Op &op : ops)
    for (int set = 0; set < NSETS; set++)
      for (int gfx = 0; gfx < 2 && has(op.kind, set); gfx++)
        benchmark::RegisterBenchmark(key(op, set, gfx).c_str(), drawing, &op, set, (bool)gfx)
            ->ComputeStatistics("min", least);
  stage("title", title_frame, NULL);
  stage("pad test", pad_frame, NULL);
  for (const char *g : galleries) stage(std::string(g) + " gallery", gallery_frame, find(g));
  stage("closing scroll", closing_frame, NULL);

  benchmark::Initialize(&argc, argv);
  Keeper k;
  benchmark::RunSpecifiedBenchmarks(&k);
  tables(k, md, csv);
  benchmark::Shutdown();
  return 0;
}
