// zebbench: each drawing call against the nearest SDL_gfx primitive on the
// same pre-generated shapes and the same 320x240x16 software surface, the
// demo's drawing per stage, the sprite sets' blits against SDL_BlitSurface
// and a memcpy of the same rows, the labels' calls against a font opened for
// each label, and the frame loop's present-to-present times.
//
//   zebbench [benchmark flags] [--md FILE] [--csv FILE] [--growth FILE] [--labels FILE] [--sprites FILE]
//                         timings; tables to FILE (the growth, the label and
//                         the sprite tables on their own)
//   zebbench --frames N   N presents: intervals between them (microseconds)
//   zebbench --count N    each shape set N times, one callgrind dump per set
//   zebbench --pixels     shapes and pixels set per shape set and side
#include "shapes.h"
#include "sprites.h"

#include <SDL_gfxPrimitives.h>
#include <SDL_ttf.h>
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
#include <numeric>
#include <random>
#include <string>
#include <vector>

extern "C" void zeb_line_gp2x(SDL_Surface *s, int x1, int y1, int x2, int y2, int colour);

// The least of a benchmark's repetitions: the one the shared machine
// disturbed least.
static double least(const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }

// Each operation of ours and the nearest SDL_gfx call for the same shape.
// SDL_gfx takes both corners where we take a size, and its radii reach the
// extreme pixel where ours stop one short of it.
struct Pair {
  const char *name;
  Op op;
  Kind kind;
  Draw ours;
  Draw gfx;
};
static const std::map<Op, Draw> gfxcall = {
    {PLOT, [](SDL_Surface *s, const Sample &p) { pixelColor(s, p.sh.a[0], p.sh.a[1], p.rgba); }},
    {HLINE, [](SDL_Surface *s, const Sample &p) { hlineColor(s, p.sh.a[0], p.sh.a[0] + p.sh.a[2] - 1, p.sh.a[1], p.rgba); }},
    {VLINE, [](SDL_Surface *s, const Sample &p) { vlineColor(s, p.sh.a[0], p.sh.a[1], p.sh.a[1] + p.sh.a[2] - 1, p.rgba); }},
    {LINE, [](SDL_Surface *s, const Sample &p) { lineColor(s, p.sh.a[0], p.sh.a[1], p.sh.a[2], p.sh.a[3], p.rgba); }},
    {BOX, [](SDL_Surface *s, const Sample &p) { rectangleColor(s, p.sh.a[0], p.sh.a[1], p.sh.a[0] + p.sh.a[2], p.sh.a[1] + p.sh.a[3], p.rgba); }},
    {BAR, [](SDL_Surface *s, const Sample &p) { boxColor(s, p.sh.a[0], p.sh.a[1], p.sh.a[0] + p.sh.a[2] - 1, p.sh.a[1] + p.sh.a[3] - 1, p.rgba); }},
    {CIRCLE, [](SDL_Surface *s, const Sample &p) { circleColor(s, p.sh.a[0], p.sh.a[1], p.sh.a[2] - 1, p.rgba); }},
    {FILLCIRCLE, [](SDL_Surface *s, const Sample &p) { filledCircleColor(s, p.sh.a[0], p.sh.a[1], p.sh.a[2] - 1, p.rgba); }},
    {ELLIPSE, [](SDL_Surface *s, const Sample &p) { ellipseColor(s, p.sh.a[0], p.sh.a[1], p.sh.a[2] - 1, p.sh.a[3] - 1, p.rgba); }},
    {FILLELLIPSE, [](SDL_Surface *s, const Sample &p) { filledEllipseColor(s, p.sh.a[0], p.sh.a[1], p.sh.a[2] - 1, p.sh.a[3] - 1, p.rgba); }},
    {CLS, [](SDL_Surface *s, const Sample &p) { boxColor(s, 0, 0, 319, 239, p.rgba); }},
};

// Every operation that has an SDL_gfx call with it, the handheld build's
// line (under another name) after the desktop's. An operation without one
// is counted and timed by zebcount and tools/callgrind alone.
static std::vector<Pair> pairing() {
  std::vector<Pair> v;
  for (int i = 0; i < ndrawings; i++) {
    const Drawing &d = drawings[i];
    if (!gfxcall.count(d.op)) continue;
    v.push_back({OPS[d.op].name, d.op, d.kind, d.ours, gfxcall.at(d.op)});
    if (d.op == LINE)
      v.push_back({"line-gp2x", LINE, SEG,
                   [](SDL_Surface *s, const Sample &p) { zeb_line_gp2x(s, p.sh.a[0], p.sh.a[1], p.sh.a[2], p.sh.a[3], p.c); },
                   gfxcall.at(LINE)});
  }
  return v;
}
static const std::vector<Pair> pairs = pairing();

static SDL_Surface *surf, *title, *prompt, *picture;

static std::string key(const Pair &op, int set, bool gfx) {
  return std::string(op.name) + "/" + setname[set] + (gfx ? "/gfx" : "/zeb");
}

static void drawing(benchmark::State &st, const Pair *op, int set, bool gfx) {
  const std::vector<Sample> &v = shapes(op->op, op->kind, set);
  Draw d = gfx ? op->gfx : op->ours;
  size_t i = 0;
  for (auto _ : st) {
    d(surf, v[i]);
    if (++i == v.size()) i = 0;
  }
  st.SetItemsProcessed(st.iterations());
}

// The pixels that one side sets for each shape of a set, each shape drawn
// alone on a clear surface; counted once.
static const std::vector<long> &counts(const Pair &op, int set, bool gfx) {
  static std::map<std::string, std::vector<long>> made;
  std::vector<long> &n = made[key(op, set, gfx)];
  if (n.empty())
    for (Sample p : shapes(op.op, op.kind, set)) {
      SDL_FillRect(surf, NULL, 0);
      p.c = 0xFFFF, p.rgba = 0xFFFFFFFF;
      (gfx ? op.gfx : op.ours)(surf, p);
      n.push_back(0);
      for (int y = 0; y < surf->h; y++) {
        const Uint16 *r = (const Uint16 *)((const Uint8 *)surf->pixels + y * surf->pitch);
        n.back() += std::count(r, r + surf->w, 0xFFFF);
      }
    }
  return n;
}

// The pixels over a whole shape set.
static long pixels(const Pair &op, int set, bool gfx) {
  const std::vector<long> &n = counts(op, set, gfx);
  return std::accumulate(n.begin(), n.end(), 0L);
}

// The physical limit: a memset of the bytes that our call sets, shape by
// shape, into the same surface's memory.
static void memsets(benchmark::State &st, const Pair *op, int set) {
  const std::vector<long> &n = counts(*op, set, false);
  size_t i = 0;
  for (auto _ : st) {
    memset(surf->pixels, 0x5A, 2 * n[i]);
    benchmark::ClobberMemory();
    if (++i == n.size()) i = 0;
  }
}

// ---- the cost as shapes grow ----

// Lines of 10 to 10,000 pixels along x (on a surface 10,240 x 480), circles
// of radius 10 to 2,000 (on 4,096 x 4,096) and bars from one pixel to the
// whole 320 x 240 surface: 256 shapes of each size, wholly on their surface.
struct Grown {
  const Pair *op;
  int size;
  SDL_Surface *s;
  std::vector<Sample> v;
  long px;  // pixels per shape (the same for every shape of the size)
};
static std::vector<Grown> grown;

// The shapes of one operation and size on surface s, and the pixels that
// the first of them sets (counted in its bounding box).
static Grown grow(const Pair *op, int size, SDL_Surface *s) {
  std::mt19937 g(size);
  Grown k = {op, size, s, {}, 0};
  for (int i = 0; i < 256; i++) {
    Sample p = {{op->op, {}}, rgb(U(g, 0, 254), U(g, 0, 254), U(g, 0, 254)), 0};
    p.rgba = rgba(p.c);
    int *a = p.sh.a;
    if (op->kind == SEG) {
      int reach = std::min(size - 1, s->h - 1);
      a[0] = U(g, 0, s->w - size), a[2] = a[0] + size - 1, a[1] = U(g, 0, s->h - 1);
      a[3] = U(g, std::max(0, a[1] - reach), std::min(s->h - 1, a[1] + reach));
      if (U(g, 0, 1)) std::swap(a[0], a[2]), std::swap(a[1], a[3]);
    } else if (op->kind == CIRC) {
      a[0] = U(g, size, s->w - size), a[1] = U(g, size, s->h - size), a[2] = size;
    } else if (size >= s->w) {
      a[2] = s->w, a[3] = s->h;
    } else {
      a[0] = U(g, 0, s->w - size), a[1] = U(g, 0, s->h - size), a[2] = a[3] = size;
    }
    k.v.push_back(p);
  }
  Sample p = k.v[0];
  const int *a = p.sh.a;
  int x0 = op->kind == CIRC ? a[0] - size : std::min(a[0], a[2]);
  int y0 = op->kind == CIRC ? a[1] - size : std::min(a[1], a[3]);
  int x1 = op->kind == CIRC ? a[0] + size : op->kind == SEG ? std::max(a[0], a[2]) : a[0] + a[2];
  int y1 = op->kind == CIRC ? a[1] + size : op->kind == SEG ? std::max(a[1], a[3]) : a[1] + a[3];
  SDL_FillRect(s, NULL, 0);
  p.c = 0xFFFF;
  op->ours(s, p);
  for (int y = std::max(y0, 0); y <= std::min(y1, s->h - 1); y++)
    for (int x = std::max(x0, 0); x <= std::min(x1, s->w - 1); x++)
      k.px += ((Uint16 *)((Uint8 *)s->pixels + y * s->pitch))[x] == 0xFFFF;
  return k;
}

static std::string key(const Grown &k, const char *side) {
  return std::string("grow/") + k.op->name + "/" + std::to_string(k.size) + "/" + side;
}

// One side, or the memset of the same bytes, on one size's shapes.
static void growing(benchmark::State &st, const Grown *k, int side) {
  size_t i = 0;
  for (auto _ : st) {
    if (side == 2) memset(k->s->pixels, 0x5A, 2 * k->px), benchmark::ClobberMemory();
    else (side ? k->op->gfx : k->op->ours)(k->s, k->v[i]);
    if (++i == k->v.size()) i = 0;
  }
}

// ---- the demo's stages: the drawing of one frame of each ----

static void title_frame(benchmark::State &st, const Pair *) {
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

static void pad_frame(benchmark::State &st, const Pair *) {
  for (auto _ : st) {
    cls(ZEBscreen, 0);
    for (const int *b : pad) bar(ZEBscreen, b[1], b[2], b[3], b[4], joy[b[0]] ? rgb(255, 0, 0) : rgb(255, 255, 255));
    paste(ZEBscreen, 10, 220, prompt);
  }
}

// A gallery frame: the demo's random numbers, then its one drawing call.
static void gallery_frame(benchmark::State &st, const Pair *op) {
  cls(ZEBscreen, rgb(255, 255, 255));
  demo_seed(1);
  for (auto _ : st) op->ours(ZEBscreen, demoshape(op->op, op->kind));
}

static void closing_frame(benchmark::State &st, const Pair *) {
  int x = -64;
  for (auto _ : st) {
    paste(ZEBscreen, x, 100, picture);
    paste(ZEBscreen, 10, 220, prompt);
    x = x == 319 ? -64 : x + 1;
  }
}

static const char *galleries[] = {"line", "box", "bar", "circle", "fillcircle", "ellipse", "fillellipse"};
static std::vector<std::string> stages;

static void stage(const std::string &name, void (*f)(benchmark::State &, const Pair *), const Pair *op) {
  stages.push_back("stage/" + name);
  benchmark::RegisterBenchmark(stages.back().c_str(), f, op)->ComputeStatistics("min", least);
}

static const Pair *find(const char *name) {
  for (const Pair &op : pairs)
    if (!strcmp(op.name, name)) return &op;
  return NULL;
}

// ---- sprites ----

static std::string key(const SpriteSet &k, const char *side) { return std::string(k.name) + "/" + side; }

// One side's blits of a sprite set, place after place: ours (0), SDL's (1)
// or the memcpy of the same rows (2).
static void spriting(benchmark::State &st, const SpriteSet *k, int side) {
  void (*blit)(SDL_Surface *, const SpriteSet &, const Place &) = side == 0 ? sprite_ours : side == 1 ? sprite_sdl : sprite_rows;
  size_t i = 0;
  for (auto _ : st) {
    blit(surf, *k, k->at[i]);
    if (side == 2) benchmark::ClobberMemory();
    if (++i == k->at.size()) i = 0;
  }
}

static const char *const spritesides[3] = {"zeb", "sdl", "memcpy"};

// ---- labels ----

// The demo's two labels, each made or measured by one of the calls below.
struct Label {
  const char *str;
  int size;
};
static const Label demolabels[] = {{"welcome ZEB demo", 30}, {"press start", 10}};
// Measures a label with one of the size calls.
template <void (*size)(const char *, int, int *, int *)>
static void measure(const Label &l) {
  int w;
  int h;
  size(l.str, l.size, &w, &h);
  benchmark::DoNotOptimize(w + h);
}
struct Labelling {
  const char *name;
  void (*call)(const Label &);
};
static const Labelling labellings[] = {
    // A label from a font opened for it and closed again, as text() made
    // every label before it kept its fonts open.
    {"open per label",
     [](const Label &l) {
       TTF_Font *f = TTF_OpenFont(ZEB_DATA "/DejaVuSans.ttf", l.size);
       SDL_Color c = {248, 0, 0, 0};
       SDL_FreeSurface(TTF_RenderText_Solid(f, l.str, c));
       TTF_CloseFont(f);
     }},
    {"text", [](const Label &l) { surface_destroy(text(l.str, l.size, rgb(255, 0, 0))); }},
    {"text_utf8", [](const Label &l) { surface_destroy(text_utf8(l.str, l.size, rgb(255, 0, 0))); }},
    {"text_size", measure<text_size>},
    {"text_utf8_size", measure<text_utf8_size>},
};

static std::string key(const Labelling &c, const Label &l) {
  return std::string("label/") + c.name + "/" + l.str;
}

// One call on one label, over and over.
static void labelling(benchmark::State &st, const Labelling *c, const Label *l) {
  for (auto _ : st) c->call(*l);
}

// ---- the frame loop ----

// Times n presents, with a gallery's drawing before each when op is set;
// prints one table row: median, 99th percentile, least and most interval.
static void frames(int n, const Pair *op) {
  std::vector<double> t;
  screenswap();
  auto last = std::chrono::steady_clock::now();
  demo_seed(1);
  for (int i = 0; i < n; i++) {
    if (op) op->ours(ZEBscreen, demoshape(op->op, op->kind));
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

static void tables(Keeper &k, const char *md, const char *csv, const char *gmd, const char *lmd, const char *smd) {
  FILE *m = md ? fopen(md, "w") : NULL, *c = csv ? fopen(csv, "w") : NULL, *g = gmd ? fopen(gmd, "w") : NULL;
  FILE *l = lmd ? fopen(lmd, "w") : NULL, *sp = smd ? fopen(smd, "w") : NULL;
  if (m) {
    fprintf(m, "| operation | shapes | pixels per shape | zeb ns | SDL_gfx ns | memset ns | zeb / SDL_gfx | zeb / memset |\n");
    fprintf(m, "|---|---|---:|---:|---:|---:|---:|---:|\n");
  }
  for (const Pair &op : pairs)
    for (int set = 0; set < NSETS; set++) {
      if (!has(op.kind, set) || !k.ns.count(key(op, set, false)) || !k.ns.count(key(op, set, true))) continue;
      double a = k.ns[key(op, set, false)];
      double b = k.ns[key(op, set, true)];
      double z = k.ns[key(op, set, false) + "/memset"];
      double px = (double)pixels(op, set, false) / NSHAPES;
      char limit[16] = "-";  // nothing to compare with a memset of no bytes
      if (px >= 1) snprintf(limit, sizeof limit, "%.2f", a / z);
      if (m)
        fprintf(m, "| %s | %s | %.1f | %.1f | %.1f | %.1f | %.2f | %s |\n", op.name, setname[set], px, a, b, z, a / b,
                limit);
      if (c) fprintf(c, "%s/%s %.2f %.2f %.4f %.2f\n", op.name, setname[set], a, b, a / b, z);
    }
  if (m) {
    fprintf(m, "\n| stage | drawing per frame, us | share of the 2 ms floor |\n|---|---:|---:|\n");
    for (const std::string &name : stages)
      if (k.ns.count(name)) fprintf(m, "| %s | %.2f | %.2f%% |\n", name.c_str() + 6, k.ns[name] / 1000, k.ns[name] / 20000);
  }
  if (g) {
    fprintf(g, "| operation | size | pixels per shape | zeb ns | SDL_gfx ns | memset ns | zeb / SDL_gfx | zeb / memset |\n");
    fprintf(g, "|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const Grown &n : grown) {
      double a = k.ns[key(n, "zeb")];
      double b = k.ns[key(n, "gfx")];
      double z = k.ns[key(n, "memset")];
      fprintf(g, "| %s | %d | %ld | %.1f | %.1f | %.1f | %.2f | %.2f |\n", n.op->name, n.size, n.px, a, b, z, a / b, a / z);
    }
  }
  if (l) {
    fprintf(l, "| call | label | size | us per call | open per label / call |\n|---|---|---:|---:|---:|\n");
    for (const Labelling &c : labellings)
      for (const Label &b : demolabels) {
        double t = k.ns[key(c, b)];
        double before = k.ns[key(labellings[0], b)];
        fprintf(l, "| %s | %s | %d | %.2f | %.1f |\n", c.name, b.str, b.size, t / 1000, before / t);
      }
  }
  if (sp) {
    fprintf(sp, "| sprites | pixels per blit | zeb ns | SDL_BlitSurface ns | memcpy ns | zeb / SDL | zeb / memcpy |\n");
    fprintf(sp, "|---|---:|---:|---:|---:|---:|---:|\n");
    for (const SpriteSet &n : spritesets()) {
      double z = k.ns[key(n, "zeb")];
      double b = k.ns[key(n, "sdl")];
      double y = k.ns[key(n, "memcpy")];
      fprintf(sp, "| %s | %.1f | %.1f | %.1f | %.1f | %.2f | %.2f |\n", n.name, (double)n.pixels / n.at.size(), z, b, y,
              z / b, z / y);
    }
  }
  for (FILE *f : {m, c, g, l, sp})
    if (f) fclose(f);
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
  const char *gmd = flag(argc, argv, "--growth", true), *lmd = flag(argc, argv, "--labels", true);
  const char *smd = flag(argc, argv, "--sprites", true);
  surf = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0);
  if (!surf) return 1;

  if (count || px) {
    int n = count ? atoi(count) : 0;
    for (const Pair &op : pairs)
      for (int set = 0; set < NSETS; set++)
        for (int gfx = 0; gfx < 2 && has(op.kind, set); gfx++) {
          const std::vector<Sample> &v = shapes(op.op, op.kind, set);
          std::string name = key(op, set, gfx);
          if (px) printf("%s %d %ld\n", name.c_str(), NSHAPES, pixels(op, set, gfx));
          CALLGRIND_ZERO_STATS;
          for (int r = 0; r < n; r++)
            for (const Sample &p : v) (gfx ? op.gfx : op.ours)(surf, p);
          CALLGRIND_DUMP_STATS_AT(name.c_str());
        }
    if (px) {
      zeb_start();
      for (const SpriteSet &k : spritesets()) printf("%s/zeb %zu %ld\n", k.name, k.at.size(), k.pixels);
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
  for (const Pair &op : pairs)
    for (int set = 0; set < NSETS; set++)
      for (int gfx = 0; gfx < 2 && has(op.kind, set); gfx++)
        benchmark::RegisterBenchmark(key(op, set, gfx).c_str(), drawing, &op, set, (bool)gfx)
            ->ComputeStatistics("min", least);
  for (const Pair &op : pairs)
    for (int set = 0; set < NSETS; set++)
      if (has(op.kind, set))
        benchmark::RegisterBenchmark((key(op, set, false) + "/memset").c_str(), memsets, &op, set)
            ->ComputeStatistics("min", least);
  SDL_Surface *wide = SDL_CreateRGBSurface(SDL_SWSURFACE, 10240, 480, 16, 0xF800, 0x07E0, 0x001F, 0);
  SDL_Surface *big = SDL_CreateRGBSurface(SDL_SWSURFACE, 4096, 4096, 16, 0xF800, 0x07E0, 0x001F, 0);
  if (!wide || !big) return 1;
  for (int n : {10, 100, 1000, 10000}) grown.push_back(grow(find("line"), n, wide));
  for (const char *op : {"circle", "fillcircle"})
    for (int n : {10, 100, 1000, 2000}) grown.push_back(grow(find(op), n, big));
  for (int n : {1, 10, 100, 320}) grown.push_back(grow(find("bar"), n, surf));
  for (const Grown &n : grown)
    for (int side = 0; side < 3; side++)
      benchmark::RegisterBenchmark(key(n, side == 0 ? "zeb" : side == 1 ? "gfx" : "memset").c_str(), growing, &n, side)
          ->ComputeStatistics("min", least);
  for (const SpriteSet &n : spritesets())
    for (int side = 0; side < 3; side++)
      benchmark::RegisterBenchmark(key(n, spritesides[side]).c_str(), spriting, &n, side)->ComputeStatistics("min", least);
  stage("title", title_frame, NULL);
  stage("pad test", pad_frame, NULL);
  for (const char *g : galleries) stage(std::string(g) + " gallery", gallery_frame, find(g));
  stage("closing scroll", closing_frame, NULL);
  for (const Labelling &c : labellings)
    for (const Label &l : demolabels)
      benchmark::RegisterBenchmark(key(c, l).c_str(), labelling, &c, &l)->ComputeStatistics("min", least);

  benchmark::Initialize(&argc, argv);
  Keeper k;
  benchmark::RunSpecifiedBenchmarks(&k);
  tables(k, md, csv, gmd, lmd, smd);
  benchmark::Shutdown();
  return 0;
}
