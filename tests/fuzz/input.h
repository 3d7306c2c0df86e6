// Reading a fuzz input as a stream of fields, and failing loudly.
#ifndef ZEB_FUZZ_INPUT_H
#define ZEB_FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The unread rest of an input; reads past its end give zeros, so every input
// decodes to something.
struct input {
  const uint8_t *p;
  size_t n;
};

static inline unsigned u8(input &in) {
  if (!in.n) return 0;
  in.n--;
  return *in.p++;
}

static inline unsigned u16(input &in) {
  unsigned lo = u8(in);
  return lo | u8(in) << 8;
}

static inline int i32(input &in) {
  unsigned lo = u16(in);
  return (int)(lo | u16(in) << 16);
}

// A fault found by a target: libFuzzer and the replay driver both report an
// abort with the input that caused it.
#define MUST(cond)                                                                 \
  do {                                                                             \
    if (!(cond)) {                                                                 \
      fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);     \
      abort();                                                                     \
    }                                                                              \
  } while (0)

#endif
