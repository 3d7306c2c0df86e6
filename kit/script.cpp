// The frames kit's script reader: a script is text, one event a line, and
// its grammar (the events, the names of keys and slots, the numbers each
// takes) is written down once, for the game developers who write scripts,
// in docs/TESTING.md's "Script lines"; test_kit checks that every event word
// below is there and that every form there reads. A line that does not read
// stops the run with status 4 and a message naming the line. Each event of
// a line becomes SDL events; a slot is sent as the desktop key that feeds
// it, which both targets read, and the four diagonals, which have no key, as
// the joystick button of their slot; a hat or axis line as joystick 0's
// own event.
#include "kit.h"
#include "keys.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

// Joystick buttons' codes in the names table: JOY + button, below zero,
// apart from every key's (SDL 1.2's keys are below 512, the web's, which
// are SDL 2's, reach past 2^30).
const int JOY = -256;

// Names of keys and slots; a slot with a key is that key (lib/keys.h), and
// the four diagonals, which have none, go as the joystick button of their
// slot. The first name of a key is the one a recording writes.
const struct {
  const char *name;
  int code;  // an SDLKey, or JOY + joystick button
} names[] = {
#define KEY(key, slot, name, slotname, label) {name, key},
    ZEB_KEYS(KEY)
#undef KEY
    {"lctrl", SDLK_LCTRL},
    {"c", SDLK_c},
#define SLOT(key, slot, name, slotname, label) {slotname, key},
    ZEB_KEYS(SLOT)
#undef SLOT
    {"upleft", JOY + ZEB_UPLEFT},
    {"downleft", JOY + ZEB_DOWNLEFT},
    {"downright", JOY + ZEB_DOWNRIGHT},
    {"upright", JOY + ZEB_UPRIGHT},
};

// The names of the hat's positions; the first name of each is the one a
// recording writes.
const struct {
  const char *name;
  Uint8 value;
} hats[] = {
    {"centre", SDL_HAT_CENTERED},   {"up", SDL_HAT_UP},       {"upleft", SDL_HAT_LEFTUP},
    {"left", SDL_HAT_LEFT},         {"downleft", SDL_HAT_LEFTDOWN}, {"down", SDL_HAT_DOWN},
    {"downright", SDL_HAT_RIGHTDOWN}, {"right", SDL_HAT_RIGHT}, {"upright", SDL_HAT_RIGHTUP},
};

const char *path_;
int line_;

// Names the line and what is wrong with it; status 4.
[[noreturn]] void bad(const std::string &what) {
  fail(std::string(path_) + " line " + std::to_string(line_) + ": " + what);
}

// Frame numbers, frame counts and reading counts go up to a billion.
const long long MANY = 1000000000;

// A whole decimal number in [lo, hi], or a message naming what it was for.
long long number(const std::string &w, long long lo, long long hi, const char *what) {
  char *end;
  errno = 0;
  long long n = strtoll(w.c_str(), &end, 10);
  if (errno) n = lo - 1;
  if (w.empty() || *end || n < lo || n > hi) bad(std::string("bad ") + what + " '" + w + "'");
  return n;
}

// The code of a joystick button's number.
int button(const std::string &w) { return JOY + (int)number(w, 0, 255, "joystick button"); }

// The code of a name: an SDLKey, or JOY + button.
int code(const std::string &w) {
  for (auto &k : names)
    if (w == k.name) return k.code;
  if (w.size() > 1 && w[0] == 'j') return button(w.substr(1));
  if (!w.empty() && isdigit((unsigned char)w[0])) return (int)number(w, 0, SDLK_LAST - 1, "key number");
  bad("unknown key or slot '" + w + "'");
}

// The hat position of a name, or of a number 0..15 (SDL's bits).
Uint8 hatvalue(const std::string &w) {
  for (auto &h : hats)
    if (w == h.name) return h.value;
  if (!w.empty() && isdigit((unsigned char)w[0])) return (Uint8)number(w, 0, 15, "hat position");
  bad("unknown hat position '" + w + "'");
}

// Adds a zeroed event of `frame` and returns it to be filled in.
Ev &push(Script &s, long frame) {
  Ev v;
  memset(&v, 0, sizeof v);
  v.frame = frame;
  s.events.push_back(v);
  return s.events.back();
}

// Adds a key or joystick button going down or up.
void add(Script &s, long frame, bool down, int c, SDLMod mod) {
  Ev &v = push(s, frame);
  if (c < 0) {
    v.e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    v.e.jbutton.button = (Uint8)(c - JOY);
  } else {
    v.e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    v.e.key.keysym.sym = (SDLKey)c;
    v.e.key.keysym.mod = mod;
  }
}

// One line's words, the comment cut off.
std::vector<std::string> words(std::string l) {
  l = l.substr(0, l.find('#'));
  std::istringstream in(l);
  std::vector<std::string> w;
  for (std::string t; in >> t;) w.push_back(t);
  return w;
}

// Adds the events of one line.
void line(Script &s, const std::vector<std::string> &w) {
  if (w.size() < 2) bad("expected <frame> <event>");
  long n = (long)number(w[0], 0, MANY, "frame");
  const std::string &op = w[1];
  size_t args = w.size() - 2;
  if (op == "quit") {
    if (args) bad("quit takes nothing");
    push(s, n).e.type = SDL_QUIT;
  } else if (op == "signal") {
    if (args != 1 || (w[2] != "INT" && w[2] != "TERM")) bad("signal takes INT or TERM");
    push(s, n).sig = w[2] == "INT" ? SIGINT : SIGTERM;
  } else if (op == "clock") {
    if (!args) bad("clock needs readings");
    for (size_t i = 2; i < w.size(); i++) {
      size_t star = w[i].find('*');
      Uint32 ms = (Uint32)number(w[i].substr(0, star), 0, 0xFFFFFFFFLL, "clock reading");
      long count = star == std::string::npos ? 1 : (long)number(w[i].substr(star + 1), 1, MANY, "reading count");
      s.clock.push_back({n, ms, count});
    }
  } else if (op == "jdown" || op == "jup") {
    if (args != 1) bad(op + " takes one button");
    add(s, n, op == "jdown", button(w[2]), KMOD_NONE);
  } else if (op == "jhat") {
    if (args != 1) bad("jhat takes one position");
    Ev &v = push(s, n);
    v.e.type = SDL_JOYHATMOTION;
    v.e.jhat.value = hatvalue(w[2]);
  } else if (op == "jaxis") {
    if (args != 2) bad("jaxis takes an axis and a value");
    Ev &v = push(s, n);
    v.e.type = SDL_JOYAXISMOTION;
    v.e.jaxis.axis = (Uint8)number(w[2], 0, 255, "joystick axis");
    v.e.jaxis.value = (Sint16)number(w[3], -32768, 32767, "axis value");
  } else if (op == "down" || op == "up" || op == "press" || op == "hold") {
    size_t need = op == "hold" ? 2 : 1;
    if (args < need) bad(op == "hold" ? "hold needs a key and a frame count" : op + " needs a key");
    int c = code(w[2]);
    long m = op == "hold" ? (long)number(w[3], 1, MANY, "frame count") : 1;
    SDLMod mod = KMOD_NONE;
    if (args == need + 1 && w.back() == "ctrl" && c >= 0) mod = KMOD_LCTRL;
    else if (args > need) bad("unexpected '" + w[2 + need] + "'");
    if (op != "up") add(s, n, true, c, mod);
    if (op != "down") add(s, op == "up" ? n : n + m, false, c, mod);
  } else {
    bad("unknown event '" + op + "'");
  }
}

}  // namespace

// Reads every line, then orders both lists by frame.
void parse(FILE *f, const char *path, Script &out) {
  path_ = path;
  std::string l;
  line_ = 0;
  for (int ch = 0; ch != EOF;) {
    l.clear();
    while ((ch = fgetc(f)) != EOF && ch != '\n') l += (char)ch;
    line_++;
    std::vector<std::string> w = words(l);
    if (!w.empty()) line(out, w);
  }
  auto by_frame = [](const auto &a, const auto &b) { return a.frame < b.frame; };
  std::stable_sort(out.events.begin(), out.events.end(), by_frame);
  std::stable_sort(out.clock.begin(), out.clock.end(), by_frame);
}

// The first name of a key in the table.
const char *keyname(SDLKey k) {
  for (auto &n : names)
    if (n.code == k) return n.name;
  return nullptr;
}

// The first name of a hat position, or null.
const char *hatname(Uint8 value) {
  for (auto &h : hats)
    if (h.value == value) return h.name;
  return nullptr;
}
