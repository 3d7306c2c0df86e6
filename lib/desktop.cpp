// What only the desktop does: its window at ZEB_SCALE times the screen.
//
// At scale 1 (the default) ZEBscreen is the video surface, which
// start.cpp opens and flips itself. At a scale n above 1 ZEBscreen is the
// library's own 320x240 surface in the window's format, enlarged into the n
// times larger window at each present, the frame loop otherwise the same.
#include "internal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>

// The window's scale, and at a scale above 1 the window, which then shows
// ZEBscreen with every pixel as a scale x scale block.
static int scale = 1;
static SDL_Surface *window;

// ZEB_SCALE, a whole number from 1 to 16 in plain digits; 1 when unset or
// when not such a number (with a line on stderr).
int zeb_winscale(void) {
  const char *v = getenv("ZEB_SCALE");
  if (!v) return 1;
  char *end;
  long n = strtol(v, &end, 10);
  if (*v >= '0' && *v <= '9' && !*end && n >= 1 && n <= 16) return (int)n;
  fprintf(stderr, "ZEB_SCALE=%s ignored: not a whole number from 1 to 16\n", v);
  return 1;
}

SDL_Surface *zeb_winopen(int n) {
  window = SDL_SetVideoMode(320 * n, 240 * n, 16, 0);
  if (!window) return NULL;
  const SDL_PixelFormat *f = window->format;
  SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, f->Rmask, f->Gmask, f->Bmask, 0);
  if (s) scale = n;
  return s;
}

// Copies ZEBscreen into the window with each pixel as a scale x scale block:
// each row widened once, then copied to the block's other rows.
static void enlarge(void) {
  if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) < 0) return;
  size_t bytes = (size_t)window->w * 2;
  for (int y = 0; y < zeb_screen->h; y++) {
    const Uint16 *src = row(zeb_screen, y);
    Uint16 *dst = row(window, (ll)y * scale);
    for (int x = 0; x < zeb_screen->w; x++) fill(dst + x * scale, scale, src[x]);
    for (int k = 1; k < scale; k++) memcpy(row(window, (ll)y * scale + k), dst, bytes);
  }
  if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
}

bool zeb_winshow(void) {
  if (scale == 1) return false;
  enlarge();
  SDL_Flip(window);
  return true;
}

// SDL_mixer 1.2 plays MIDI through fluidsynth, making a synth for each track
// and loading the sound fonts into it afresh (fluid_synth_sfload), which
// deletes them with the synth (delete_fluid_synth): a whole font read and
// decoded at every music_load. These two definitions stand in front of
// fluidsynth's (the mixer calls it through its PLT, and the program's own
// symbols come first): the first load of a path really loads the font, into
// a synth of the library's own that keeps it for the process's life
// (keeper), and every synth the mixer makes gets that font put on its stack
// (fluid_synth_add_sfont, which hands the synth the font); a synth the
// mixer deletes has the kept fonts taken off first (fluid_synth_remove_sfont,
// which hands a font back undeleted). fluidsynth does not document one font
// on several synths' stacks; it holds here because the mixer's settings
// leave dynamic sample loading off, so a synth only reads a font's presets
// and samples, and what it writes (the font's id, each sample's count of
// voices) is written under the audio lock: the mixer's callback, the one
// place a synth plays, never runs beside an add or a delete. The ids agree
// besides: every synth gets the same fonts in the same order. fluidsynth is
// reached through dlsym: no build dependency, and where the mixer has no
// fluidsynth the stand-ins are never called. A font is kept by its path.
struct fluid_synth_t;
struct fluid_sfont_t;
struct fluid_settings_t;

// The kept fonts, by path, and the synth that owns them.
static fluid_synth_t *keeper;
static fluid_settings_t *keeperset;
static char *fontpath[8];
static fluid_sfont_t *font[8];
static int nfonts;

// fluidsynth's functions, as the next definitions after the program's;
// fonts are kept only when all of them are there.
typedef void (*logger)(int, const char *, void *);
static fluid_settings_t *(*newset)(void);
static fluid_synth_t *(*newsynth)(fluid_settings_t *);
static int (*load)(fluid_synth_t *, const char *, int);
static fluid_sfont_t *(*byid)(fluid_synth_t *, int);
static int (*add)(fluid_synth_t *, fluid_sfont_t *);
static int (*takeoff)(fluid_synth_t *, fluid_sfont_t *);
static void (*del)(fluid_synth_t *);
static logger (*setlog)(int, logger, void *);

// Looks fluidsynth's functions up (once); whether all are there.
static bool found(void) {
  if (!load) {
    newset = (fluid_settings_t * (*)(void)) dlsym(RTLD_NEXT, "new_fluid_settings");
    newsynth = (fluid_synth_t * (*)(fluid_settings_t *)) dlsym(RTLD_NEXT, "new_fluid_synth");
    byid = (fluid_sfont_t * (*)(fluid_synth_t *, int)) dlsym(RTLD_NEXT, "fluid_synth_get_sfont_by_id");
    add = (int (*)(fluid_synth_t *, fluid_sfont_t *))dlsym(RTLD_NEXT, "fluid_synth_add_sfont");
    takeoff = (int (*)(fluid_synth_t *, fluid_sfont_t *))dlsym(RTLD_NEXT, "fluid_synth_remove_sfont");
    del = (void (*)(fluid_synth_t *))dlsym(RTLD_NEXT, "delete_fluid_synth");
    setlog = (logger(*)(int, logger, void *))dlsym(RTLD_NEXT, "fluid_set_log_function");
    load = (int (*)(fluid_synth_t *, const char *, int))dlsym(RTLD_NEXT, "fluid_synth_sfload");
  }
  return newset && newsynth && byid && add && takeoff && del && setlog && load;
}

// The kept font of path, loaded into the keeper when it is not kept yet;
// null when fluidsynth cannot load it or the table is full.
static fluid_sfont_t *kept(const char *path) {
  for (int i = 0; i < nfonts; i++)
    if (!strcmp(fontpath[i], path)) return font[i];
  if (nfonts == 8) return NULL;
  if (!keeper && (keeperset = newset())) keeper = newsynth(keeperset);
  char *copy = keeper ? strdup(path) : NULL;
  int id = copy ? load(keeper, path, 0) : -1;
  fluid_sfont_t *f = id == -1 ? NULL : byid(keeper, id);
  if (!f) {
    free(copy);
    return NULL;
  }
  fontpath[nfonts] = copy;
  font[nfonts++] = f;
  return f;
}

// The mixer's synth gets the kept font; a path fluidsynth cannot load is
// tried on the synth itself, which fails as it would have.
extern "C" int fluid_synth_sfload(fluid_synth_t *synth, const char *path, int reset) {
  if (!found()) return load ? load(synth, path, reset) : -1;
  fluid_sfont_t *f = path ? kept(path) : NULL;
  if (!f) return load(synth, path, reset);
  SDL_LockAudio();
  int id = add(synth, f);
  SDL_UnlockAudio();
  return id;
}

// A synth left without fonts warns once per channel that it finds no
// instrument, so its warnings are silenced while the kept fonts are taken
// off (fluidsynth's log level FLUID_WARN, 2), and the warning function put
// back after (without the data a game may have given it).
extern "C" void delete_fluid_synth(fluid_synth_t *synth) {
  if (!found()) {
    if (del) del(synth);
    return;
  }
  SDL_LockAudio();
  if (synth != keeper && nfonts) {
    logger warn = setlog(2, NULL, NULL);
    for (int i = 0; i < nfonts; i++) takeoff(synth, font[i]);
    setlog(2, warn, NULL);
  }
  del(synth);
  SDL_UnlockAudio();
}
