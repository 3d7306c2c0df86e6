// Start-up failures, exit statuses and the hand-over to the menu program,
// seen from outside: each case runs a small program built against one
// library variant in a child process and reads its status, its standard
// error, what the stand-in menu program wrote down, and whether the output
// the program left in stdio's buffers (its standard output to a pipe, a file
// it never closed) came out.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/launch.h"

namespace {

typedef std::vector<std::string> Env;  // "NAME=value" each, on top of launch.h's rule

struct Child {
  std::string ended;  // how it ended, in words (launch.h's how)
  std::string err;  // its standard error
  std::string out;  // its standard output
  std::string kept;  // what it wrote to the file it never closed
  pid_t pid = 0;
  bool menu = false;  // the stand-in menu program wrote its record
  std::vector<std::string> record;
};

std::vector<std::string> lines(const std::string &s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// Runs prog with argv[1] = how, env added on top, its standard error and
// standard output each to a pipe (launch.h).
Child run(const char *prog, const char *how, const Env &env, const std::string &probe) {
  static int serial;
  std::string base = testing::TempDir() + "zeb_menu_" + std::to_string(getpid()) + "_" +
                     std::to_string(serial++);
  std::string log = base + ".log";
  std::string kept = base + ".kept";
  unlink(log.c_str());
  unlink(kept.c_str());
  Launch l = {.argv = {prog, how}, .env = {"ZEB_MENU_LOG=" + log, "ZEB_PROBE=" + probe, "ZEB_KEEP=" + kept}};
  l.env.insert(l.env.end(), env.begin(), env.end());
  Ended e = launch(l);
  Child r;
  r.ended = ::how(e);
  r.pid = e.pid;
  r.err = e.err;
  r.out = e.out;
  r.record = lines(slurp(log, &r.menu));
  r.kept = slurp(kept);
  unlink(log.c_str());
  unlink(kept.c_str());
  return r;
}

// SDL's own text for a start with a video driver that does not exist.
std::string init_error() {
  setenv("SDL_VIDEODRIVER", "nosuchdriver", 1);
  std::string e =
      SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0 ? SDL_GetError() : "";
  SDL_Quit();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  return e;
}

const char *const MODE_MSG = "Couldn't set 320x240x16 video mode: mode refused by the test\n";
const char *const PAD_MSG = "Couldn't open joystick 0: pad refused by the test\n";
const Env BAD_DRIVER = {"SDL_VIDEODRIVER=nosuchdriver"};
const Env NO_MODE = {"ZEB_NO_MODE=1"};
const Env NO_PAD = {"ZEB_NO_PAD=1"};
// ALSA's library with no card to open: SDL tries it as it starts and the
// mixer opens it, and the start-up still writes nothing.
const Env NO_CARD = {"SDL_AUDIODRIVER=alsa", "AUDIODEV=hw:99"};

enum Msg { NONE, INIT, MODE, PAD };

struct Case {
  const char *prog, *how;
  Env env;
  int status;
  bool menu;  // the menu program took over
  Msg msg;
};

// With the menu program in place every end but a failed SDL start hands the
// process over, and the stand-in's own status 7 comes back; without it the
// process ends with the status it was given. Every end, the hand-over
// included, brings out what the program left buffered: the lines it wrote
// before zeb_start, and those after when zeb_start returned.
const Case CASES[] = {
    {CHILD_MENU, "return", {}, 7, true, NONE},
    {CHILD_MENU, "exit", {}, 7, true, NONE},
    {CHILD_MENU, "quit", {}, 7, true, NONE},
    {CHILD_MENU, "return", NO_MODE, 7, true, MODE},
    {CHILD_MENU, "return", BAD_DRIVER, 1, false, INIT},
    {CHILD_MENU, "quit", NO_PAD, 7, true, PAD},
    {CHILD_NOMENU, "return", {}, 0, false, NONE},
    {CHILD_NOMENU, "exit", {}, 5, false, NONE},
    {CHILD_NOMENU, "quit", {}, 2, false, NONE},
    {CHILD_NOMENU, "return", NO_MODE, 2, false, MODE},
    {CHILD_NOMENU, "return", BAD_DRIVER, 1, false, INIT},
    {CHILD_NOMENU, "quit", NO_PAD, 2, false, PAD},
    {CHILD_NOMENU, "return", NO_CARD, 0, false, NONE},
    {CHILD_DESKTOP, "return", {}, 0, false, NONE},
    {CHILD_DESKTOP, "exit", {}, 5, false, NONE},
    {CHILD_DESKTOP, "quit", {}, 2, false, NONE},
    {CHILD_DESKTOP, "return", NO_MODE, 2, false, MODE},
    {CHILD_DESKTOP, "return", BAD_DRIVER, 1, false, INIT},
    // A joystick that does not open is reported and start-up goes on.
    {CHILD_DESKTOP, "return", NO_PAD, 0, false, PAD},
    {CHILD_DESKTOP, "return", NO_CARD, 0, false, NONE},
};

TEST(StartExit, StatusMessageAndHandOver) {
  std::string init = "Couldn't initialize SDL: " + init_error() + "\n";
  ASSERT_NE(init, "Couldn't initialize SDL: \n");
  char real[PATH_MAX];
  ASSERT_TRUE(realpath(MENU_DIR, real));
  int n = 0;
  for (const Case &c : CASES) {
    const char *why[] = {"", " bad driver", " no mode", " no pad"};
    std::string env;
    for (const std::string &e : c.env) env += " " + e;
    SCOPED_TRACE(std::string(c.prog) + " " + c.how + why[c.msg] + env);
    std::string probe = "probe " + std::to_string(n++);
    Child r = run(c.prog, c.how, c.env, probe);
    EXPECT_EQ(r.ended, "status " + std::to_string(c.status));
    const std::string msg[] = {"", init, MODE_MSG, PAD_MSG};
    EXPECT_EQ(r.err, msg[c.msg]);
    EXPECT_EQ(r.menu, c.menu);
    bool started = c.msg != INIT && c.msg != MODE;
    EXPECT_EQ(r.out, started ? "stdout before start\nstdout after start\n" : "stdout before start\n")
        << "buffered standard output lost";
    EXPECT_EQ(r.kept, started ? "file before start\nfile after start\n" : "file before start\n")
        << "buffered file output lost";
    if (c.menu) {
      // The same process, started as the menu's path with no argument, in
      // the menu's directory, with the environment it was given.
      std::vector<std::string> want = {MENU_DIR "/gp2xmenu", "0", real, std::to_string(r.pid),
                                       probe};
      EXPECT_EQ(r.record, want);
    }
  }
}

TEST(StartExit, NoMenuDirectory) {
  // The missing-menu build must really point at a directory that is not there.
  EXPECT_NE(access(NOMENU_DIR, F_OK), 0);
  EXPECT_EQ(access(MENU_DIR "/gp2xmenu", X_OK), 0);
}

// The desktop window at ZEB_SCALE times the screen's size, each screen pixel
// an n x n block; the game's screen stays 320x240x16 at every scale. Unset,
// 1 and every value that is not a whole number from 1 to 16 keep the screen
// as the window itself; those that are set and invalid say so. The handheld
// ignores the variable.
TEST(StartScale, WindowEnlargesTheScreen) {
  const std::string one = "screen 320x240x16 is the window, window 320x240, 0 pixels unlike the screen's\n";
  auto ignored = [&](const std::string &v) {
    return "ZEB_SCALE=" + v + " ignored: not a whole number from 1 to 16\n" + one;
  };
  struct {
    const char *prog;
    const char *value;  // null: unset
    std::string err;
  } cases[] = {
      {CHILD_DESKTOP, nullptr, one},
      {CHILD_DESKTOP, "1", one},
      {CHILD_DESKTOP, "2", "screen 320x240x16, window 640x480, 0 pixels unlike the screen's\n"},
      {CHILD_DESKTOP, "3", "screen 320x240x16, window 960x720, 0 pixels unlike the screen's\n"},
      {CHILD_DESKTOP, "16", "screen 320x240x16, window 5120x3840, 0 pixels unlike the screen's\n"},
      {CHILD_DESKTOP, "0", ignored("0")},
      {CHILD_DESKTOP, "17", ignored("17")},
      {CHILD_DESKTOP, "-2", ignored("-2")},
      {CHILD_DESKTOP, "", ignored("")},
      {CHILD_DESKTOP, "3x", ignored("3x")},
      {CHILD_DESKTOP, "two", ignored("two")},
      {CHILD_DESKTOP, "+3", ignored("+3")},
      {CHILD_DESKTOP, " 3", ignored(" 3")},
      {CHILD_DESKTOP, "03", "screen 320x240x16, window 960x720, 0 pixels unlike the screen's\n"},
      {CHILD_NOMENU, "3", one},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.prog) + " ZEB_SCALE=" + (c.value ? "\"" + std::string(c.value) + "\"" : "unset"));
    Env env;
    if (c.value) env.push_back("ZEB_SCALE=" + std::string(c.value));
    Child r = run(c.prog, "scale", env, "");
    EXPECT_EQ(r.ended, "status 0");
    EXPECT_EQ(r.err, c.err);
  }
}

// The window's title: the program's name unless the game names it with
// zeb_title, before zeb_start or after it (UTF-8, as given), on both
// targets.
TEST(StartTitle, ProgramsNameUntilTheGameNamesIt) {
  auto base = [](const std::string &path) { return path.substr(path.rfind('/') + 1); };
  auto says = [](const std::string &first) {
    return "title " + first + ", icon " + first + "\ntitle after start, icon after start\n";
  };
  struct {
    const char *prog;
    const char *title;  // null: unset
    std::string err;
  } cases[] = {
      {CHILD_DESKTOP, nullptr, says(base(CHILD_DESKTOP))},
      {CHILD_DESKTOP, "Zeb \xE2\x80\x94 \xC3\xBC" "ber", says("Zeb \xE2\x80\x94 \xC3\xBC" "ber")},
      {CHILD_NOMENU, nullptr, says(base(CHILD_NOMENU))},
      {CHILD_NOMENU, "snake", says("snake")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.prog) + " ZEB_TITLE=" + (c.title ? "\"" + std::string(c.title) + "\"" : "unset"));
    Env env;
    if (c.title) env.push_back("ZEB_TITLE=" + std::string(c.title));
    Child r = run(c.prog, "title", env, "");
    EXPECT_EQ(r.ended, "status 0");
    EXPECT_EQ(r.err, c.err);
  }
}

// The SDL 1.2 runtime this process loaded, always written out; with
// ZEB_SDL_MIN=major.minor.patch set (tools/check-compat does), it must be
// that version or later.
TEST(Runtime, SdlVersionAtLeastAsked) {
  const SDL_version *v = SDL_Linked_Version();
  printf("SDL runtime %d.%d.%d\n", v->major, v->minor, v->patch);
  const char *min = getenv("ZEB_SDL_MIN");
  if (!min) return;
  int a = 0, b = 0, c = 0;
  ASSERT_EQ(sscanf(min, "%d.%d.%d", &a, &b, &c), 3) << "ZEB_SDL_MIN=" << min;
  EXPECT_GE(SDL_VERSIONNUM(v->major, v->minor, v->patch), SDL_VERSIONNUM(a, b, c))
      << "loaded SDL " << (int)v->major << "." << (int)v->minor << "." << (int)v->patch
      << ", wanted " << min << " or later";
}

}  // namespace
