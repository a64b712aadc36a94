/*
 * Decides one text's fate for every front end. Text that is not UTF-8, or is binary, is turned
 * back unread. Other text is surveyed or repaired, and its kept runs and warnings are then
 * located.
 */
#include "repair/document/document_text.h"

#include <optional>

#include "repair/document/binary_content.h"

namespace repair {

TextResult RepairDocumentText(std::string_view text, Mode mode, ByteSink* out,
                              FindingObserver* observer, std::string_view part,
                              RepairPlan* plan, Misreadings misreadings) {
  TextResult result;
  result.empty = text.empty();
  result.encoding = TextEncodingOf(text);
  // Encoding is judged first, so binary content that is not UTF-8 is reported as kNotUtf8.
  if (result.encoding != TextEncoding::kUtf8) {
    result.outcome = Outcome::kNotUtf8;
    return result;
  }
  if (IsBinaryContent(text)) {
    result.encoding = TextEncoding::kNotText;
    result.outcome = Outcome::kNotADocument;
    return result;
  }
  std::optional<PartObserver> placed;
  if (observer != nullptr) placed.emplace(observer, text, part);
  RunObserver* const runs = placed ? &*placed : nullptr;
  result.report = mode == Mode::kSurvey
                      ? SurveyText(text, plan, runs, misreadings)
                      : RepairText(text, out, CopyWhen::kRunsRepaired, runs, misreadings);
  result.outcome = OutcomeOfText(result.report, mode);
  // Locating happens after the pass with a finder of its own, so kept runs are placed even when
  // there is no observer.
  LocateKept(text, part, &result.report);
  return result;
}

}  // namespace repair
