#include "repair/long_run.h"

#include <future>
#include <string>
#include <system_error>
#include <vector>

#include "repair/run_conversion.h"

namespace repair {

namespace {

// Pieces that a long run is converted in: large enough that starting a
// thread for each costs little, small enough that the piece converted ahead
// (at most six bytes of escapes per byte of run) stays a few MiB.
constexpr size_t kPieceSize = size_t{2} << 20;

// The run cut at about every `size` bytes, as the positions where its
// pieces begin, the first being 0.
std::vector<size_t> PieceStarts(std::string_view run, size_t size) {
  std::vector<size_t> starts = {0};
  for (;;) {
    const size_t cut = CutPointAtOrAfter(run, starts.back() + size);
    if (cut == std::string_view::npos) break;
    starts.push_back(cut);
  }
  return starts;
}

}  // namespace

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

void WriteLongRunEscapes(std::string_view run, BlockWriter* out) {
  const std::vector<size_t> starts = PieceStarts(run, kPieceSize);
  const auto piece = [&](size_t i) {
    const size_t end = i + 1 < starts.size() ? starts[i + 1] : run.size();
    return run.substr(starts[i], end - starts[i]);
  };
  // The escapes of the piece converted on the helper. The string and the
  // writer keep their memory from piece to piece: fresh memory for every
  // piece would cost a page fault per 4 KiB.
  std::string ahead;
  StringSink ahead_sink(&ahead);
  BlockWriter ahead_writer(&ahead_sink);
  for (size_t i = 0; i < starts.size(); i += 2) {
    std::future<void> next;
    if (i + 1 < starts.size()) {
      try {
        next = std::async(std::launch::async, [&, i] {
          ahead.clear();
          WriteRunEscapes(piece(i + 1), &ahead_writer);
          ahead_writer.Flush();
        });
      } catch (const std::system_error&) {
        // No thread to be had: the rest on this one.
        WriteRunEscapes(run.substr(starts[i]), out);
        return;
      }
    }
    WriteRunEscapes(piece(i), out);
    if (next.valid()) {
      next.get();
      out->Write(ahead);
    }
  }
}

}  // namespace repair
