// A game's saves, for tests/web/saves.sh: before anything else it says what
// its working directory holds, then writes its saves in the ways games do
// (a file closed; one written under another name and renamed; one in a
// folder of its own; one made in odd runs and removed in even ones; one
// flushed and left open), says what it reads back, and goes on showing
// frames. Each
// save holds the number of the run that wrote it, one more than the run it
// found; level.txt is its data file, which it only reads.
#include <zeb.h>

#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

// The number in the file at path: 0 when there is no file, -1 when it
// holds none.
static int number(const char *path) {
  FILE *f = fopen(path, "r");
  if (!f) return 0;
  int n;
  if (fscanf(f, "%d", &n) != 1) n = -1;
  fclose(f);
  return n;
}

// Writes n into a new file at path and closes it.
static void put(const char *path, int n) {
  FILE *f = fopen(path, "w");
  if (!f) {
    printf("saves: cannot write %s\n", path);
    return;
  }
  fprintf(f, "%d\n", n);
  fclose(f);
}

// Says, after what, what the saves and the data file hold.
static void report(const char *what) {
  char level[32] = "none";
  FILE *f = fopen("level.txt", "r");
  if (f) {
    if (!fgets(level, sizeof level, f)) level[0] = 0;
    level[strcspn(level, "\n")] = 0;
    fclose(f);
  }
  printf("saves: %s run %d open %d moved %d slot %d odd %d tmp %d data %s\n", what, number("run.txt"),
         number("open.txt"), number("moved.txt"), number("slots/1.txt"), zeb_file_exists("odd.txt") != 0,
         zeb_file_exists("next.tmp") != 0, level);
}

int main(void) {
  report("found");
  int run = number("run.txt") + 1;
  put("run.txt", run);
  put("next.tmp", run);
  rename("next.tmp", "moved.txt");
  mkdir("slots", 0777);
  put("slots/1.txt", run);
  if (run % 2)
    put("odd.txt", run);
  else
    remove("odd.txt");
  if (!zeb_start()) return 1;
  zeb_fps(30);
  // The file left open gets its number after a frame, which has stored the
  // rest and a 0 in it: only that write can have it stored by the next.
  FILE *left = fopen("open.txt", "w");
  if (!left) return 1;
  fprintf(left, "0\n");
  fflush(left);
  zeb_screenswap();
  rewind(left);
  fprintf(left, "%d\n", run);
  fflush(left);
  report("wrote");
  for (;;) {
    zeb_cls(zeb_screen, zeb_rgb(0, 0, run * 40 % 256));
    zeb_screenswap();
  }
}
