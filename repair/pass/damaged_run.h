// Damaged runs: the unit in which damage is found, judged and repaired.
//
// The broken writer wrote each byte of the UTF-8 form of every character
// outside ASCII of a string as the character U+FFhh, hh being the byte:
// U+3042 (E3 81 82) became U+FFE3 U+FF81 U+FF82, which an editor shows as a
// fullwidth macron and two halfwidth katakana. Documents hold those
// characters in one of two forms:
//
//   escaped  \UFFE3\UFF81\UFF82, the format's escapes, as the writer left them
//   raw      EF BF A3 EF BE 81 EF BE 82, their UTF-8, once a current editor
//            has opened the document and saved it again
//
// A run is a row of adjacent U+FF00-U+FFFF characters; each stands for one
// byte. The escapes' hexadecimal digits may be of either case (\Uffe3), as
// the format's readers take them. The writer's output is a run of one form
// whose bytes are all 80-FF and decode completely as well-formed UTF-8:
// such a run is
// repaired, into the escapes of what it stands for or into its raw UTF-8,
// the document's own form. A run with anything the writer never produced
// in it (a byte below 80, as the prolonged sound mark U+FF70 gives; an
// orphan continuation byte; a cut or overlong sequence) may be genuine
// halfwidth or fullwidth text, or text edited after the damage: it is left
// exactly as it is. So is a run that mixes the forms (\UFFE3 and then a raw
// U+FF81 U+FF82), which the writer never wrote and no editor makes of its
// output: it may be damage edited by hand, and guessing could change text. It is reported when it holds what looks like damage (a
// lead byte right before a continuation byte, as the yen sign U+FFE5 before
// halfwidth katakana gives); otherwise it is ordinary text (a lone yen sign,
// halfwidth katakana, fullwidth punctuation) and nothing is said.

#ifndef QUILLMEND_REPAIR_PASS_DAMAGED_RUN_H_
#define QUILLMEND_REPAIR_PASS_DAMAGED_RUN_H_

#include <cstddef>
#include <string>
#include <string_view>

#include <optional>

#include "repair/pass/byte_sink.h"
#include "repair/pass/code_page.h"

namespace repair {

enum class RunForm {
  kEscaped,
  kRaw,
  kMixed,  // units of both forms: reported, never repaired
};

enum class RunVerdict {
  kNotDamage,  // ordinary halfwidth or fullwidth text: left, not reported
  kRepair,     // the writer's output: replaced by what it stands for
  kLeave,      // looks damaged but may be genuine text: left, reported
};

/// Units, each one byte of a run: "\UFFhh" (six bytes) or a raw
/// U+FF00-U+FFFF (EF BC-BF 80-BF). Each returns the unit's length at
/// text[pos] and stores its byte, or returns 0 when there is none there.
/// Whether a backslash at pos is itself escaped is the caller's to know.
size_t EscapedUnitAt(std::string_view text, size_t pos, unsigned char* byte);
size_t RawUnitAt(std::string_view text, size_t pos, unsigned char* byte);

/// Reads the run that starts with a unit of `form` (escaped or raw) at
/// text[start]: appends its bytes to *bytes, says in *mixed (unless null)
/// whether it goes on in the other form, and returns its end.
size_t ReadRun(std::string_view text, size_t start, RunForm form,
               std::string* bytes, bool* mixed = nullptr);

/// What a run is, judged once, in the read that also repairs it.
struct RunJudgement {
  size_t end = 0;  // where the run ends
  RunForm form = RunForm::kEscaped;  // kMixed when it goes on in the other form
  RunVerdict verdict = RunVerdict::kNotDamage;
  /// For the writer's output: how many times the text was damaged (below).
  unsigned layers = 1;
  /// When one of the layers was UTF-8 read in a code page, that page.
  std::optional<CodePage> code_page;
};

/// Reads and judges the run that starts with a unit of `form` at
/// text[start]; when it is the writer's output (kRepair), writes what it
/// stands for to `out` (unless null). A run that is not writes nothing.
/// One read of the run does it all, without keeping its bytes: the fast
/// way for the runs to repair, which are most of a damaged document. For a
/// run of several layers, *becomes (unless null) is set to the UTF-8 of
/// what its last layer stands for; for one of one layer, that is the run's
/// own bytes (ReadRun), and *becomes is not touched.
///
/// Layers: the writer's output saved by the writer once more is damaged
/// again, character by character: あ (E3 81 82) becomes U+FFE3 U+FF81
/// U+FF82 once, and those three characters' UTF-8 (EF BF A3 EF BE 81 EF BE
/// 82) become nine units the second time. A run that stands for such
/// characters, all of them the writer's output again as one whole run, is
/// repaired again, until what is left is not the writer's output: the copy
/// gets what the last layer stands for, in the run's own form. Genuine
/// text under one layer (a damaged ￥ﾃﾞｰﾀ) stays that text. A layer may
/// also be UTF-8 read in a code page and then damaged: "ñ" read as Latin-1 is
/// "Ã±", which the writer damaged into \UFFC3\UFF83\UFFC2\UFFB1. The run
/// proves that the text went through a broken writer, so a layer whose
/// characters, taken whole, are such a misreading (code_page.h) is read back
/// too. Each layer has at most half the bytes of the one above, so the work
/// stays linear.
RunJudgement ConvertRun(std::string_view text, size_t start, RunForm form,
                        BlockWriter* out, std::string* becomes = nullptr);

/// Writes `text`, well-formed UTF-8, in `form` (kEscaped or kRaw): as the
/// format's escapes, or as it is.
void WriteInForm(std::string_view text, RunForm form, BlockWriter* out);

/// The run as an editor shows it now: the UTF-8 of U+FFhh for each byte,
/// at most `max_characters` of them, then an ellipsis (U+2026) if there are more.
std::string RunAsShown(std::string_view bytes, size_t max_characters);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_PASS_DAMAGED_RUN_H_
