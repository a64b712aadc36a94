// Runs one of the byte scans once over N bytes of ASCII outline data in
// which it finds nothing, so that bench/scan_instructions.sh can count the
// instructions it executes per byte. Usage: scan_driver survey|any|count N

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "repair/pass/byte_search.h"

int main(int argc, char** argv) {
  if (argc != 3) return 64;
  const std::string_view scan = argv[1];
  const size_t size = std::strtoull(argv[2], nullptr, 10);
  // A glyph's outline as the format writes it, without quotes: no byte of
  // it stops any of the scans but the count's line feeds.
  const std::string_view line = "354 -10 LINE,\n1210 1474 OFFCURVE,\n";
  std::string text;
  while (text.size() < size) text += line;
  text.resize(size);
  size_t result = 0;
  if (scan == "survey") {
    result = repair::FindSurveyStop(text, 0);
  } else if (scan == "any") {
    result = repair::FindAnyByte(text, 0, '"', '\\', '"');
  } else if (scan == "count") {
    result = repair::CountByte(text, '\0');
  } else {
    return 64;
  }
  std::printf("%zu\n", result);  // keeps the call
  return 0;
}
