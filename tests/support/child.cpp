// in_child: the check's words come back through a file of the shared
// temporary folder; the child's exit says only whether it ended normally.
#include "child.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "files.h"

void in_child(const std::string &what, const std::function<std::string()> &check, bool leak_check) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string report = tmpdir() + "/child-report";
  unlink(report.c_str());
  // The child, a fresh run of this program, records every frame of each
  // allocation (slower, but a child's check is short): the suppressions of
  // reliability/lsan.supp name the third-party function that lost the
  // memory, and quick unwinding stops short of it in a library built
  // without frame pointers.
  const char *given = getenv("LSAN_OPTIONS");
  const std::string lsan = given ? given : "";
  setenv("LSAN_OPTIONS", (lsan + (lsan.empty() ? "" : ":") + "fast_unwind_on_malloc=0").c_str(), 1);
  EXPECT_EXIT(
      {
        alarm(60);  // a hang ends the child by SIGALRM
        std::string wrong = check();
        if (!wrong.empty()) file("child-report", wrong);
        if (!leak_check) _exit(0);
        exit(0);
      },
      testing::ExitedWithCode(0), "")
      << what << ": the child did not end normally: a signal is a crash (SIGALRM a hang),"
      << " any other status a sanitizer's report";
  if (given) setenv("LSAN_OPTIONS", lsan.c_str(), 1);
  else unsetenv("LSAN_OPTIONS");
  bool found;
  std::string wrong = slurp(report, &found);
  unlink(report.c_str());
  if (found) ADD_FAILURE() << what << ": " << wrong;
}

void child_wrong(const char *why) {
  fprintf(stderr, "%s\n", why);
  _exit(3);
}
