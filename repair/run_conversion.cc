#include "repair/run_conversion.h"

#include "repair/unicode_escape.h"

namespace repair {

const char* RunErrorText(RunError error) {
  switch (error) {
    case RunError::kNone:
      return "no error";
    case RunError::kIncompleteByteEscape:
      return "\\UFF without two hexadecimal digits";
    case RunError::kInvalidUtf8:
      return "bytes that are not UTF-8";
    case RunError::kUnsupportedEscape:
      return "an escape that cannot be written back unchanged";
  }
  return "unknown error";
}

RunDecodeResult InspectRun(std::string_view run) {
  return DecodeRun(run, [](char32_t) {});
}

void WriteRunEscapes(std::string_view run, BlockWriter* out) {
  const RunDecodeResult result = DecodeRun(run, [out](char32_t c) {
    AppendEscape(c, out->buffer());
    out->FlushIfFull();
  });
  if (result.ends_in_quote_backslash) out->Write("\\");
}

std::string ConvertRun(std::string_view run) {
  if (!InspectRun(run).ok()) return {};
  std::string escapes;
  StringSink sink(&escapes);
  {
    BlockWriter writer(&sink);
    WriteRunEscapes(run, &writer);
  }
  return escapes;
}

}  // namespace repair
