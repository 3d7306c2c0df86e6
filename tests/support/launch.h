// Starting another program in a child process, the one way every test and
// benchmark that runs a program of its own does it: fork and exec with a
// deadline, the environment set by one rule, the standard output and error
// gathered, and how the child ended in words. No GoogleTest: the benchmarks
// use it too.
//
// The environment rule. A child gets the environment of the process that
// starts it, then, whatever that process was started with:
//   - SDL_VIDEODRIVER=dummy and SDL_AUDIODRIVER=dummy (headless);
//   - ZEB_SCALE unset (the desktop window is the screen, unscaled);
//   - detect_leaks=0 added to ASAN_OPTIONS: a sanitized child still stops
//     at a memory error, and its status says so, but is not leak-checked at
//     its exit. A child is a whole program whose status the test reads, and
//     the demo keeps what it loaded to the end by design; the leaks of whole
//     runs are memcheck_demo's to judge (as for the e2e and bad-data runs),
//     those of the library's calls the test processes' own, in_child's
//     children included.
// then the launch's own env on top ("NAME=value" sets, "NAME" unsets), so a
// case can still ask for another driver or a scale. Its standard input is
// /dev/null; no other descriptor of the parent reaches it.
#ifndef SUPPORT_LAUNCH_H
#define SUPPORT_LAUNCH_H

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// What to start.
struct Launch {
  std::vector<std::string> argv = {};  // argv[0] is the program's path
  std::vector<std::string> env = {};   // on top of the rule's: "NAME=value" sets, "NAME" unsets
  std::string dir = "";                // working directory; "" keeps the parent's
  std::function<void()> before = {};   // run in the child just before exec (signal dispositions, affinity)
};

// A child that runs: its pipes, and what came through them so far.
struct Proc {
  pid_t pid = -1;
  int out = -1;  // read end of its standard output; -1 once closed
  int err = -1;  // and of its standard error
  std::string outs;  // standard output read so far
  std::string errs;  // standard error read so far
  std::string failed;  // why it did not start, "" when it did
};

// How a child ended.
struct Ended {
  pid_t pid = -1;
  int status = -1;   // its exit status; -1 when it did not exit
  int signal = 0;    // the signal that ended it, 0 when none did
  bool late = false;  // still running at its deadline, then killed
  std::string out;    // all of its standard output
  std::string err;    // all of its standard error
  std::string failed;  // why it did not start ("" when it did)
};

// Starts l; failed says why when it could not (fork, or exec of argv[0]).
Proc spawn(const Launch &l);
// Reads the child's standard output until it holds n bytes more than were
// taken before, it ends, or ms milliseconds have passed; returns those bytes
// and takes them out of p.outs (its standard error is gathered meanwhile).
std::string take_out(Proc &p, size_t n, int ms);
// Waits up to ms milliseconds for the child's end, gathering its output,
// and kills it (SIGKILL) if it has not ended by then.
Ended await(Proc &p, int ms);
// The same for several children at once, under one deadline.
std::vector<Ended> await_all(std::vector<Proc> &ps, int ms);
// spawn then await: a whole run with a deadline of ms (a minute by default).
Ended launch(const Launch &l, int ms = 60000);
// How it ended, in words: "status 2", "killed by Segmentation fault",
// "still running after its deadline, killed", "not started: ...".
std::string how(const Ended &e);

#endif
