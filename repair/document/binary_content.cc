#include "repair/document/binary_content.h"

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

// Whether `text` begins as a document or a package's part does: "{", after
// a byte order mark and white space.
bool BeginsAsDocument(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF"sv) text.remove_prefix(3);
  const size_t first = text.find_first_not_of(" \t\r\n\f\v");
  return first != std::string_view::npos && text[first] == '{';
}

}  // namespace

bool IsBinaryContent(std::string_view document) {
  for (std::string_view signature : kSignatures) {
    if (document.substr(0, signature.size()) == signature) return true;
  }
  const std::string_view sample = document.substr(0, kSample);
  return sample.find('\0') != std::string_view::npos && !BeginsAsDocument(document);
}

}  // namespace repair
