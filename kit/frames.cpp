// zeb-frames: golden-frame tests and pictures of a run made with the frames
// kit. It runs a game linked with zeb-test (or takes the log and dump of a
// finished run), compares its frame hashes with a golden run stored in a
// folder and, where they differ, writes the expected and actual frames and
// a picture of their difference as PNG; --update stores the run as the new
// golden one, --gif and --png turn a run into pictures. The files are those
// of formats.h.
//
// A golden folder keeps every frame's hash in its log, and each distinct
// frame's pixels once, all of them in one zstd stream: a game's frames
// repeat and move what they show, which a picture file of each frame cannot
// see and a compressor whose window spans dozens of frames finds (a
// scrolling backdrop takes a hundredth of its PNG files; docs/TESTING.md
// gives sizes). Level 19 takes seconds for hundreds of frames, but only
// when a run is stored. The log decides; the pictures only show. A run is
// held as its log and its frames as dump runs, whether it comes from a dump
// or from a golden folder.
// Frames are widened from 5-6-5 to 8 bits a channel by repeating their top
// bits, so the widening is one to one.
#include "formats.h"

#include <gif_lib.h>
#include <png.h>
#include <zstd.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

typedef std::vector<uint8_t> Rgb;  // FRAME_PIXELS * 3 bytes, row by row
const size_t NONE = (size_t)-1;     // no picture of a frame

struct Opts {
  std::string script;
  std::string out = "zeb-frames-out";
  std::string gif;
  std::string png;
  std::string limit;
  std::vector<std::string> data;  // copied into the scratch folder
  int status = 0;
  int max = 3;
  int every = 1;
  int delay = 0;  // hundredths of a second a picture; 0: 2 a frame shown
  bool update = false;
  bool scratch = false;
};

// A run: each frame's hash, and its pixels as dump runs, where frame k's
// start at at[k] (NONE when there is no picture of it).
struct Run {
  std::vector<std::string> log;
  std::vector<uint16_t> runs;
  std::vector<size_t> at;
};

const char USAGE[] =
    "usage: zeb-frames [OPTION...] GOLDEN -- PROGRAM [ARG...]  run PROGRAM, compare its frames with GOLDEN\n"
    "       zeb-frames [OPTION...] GOLDEN LOG DUMP              compare a finished run's log and dump\n"
    "       zeb-frames --gif FILE [--every N] [--delay CS] RUN  an animated GIF of a dump or a golden folder\n"
    "       zeb-frames --png DIR [--every N] RUN                a PNG file for each of its frames\n";
const char OPTIONS[] =
    "Options go anywhere before --:\n"
    "  --script FILE  the script the program replays (none: no input)\n"
    "  --limit N      frames the program may present (ZEB_FRAMES_LIMIT)\n"
    "  --status N     the status the program must end with (default 0)\n"
    "  --scratch      run the program in an empty folder, OUT/scratch, made anew for each run,\n"
    "                 which is its HOME too (the XDG_*_HOME variables unset)\n"
    "  --data PATH    copy a file, or a folder's files, into that folder first (again for more;\n"
    "                 implies --scratch)\n"
    "  --out DIR      where the run's log and dump and the pictures of a difference go\n"
    "                 (default zeb-frames-out)\n"
    "  --max N        pictures of the first N frames that differ (default 3)\n"
    "  --update       store the run in GOLDEN instead of comparing (also ZEB_FRAMES_UPDATE=1)\n"
    "  --every N      --gif and --png: every Nth frame only\n"
    "  --delay CS     --gif: hundredths of a second a picture (default 2 a frame, so 2 x N)\n"
    "  -h, --help     this text\n"
    "Statuses: 0 the frames match (or were stored, or written), 1 they differ or the program\n"
    "did not end as it should, 2 bad arguments or a file that cannot be read or written.\n";

// Says what is wrong with the command line and how it goes; status 2.
[[noreturn]] void usage(const std::string &why) {
  fprintf(stderr, "zeb-frames: %s\n%szeb-frames --help says more\n", why.c_str(), USAGE);
  exit(FRAMES_USAGE);
}

// Says what failed; status 2.
[[noreturn]] void die(const std::string &what) {
  fprintf(stderr, "zeb-frames: %s\n", what.c_str());
  exit(FRAMES_USAGE);
}

// Makes a folder and the ones above it that are missing.
void make_dir(const std::string &d) {
  std::error_code ec;
  fs::create_directories(d, ec);
  if (!fs::is_directory(d, ec)) die("cannot make the folder " + d);
}

// A whole file; empty when it does not read, unless it must.
std::string slurp(const std::string &path, bool must) {
  std::ifstream in(path, std::ios::binary);
  if (!in && must) die("cannot read " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A frame log's hashes; empty when it does not read, unless it must.
std::vector<std::string> read_log(const std::string &path, bool must) {
  std::vector<std::string> v;
  std::string bad;
  if (!log_hashes(slurp(path, must), v, bad)) die(path + ": '" + bad + "' is not the line of frame " +
                                                  std::to_string(v.size() + 1));
  return v;
}

// A dump file's frames, and a log when there is one; a dump that does not
// read has none, unless it must.
Run finished(const std::vector<std::string> &log, const std::string &dump, bool must) {
  Run r;
  r.log = log;
  std::string d = slurp(dump, must);
  r.runs.resize(d.size() / 2);
  memcpy(r.runs.data(), d.data(), r.runs.size() * 2);
  r.at = dump_index(r.runs.data(), r.runs.size());
  return r;
}

// Frame k of a run, or nothing.
Frame frame(const Run &r, size_t k) {
  if (k >= r.at.size() || r.at[k] == NONE) return {};
  return dump_frame(r.runs.data(), r.runs.size(), r.at[k]);
}

// Each distinct hash of a log once, in the order the log first shows it,
// with its place in that order.
std::map<std::string, size_t> distinct(const std::vector<std::string> &log, std::vector<size_t> *first) {
  std::map<std::string, size_t> m;
  for (size_t k = 0; k < log.size(); k++)
    if (m.emplace(log[k], m.size()).second && first) first->push_back(k);
  return m;
}

// A golden folder's run: its log, and the frames its pictures hold.
Run golden(const std::string &dir) {
  Run r;
  r.log = read_log(dir + "/" + GOLDEN_LOG, false);
  std::map<std::string, size_t> order = distinct(r.log, nullptr);
  std::string z = slurp(dir + "/" + GOLDEN_PICTURES, false);
  std::vector<size_t> start;  // where each distinct frame's runs start
  ZSTD_DCtx *dc = ZSTD_createDCtx();
  std::vector<uint8_t> px(FRAME_PIXELS * 2);
  ZSTD_inBuffer in = {z.data(), z.size(), 0};
  ZSTD_outBuffer out = {px.data(), px.size(), 0};
  for (;;) {
    size_t rc = ZSTD_decompressStream(dc, &out, &in);
    if (ZSTD_isError(rc)) die(dir + "/" + GOLDEN_PICTURES + ": " + ZSTD_getErrorName(rc));
    if (out.pos < out.size && in.pos == in.size) break;  // all of it read, all it holds given
    if (out.pos < out.size) continue;
    Frame f(FRAME_PIXELS);
    for (size_t i = 0; i < FRAME_PIXELS; i++) f[i] = (uint16_t)(px[2 * i] | px[2 * i + 1] << 8);
    start.push_back(r.runs.size());
    dump_runs(f, r.runs);
    out.pos = 0;
  }
  if (out.pos) die(dir + "/" + GOLDEN_PICTURES + " ends in the middle of a frame");
  ZSTD_freeDCtx(dc);
  for (const std::string &h : r.log) r.at.push_back(order[h] < start.size() ? start[order[h]] : NONE);
  return r;
}

// 5-6-5 to 8 bits a channel.
Rgb widen(const Frame &f) {
  Rgb o(f.size() * 3);
  for (size_t i = 0; i < f.size(); i++) {
    int r = f[i] >> 11;
    int g = f[i] >> 5 & 63;
    int b = f[i] & 31;
    o[i * 3] = (uint8_t)(r << 3 | r >> 2);
    o[i * 3 + 1] = (uint8_t)(g << 2 | g >> 4);
    o[i * 3 + 2] = (uint8_t)(b << 3 | b >> 2);
  }
  return o;
}

// Writes a frame as an 8-bit RGB PNG.
void write_png(const std::string &path, const Rgb &f) {
  png_image img;
  memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = FRAME_W;
  img.height = FRAME_H;
  img.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&img, path.c_str(), 0, f.data(), 0, nullptr))
    die("cannot write " + path + ": " + img.message);
}

// The difference: pixels that match as a dim grey (40 to 103) after the
// expected frame's brightness, pixels that differ in magenta. Gives how many
// differ and the first.
Rgb diff(const Rgb &want, const Rgb &got, int &count, int &first) {
  Rgb d(want.size());
  count = 0;
  first = -1;
  for (size_t i = 0; i < FRAME_PIXELS; i++) {
    const uint8_t *a = &want[i * 3];
    const uint8_t *b = &got[i * 3];
    uint8_t *o = &d[i * 3];
    bool differs = memcmp(a, b, 3);
    if (differs && !count++) first = (int)i;
    uint8_t grey = (uint8_t)(40 + (a[0] * 2 + a[1] * 5 + a[2]) / 32);
    o[0] = differs ? 255 : grey;
    o[1] = differs ? 0 : grey;
    o[2] = differs ? 255 : grey;
  }
  return d;
}

// Whether a file name is that of a golden picture as earlier versions
// stored them: 16 hex digits and .png.
bool old_picture(const std::string &n) {
  return n.size() == 20 && n.substr(16) == ".png" && n.find_first_not_of("0123456789abcdef") == 16;
}

// Writes each distinct frame of a run once, as the golden pictures, to path.
void write_pictures(const std::string &path, const Run &r) {
  std::vector<size_t> first;
  distinct(r.log, &first);
  ZSTD_CCtx *cc = ZSTD_createCCtx();
  ZSTD_CCtx_setParameter(cc, ZSTD_c_compressionLevel, 19);
  ZSTD_CCtx_setPledgedSrcSize(cc, first.size() * FRAME_PIXELS * 2);
  std::vector<uint8_t> px(FRAME_PIXELS * 2);
  std::vector<uint8_t> buf(ZSTD_CStreamOutSize());
  std::string z;
  for (size_t i = 0; i < first.size(); i++) {
    Frame f = frame(r, first[i]);
    for (size_t p = 0; p < FRAME_PIXELS; p++) {
      px[2 * p] = (uint8_t)f[p];
      px[2 * p + 1] = (uint8_t)(f[p] >> 8);
    }
    ZSTD_EndDirective end = i + 1 == first.size() ? ZSTD_e_end : ZSTD_e_continue;
    ZSTD_inBuffer in = {px.data(), px.size(), 0};
    size_t left = 1;
    while (in.pos < in.size || (end == ZSTD_e_end && left)) {
      ZSTD_outBuffer out = {buf.data(), buf.size(), 0};
      left = ZSTD_compressStream2(cc, &out, &in, end);
      if (ZSTD_isError(left)) die(std::string("cannot compress the pictures: ") + ZSTD_getErrorName(left));
      z.append((const char *)buf.data(), out.pos);
    }
  }
  ZSTD_freeCCtx(cc);
  std::ofstream o(path, std::ios::binary);
  if (!o.write(z.data(), (std::streamsize)z.size()) || !o.flush()) die("cannot write " + path);
}

// Stores a run as the golden one: its log, its pictures unless the folder
// holds this very run already, and none of the pictures of earlier versions.
int store(const std::string &dir, const Run &r) {
  if (r.at.size() < r.log.size()) die("the dump holds fewer frames than the log");
  make_dir(dir);
  std::string pics = dir + "/" + GOLDEN_PICTURES;
  std::error_code ec;
  bool same = read_log(dir + "/" + GOLDEN_LOG, false) == r.log && fs::exists(pics, ec);
  if (!same) write_pictures(pics, r);
  for (const fs::directory_entry &e : fs::directory_iterator(dir, ec))
    if (old_picture(e.path().filename().string())) fs::remove(e.path(), ec);
  std::string log;
  for (size_t k = 0; k < r.log.size(); k++) log += std::to_string(k + 1) + " " + r.log[k] + "\n";
  std::ofstream out(dir + "/" + GOLDEN_LOG, std::ios::binary);
  if (!out.write(log.data(), (std::streamsize)log.size()) || !out.flush()) die("cannot write " + dir + "/" + GOLDEN_LOG);
  printf("zeb-frames: stored %zu frames (%zu distinct, pictures %s, %ju bytes) in %s\n", r.log.size(),
         distinct(r.log, nullptr).size(), same ? "unchanged" : "written", (uintmax_t)fs::file_size(pics, ec),
         dir.c_str());
  return FRAMES_MATCH;
}

// Compares a run with the golden one and writes the pictures of the first
// o.max frames that differ.
int compare(const Opts &o, const std::string &dir, const Run &r) {
  Run want = golden(dir);
  if (want.log.empty()) {
    fprintf(stderr, "zeb-frames: no golden run in %s; --update (or ZEB_FRAMES_UPDATE=1) stores this one\n",
            dir.c_str());
    return FRAMES_DIFFER;
  }
  size_t n = std::max(r.log.size(), want.log.size());
  std::vector<size_t> bad;
  for (size_t k = 0; k < n; k++)
    if (k >= r.log.size() || k >= want.log.size() || r.log[k] != want.log[k]) bad.push_back(k);
  if (bad.empty()) {
    printf("zeb-frames: all %zu frames match %s\n", n, dir.c_str());
    return FRAMES_MATCH;
  }
  printf("zeb-frames: %zu of %zu frames differ from %s", bad.size(), n, dir.c_str());
  if (r.log.size() != want.log.size())
    printf(" (this run presented %zu, the golden run %zu)", r.log.size(), want.log.size());
  printf("\n");
  make_dir(o.out);
  for (size_t i = 0; i < bad.size() && (int)i < o.max; i++) {
    size_t k = bad[i];
    std::string num = std::to_string(k + 1);
    std::string e = o.out + "/expected-" + num + ".png";
    std::string a = o.out + "/actual-" + num + ".png";
    std::string df = o.out + "/diff-" + num + ".png";
    Rgb exp = widen(frame(want, k));
    Rgb got = k < r.log.size() ? widen(frame(r, k)) : Rgb();
    printf("  frame %s: ", num.c_str());
    if (!exp.empty() && !got.empty()) {
      int count;
      int first;
      write_png(df, diff(exp, got, count, first));
      if (count) printf("%d pixels differ, the first at (%d, %d)\n", count, first % FRAME_W, first / FRAME_W);
      else printf("its pixels are those of the golden picture, not of the golden hash: update the golden run\n");
    } else if (k >= want.log.size()) {
      printf("not in the golden run\n");
    } else if (exp.empty()) {
      printf("%s/%s holds no picture of it\n", dir.c_str(), GOLDEN_PICTURES);
    } else {
      printf("not presented by this run\n");
    }
    if (!exp.empty()) {
      write_png(e, exp);
      printf("    expected %s\n", e.c_str());
    }
    if (!got.empty()) {
      write_png(a, got);
      printf("    actual   %s\n", a.c_str());
    }
    if (!exp.empty() && !got.empty()) printf("    diff     %s\n", df.c_str());
  }
  return FRAMES_DIFFER;
}

// A fresh scratch folder for the program, with the data copied in: a file
// under its name, a folder's files and folders at the top (where a web
// page's data package puts them), so that the game opens both by the same
// names on every target.
void scratch(const std::string &dir, const std::vector<std::string> &data) {
  std::error_code ec;
  fs::remove_all(dir, ec);
  make_dir(dir);
  for (const std::string &d : data) {
    fs::path p = d;
    if (!p.has_filename()) p = p.parent_path();  // a folder named with a trailing slash
    fs::copy(p, fs::is_directory(p, ec) ? fs::path(dir) : dir / p.filename(), fs::copy_options::recursive, ec);
    if (ec) die("cannot copy " + d + " into " + dir + ": " + ec.message());
  }
}

// Runs the program with the kit's variables set, in the scratch folder when
// asked; its log and dump go to o.out. False when it did not end with the
// status it should.
bool run(const Opts &o, char **argv, Run &r) {
  std::string out = fs::absolute(o.out).string();
  std::string log = out + "/frames.log";
  std::string dump = out + "/frames.dump";
  std::string dir = o.scratch ? out + "/scratch" : "";
  std::string script = o.script.empty() ? "" : fs::absolute(o.script).string();
  std::string prog = argv[0];
  make_dir(out);
  unlink(log.c_str());
  unlink(dump.c_str());
  if (!dir.empty()) scratch(dir, o.data);
  if (!dir.empty() && prog.find('/') != std::string::npos) prog = fs::absolute(prog).string();
  fflush(stdout);
  pid_t pid = fork();
  if (pid < 0) die("cannot fork");
  if (pid == 0) {
    unsetenv("ZEB_FRAMES_RECORD");
    if (script.empty()) unsetenv("ZEB_FRAMES_SCRIPT");
    else setenv("ZEB_FRAMES_SCRIPT", script.c_str(), 1);
    if (!o.limit.empty()) setenv("ZEB_FRAMES_LIMIT", o.limit.c_str(), 1);
    setenv("ZEB_FRAMES_LOG", log.c_str(), 1);
    setenv("ZEB_FRAMES_DUMP", dump.c_str(), 1);
    if (!dir.empty()) {
      if (chdir(dir.c_str())) {
        fprintf(stderr, "zeb-frames: cannot enter %s: %s\n", dir.c_str(), strerror(errno));
        _exit(127);
      }
      setenv("HOME", dir.c_str(), 1);
      for (const char *v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) unsetenv(v);
    }
    execvp(prog.c_str(), argv);
    fprintf(stderr, "zeb-frames: cannot run %s: %s\n", argv[0], strerror(errno));
    _exit(127);
  }
  int st;
  if (waitpid(pid, &st, 0) != pid) die("lost the program");
  if (WIFSIGNALED(st)) {
    fprintf(stderr, "zeb-frames: %s was killed by signal %d\n", argv[0], WTERMSIG(st));
    return false;
  }
  if (WEXITSTATUS(st) != o.status) {
    const char *why = WEXITSTATUS(st) == ZEB_TEST_STATUS_LIMIT    ? " (it presented more frames than the limit)"
                      : WEXITSTATUS(st) == ZEB_TEST_STATUS_SCRIPT ? " (its script does not open or has a bad line)"
                                                                  : "";
    fprintf(stderr, "zeb-frames: %s ended with status %d instead of %d%s\n", argv[0], WEXITSTATUS(st), o.status,
            why);
    return false;
  }
  r = finished(read_log(log, false), dump, false);
  return true;
}

// The palette of a frame: its own colours when they are 256 or fewer, else
// giflib's median cut. Fills idx with each pixel's entry.
ColorMapObject *palette(const Rgb &f, std::vector<GifByteType> &idx) {
  idx.assign(FRAME_PIXELS, 0);
  std::map<uint32_t, int> seen;
  for (size_t i = 0; i < FRAME_PIXELS && seen.size() <= 256; i++) {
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
    std::vector<GifByteType> ch[3];
    for (int c = 0; c < 3; c++)
      for (size_t i = 0; i < FRAME_PIXELS; i++) ch[c].push_back(f[i * 3 + c]);
    if (GifQuantizeBuffer(FRAME_W, FRAME_H, &size, ch[0].data(), ch[1].data(), ch[2].data(), idx.data(), cols) !=
        GIF_OK)
      die("cannot reduce a frame to 256 colours");
  }
  int bits = 1;
  while ((1 << bits) < size) bits++;
  ColorMapObject *m = GifMakeMapObject(1 << bits, nullptr);
  for (int k = 0; k < (1 << bits); k++) m->Colors[k] = k < size ? cols[k] : cols[0];
  return m;
}

// An animated GIF of every o.every-th frame, looping, as fast as the run
// unless o.delay says otherwise; a frame that repeats the one before it
// lengthens that one's delay instead.
int gif(const Opts &o, const Run &r) {
  int err;
  int fd = open(o.gif.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  GifFileType *g = fd < 0 ? nullptr : EGifOpenFileHandle(fd, &err);
  if (!g) die("cannot write " + o.gif);
  EGifSetGifVersion(g, true);
  bool ok = EGifPutScreenDesc(g, FRAME_W, FRAME_H, 8, 0, nullptr) == GIF_OK;
  GifByteType loop[3] = {1, 0, 0};
  ok = ok && EGifPutExtensionLeader(g, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
       EGifPutExtensionBlock(g, 11, "NETSCAPE2.0") == GIF_OK && EGifPutExtensionBlock(g, 3, loop) == GIF_OK &&
       EGifPutExtensionTrailer(g) == GIF_OK;
  int each = o.delay ? o.delay : 2 * o.every;
  std::vector<size_t> pick;
  for (size_t k = 0; k < r.at.size(); k += o.every) pick.push_back(k);
  size_t shown = 0;
  Frame next = pick.empty() ? Frame() : frame(r, pick[0]);  // the first picked frame not yet shown
  for (size_t i = 0; i < pick.size() && ok; shown++) {
    Frame f = std::move(next);
    int delay = each;
    for (i++; i < pick.size() && (next = frame(r, pick[i])) == f; i++) delay += each;
    GraphicsControlBlock gcb = {DISPOSAL_UNSPECIFIED, false, delay, NO_TRANSPARENT_COLOR};
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    std::vector<GifByteType> idx;
    ColorMapObject *m = palette(widen(f), idx);
    ok = EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK &&
         EGifPutImageDesc(g, 0, 0, FRAME_W, FRAME_H, false, m) == GIF_OK;
    for (int y = 0; y < FRAME_H && ok; y++) ok = EGifPutLine(g, &idx[(size_t)y * FRAME_W], FRAME_W) == GIF_OK;
    GifFreeMapObject(m);
  }
  if (EGifCloseFile(g, &err) != GIF_OK || !ok) die("cannot write " + o.gif);
  printf("zeb-frames: %zu frames of %zu in %s\n", shown, r.at.size(), o.gif.c_str());
  return FRAMES_MATCH;
}

// Every o.every-th frame of a run as a PNG file of its own.
int pngs(const Opts &o, const Run &r) {
  make_dir(o.png);
  size_t n = 0;
  for (size_t k = 0; k < r.at.size(); k += o.every, n++) {
    char name[32];
    snprintf(name, sizeof name, "/frame-%05zu.png", k + 1);
    write_png(o.png + name, widen(frame(r, k)));
  }
  printf("zeb-frames: %zu frames in %s\n", n, o.png.c_str());
  return FRAMES_MATCH;
}

// A whole number of the command line, lo to a million.
int number(const char *s, int lo) {
  char *end;
  long n = strtol(s, &end, 10);
  if (!*s || *end || n < lo || n > 1000000) usage("bad number");
  return (int)n;
}

// Reads one option, and its value from argv[i + 1] when it takes one.
void option(Opts &o, int argc, char **argv, int &i) {
  std::string a = argv[i];
  if (a == "-h" || a == "--help") {
    printf("%s%s", USAGE, OPTIONS);
    exit(FRAMES_MATCH);
  }
  if (a == "--update") o.update = true;
  else if (a == "--scratch") o.scratch = true;
  else if (a != "--script" && a != "--out" && a != "--gif" && a != "--png" && a != "--limit" && a != "--status" &&
           a != "--max" && a != "--every" && a != "--delay" && a != "--data")
    usage("unknown option " + a);
  else if (i + 1 >= argc) usage("missing value of " + a);
  if (a == "--update" || a == "--scratch") return;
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
  else {
    o.data.push_back(v);
    o.scratch = true;
  }
}

}  // namespace

// Reads the options and arguments up to --, then runs, compares, stores or draws.
int main(int argc, char **argv) {
  Opts o;
  const char *up = getenv("ZEB_FRAMES_UPDATE");
  o.update = up && *up && strcmp(up, "0");
  std::vector<std::string> args;
  int i = 1;
  for (; i < argc && strcmp(argv[i], "--"); i++) {
    if (argv[i][0] == '-' && argv[i][1]) option(o, argc, argv, i);
    else args.push_back(argv[i]);
  }
  bool prog = i < argc;
  if (!o.gif.empty() || !o.png.empty()) {
    if (args.size() != 1 || prog) usage("--gif and --png take one dump or golden folder");
    std::error_code ec;
    Run r = fs::is_directory(args[0], ec) ? golden(args[0]) : finished({}, args[0], true);
    if (std::count(r.at.begin(), r.at.end(), NONE)) die(args[0] + " holds no pictures of some of its frames");
    return o.gif.empty() ? pngs(o, r) : gif(o, r);
  }
  if (args.empty()) usage("missing arguments");
  Run r;
  if (prog) {
    if (args.size() != 1) usage("one golden folder comes before --");
    if (i + 1 >= argc) usage("no program after --");
    if (!run(o, argv + i + 1, r)) return FRAMES_DIFFER;
  } else {
    if (args.size() != 3) usage("a finished run is a log and a dump");
    r = finished(read_log(args[1], true), args[2], true);
  }
  return o.update ? store(args[0], r) : compare(o, args[0], r);
}
