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
#include "escape_text.h"
#include "test_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const std::string escapes = repair::ConvertRun(input);
  const repair::RunDecodeResult inspected = repair::InspectRun(input);
  if (inspected.ok() != (!escapes.empty() || input.empty())) std::abort();
  if (!repair::fuzz::IsEscapeText(escapes)) std::abort();

  if (repair::utf8::IsValid(input)) {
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
