// What a fuzz target does with a property that does not hold: stop, so that
// libFuzzer keeps the input that broke it.

#ifndef QUILLMEND_FUZZ_CHECK_H_
#define QUILLMEND_FUZZ_CHECK_H_

#include <cstdlib>

inline void Check(bool condition) {
  if (!condition) std::abort();
}

#endif  // QUILLMEND_FUZZ_CHECK_H_
