#include "repair/pass/text_encoding.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace repair {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

TextEncoding TextEncodingOf(std::string_view document) {
  using namespace std::string_view_literals;
  // Byte order marks; UTF-32's little-endian one begins as UTF-16's does.
  if (StartsWith(document, "\xFF\xFE\0\0"sv) || StartsWith(document, "\0\0\xFE\xFF"sv)) {
    return TextEncoding::kUtf32;
  }
  if (StartsWith(document, "\xFF\xFE"sv) || StartsWith(document, "\xFE\xFF"sv)) {
    return TextEncoding::kUtf16;
  }
  // Without one, the NUL bytes of the first few KiB: ASCII in UTF-16 is one
  // byte in two, in UTF-32 three in four; UTF-8 text has none but by
  // accident.
  const std::string_view sample = document.substr(0, 4096);
  // Text without a NUL, which is nearly every document, is told by the
  // system's fastest search; counting them byte by byte would cost more
  // than surveying a small package part.
  if (std::memchr(sample.data(), 0, sample.size()) == nullptr) return TextEncoding::kUtf8;
  const size_t nuls = static_cast<size_t>(std::count(sample.begin(), sample.end(), '\0'));
  if (sample.empty() || nuls * 4 < sample.size()) return TextEncoding::kUtf8;
  if (nuls == sample.size() &&
      std::all_of(document.begin(), document.end(), [](char c) { return c == '\0'; })) {
    return TextEncoding::kNotText;
  }
  return nuls * 3 >= sample.size() * 2 ? TextEncoding::kUtf32 : TextEncoding::kUtf16;
}

std::string_view NameOf(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf8:
      return "UTF-8";
    case TextEncoding::kUtf16:
      return "UTF-16";
    case TextEncoding::kUtf32:
      return "UTF-32";
    case TextEncoding::kNotText:
      return "not text";
  }
  return "";
}

}  // namespace repair
