// Runs a fuzz target over files and directories of inputs once each, for the
// seed corpora in the regular build (any compiler, any sanitizer).
#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

static void run(const std::string &path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    DIR *d = opendir(path.c_str());
    for (dirent *e; d && (e = readdir(d));)
      if (e->d_name[0] != '.') run(path + "/" + e->d_name);
    if (d) closedir(d);
    return;
  }
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) {
    fprintf(stderr, "cannot read %s\n", path.c_str());
    exit(1);
  }
  std::vector<uint8_t> buf;
  for (int c; (c = fgetc(f)) != EOF;) buf.push_back((uint8_t)c);
  fclose(f);
  printf("%s: %zu bytes\n", path.c_str(), buf.size());
  LLVMFuzzerTestOneInput(buf.data(), buf.size());
}

int main(int argc, char **argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  for (int i = 1; i < argc; i++) run(argv[i]);
  return 0;
}
