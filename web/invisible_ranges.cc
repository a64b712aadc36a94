// Prints the characters the core shows as their code points
// (repair::IsInvisible, repair/document/visible_text.h) as the ranges of a
// JavaScript array, "[0x0, 0x1F],", one a line: the build writes them into
// the page's visible_text.js, running this under Node, so that the page
// shows names and findings by the core's own table.

#include <cstdio>

#include "repair/document/visible_text.h"

int main() {
  constexpr char32_t kEnd = 0x110000;
  char32_t first = kEnd;  // the start of the range being read, if any
  for (char32_t c = 0; c <= kEnd; ++c) {
    const bool invisible = c < kEnd && repair::IsInvisible(c);
    if (invisible && first == kEnd) first = c;
    if (!invisible && first != kEnd) {
      std::printf("  [0x%X, 0x%X],\n", static_cast<unsigned>(first),
                  static_cast<unsigned>(c - 1));
      first = kEnd;
    }
  }
  return 0;
}
