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

RunDecodeResult JudgeRun(std::string_view run) {
  return run_decoder_internal::Decode<run_decoder_internal::kJudge>(
      run, [](char32_t) {});
}

void WriteRunEscapes(std::string_view run, BlockWriter* out) {
  // The escapes go into a small array that is handed on when full: six bytes
  // per character appended to a string one by one cost more than decoding.
  char chunk[4096];
  char* end = chunk;
  const RunDecodeResult result = DecodeRun(run, [&](char32_t c) {
    if (end > chunk + sizeof chunk - kMaxEscapeSize) {
      out->Write(std::string_view(chunk, static_cast<size_t>(end - chunk)));
      end = chunk;
    }
    end = PutEscape(c, end);
  });
  out->Write(std::string_view(chunk, static_cast<size_t>(end - chunk)));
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
