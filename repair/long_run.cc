#include "repair/long_run.h"

#include <algorithm>
#include <future>
#include <memory>
#include <system_error>
#include <vector>

#include "repair/run_conversion.h"
#include "repair/unicode_escape.h"

namespace repair {

namespace {

// Pieces that a long run is converted in: large enough that starting a
// thread for each costs little, small enough that the escapes of the piece
// converted ahead (at most six bytes per byte of run) stay a few MiB.
constexpr size_t kPieceSize = size_t{2} << 20;

}  // namespace

size_t CutPointAtOrAfter(std::string_view run, size_t pos) {
  for (; pos < run.size(); ++pos) {
    pos = run.find('\\', pos);
    if (pos == std::string_view::npos) break;
    // Only a backslash with none right before it: no counting back, which
    // in a long row of backslashes would be done for each of them. The rest
    // of such a row is skipped at once.
    if (pos > 0 && run[pos - 1] == '\\') {
      pos = std::min(run.find_first_not_of('\\', pos), run.size());
      continue;
    }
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

void WriteLongRunEscapes(std::string_view run, BlockWriter* out) {
  std::vector<size_t> starts = {0};
  for (size_t cut; (cut = CutPointAtOrAfter(run, starts.back() + kPieceSize)) !=
                   std::string_view::npos;) {
    starts.push_back(cut);
  }
  starts.push_back(run.size());
  const auto piece = [&](size_t i) {
    return run.substr(starts[i], starts[i + 1] - starts[i]);
  };
  const size_t pieces = starts.size() - 1;
  // The escapes of every second piece are made on a helper thread, straight
  // into memory that is kept from piece to piece. A byte of run gives at
  // most six bytes of escapes (an ASCII character); a piece that runs on
  // past twice the usual size for want of a cut is converted here instead.
  constexpr size_t kEscapeBytesPerByte = 6;
  const size_t ahead_size = kEscapeBytesPerByte * 2 * kPieceSize;
  std::unique_ptr<char[]> ahead;
  size_t i = 0;
  for (; i < pieces; i += 2) {
    std::future<char*> next;
    if (i + 1 < pieces &&
        piece(i + 1).size() * kEscapeBytesPerByte <= ahead_size) {
      if (!ahead) ahead = std::make_unique_for_overwrite<char[]>(ahead_size);
      try {
        next = std::async(std::launch::async, [&piece, &ahead, i] {
          char* end = ahead.get();
          const RunDecodeResult result = DecodeRun(
              piece(i + 1), [&](char32_t c) __attribute__((always_inline)) {
                end = PutEscape(c, end);
              });
          // The last piece may end in the backslash of \", which stays.
          if (result.ends_in_quote_backslash) *end++ = '\\';
          return end;
        });
      } catch (const std::system_error&) {
        break;  // no thread to be had: the rest on this one
      }
    }
    WriteRunEscapes(piece(i), out);
    if (next.valid()) {
      char* const end = next.get();
      out->Write(std::string_view(ahead.get(),
                                  static_cast<size_t>(end - ahead.get())));
    } else if (i + 1 < pieces) {
      WriteRunEscapes(piece(i + 1), out);
    }
  }
  if (i < pieces) WriteRunEscapes(run.substr(starts[i]), out);
}

}  // namespace repair
