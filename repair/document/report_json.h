// The report of documents as JSON, for scripts and for the page: the same
// fields for the same document, whichever front end writes it.
//
//   {"document": NAME,
//    "runs": [{"part": P, "line": 3, "key": K, "item": I, "glyph": G,
//              "layer": L, "form": "escaped" | "raw" | "mixed",
//              "text": TEXT AS SHOWN, "becomes": TEXT, "layers": 2,
//              "code_page": "Latin-1" | "Windows-1252" | "MacRoman",
//              "misread": true (not damage: UTF-8 read in the code page,
//              repaired on request)}
//             or {..., "left": "may be genuine text"}, ...],
//    "outcome": OUTCOME, "runs_found": N, "runs_repaired": N, "runs_left": N,
//    "left_runs": [{"part": P, "line": 5, "key": K, ..., "text": SHORTENED}, ...],
//    "left_named": "5: TEXT, P:7: TEXT, …",
//    "warnings_found": N,
//    "warnings": [{"part": P, "line": 9, "key": K, ..., "kind": "control-character" |
//                  "lone-surrogate" | "byte-order-mark" | "not-utf8" |
//                  "misreading", "text": TEXT AS SHOWN,
//                  for a misreading: "becomes": TEXT, "code_page": PAGE}, ...],
//    "target": PATH, "part": P, "error": TEXT, "encoding": "UTF-16",
//    "empty": true}
//
// "part" (the file inside a package) only where there is one; "key" (the
// dictionary key that holds the text: a custom parameter's name, "code" of
// a feature), "item" (the feature, class or prefix of that code), "glyph"
// (its glyphname) and "layer" (its name, or its master's) only where known; the counts
// and left_runs only for a document that was read; "target" only where a
// copy went or was to go; "error" only where something failed, "encoding"
// only for a document that is not UTF-8 text, "empty" only for a document
// file without a byte (its outcome "no-mojibake"). "runs"
// lists the runs that the front end heard of (the page: the first 1,000),
// "warnings" the first 1,000 warnings it heard of; the counts cover them all; left_runs holds the first runs left, wherever they
// are, and left_named names the first of them as messages do (only where
// runs were left). A name that is not UTF-8 (file names may be
// any bytes) is shown with U+FFFD for what cannot be shown, and given whole
// beside it in base64: "document_base64", "target_base64", "part_base64".

#ifndef QUILLMEND_REPAIR_DOCUMENT_REPORT_JSON_H_
#define QUILLMEND_REPAIR_DOCUMENT_REPORT_JSON_H_

#include <string>
#include <string_view>

#include "repair/document/document_report.h"
#include "repair/document/outcome.h"
#include "repair/pass/repair_pass.h"

namespace repair {

/// How a document's object ends.
struct JsonDocumentEnd {
  std::string_view outcome;  // OutcomeName, or the front end's own word
  const DocumentReport* report = nullptr;  // null: the document was not read
  std::string_view target;  // where the copy went or was to go; empty: none
  std::string_view part;    // the file inside a package that `error` is about
  std::string_view error;   // why it failed, in the front end's words
  std::string_view encoding;  // for not-utf8: what the document is in
  bool empty = false;         // for no-mojibake: the document has no byte
};

/// Appends documents' objects to a string, one piece at a time, so that a
/// front end can write each piece out as it comes and keep nothing.
class JsonReport {
 public:
  explicit JsonReport(std::string* out) : out_(out) {}

  /// Opens a document's object and its list of runs.
  void BeginDocument(std::string_view document);
  void AddRun(const Finding& finding);
  /// Warnings follow the runs in the document's object: they are kept
  /// until it ends.
  void AddWarning(const WarningFinding& finding);
  void EndDocument(const JsonDocumentEnd& end);

 private:
  std::string* out_;
  bool first_run_ = true;
  std::string warnings_;  // of the document at hand, as JSON
  size_t warnings_listed_ = 0;
};

/// A warning's kind in the report: "control-character", "lone-surrogate",
/// "byte-order-mark", "not-utf8", "misreading".
std::string_view WarningName(WarningKind kind);

/// The text a run left as it was is given in the report: "may be genuine text".
inline constexpr std::string_view kMayBeGenuine = "may be genuine text";

}  // namespace repair

#endif  // QUILLMEND_REPAIR_DOCUMENT_REPORT_JSON_H_
