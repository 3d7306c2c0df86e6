// The tests' temporary folder: made on first use, handed to child processes
// through the environment, removed with its contents when the tests end.
#include "files.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

const char *const DIR_VAR = "ZEB_TEST_DIR";
pid_t owner;  // the process that made the folder; the one that removes it

class Cleanup : public testing::Environment {
 public:
  void TearDown() override { remove_made(); }
};
testing::Environment *const cleanup = testing::AddGlobalTestEnvironment(new Cleanup);

}  // namespace

std::string tmpdir() {
  static std::string d = [] {
    if (const char *given = getenv(DIR_VAR)) return std::string(given);
    std::string t = testing::TempDir() + "zeb_test_XXXXXX";
    if (!mkdtemp(&t[0])) return std::string();
    chmod(t.c_str(), 0755);  // reachable by an unprivileged user too
    owner = getpid();
    setenv(DIR_VAR, t.c_str(), 1);
    return t;
  }();
  return d;
}

std::string file(const char *name, const std::string &bytes) {
  std::string path = tmpdir() + "/" + name;
  FILE *f = fopen(path.c_str(), "wb");
  if (f) {
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  return path;
}

std::string slurp(const std::string &path, bool *found) {
  std::string bytes;
  FILE *f = fopen(path.c_str(), "rb");
  if (found) *found = f != NULL;
  for (int ch; f && (ch = fgetc(f)) != EOF;) bytes += (char)ch;
  if (f) fclose(f);
  return bytes;
}

void remove_made() {
  if (owner != getpid()) return;
  std::string d = tmpdir();
  DIR *dir = opendir(d.c_str());
  for (dirent *e; dir && (e = readdir(dir));)
    if (strcmp(e->d_name, ".") && strcmp(e->d_name, "..")) unlink((d + "/" + e->d_name).c_str());
  if (dir) closedir(dir);
  rmdir(d.c_str());
  owner = 0;
}
