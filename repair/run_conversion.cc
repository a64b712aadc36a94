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

namespace {

// Writes the escapes in chunk up to `end` and returns where the next go.
// Out of line: it runs once per chunk, and inlined into the decoder's loop
// it would only crowd out what runs for every character.
[[gnu::noinline]] char* HandOn(char* chunk, char* end, BlockWriter* out) {
  out->Write(std::string_view(chunk, static_cast<size_t>(end - chunk)));
  return chunk;
}

}  // namespace

RunDecodeResult InspectRun(std::string_view run) {
  return DecodeRun(run, [](char32_t) {});
}

RunDecodeResult JudgeRun(std::string_view run) {
  return run_decoder_internal::Decode<run_decoder_internal::kJudge>(
      run, [](char32_t) {});
}

RunDecodeResult WriteRunEscapes(std::string_view run, BlockWriter* out) {
  // The escapes go into a small array that is handed on when full: six bytes
  // per character appended to a string one by one cost more than decoding.
  char chunk[4096];
  char* end = chunk;
  const RunDecodeResult result = DecodeRun(
      run, [&](char32_t c) __attribute__((always_inline)) {
        if (end > chunk + sizeof chunk - kMaxEscapeSize) {
          end = HandOn(chunk, end, out);
        }
        end = PutEscape(c, end);
      });
  HandOn(chunk, end, out);
  if (result.ends_in_quote_backslash) out->Write("\\");
  return result;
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
