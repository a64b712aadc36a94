#include "repair/document/binary_content.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace repair {

namespace {

using namespace std::string_view_literals;

// Formats that a file given by mistake is most likely in: images, archives,
// documents of other programs, fonts and executables. None begins with "{".
constexpr std::array kSignatures = {
    "\x89PNG\r\n\x1A\n"sv,  // PNG
    "\xFF\xD8\xFF"sv,       // JPEG
    "GIF87a"sv,        "GIF89a"sv,
    "PK\x03\x04"sv,    // zip, and what is built on it (a zipped package)
    "\x1F\x8B"sv,      // gzip
    "%PDF-"sv,
    "bplist"sv,        // a binary property list
    "wOFF"sv,          "wOF2"sv,  // web fonts
    "\x7F" "ELF"sv,
};

// How much of the start the rule looks at.
constexpr size_t kSample = 1024;

bool IsControlByte(unsigned char byte) {
  if (byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f') return false;
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

bool IsBinaryContent(std::string_view document) {
  for (std::string_view signature : kSignatures) {
    if (document.substr(0, signature.size()) == signature) return true;
  }
  const std::string_view sample = document.substr(0, kSample);
  const auto controls = static_cast<size_t>(std::count_if(
      sample.begin(), sample.end(),
      [](char c) { return IsControlByte(static_cast<unsigned char>(c)); }));
  return !sample.empty() && controls * 8 >= sample.size();
}

}  // namespace repair
