// What only the web does, on the page's side: the screen on the page's
// canvas, the pad from the page's keys and the browser's gamepads, the wait
// that hands the thread back to the browser, and SDL's error string.
//
// Emscripten's SDL 1.2 stand-in makes every surface a 32-bit canvas, counts
// empty gamepad slots as joysticks and reads keys by codes that browsers
// have deprecated, so the web target uses none of it for the screen or the
// pad: zeb_screen is a 320x240 565 surface of the library's own
// (websurface.cpp), shown by widening it into the canvas's RGBA pixels at
// each present; keys are the page's own events by their physical code,
// repeats left out, all held keys released when the page loses the focus,
// and the page's on-screen pad (lib/web.html) holds the same keys through
// Module.zebSlot; joystick 0 is the first gamepad the browser reports
// connected, polled at every drain: its buttons 0..31 and first two axes,
// and for a gamepad of the browser's standard layout its d-pad as the
// joystick's hat (as a desktop's pad reports its own), the other buttons
// feeding the slots by meaning (lib/start.cpp). The wait cannot spin: the browser
// runs its events and paints only when the program hands the thread back
// (asyncify: the program's stack is unwound and rewound around a promise),
// so the wait's rounds each yield (SDL_Delay, asyncify's own sleep, yields
// too), and a page may hold the game between two yields by setting
// Module.zebHeld to a promise.
//
// The stand-in's SDL_SetError does nothing and its SDL_GetError always says
// "unknown SDL-emscripten error", and it has no SDL_Error (what
// SDL_OutOfMemory calls): the library keeps SDL's error string here.
#include "internal.h"
#include "keys.h"

#include <emscripten.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

// ---- SDL's error string ----

static char error[256];

void SDL_SetError(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(error, sizeof error, fmt, ap);
  va_end(ap);
}

const char *SDL_GetError(void) { return error; }

void SDL_ClearError(void) { error[0] = 0; }

void SDL_Error(SDL_errorcode code) { SDL_SetError(code == SDL_ENOMEM ? "Out of memory" : "SDL error %d", (int)code); }

// ---- the canvas and the keys ----

// The canvas's pixels, four bytes each (RGBA).
static Uint8 *rgba;

// Sets the canvas to 320 x 240 and starts taking the page's keys; false when
// the page has no canvas. A main that has yielded returns, in the end, into
// asyncify's rewinding, where nothing calls exit as the start of the program
// would, unless the yield was on one of emscripten's own timers (SDL_Delay's
// sleep), whose wake exits by itself: at the first yield that unwinds main,
// main's return value is to be taken to exit (exit handlers, the page's
// onExit) where nothing has, as on the desktop; an exit that main calls
// after a yield ends it there, not with an error of the page's.
EM_JS(int, zeb_web_open, (void), {
  var sleep = Asyncify.handleSleep;
  Asyncify.handleSleep = function(start) {
    var r = sleep.call(Asyncify, start);
    if (Asyncify.currData && !Module.zebEnds) {
      Module.zebEnds = true;
      var ended = function(e) {
        if (!(e instanceof ExitStatus)) throw e;  // the game called exit: not an error of the page's
      };
      Asyncify.whenDone().then(function(status) {
        if (ABORT || runtimeExited) return;  // a wake of emscripten's own timers exits by itself
        try {
          exit(status);
        } catch (e) {
          ended(e);
        }
      }, ended);
    }
    return r;
  };
  var c = Module['canvas'] || document.getElementById('canvas');
  if (!c) return 0;
  c.width = 320;
  c.height = 240;
  Module['canvas'] = c;
  Module.zebCtx = c.getContext('2d');
  Module.zebImage = Module.zebCtx.createImageData(320, 240);
  Module.zebKeys = [];
  var mapped = Module.zebMapped = {};
  // A key code goes down for the game when its first holder takes it and up
  // when its last lets it go: the keyboard's key, and each control of the
  // on-screen pad that holds it (a direction held on both stays held).
  var holders = {};
  function hold(code, down, ctrl) {
    var n = holders[code] || 0;
    if (!down && !n) return;
    holders[code] = n += down ? 1 : -1;
    if (n === (down ? 1 : 0)) Module.zebKeys.push([down, code, ctrl]);
  }
  var held = {};
  function key(e) {
    var down = e.type === 'keydown';
    if (e.repeat || !(e.code in mapped)) return;
    e.preventDefault();
    if (down === !!held[e.code]) return;
    if (down) held[e.code] = 1;
    else delete held[e.code];
    hold(e.code, down, e.ctrlKey);
  }
  window.addEventListener('keydown', key, true);
  window.addEventListener('keyup', key, true);
  window.addEventListener('blur', function() {
    for (var code in held) hold(code, false, false);
    held = {};
  });
  // The on-screen pad's entry: Module.zebSlot(slot, down) holds or lets go
  // of the slot's keys (a diagonal's: its two arrows). A control let go
  // before a frame has shown it held stays held until the next present
  // (zeb_web_paint), so that a tap shorter than a frame still reads as held
  // in joy for one frame.
  var since = {};
  Module.zebLate = [];
  Module.zebSlotKeys = [];
  Module.zebSlot = function(slot, down) {
    var codes = Module.zebSlotKeys[slot] || [];
    if (down) {
      since[slot] = Module.zebShown || 0;
    } else if (since[slot] === (Module.zebShown || 0)) {
      Module.zebLate.push(slot);
      return;
    }
    for (var i = 0; i < codes.length; i++) hold(codes[i], down, false);
  };
  return 1;
});

// Names a key code as one to take (the others are left to the page), and
// as one of the keys that hold the slot (none: -1) for the on-screen pad.
EM_JS(void, zeb_web_map, (const char *code, int slot), {
  var c = UTF8ToString(code);
  Module.zebMapped[c] = 1;
  if (slot >= 0) (Module.zebSlotKeys[slot] = Module.zebSlotKeys[slot] || []).push(c);
});

// Takes the oldest key event: its code into buf (n bytes), whether it went
// down, whether Ctrl was held; 0 when none is queued.
EM_JS(int, zeb_web_key, (char *buf, int n, int *down, int *ctrl), {
  var k = Module.zebKeys.shift();
  if (!k) return 0;
  stringToUTF8(k[1], buf, n);
  HEAP32[down >> 2] = k[0] ? 1 : 0;
  HEAP32[ctrl >> 2] = k[2] ? 1 : 0;
  return 1;
});

// Copies the RGBA pixels at p to the canvas, and counts the frames shown in
// Module.zebShown (the time of the first, performance.now(), in
// Module.zebFirst).
EM_JS(void, zeb_web_paint, (const Uint8 *p), {
  Module.zebImage.data.set(HEAPU8.subarray(p, p + 320 * 240 * 4));
  Module.zebCtx.putImageData(Module.zebImage, 0, 0);
  if (!Module.zebShown) Module.zebFirst = performance.now();
  Module.zebShown = (Module.zebShown || 0) + 1;
  var late = Module.zebLate.splice(0);
  for (var i = 0; i < late.length; i++) Module.zebSlot(late[i], false);
});

// Sets the page's title.
EM_JS(void, zeb_web_title, (const char *text), { document.title = UTF8ToString(text); });

// The first connected gamepad into raw[0..2]: its buttons 0..31 held (bit
// n: button n), its first two axes from -32768 to 32767 (0 where it has
// none). Gives 1 for a gamepad of the standard layout, 0 for another, -1
// when none is connected.
EM_JS(int, zeb_web_gamepad, (int *raw), {
  var pads = navigator.getGamepads ? navigator.getGamepads() : [];
  for (var i = 0; i < pads.length; i++) {
    var p = pads[i];
    if (!p || !p.connected) continue;
    var bits = 0;
    for (var b = 0; b < 32 && b < p.buttons.length; b++)
      if (p.buttons[b].pressed) bits |= 1 << b;
    HEAP32[raw >> 2] = bits;
    var axes = p.axes || [];
    for (var a = 0; a < 2; a++) {
      var v = Math.round((+axes[a] || 0) * 32768);  // so that half way either side is 16384
      HEAP32[(raw >> 2) + 1 + a] = Math.max(-32768, Math.min(32767, v));
    }
    return p.mapping === 'standard' ? 1 : 0;
  }
  return -1;
});

// Waits ms milliseconds on a timer, or (0) for one message through a channel
// of its own, which the browser delivers as soon as it has run what was
// due (a timer nested this deep would wait 4 ms at least); then for as long
// as the page holds the game.
EM_ASYNC_JS(void, zeb_web_wait, (int ms), {
  if (ms > 0) {
    await new Promise(function(r) { setTimeout(r, ms); });
  } else {
    await new Promise(function(r) {
      var ch = new MessageChannel();
      ch.port1.onmessage = r;
      ch.port2.postMessage(0);
    });
  }
  while (Module['zebHeld']) await Module['zebHeld'];
});

// The keys the pad reads, by their code on the page (their place on the
// keyboard), and Ctrl+C's C; the keys and their slots are lib/keys.h's.
struct webkey {
  const char *code;
  SDLKey sym;
};
static constexpr webkey keys[] = {
    {"ArrowUp", SDLK_UP},         {"ArrowLeft", SDLK_LEFT},     {"ArrowDown", SDLK_DOWN},
    {"ArrowRight", SDLK_RIGHT},   {"Enter", SDLK_RETURN},       {"Space", SDLK_SPACE},
    {"ShiftLeft", SDLK_LSHIFT},   {"ShiftRight", SDLK_RSHIFT},  {"KeyA", SDLK_a},
    {"KeyS", SDLK_s},             {"KeyD", SDLK_d},             {"KeyF", SDLK_f},
    {"PageUp", SDLK_PAGEUP},      {"PageDown", SDLK_PAGEDOWN},  {"ControlRight", SDLK_RCTRL},
    {"KeyC", SDLK_c},
};

// The page's code of a key of the table; null for another key.
static constexpr const char *codeof(SDLKey k) {
  for (const webkey &w : keys)
    if (w.sym == k) return w.code;
  return nullptr;
}
#define ONPAGE(key, slot, name, slotname, label) static_assert(codeof(key), "a key of lib/keys.h the page does not take: " name);
ZEB_KEYS(ONPAGE)
#undef ONPAGE
static_assert(std::size(keys) == 16, "lib/keys.h's keys and Ctrl+C's C, no other");

// Takes the key that feeds slot, which also holds the slot, and the
// diagonals beside it, for the on-screen pad.
static void mapkey(SDLKey k, int slot) {
  zeb_web_map(codeof(k), slot);
  for (const int *d : zeb_diagonals)
    if (d[1] == slot || d[2] == slot) zeb_web_map(codeof(k), d[0]);
}

SDL_Surface *zeb_pagescreen(void) {
  if (!zeb_web_open()) {
    SDL_SetError("the page has no canvas");
    return NULL;
  }
#define MAP(key, slot, name, slotname, label) mapkey(key, slot);
  ZEB_KEYS(MAP)
#undef MAP
  zeb_web_map(codeof(SDLK_c), -1);
  rgba = (Uint8 *)malloc(320 * 240 * 4);
  SDL_Surface *s = rgba ? zeb_newsurface(320, 240, 2) : NULL;
  if (!s) SDL_OutOfMemory();
  return s;
}

void zeb_pageshow(void) {
  Uint32 *out = (Uint32 *)rgba;
  for (int y = 0; y < 240; y++) {
    const Uint16 *p = row(zeb_screen, y);
    for (int x = 0; x < 320; x++) {
      Uint32 c = p[x];
      *out++ = (c >> 8 & 0xF8) | (c >> 3 & 0xFC) << 8 | (c << 3 & 0xF8) << 16 | 0xFF000000u;
    }
  }
  zeb_web_paint(rgba);
}

// The next key event from the page, as SDL would give it.
static bool keyevent(SDL_Event *e) {
  char code[32];
  int down;
  int ctrl;
  while (zeb_web_key(code, sizeof code, &down, &ctrl)) {
    for (const auto &k : keys) {
      if (strcmp(code, k.code)) continue;
      memset(e, 0, sizeof *e);
      e->type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e->key.keysym.sym = k.sym;
      e->key.keysym.mod = ctrl ? KMOD_LCTRL : KMOD_NONE;
      return true;
    }
  }
  return false;
}

// ---- the gamepad ----

// Joystick 0 as SDL would report it: buttons held (bit n: button n), hat,
// first two axes.
struct joystick {
  Uint32 buttons;
  Uint8 hat;
  Sint16 axes[2];
};

// Joystick 0 as the events so far have reported it, and whether the
// gamepad last read is of the standard layout.
static joystick told;
static bool standard;

// The standard layout's d-pad: buttons DPAD to DPAD + 3, up, down, left
// and right, and the hat position of each.
const int DPAD = 12;
static const Uint8 dpad[4] = {SDL_HAT_UP, SDL_HAT_DOWN, SDL_HAT_LEFT, SDL_HAT_RIGHT};

// The first connected gamepad as a joystick (all released when there is
// none): a standard one's d-pad buttons are its hat.
static joystick readpad(void) {
  int raw[3];
  joystick j = {};
  int layout = zeb_web_gamepad(raw);
  if (layout < 0) return j;
  standard = layout == 1;
  j.buttons = (Uint32)raw[0];
  j.axes[0] = (Sint16)raw[1];
  j.axes[1] = (Sint16)raw[2];
  for (int k = 0; standard && k < 4; k++) {
    if (j.buttons >> (DPAD + k) & 1) j.hat |= dpad[k];
    j.buttons &= ~(1u << (DPAD + k));
  }
  return j;
}

// The next change of the gamepad since the last one reported, as a
// joystick 0 event (buttons first, then the hat, then the axes): the
// gamepad is read once per drain (the first call after one that found no
// change), one that goes away releasing its buttons and centring the rest.
static bool padevent(SDL_Event *e) {
  static joystick now;
  static bool read;
  if (!read) {
    now = readpad();
    read = true;
  }
  memset(e, 0, sizeof *e);
  if (Uint32 changed = told.buttons ^ now.buttons) {
    int n = __builtin_ctz(changed);
    told.buttons ^= 1u << n;
    e->type = now.buttons >> n & 1 ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e->jbutton.button = (Uint8)n;
    return true;
  }
  if (told.hat != now.hat) {
    told.hat = now.hat;
    e->type = SDL_JOYHATMOTION;
    e->jhat.value = now.hat;
    return true;
  }
  for (int a = 0; a < 2; a++) {
    if (told.axes[a] == now.axes[a]) continue;
    told.axes[a] = now.axes[a];
    e->type = SDL_JOYAXISMOTION;
    e->jaxis.axis = (Uint8)a;
    e->jaxis.value = now.axes[a];
    return true;
  }
  read = false;
  return false;
}

bool zeb_pagestandard(void) { return standard; }

bool zeb_pageevent(SDL_Event *e) { return keyevent(e) || padevent(e); }

void zeb_pagetitle(const char *text) { zeb_web_title(text); }

void zeb_yield(int ms) { zeb_web_wait(ms); }
