// zeb-frames: golden-frame tests and pictures of a run made with the frames
// kit. It runs a game linked with zeb-test (or takes the log and dump of a
// finished run), compares its frame hashes with a golden run stored in a
// directory and, where they differ, writes the expected and actual frames
// and a picture of their difference as PNG; --update stores the run as the
// new golden one, --gif and --png turn a dump into pictures.
//
// A golden directory holds frames.log (the run's frame log) and one PNG per
// distinct frame, named after its hash: a run that shows the same screen
// for a while stores it once. The log decides; the pictures only show.
// Frames are 320 x 240 pixels of zeb's 5-6-5 colours, widened to 8 bits per
// channel by repeating their top bits, so the widening is one to one.
#include <gif_lib.h>
#include <png.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const int W = 320;
const int H = 240;
typedef std::vector<uint8_t> Rgb;  // W * H * 3 bytes, row by row

struct Opts {
  std::string script;
  std::string out = "zeb-frames-out";
  std::string gif;
  std::string png;
  std::string limit;
  int status = 0;
  int max = 3;
  int every = 1;
  int delay = 2;
  bool update = false;
};

// Says what is wrong with the command line and how it goes; status 2.
[[noreturn]] void usage(const char *why) {
  fprintf(stderr,
          "zeb-frames: %s\n"
          "usage: zeb-frames [--script FILE] [--limit N] [--status N] [--out DIR] [--max N] [--update]\n"
          "                  GOLDEN -- PROGRAM [ARG...]\n"
          "       zeb-frames [--out DIR] [--max N] [--update] GOLDEN LOG DUMP\n"
          "       zeb-frames --gif FILE [--every N] [--delay CS] DUMP\n"
          "       zeb-frames --png DIR [--every N] DUMP\n",
          why);
  exit(2);
}

// Says what failed; status 2.
[[noreturn]] void die(const std::string &what) {
  fprintf(stderr, "zeb-frames: %s\n", what.c_str());
  exit(2);
}

// Makes a directory and the ones above it that are missing.
void make_dir(const std::string &d) {
  for (size_t at = d.find('/', 1); at != std::string::npos; at = d.find('/', at + 1))
    mkdir(d.substr(0, at).c_str(), 0777);
  mkdir(d.c_str(), 0777);
  struct stat st;
  if (stat(d.c_str(), &st) || !S_ISDIR(st.st_mode)) die("cannot make the directory " + d);
}

// A whole file; empty when it does not read, unless it must.
std::string slurp(const std::string &path, bool must) {
  std::ifstream in(path, std::ios::binary);
  if (!in && must) die("cannot read " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A frame log: each frame's hash, frame 1 first.
std::vector<std::string> read_log(const std::string &path, bool must) {
  std::istringstream in(slurp(path, must));
  std::vector<std::string> v;
  long n;
  std::string h;
  while (in >> n >> h) {
    if (n != (long)v.size() + 1) die(path + ": frame " + std::to_string(n) + " out of order");
    v.push_back(h);
  }
  return v;
}

// A dump: the run-length pairs of every frame, found once and unpacked on demand.
struct Dump {
  std::string data;
  std::vector<size_t> at;  // where each frame's pairs start, in uint16 units
};

// Indexes the frames of a dump file.
Dump read_dump(const std::string &path) {
  Dump d;
  d.data = slurp(path, true);
  const uint16_t *p = (const uint16_t *)d.data.data();
  size_t n = d.data.size() / 2;
  size_t i = 0;
  while (i + 1 < n) {
    d.at.push_back(i);
    for (size_t px = 0; px < (size_t)W * H && i + 1 < n; i += 2) px += p[i];
  }
  return d;
}

// 5-6-5 to 8 bits per channel.
void widen(uint16_t c, uint8_t *o) {
  int r = c >> 11;
  int g = c >> 5 & 63;
  int b = c & 31;
  o[0] = (uint8_t)(r << 3 | r >> 2);
  o[1] = (uint8_t)(g << 2 | g >> 4);
  o[2] = (uint8_t)(b << 3 | b >> 2);
}

// Frame k of a dump, widened.
Rgb frame(const Dump &d, size_t k) {
  Rgb f((size_t)W * H * 3);
  const uint16_t *p = (const uint16_t *)d.data.data() + d.at[k];
  const uint16_t *end = (const uint16_t *)d.data.data() + d.data.size() / 2;
  for (size_t px = 0; px < (size_t)W * H && p + 1 < end; p += 2)
    for (int i = 0; i < p[0] && px < (size_t)W * H; i++, px++) widen(p[1], &f[px * 3]);
  return f;
}

// Writes a frame as an 8-bit RGB PNG.
void write_png(const std::string &path, const Rgb &f) {
  png_image img;
  memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = W;
  img.height = H;
  img.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&img, path.c_str(), 0, f.data(), 0, nullptr))
    die("cannot write " + path + ": " + img.message);
}

// A 320 x 240 PNG's pixels, or nothing.
Rgb read_png(const std::string &path) {
  png_image img;
  memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return {};
  img.format = PNG_FORMAT_RGB;
  Rgb f(PNG_IMAGE_SIZE(img));
  bool ok = png_image_finish_read(&img, nullptr, f.data(), 0, nullptr);
  if (!ok || img.width != (unsigned)W || img.height != (unsigned)H) return {};
  return f;
}

// The difference: pixels that match as a dim grey (40 to 103) after the
// expected frame's brightness, pixels that differ in magenta. Gives how many
// differ and the first.
Rgb diff(const Rgb &want, const Rgb &got, int &count, int &first) {
  Rgb d(want.size());
  count = 0;
  first = -1;
  for (size_t i = 0; i < (size_t)W * H; i++) {
    const uint8_t *a = &want[i * 3], *b = &got[i * 3];
    uint8_t *o = &d[i * 3];
    if (memcmp(a, b, 3)) {
      if (!count++) first = (int)i;
      o[0] = 255, o[1] = 0, o[2] = 255;
    } else {
      o[0] = o[1] = o[2] = (uint8_t)(40 + (a[0] * 2 + a[1] * 5 + a[2]) / 32);
    }
  }
  return d;
}

// Whether a file name is that of a golden picture: 16 hex digits and .png.
bool golden_name(const std::string &n) {
  return n.size() == 20 && n.substr(16) == ".png" && n.find_first_not_of("0123456789abcdef") == 16;
}

// Stores a run as the golden one: its log, a picture per distinct frame
// not stored yet, and no pictures the run does not use.
int store(const std::string &golden, const std::vector<std::string> &log, const Dump &d) {
  if (d.at.size() < log.size()) die("the dump holds fewer frames than the log");
  make_dir(golden);
  std::set<std::string> keep;
  for (size_t k = 0; k < log.size(); k++) {
    std::string png = golden + "/" + log[k] + ".png";
    if (keep.insert(log[k] + ".png").second && access(png.c_str(), F_OK)) write_png(png, frame(d, k));
  }
  if (DIR *dir = opendir(golden.c_str())) {
    while (dirent *e = readdir(dir))
      if (golden_name(e->d_name) && !keep.count(e->d_name)) unlink((golden + "/" + e->d_name).c_str());
    closedir(dir);
  }
  std::ofstream out(golden + "/frames.log");
  for (size_t k = 0; k < log.size(); k++) out << k + 1 << " " << log[k] << "\n";
  if (!out.flush()) die("cannot write " + golden + "/frames.log");
  printf("zeb-frames: stored %zu frames (%zu pictures) in %s\n", log.size(), keep.size(), golden.c_str());
  return 0;
}

// Compares a run with the golden one and writes the pictures of the first
// o.max frames that differ; 0 when all match.
int compare(const Opts &o, const std::string &golden, const std::vector<std::string> &log, const Dump &d) {
  std::vector<std::string> want = read_log(golden + "/frames.log", false);
  if (want.empty()) {
    fprintf(stderr, "zeb-frames: no golden run in %s; --update (or ZEB_FRAMES_UPDATE=1) stores this one\n",
            golden.c_str());
    return 1;
  }
  std::vector<size_t> bad;
  for (size_t k = 0; k < std::max(log.size(), want.size()); k++)
    if (k >= log.size() || k >= want.size() || log[k] != want[k]) bad.push_back(k);
  if (bad.empty()) {
    printf("zeb-frames: all %zu frames match %s\n", log.size(), golden.c_str());
    return 0;
  }
  printf("zeb-frames: %zu of %zu frames differ from %s", bad.size(), std::max(log.size(), want.size()),
         golden.c_str());
  if (log.size() != want.size()) printf(" (this run presented %zu, the golden run %zu)", log.size(), want.size());
  printf("\n");
  make_dir(o.out);
  for (size_t i = 0; i < bad.size() && (int)i < o.max; i++) {
    size_t k = bad[i];
    std::string n = std::to_string(k + 1);
    std::string e = o.out + "/expected-" + n + ".png";
    std::string a = o.out + "/actual-" + n + ".png";
    std::string df = o.out + "/diff-" + n + ".png";
    Rgb exp = k < want.size() ? read_png(golden + "/" + want[k] + ".png") : Rgb();
    Rgb got = k < log.size() && k < d.at.size() ? frame(d, k) : Rgb();
    printf("  frame %s: ", n.c_str());
    if (!exp.empty() && !got.empty()) {
      int count;
      int first;
      write_png(df, diff(exp, got, count, first));
      if (count) printf("%d pixels differ, the first at (%d, %d)\n", count, first % W, first / W);
      else printf("its pixels are those of the golden picture, not of the golden hash: update the golden run\n");
    } else if (k >= want.size()) {
      printf("not in the golden run\n");
    } else if (exp.empty()) {
      printf("its golden picture %s.png is missing or not 320 x 240\n", want[k].c_str());
    } else {
      printf("not presented by this run\n");
    }
    if (!exp.empty()) write_png(e, exp), printf("    expected %s\n", e.c_str());
    if (!got.empty()) write_png(a, got), printf("    actual   %s\n", a.c_str());
    if (!exp.empty() && !got.empty()) printf("    diff     %s\n", df.c_str());
  }
  return 1;
}

// Runs the program with the kit's variables set; the log and dump go to
// out, their paths to log and dump.
int run(const Opts &o, char **argv, std::string &log, std::string &dump) {
  make_dir(o.out);
  log = o.out + "/frames.log";
  dump = o.out + "/frames.dump";
  fflush(stdout);
  pid_t pid = fork();
  if (pid < 0) die("cannot fork");
  if (pid == 0) {
    unsetenv("ZEB_FRAMES_RECORD");
    if (o.script.empty()) unsetenv("ZEB_FRAMES_SCRIPT");
    else setenv("ZEB_FRAMES_SCRIPT", o.script.c_str(), 1);
    if (!o.limit.empty()) setenv("ZEB_FRAMES_LIMIT", o.limit.c_str(), 1);
    setenv("ZEB_FRAMES_LOG", log.c_str(), 1);
    setenv("ZEB_FRAMES_DUMP", dump.c_str(), 1);
    execvp(argv[0], argv);
    fprintf(stderr, "zeb-frames: cannot run %s: %s\n", argv[0], strerror(errno));
    _exit(127);
  }
  int st;
  if (waitpid(pid, &st, 0) != pid) die("lost the program");
  if (WIFSIGNALED(st)) {
    fprintf(stderr, "zeb-frames: %s was killed by signal %d\n", argv[0], WTERMSIG(st));
    return 1;
  }
  if (WEXITSTATUS(st) != o.status) {
    const char *why = WEXITSTATUS(st) == 3 ? " (it presented more frames than the limit)"
                      : WEXITSTATUS(st) == 4 ? " (its script does not open or has a bad line)"
                                            : "";
    fprintf(stderr, "zeb-frames: %s ended with status %d instead of %d%s\n", argv[0], WEXITSTATUS(st), o.status,
            why);
    return 1;
  }
  return 0;
}

// The palette of a frame: its own colours when they are 256 or fewer, else
// giflib's median cut. Fills idx with each pixel's entry.
ColorMapObject *palette(const Rgb &f, std::vector<GifByteType> &idx) {
  idx.assign((size_t)W * H, 0);
  std::map<uint32_t, int> seen;
  for (size_t i = 0; i < (size_t)W * H && seen.size() <= 256; i++) {
    uint32_t c = (uint32_t)f[i * 3] << 16 | f[i * 3 + 1] << 8 | f[i * 3 + 2];
    auto it = seen.emplace(c, (int)seen.size()).first;
    idx[i] = (GifByteType)it->second;
  }
  GifColorType cols[256];
  int size = 256;
  if (seen.size() <= 256) {
    for (auto &[c, k] : seen) cols[k] = {(GifByteType)(c >> 16), (GifByteType)(c >> 8), (GifByteType)c};
    size = (int)seen.size();
  } else {
    std::vector<GifByteType> r(W * H), g(W * H), b(W * H);
    for (size_t i = 0; i < (size_t)W * H; i++) r[i] = f[i * 3], g[i] = f[i * 3 + 1], b[i] = f[i * 3 + 2];
    if (GifQuantizeBuffer(W, H, &size, r.data(), g.data(), b.data(), idx.data(), cols) != GIF_OK)
      die("cannot reduce a frame to 256 colours");
  }
  int bits = 1;
  while ((1 << bits) < size) bits++;
  ColorMapObject *m = GifMakeMapObject(1 << bits, nullptr);
  for (int k = 0; k < (1 << bits); k++) m->Colors[k] = k < size ? cols[k] : cols[0];
  return m;
}

// An animated GIF of every o.every-th frame, looping; a frame that repeats
// the one before it lengthens that one's delay instead.
int gif(const Opts &o, const Dump &d) {
  int err;
  int fd = open(o.gif.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  GifFileType *g = fd < 0 ? nullptr : EGifOpenFileHandle(fd, &err);
  if (!g) die("cannot write " + o.gif);
  EGifSetGifVersion(g, true);
  bool ok = EGifPutScreenDesc(g, W, H, 8, 0, nullptr) == GIF_OK;
  GifByteType loop[3] = {1, 0, 0};
  ok = ok && EGifPutExtensionLeader(g, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
       EGifPutExtensionBlock(g, 11, "NETSCAPE2.0") == GIF_OK && EGifPutExtensionBlock(g, 3, loop) == GIF_OK &&
       EGifPutExtensionTrailer(g) == GIF_OK;
  std::vector<size_t> pick;
  for (size_t k = 0; k < d.at.size(); k += o.every) pick.push_back(k);
  size_t shown = 0;
  Rgb next = pick.empty() ? Rgb() : frame(d, pick[0]);  // the first picked frame not yet shown
  for (size_t i = 0; i < pick.size() && ok; shown++) {
    Rgb f = std::move(next);
    int delay = o.delay;
    for (i++; i < pick.size() && (next = frame(d, pick[i])) == f; i++) delay += o.delay;
    GraphicsControlBlock gcb = {DISPOSAL_UNSPECIFIED, false, delay, NO_TRANSPARENT_COLOR};
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    std::vector<GifByteType> idx;
    ColorMapObject *m = palette(f, idx);
    ok = EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK &&
         EGifPutImageDesc(g, 0, 0, W, H, false, m) == GIF_OK;
    for (int y = 0; y < H && ok; y++) ok = EGifPutLine(g, &idx[(size_t)y * W], W) == GIF_OK;
    GifFreeMapObject(m);
  }
  if (EGifCloseFile(g, &err) != GIF_OK || !ok) die("cannot write " + o.gif);
  printf("zeb-frames: %zu frames of %zu in %s\n", shown, d.at.size(), o.gif.c_str());
  return 0;
}

// Every o.every-th frame of a dump as a PNG file of its own.
int pngs(const Opts &o, const Dump &d) {
  make_dir(o.png);
  size_t n = 0;
  for (size_t k = 0; k < d.at.size(); k += o.every, n++) {
    char name[32];
    snprintf(name, sizeof name, "/frame-%05zu.png", k + 1);
    write_png(o.png + name, frame(d, k));
  }
  printf("zeb-frames: %zu frames in %s\n", n, o.png.c_str());
  return 0;
}

// A whole number of the command line, lo to a million.
int number(const char *s, int lo) {
  char *end;
  long n = strtol(s, &end, 10);
  if (!*s || *end || n < lo || n > 1000000) usage("bad number");
  return (int)n;
}

}  // namespace

// Reads the options, then runs, compares, stores or draws.
int main(int argc, char **argv) {
  Opts o;
  const char *up = getenv("ZEB_FRAMES_UPDATE");
  o.update = up && *up && strcmp(up, "0");
  int i = 1;
  for (; i < argc && argv[i][0] == '-' && strcmp(argv[i], "--"); i++) {
    std::string a = argv[i];
    if (a == "--update") {
      o.update = true;
      continue;
    }
    if (i + 1 >= argc) usage(("missing value of " + a).c_str());
    const char *v = argv[++i];
    if (a == "--script") o.script = v;
    else if (a == "--out") o.out = v;
    else if (a == "--gif") o.gif = v;
    else if (a == "--png") o.png = v;
    else if (a == "--limit") o.limit = std::to_string(number(v, 0));
    else if (a == "--status") o.status = number(v, 0);
    else if (a == "--max") o.max = number(v, 0);
    else if (a == "--every") o.every = number(v, 1);
    else if (a == "--delay") o.delay = number(v, 1);
    else usage(("unknown option " + a).c_str());
  }
  int left = argc - i;
  if (!o.gif.empty() || !o.png.empty()) {
    if (left != 1) usage("--gif and --png take one dump");
    Dump d = read_dump(argv[i]);
    return o.gif.empty() ? pngs(o, d) : gif(o, d);
  }
  if (left < 2) usage("missing arguments");
  std::string golden = argv[i];
  std::string log;
  std::string dump;
  if (!strcmp(argv[i + 1], "--")) {
    if (left < 3) usage("no program after --");
    if (run(o, argv + i + 2, log, dump)) return 1;
  } else {
    if (left != 3) usage("a finished run is a log and a dump");
    log = argv[i + 1];
    dump = argv[i + 2];
  }
  std::vector<std::string> l = read_log(log, true);
  Dump d = read_dump(dump);
  return o.update ? store(golden, l, d) : compare(o, golden, l, d);
}
