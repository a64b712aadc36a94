// Turning one damaged run into the escapes of the characters it stands for.
//
// The result is what the document should have held: for \UFFE3\UFF81\UFF82
// it is \U3042. Every character of the run is written as an escape, ASCII
// included (" A" after あ gives \U3042\U0020\U0041), so the readers see the
// same text as before except where damage was repaired. Runs that the decoder
// refuses (run_decoder.h) give an empty result; the document repair pass
// then leaves them as they are.

#ifndef QUILLMEND_REPAIR_RUN_CONVERSION_H_
#define QUILLMEND_REPAIR_RUN_CONVERSION_H_

#include <string>
#include <string_view>

#include "repair/byte_sink.h"
#include "repair/run_decoder.h"

namespace repair {

/// The escape text for `run` (line feeds as its only line ends), followed by
/// the backslash of a closing \" when the run ends in one. Empty when the run
/// cannot be converted; never empty otherwise, for a non-empty run.
std::string ConvertRun(std::string_view run);

/// Reads `run` without converting it: whether it is damaged and whether it
/// can be converted.
RunDecodeResult InspectRun(std::string_view run);

/// What the repair pass needs to know of a run, sooner than InspectRun says
/// it: the same damaged(), ok(), error and error_position, but once a damaged
/// character is found the other counts stop (run_decoder.h, JudgeRun).
RunDecodeResult JudgeRun(std::string_view run);

/// Writes ConvertRun(run) to `out`, for a run that InspectRun found ok,
/// without holding the whole of a long run's escapes in memory. For any
/// other run it writes escapes up to the first error, and the result (that
/// of InspectRun) says that they are not wanted.
RunDecodeResult WriteRunEscapes(std::string_view run, BlockWriter* out);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_RUN_CONVERSION_H_
