// Files the tests make and read. Every file goes into one temporary folder
// per test process; child processes the tests start (in_child) share their
// parent's folder, through ZEB_TEST_DIR, and the parent removes the folder
// and whatever is in it when its tests end.
#ifndef SUPPORT_FILES_H
#define SUPPORT_FILES_H

#include <string>

// The folder, made on first use.
std::string tmpdir();
// A file of the folder holding bytes; its path.
std::string file(const char *name, const std::string &bytes);
// The bytes of a file; empty if it does not open (found, when given, says
// whether it opened).
std::string slurp(const std::string &path, bool *found = nullptr);
// Removes the folder and everything in it (a no-op in a child process).
void remove_made();

#endif
