// Linked into every test binary of a cross build. The host kernel cannot run
// a target executable by itself (no binfmt handler is assumed), so a test that
// starts one of the target programs it built would fail with ENOEXEC. Here exec
// of a target executable becomes exec of the emulator running it, with the
// same argument 0, arguments, environment and process id; anything else (a
// shell script, a host program) is executed as it is. A target executable is
// an ELF file for the machine of this very program, whatever machine that is:
// the program's own ELF header, which the linker maps at __ehdr_start, names
// it.
#define _GNU_SOURCE
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "cross_emulator.h"  // ZEB_EMULATOR: the emulator's command line

extern char **environ;
extern const ElfW(Ehdr) __ehdr_start;

// Whether path is an ELF file for this very machine (the target).
static int target_elf(const char *path) {
  Elf32_Ehdr h;  // e_ident and e_machine sit alike in both ELF classes
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  ssize_t n = read(fd, &h, sizeof h);
  close(fd);
  return n == (ssize_t)sizeof h && !memcmp(h.e_ident, ELFMAG, SELFMAG) &&
         h.e_machine == __ehdr_start.e_machine;
}

int execve(const char *path, char *const argv[], char *const envp[]) {
  if (!target_elf(path)) return syscall(SYS_execve, path, argv, envp);
  static const char *const emu[] = {ZEB_EMULATOR};
  size_t ne = sizeof emu / sizeof *emu, na = 0;
  while (argv[na]) na++;
  // emulator... -0 <argument 0> <path> <arguments 1...> NULL
  const char **v = malloc((ne + na + 3) * sizeof *v);
  if (!v) return -1;
  size_t k = 0;
  for (size_t i = 0; i < ne; i++) v[k++] = emu[i];
  v[k++] = "-0";
  v[k++] = na ? argv[0] : path;
  v[k++] = path;
  for (size_t i = 1; i < na; i++) v[k++] = argv[i];
  v[k] = NULL;
  long r = syscall(SYS_execve, v[0], v, envp);
  free(v);
  return r;
}

int execv(const char *path, char *const argv[]) { return execve(path, argv, environ); }

int execl(const char *path, const char *arg, ...) {
  va_list ap;
  size_t n = 1;
  va_start(ap, arg);
  while (va_arg(ap, const char *)) n++;
  va_end(ap);
  const char **v = malloc((n + 1) * sizeof *v);
  if (!v) return -1;
  v[0] = arg;
  va_start(ap, arg);
  for (size_t i = 1; i <= n; i++) v[i] = va_arg(ap, const char *);
  va_end(ap);
  int r = execve(path, (char *const *)v, environ);
  free(v);
  return r;
}
