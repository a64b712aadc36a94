// Judging and converting runs of many MiB (a document that is one long
// damaged string, or whose quotes were lost) on two threads.
//
// A run can be cut where a token of the decoder begins (run_decoder.h): the
// two parts then decode to exactly the characters of the whole, one after
// the other. A backslash with no backslash right before it begins a token
// (a backslash after an odd number of them is the second half of "\\"),
// unless it is a byte escape of a UTF-8 continuation byte (80-BF), which may
// belong to a damaged character that began before it. Runs without such a
// backslash past their middle are simply read on one thread.

#ifndef QUILLMEND_REPAIR_LONG_RUN_H_
#define QUILLMEND_REPAIR_LONG_RUN_H_

#include <cstddef>
#include <string_view>

#include "repair/byte_sink.h"
#include "repair/run_decoder.h"

namespace repair {

/// Runs from this size on are read on two threads.
inline constexpr size_t kLongRunSize = size_t{4} << 20;

/// The first position at or after `pos` where the decoder begins a token
/// that no character before it reaches into, or std::string_view::npos.
size_t CutPointAtOrAfter(std::string_view run, size_t pos);

/// JudgeRun (run_conversion.h), for a long run its two halves at once.
RunDecodeResult JudgeLongRun(std::string_view run);

/// WriteRunEscapes (run_conversion.h), for a long run: cut into pieces of
/// 2 MiB, each second piece converted on a helper thread into memory while
/// this one converts and writes the piece before it.
void WriteLongRunEscapes(std::string_view run, BlockWriter* out);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_LONG_RUN_H_
