// Any run: never a crash, and a converted run is nothing but escapes. Any
// text, damaged: converts back to exactly that text's escapes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "repair/run_conversion.h"
#include "repair/unicode_escape.h"
#include "repair/utf8.h"
#include "test_text.h"

namespace {

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// \U and four upper-case digits, again and again; the backslash of a closing
// \" may follow.
bool IsEscapeText(std::string_view text) {
  if (!text.empty() && text.size() % 6 == 1 && text.back() == '\\') {
    text.remove_suffix(1);
  }
  if (text.size() % 6 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 6) {
    if (text[i] != '\\' || text[i + 1] != 'U') return false;
    for (size_t d = 2; d < 6; ++d) {
      if (!IsHexDigit(text[i + d])) return false;
    }
  }
  return true;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    char32_t ignored;
    const size_t length = repair::utf8::Decode(text, pos, &ignored);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const std::string escapes = repair::ConvertRun(input);
  const repair::RunDecodeResult inspected = repair::InspectRun(input);
  if (inspected.ok() != (!escapes.empty() || input.empty())) std::abort();
  if (!IsEscapeText(escapes)) std::abort();

  if (IsValidUtf8(input)) {
    // Inside a run, a backslash would start an escape and a quote would end
    // it; the damage only ever left printable text beside its escapes.
    std::string text = "\xE3\x81\x82" + std::string(input);
    for (char& c : text) {
      if (c == '\\' || c == '"' || c == '\r' || c == '\n') c = ' ';
    }
    if (repair::ConvertRun(repair::test::Damage(text)) !=
        repair::UnicodeEscape(text)) {
      std::abort();
    }
  }
  return 0;
}
