// The frames kit's files and exit statuses, in one place for the kit, which
// writes the frame log and the dump, zeb-frames, which reads them and keeps
// golden folders, and the tests, which read all three. docs/TESTING.md
// describes the same files for a game's developers.
//
// The frame log is text, a line a presented frame: "<frame from 1> <hash>",
// the hash zeb_test_hash() of the frame as 16 lower-case hex digits.
// The dump holds every presented frame in turn, each as runs of equal pixels
// that cover its FRAME_W x FRAME_H pixels row by row: pairs of native uint16,
// the run's length (1 to 65535), then its pixel.
// A golden folder holds the run's log as GOLDEN_LOG and its pictures as
// GOLDEN_PICTURES: each distinct frame once, in the order the log first
// shows it, its pixels row by row as little-endian uint16, the whole stream
// compressed with zstd (zeb-frames' store() and golden() own that file).
#ifndef ZEB_KIT_FORMATS_H
#define ZEB_KIT_FORMATS_H

#include "zeb_test.h"  // a run's own statuses: ZEB_TEST_STATUS_LIMIT, ZEB_TEST_STATUS_SCRIPT

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A frame: zeb's screen, row by row, in its 5-6-5 pixels.
const int FRAME_W = 320;
const int FRAME_H = 240;
const size_t FRAME_PIXELS = (size_t)FRAME_W * FRAME_H;
typedef std::vector<uint16_t> Frame;

// zeb-frames' statuses.
const int FRAMES_MATCH = 0;   // the frames match, or were stored or written
const int FRAMES_DIFFER = 1;  // they differ, or the run did not end as it should
const int FRAMES_USAGE = 2;   // bad arguments, or a file that cannot be read or written

// The names in a golden folder.
const char GOLDEN_LOG[] = "frames.log";
const char GOLDEN_PICTURES[] = "frames.zst";

// A frame's line of the log.
inline std::string log_line(long frame, unsigned long long hash) {
  char b[48];
  snprintf(b, sizeof b, "%ld %016llx\n", frame, hash);
  return b;
}

// A log's hashes, frame 1 first, into hashes; false at the first line that
// is not the next frame's, which bad then holds.
inline bool log_hashes(const std::string &text, std::vector<std::string> &hashes, std::string &bad) {
  hashes.clear();
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string l = text.substr(at, end - at);
    at = end + 1;
    std::string n = std::to_string(hashes.size() + 1) + " ";
    if (l.compare(0, n.size(), n) || l.size() != n.size() + 16) {
      bad = l;
      return false;
    }
    hashes.push_back(l.substr(n.size()));
  }
  return true;
}

// A frame as the dump's runs, appended to pairs.
inline void dump_runs(const Frame &f, std::vector<uint16_t> &pairs) {
  uint16_t len = 0;
  uint16_t val = 0;
  for (uint16_t p : f) {
    if (len && (p != val || len == 65535)) {
      pairs.push_back(len);
      pairs.push_back(val);
      len = 0;
    }
    val = p;
    len++;
  }
  pairs.push_back(len);
  pairs.push_back(val);
}

// Where each frame of a dump of n uint16 starts; a frame cut short at the
// end counts.
inline std::vector<size_t> dump_index(const uint16_t *d, size_t n) {
  std::vector<size_t> at;
  size_t i = 0;
  while (i + 1 < n) {
    at.push_back(i);
    for (size_t px = 0; px < FRAME_PIXELS && i + 1 < n; i += 2) px += d[i];
  }
  return at;
}

// The frame of a dump of n uint16 that starts at `at`; a frame cut short is
// black where its runs are missing.
inline Frame dump_frame(const uint16_t *d, size_t n, size_t at) {
  Frame f(FRAME_PIXELS, 0);
  size_t px = 0;
  for (size_t i = at; px < FRAME_PIXELS && i + 1 < n; i += 2)
    for (uint16_t k = 0; k < d[i] && px < FRAME_PIXELS; k++) f[px++] = d[i + 1];
  return f;
}

// Every frame of a dump file's bytes.
inline std::vector<Frame> dump_frames(const std::string &bytes) {
  const uint16_t *d = (const uint16_t *)bytes.data();
  size_t n = bytes.size() / 2;
  std::vector<Frame> v;
  for (size_t at : dump_index(d, n)) v.push_back(dump_frame(d, n, at));
  return v;
}

#endif
