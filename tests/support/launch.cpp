// The child launcher. The environment and the argument vector are built
// before the fork, so that the child, a copy of a process that may run other
// threads (SDL's audio, say), calls only what is safe there until exec:
// chdir, dup2, the caller's hook, execve. A pipe closed on exec tells the
// parent whether exec happened, and if not why. The parent reads both
// output pipes without blocking while it waits, so a child that writes much
// never stalls on a full pipe.
#include "launch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <csignal>
#include <cstring>

extern char **environ;

namespace {

typedef std::chrono::steady_clock Clock;

// The rule of launch.h but for ASAN_OPTIONS, which keeps what it held.
const char *const RULE[] = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "ZEB_SCALE"};

// Sets ("NAME=value") or unsets ("NAME") one variable of env.
void put(std::vector<std::string> &env, const std::string &kv) {
  std::string name = kv.substr(0, kv.find('=')) + "=";
  std::erase_if(env, [&](const std::string &e) { return e.compare(0, name.size(), name) == 0; });
  if (kv.find('=') != std::string::npos) env.push_back(kv);
}

// This process's environment with the rule and then extra applied.
std::vector<std::string> environment(const std::vector<std::string> &extra) {
  std::vector<std::string> env;
  for (char **e = environ; *e; e++) env.push_back(*e);
  for (const char *kv : RULE) put(env, kv);
  const char *asan = getenv("ASAN_OPTIONS");
  put(env, std::string("ASAN_OPTIONS=") + (asan ? asan + std::string(":") : "") + "detect_leaks=0");
  for (const std::string &kv : extra) put(env, kv);
  return env;
}

// Pointers to the strings, null-terminated, as exec takes them.
std::vector<char *> pointers(const std::vector<std::string> &v) {
  std::vector<char *> p;
  for (const std::string &s : v) p.push_back(const_cast<char *>(s.c_str()));
  p.push_back(nullptr);
  return p;
}

// Milliseconds left until end, never below 0.
int left(Clock::time_point end) {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return ms > 0 ? (int)ms : 0;
}

// Appends to s what fd holds now; closes fd (and sets it to -1) at its end.
void drain(int &fd, std::string &s) {
  char buf[4096];
  while (fd >= 0) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
      s.append(buf, n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      return;
    } else {
      close(fd);
      fd = -1;
    }
  }
}

// Waits up to ms for output from any of the children's open pipes and reads
// what came; with no pipe open, sleeps a tenth of a millisecond instead.
void pump(const std::vector<Proc *> &ps, int ms) {
  std::vector<pollfd> fds;
  for (Proc *p : ps)
    for (int fd : {p->out, p->err})
      if (fd >= 0) fds.push_back({fd, POLLIN, 0});
  if (fds.empty()) {
    if (ms > 0) usleep(100);
    return;
  }
  if (poll(fds.data(), fds.size(), ms) <= 0) return;
  for (Proc *p : ps) {
    drain(p->out, p->outs);
    drain(p->err, p->errs);
  }
}

// Where the child's report of a failed chdir or exec goes: which, and errno.
struct Fault {
  int step;  // 0: chdir, 1: exec
  int err;
};

}  // namespace

Proc spawn(const Launch &l) {
  Proc p;
  if (l.argv.empty()) {
    p.failed = "no program named";
    return p;
  }
  std::vector<std::string> env = environment(l.env);
  std::vector<char *> envp = pointers(env);
  std::vector<char *> argv = pointers(l.argv);
  int out[2];
  int err[2];
  int fault[2];
  int made = 0;  // the pipes made, in that order
  for (int *fds : {out, err, fault}) {
    if (pipe2(fds, O_CLOEXEC)) break;
    made++;
  }
  if (made < 3) {
    p.failed = std::string("no pipe: ") + strerror(errno);
    for (int *fds : {out, err, fault}) {
      if (made-- <= 0) break;
      close(fds[0]);
      close(fds[1]);
    }
    return p;
  }
  p.pid = fork();
  if (p.pid == 0) {
    Fault f = {0, 0};
    if (!l.dir.empty() && chdir(l.dir.c_str())) f = {0, errno};
    if (!f.err) {
      int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
      dup2(null, 0);
      dup2(out[1], 1);
      dup2(err[1], 2);
      if (l.before) l.before();
      execve(argv[0], argv.data(), envp.data());
      f = {1, errno};
    }
    if (write(fault[1], &f, sizeof f) < 0) _exit(127);
    _exit(127);
  }
  int forked = errno;
  for (int fd : {out[1], err[1], fault[1]}) close(fd);
  Fault f = {0, 0};
  ssize_t n = 0;
  if (p.pid > 0) {
    do n = read(fault[0], &f, sizeof f);
    while (n < 0 && errno == EINTR);
  }
  close(fault[0]);
  if (p.pid < 0 || n == (ssize_t)sizeof f) {
    if (p.pid < 0) p.failed = std::string("cannot fork: ") + strerror(forked);
    else if (f.step == 0) p.failed = "cannot enter " + l.dir + ": " + strerror(f.err);
    else p.failed = "cannot run " + l.argv[0] + ": " + strerror(f.err);
    if (p.pid > 0) waitpid(p.pid, nullptr, 0);
    p.pid = -1;
    for (int fd : {out[0], err[0]}) close(fd);
    return p;
  }
  p.out = out[0];
  p.err = err[0];
  for (int fd : {p.out, p.err}) fcntl(fd, F_SETFL, O_NONBLOCK);
  return p;
}

std::string take_out(Proc &p, size_t n, int ms) {
  auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (p.outs.size() < n && p.out >= 0 && left(end) > 0) pump({&p}, left(end));
  std::string s = p.outs.substr(0, n);
  p.outs.erase(0, s.size());
  return s;
}

// await_all over pointers to the children.
static std::vector<Ended> wait_for(const std::vector<Proc *> &ps, int ms) {
  auto end = Clock::now() + std::chrono::milliseconds(ms);
  std::vector<Ended> r(ps.size());
  std::vector<int> st(ps.size(), -1);  // the wait status, -1 until the child is reaped
  for (;;) {
    std::vector<Proc *> running;
    for (size_t i = 0; i < ps.size(); i++) {
      if (ps[i]->pid < 0 || st[i] != -1) continue;
      if (waitpid(ps[i]->pid, &st[i], WNOHANG) != ps[i]->pid) {
        st[i] = -1;
        running.push_back(ps[i]);
      }
    }
    if (running.empty() || left(end) == 0) break;
    // A pipe ends when the child does, so output or its end wakes this; the
    // bound catches a child whose pipes outlive it in a process of its own.
    pump(running, std::min(left(end), 50));
  }
  for (size_t i = 0; i < ps.size(); i++) {
    Proc &p = *ps[i];
    r[i].pid = p.pid;
    r[i].failed = p.failed;
    if (p.pid < 0) continue;
    if (st[i] == -1) {
      r[i].late = true;
      kill(p.pid, SIGKILL);
      waitpid(p.pid, &st[i], 0);
    }
    drain(p.out, p.outs);
    drain(p.err, p.errs);
    // What is left open belongs to a process the child started: not waited for.
    for (int *fd : {&p.out, &p.err}) {
      if (*fd >= 0) close(*fd);
      *fd = -1;
    }
    if (WIFEXITED(st[i])) r[i].status = WEXITSTATUS(st[i]);
    if (WIFSIGNALED(st[i]) && !r[i].late) r[i].signal = WTERMSIG(st[i]);
    r[i].out = std::move(p.outs);
    r[i].err = std::move(p.errs);
    p.pid = -1;
  }
  return r;
}

std::vector<Ended> await_all(std::vector<Proc> &ps, int ms) {
  std::vector<Proc *> v;
  for (Proc &p : ps) v.push_back(&p);
  return wait_for(v, ms);
}

Ended await(Proc &p, int ms) { return std::move(wait_for({&p}, ms)[0]); }

Ended launch(const Launch &l, int ms) {
  Proc p = spawn(l);
  return await(p, ms);
}

std::string how(const Ended &e) {
  if (!e.failed.empty()) return "not started: " + e.failed;
  if (e.late) return "still running after its deadline, killed";
  if (e.signal) return std::string("killed by ") + strsignal(e.signal);
  return "status " + std::to_string(e.status);
}
