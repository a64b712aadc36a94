// One document's text, already read, surveyed or repaired: the decision
// that every front end shares. Fix (fix.h) reads a file, or each part of a
// package, into it; the page hands it the bytes that the browser read.

#ifndef QUILLMEND_REPAIR_DOCUMENT_DOCUMENT_TEXT_H_
#define QUILLMEND_REPAIR_DOCUMENT_DOCUMENT_TEXT_H_

#include <string_view>

#include "repair/document/document_report.h"
#include "repair/document/outcome.h"
#include "repair/pass/byte_sink.h"
#include "repair/pass/repair_pass.h"
#include "repair/pass/text_encoding.h"

namespace repair {

struct TextResult {
  /// kNotUtf8; kNotADocument for binary content (binary_content.h);
  /// kNoMojibake, kNothingRepaired, and kRepairable for a survey, kRepaired
  /// for a repair.
  Outcome outcome = Outcome::kNoMojibake;
  RepairReport report;
  /// What the text is written in; for kNotUtf8, what it is instead;
  /// kNotText for binary content.
  TextEncoding encoding = TextEncoding::kUtf8;
  /// The text has no byte at all (kNoMojibake): a front end says so rather
  /// than that it holds no damage, as if it had been a document.
  bool empty = false;

  /// Whether the text was read through, so that the report means
  /// something: one that is not UTF-8, or not text at all, is not.
  bool read() const {
    return outcome != Outcome::kNotUtf8 && outcome != Outcome::kNotADocument;
  }
};

/// Surveys or repairs `text`; a repair needs `out`. It writes the copy to `out` only when
/// it replaces a run, in one read of the text; a survey writes nothing
/// and, unless `plan` is null, fills it for WriteRepairedText, for a front
/// end that asks where the copy goes once it knows what a repair would do.
/// Text that is not UTF-8, and binary content, are neither surveyed nor
/// repaired: no run can be found in them. `observer`, if any, hears of each damaged run, placed in
/// `part` (a package's file; empty for a document file). `misreadings`
/// says whether text read in a code page is repaired (repair_pass.h).
TextResult RepairDocumentText(std::string_view text, Mode mode, ByteSink* out,
                              FindingObserver* observer = nullptr,
                              std::string_view part = {},
                              RepairPlan* plan = nullptr,
                              Misreadings misreadings = Misreadings::kReport);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_DOCUMENT_DOCUMENT_TEXT_H_
