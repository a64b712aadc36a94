// What a fuzz target does with a property that does not hold: names it on
// standard error and stops, so that libFuzzer keeps the input that broke it
// and whoever reads the log knows which promise it broke.

#ifndef QUILLMEND_FUZZ_CHECK_H_
#define QUILLMEND_FUZZ_CHECK_H_

#include <cstdio>
#include <cstdlib>

inline void Check(bool condition, const char* property) {
  if (condition) return;
  std::fprintf(stderr, "\nbroken: %s\n", property);
  std::abort();
}

#endif  // QUILLMEND_FUZZ_CHECK_H_
