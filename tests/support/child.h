// Checks that run in a child process of their own: a fresh run of the test
// program up to the call (GoogleTest's threadsafe death tests), so that a
// crash, a hang or a sanitizer's report there fails only the case, and the
// library in the child has not started unless the check starts it.
#ifndef SUPPORT_CHILD_H
#define SUPPORT_CHILD_H

#include <functional>
#include <string>

// Runs check in a child with a deadline of a minute. check returns what it
// found wrong, "" when nothing. The case fails, naming what, with check's
// words, or with how the child ended when it crashed, hung or failed a
// sanitizer's check. The child ends through exit(), which runs the leak
// check of a sanitized build, unless leak_check is false (for a leak that is
// a third party's).
void in_child(const std::string &what, const std::function<std::string()> &check, bool leak_check = true);

// For a child whose right end is a status of the library's own, checked by
// EXPECT_EXIT: ends it at once with status 3, which no test expects, and
// why on its standard error, which the failure's report shows.
[[noreturn]] void child_wrong(const char *why);

#endif
