// loadbench: what the crafted small files of tests/support/crafted.h cost
// each loader, next to a normal asset's load: the demo's picture, the
// examples' beep, the demo's tune, a label in the demo's font. Each file is
// loaded in a fresh child process after a load of the normal asset (so the
// decoders' one-time set-up is not counted): the time is the least of
// several loads, the memory the growth of the resident set's peak over the
// first load. The child is this program run afresh, so that no memory its
// parent freed is there for the loads to reuse. A MIDI track (a small one of
// tests/support/bytes.h) is measured twice: as the first MIDI track a
// process loads, after the normal tune (the least of runs children, each
// loading it once), and as a later load, after one load of itself. Prints
// the markdown of docs/BENCHMARKS.md's loads section.
//   loadbench [runs]   (default 5)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/bytes.h"
#include "support/crafted.h"
#include "zeb.h"

namespace {

struct Cost {
  double ms;
  double mb;
  std::string got;  // "refused", "null", "W x H" or "N bytes"
};

// A field of /proc/self/status, in kB.
long status(const char *field) {
  FILE *f = fopen("/proc/self/status", "r");
  char line[256];
  long v = 0;
  size_t n = strlen(field);
  while (f && fgets(line, sizeof line, f))
    if (!strncmp(line, field, n)) v = atol(line + n);
  if (f) fclose(f);
  return v;
}

// Loads path with the loader once; what it gave, freed again.
std::string load(Loader l, const char *path) {
  char buf[64];
  if (l == IMAGE || l == FONT_FILE) {
    if (l == FONT_FILE) setfont(path);
    SDL_Surface *s = l == IMAGE ? surface_load(path, 0) : text(LABEL, LABEL_SIZE, 0xFFDF);
    snprintf(buf, sizeof buf, "%d x %d", s ? s->w : 0, s ? s->h : 0);
    surface_destroy(s);
    return s ? buf : strstr(SDL_GetError(), ": refused, ") ? "refused" : "null";
  }
  if (l == SOUND) {
    Mix_Chunk *e = sound_load(path);
    snprintf(buf, sizeof buf, "%u bytes", e ? e->alen : 0);
    sound_destroy(e);
    return e ? buf : strstr(SDL_GetError(), ": refused, ") ? "refused" : "null";
  }
  music_load(path);
  Mix_Music *m = music;
  if (m) Mix_FreeMusic(m);
  music = NULL;
  return m ? "a track" : strstr(SDL_GetError(), ": refused, ") ? "refused" : "null";
}

// In the child: loads normal, then path runs times with the loader; prints
// the least time, the memory and what the first load gave.
int one(Loader l, const char *normal, const char *path, int runs) {
  zeb_start();
  load(l, normal);
  int fd = open("/proc/self/clear_refs", O_WRONLY);
  if (fd < 0 || write(fd, "5", 1) != 1) return 1;
  close(fd);
  long before = status("VmRSS:");
  Cost c = {1e9, 0, ""};
  for (int i = 0; i < runs; i++) {
    auto t0 = std::chrono::steady_clock::now();
    std::string got = load(l, path);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (!i) {
      c.got = got;
      c.mb = (status("VmHWM:") - before) / 1024.0;
    }
    if (ms < c.ms) c.ms = ms;
  }
  printf("%f %f %s", c.ms, c.mb, c.got.c_str());
  return 0;
}

// The cost of loading path in a fresh child that loaded normal first.
Cost measure(Loader l, const char *normal, const char *path, int runs) {
  int fds[2];
  if (pipe(fds)) exit(1);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    std::string loader = std::to_string(l);
    std::string n = std::to_string(runs);
    execl("/proc/self/exe", "loadbench", "--one", loader.c_str(), normal, path, n.c_str(), (char *)nullptr);
    _exit(127);
  }
  close(fds[1]);
  char buf[256] = {0};
  ssize_t n = read(fds[0], buf, sizeof buf - 1);
  close(fds[0]);
  int st = 0;
  waitpid(pid, &st, 0);
  Cost c = {0, 0, "crashed"};
  int used = 0;
  if (n > 0 && WIFEXITED(st) && !WEXITSTATUS(st) && sscanf(buf, "%lf %lf %n", &c.ms, &c.mb, &used) == 2)
    c.got = buf + used;
  return c;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc == 6 && !strcmp(argv[1], "--one")) return one((Loader)atoi(argv[2]), argv[3], argv[4], atoi(argv[5]));
  int runs = argc > 1 ? atoi(argv[1]) : 5;
  if (runs < 1) runs = 1;
  const char *dir = getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp";
  std::string work = std::string(dir) + "/loadbench.XXXXXX";
  if (!mkdtemp(&work[0])) return 1;
  const struct {
    Loader l;
    const char *name;
    const char *normal;
  } loaders[] = {{IMAGE, "surface_load", ZEB_DATA "/morlo.jpg"},
                 {SOUND, "sound_load", ZEB_EXAMPLES "/beep.wav"},
                 {MUSIC, "music_load", ZEB_DATA "/zeb.ogg"},
                 {FONT_FILE, "setfont and text", ZEB_DATA "/DejaVuSans.ttf"}};
  std::vector<Crafted> files = crafted();
  std::string rows;
  std::string worst;
  for (const auto &ld : loaders) {
    Cost normal = measure(ld.l, ld.normal, ld.normal, runs);
    double ms = 0;
    double mb = 0;
    std::string slowest;
    std::string largest;
    for (const Crafted &c : files) {
      if (c.loader != ld.l) continue;
      std::string path = work + "/" + c.name;
      FILE *f = fopen(path.c_str(), "wb");
      if (!f || fwrite(c.bytes.data(), 1, c.bytes.size(), f) != c.bytes.size()) return 1;
      fclose(f);
      Cost k = measure(ld.l, ld.normal, path.c_str(), runs);
      unlink(path.c_str());
      char line[512];
      snprintf(line, sizeof line, "| %s | `%s` | %s | %zu | %s | %.2f | %.1f |\n", ld.name, c.name.c_str(),
               c.what.c_str(), c.bytes.size(), k.got.c_str(), k.ms, k.mb);
      rows += line;
      if (k.ms - normal.ms > ms || slowest.empty()) {
        ms = k.ms - normal.ms;
        slowest = c.name;
      }
      if (k.mb - normal.mb > mb || largest.empty()) {
        mb = k.mb - normal.mb;
        largest = c.name;
      }
    }
    char line[512];
    snprintf(line, sizeof line, "| %s | %.2f ms, %.1f MB | %.2f ms (`%s`) | %.1f MB (`%s`) |\n", ld.name, normal.ms,
             normal.mb, ms, slowest.c_str(), mb, largest.c_str());
    worst += line;
  }
  std::string mid = work + "/track.mid";
  FILE *f = fopen(mid.c_str(), "wb");
  std::string track = midi(0, {60, 64, 67, 72});
  if (!f || fwrite(track.data(), 1, track.size(), f) != track.size()) return 1;
  fclose(f);
  Cost first = {1e9, 1e9, ""};
  for (int i = 0; i < runs; i++) {
    Cost c = measure(MUSIC, ZEB_DATA "/zeb.ogg", mid.c_str(), 1);
    if (c.ms < first.ms) first = c;
  }
  Cost later = measure(MUSIC, mid.c_str(), mid.c_str(), runs);
  unlink(mid.c_str());
  rmdir(work.c_str());
  printf("| loader | a normal load | worst crafted file, time beyond it | worst crafted file, memory beyond it |\n");
  printf("|---|---:|---:|---:|\n%s\n", worst.c_str());
  printf("| loader | file | what it declares | bytes | result | ms | MB |\n");
  printf("|---|---|---|---:|---|---:|---:|\n%s\n", rows.c_str());
  printf("| a MIDI track of %zu bytes, by music_load | result | ms | MB |\n|---|---|---:|---:|\n", track.size());
  printf("| the first in a process | %s | %.2f | %.1f |\n", first.got.c_str(), first.ms, first.mb);
  printf("| a later one | %s | %.2f | %.1f |\n", later.got.c_str(), later.ms, later.mb);
  return 0;
}
