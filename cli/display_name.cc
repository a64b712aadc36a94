#include "cli/display_name.h"

#include <cstdio>

#include "repair/pass/utf8.h"

namespace cli {

namespace {

// The length of the printable character at name[pos], or 0 for a control
// character or a byte that is not UTF-8.
size_t PrintableLength(std::string_view name, size_t pos) {
  char32_t code_point = 0;
  const size_t length = repair::utf8::Decode(name, pos, &code_point);
  const bool control = code_point < 0x20 || (code_point >= 0x7F && code_point < 0xA0);
  return length == 0 || control ? 0 : length;
}

}  // namespace

std::string DisplayName(std::string_view name) {
  bool plain = true;
  for (size_t pos = 0; pos < name.size() && plain;) {
    const size_t length = PrintableLength(name, pos);
    plain = length > 0;
    pos += length;
  }
  if (plain) return std::string(name);

  std::string quoted = "$'";
  for (size_t pos = 0; pos < name.size();) {
    const size_t length = PrintableLength(name, pos);
    if (length > 0) {
      const std::string_view character = name.substr(pos, length);
      if (character == "'" || character == "\\") quoted += '\\';
      quoted += character;
      pos += length;
      continue;
    }
    const auto byte = static_cast<unsigned char>(name[pos++]);
    switch (byte) {
      case '\n': quoted += "\\n"; break;
      case '\t': quoted += "\\t"; break;
      case '\r': quoted += "\\r"; break;
      case 0x1B: quoted += "\\E"; break;
      default: {
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02X", byte);
        quoted += escape;
      }
    }
  }
  return quoted + "'";
}

}  // namespace cli
