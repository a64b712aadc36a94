#include "repair/document/document_text.h"

namespace repair {

TextResult RepairDocumentText(std::string_view text, Mode mode, ByteSink* out,
                              FindingObserver* observer, std::string_view part,
                              RepairPlan* plan) {
  TextResult result;
  result.encoding = TextEncodingOf(text);
  if (result.encoding != TextEncoding::kUtf8) {
    result.outcome = Outcome::kNotUtf8;
    return result;
  }
  PartObserver placed(observer, part);
  RunObserver* const runs = observer != nullptr ? &placed : nullptr;
  result.report = mode == Mode::kSurvey
                      ? SurveyText(text, plan, runs)
                      : RepairText(text, out, CopyWhen::kRunsRepaired, runs);
  result.outcome = OutcomeOfText(result.report, mode);
  return result;
}

}  // namespace repair
