#include "repair/document/document_text.h"

namespace repair {

TextResult RepairDocumentText(std::string_view text, Mode mode, ByteSink* out,
                              RunObserver* observer, RepairPlan* plan) {
  TextResult result;
  result.encoding = TextEncodingOf(text);
  if (result.encoding != TextEncoding::kUtf8) {
    result.outcome = Outcome::kNotUtf8;
    return result;
  }
  result.report = mode == Mode::kSurvey || out == nullptr
                      ? SurveyText(text, plan, observer)
                      : RepairText(text, out, CopyWhen::kRunsRepaired, observer);
  result.outcome = OutcomeOfText(result.report, mode);
  return result;
}

}  // namespace repair
