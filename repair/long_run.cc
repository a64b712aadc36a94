#include "repair/long_run.h"

#include <future>
#include <system_error>

#include "repair/run_conversion.h"

namespace repair {

size_t CutPointAtOrAfter(std::string_view run, size_t pos) {
  for (; pos < run.size(); ++pos) {
    pos = run.find('\\', pos);
    if (pos == std::string_view::npos) break;
    size_t before = 0;
    while (before < pos && run[pos - 1 - before] == '\\') ++before;
    if (before % 2 == 1) continue;
    const int byte = run_decoder_internal::ByteEscapeAt(run, pos);
    if (byte < 0x80 || byte > 0xBF) return pos;
  }
  return std::string_view::npos;
}

RunDecodeResult JudgeLongRun(std::string_view run) {
  const size_t cut = CutPointAtOrAfter(run, run.size() / 2);
  if (cut == std::string_view::npos || cut == 0) return JudgeRun(run);
  std::future<RunDecodeResult> second;
  try {
    second = std::async(std::launch::async,
                        [run, cut] { return JudgeRun(run.substr(cut)); });
  } catch (const std::system_error&) {
    return JudgeRun(run);
  }
  RunDecodeResult result = JudgeRun(run.substr(0, cut));
  const RunDecodeResult after = second.get();
  // Damage in either half; the first error of the first half that has one.
  result.damaged_characters += after.damaged_characters;
  result.malformed_byte_escapes += after.malformed_byte_escapes;
  if (result.ok() && !after.ok()) {
    result.error = after.error;
    result.error_position = cut + after.error_position;
  }
  result.ends_in_quote_backslash = after.ends_in_quote_backslash;
  return result;
}

}  // namespace repair
