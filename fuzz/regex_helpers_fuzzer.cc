// Any pattern over any text, valid UTF-8 or not: never a crash, never a read
// out of bounds, and what RegExFind returns is a piece of the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "repair/regex_helpers.h"

namespace {

class SilentSink : public repair::MessageSink {
 public:
  void ShowMessage(const std::string&) override {}
};

}  // namespace

// Input: one byte of flags, the pattern, a NUL, the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SilentSink sink;
  repair::SetMessageSink(&sink);
  if (size < 1) return 0;
  const bool caseless = data[0] & 1;
  const int32_t start = data[0] >> 1;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t split = rest.find('\0');
  if (split == std::string_view::npos) return 0;
  const std::string_view pattern = rest.substr(0, split);
  const std::string_view text = rest.substr(split + 1);

  const bool matches = repair::RegExMatch(text, pattern, caseless);
  const std::string found = repair::RegExFind(text, pattern, start, caseless);
  if (!found.empty() && (!matches || text.find(found) == std::string_view::npos)) {
    std::abort();
  }
  return 0;
}
