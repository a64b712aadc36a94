#include "cli/display_name.h"

#include <cstdio>

#include "repair/document/visible_text.h"
#include "repair/pass/utf8.h"

namespace cli {

namespace {

// A runner's older form of command, "##[error]...", is taken anywhere in a
// line; its newer one only at the start, which a quoted name never is.
constexpr std::string_view kOldRunnerCommand = "##[";
constexpr std::string_view kRunnerCommand = "::";

// The length of the character at name[pos] when it may be shown as it is,
// or 0 for one a reader could not see and a byte that is not UTF-8.
size_t ShownLength(std::string_view name, size_t pos, char32_t* code_point) {
  const size_t length = repair::utf8::Decode(name, pos, code_point);
  return length == 0 || repair::IsInvisible(*code_point) ? 0 : length;
}

bool ShownAsItIs(std::string_view name) {
  if (name.find(kRunnerCommand) != std::string_view::npos ||
      name.find(kOldRunnerCommand) != std::string_view::npos) {
    return false;
  }
  for (size_t pos = 0; pos < name.size();) {
    char32_t code_point = 0;
    const size_t length = ShownLength(name, pos, &code_point);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

void AppendEscape(std::string* quoted, const char* format, unsigned value) {
  char escape[16];
  std::snprintf(escape, sizeof escape, format, value);
  *quoted += escape;
}

}  // namespace

std::string DisplayName(std::string_view name) {
  if (ShownAsItIs(name)) return std::string(name);

  std::string quoted = "$'";
  for (size_t pos = 0; pos < name.size();) {
    if (name.substr(pos, kOldRunnerCommand.size()) == kOldRunnerCommand) {
      quoted += "#\\x23";  // "##[" no more, pasted back or not
      pos += 2;
      continue;
    }
    char32_t code_point = 0;
    if (const size_t length = ShownLength(name, pos, &code_point); length > 0) {
      const std::string_view character = name.substr(pos, length);
      if (character == "'" || character == "\\") quoted += '\\';
      quoted += character;
      pos += length;
      continue;
    }
    const size_t length = repair::utf8::Decode(name, pos, &code_point);
    if (length > 1 && code_point > 0x9F) {
      // Not a control: by its code point, as findings show it (<U+202E>),
      // in the form a shell takes back.
      AppendEscape(&quoted, code_point > 0xFFFF ? "\\U%08X" : "\\u%04X", code_point);
      pos += length;
      continue;
    }
    // A control, or a byte that is not UTF-8: byte by byte.
    const auto byte = static_cast<unsigned char>(name[pos++]);
    switch (byte) {
      case '\n': quoted += "\\n"; break;
      case '\t': quoted += "\\t"; break;
      case '\r': quoted += "\\r"; break;
      case 0x1B: quoted += "\\E"; break;
      default: AppendEscape(&quoted, "\\x%02X", byte);
    }
  }
  return quoted + "'";
}

}  // namespace cli
