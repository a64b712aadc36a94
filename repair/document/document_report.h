// What the document layer says of a document's damage: the pass's report of
// each of its texts (the document file, or each part of a package), with
// every run and every run left placed where it is: the file inside a package
// that holds it. The pass knows texts only; packages are this layer's.
//
// Nothing here touches a file: the page links it too.

#ifndef QUILLMEND_REPAIR_DOCUMENT_DOCUMENT_REPORT_H_
#define QUILLMEND_REPAIR_DOCUMENT_DOCUMENT_REPORT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "repair/pass/location.h"
#include "repair/pass/repair_pass.h"

namespace repair {

/// A damaged run as the pass found it, and where it is.
struct Finding {
  RunReport run;
  std::string_view part;  // in a package, the file that holds it
                          // ("glyphs/a.glyph"); empty for a document file
  Location location;      // its key, glyph and layer
};

/// A warning as the pass found it, and where it is.
struct WarningFinding {
  WarningReport warning;
  std::string_view part;  // as Finding's
  Location location;
};

/// How a front end words where a finding is, in its language: %1 and %2
/// stand for names, which stay as the document has them.
struct LocationWords {
  std::string glyph = "glyph %1";
  std::string layer = "layer %1";
  std::string code = "%1 of %2";  // a key (%1) of a feature, class or prefix (%2)
  std::string separator = ", ";
};

/// Where a finding is, for people: "glyph a, layer Bold, note", "code of
/// liga", "familyName"; empty when nothing is known. Names are shown as
/// VisibleText shows them.
std::string LocationText(const Location& location, const LocationWords& words = {});

class FindingObserver {
 public:
  virtual ~FindingObserver() = default;
  virtual void OnFinding(const Finding& finding) = 0;
  virtual void OnWarning(const WarningFinding& warning) = 0;
  /// Whether it still wants to hear of findings (RunObserver::listening).
  virtual bool listening() const { return true; }
};

/// Fills in where each left run and warning that `report` keeps is, in the
/// text `text` (the part `part` of a package).
void LocateKept(std::string_view text, std::string_view part, RepairReport* report);

/// Tells a FindingObserver of each run and warning of one text, `text`,
/// placed in `part` and located in the text's structure.
class PartObserver : public RunObserver {
 public:
  PartObserver(FindingObserver* observer, std::string_view text, std::string_view part);
  void OnRun(const RunReport& run) override;
  void OnWarning(const WarningReport& warning) override;
  bool listening() const override { return observer_->listening(); }

 private:
  FindingObserver* observer_;
  std::string_view part_;
  LocationFinder locations_;
};

/// A run left as it was, and where it is.
struct PlacedLeftRun {
  std::string part;  // in a package, the file that holds it
  size_t line = 0;   // 1-based line of its first byte in that file
  Location location;  // its key, glyph and layer
  std::string text;  // as an editor shows it, shortened when long, with
                     // what draws as nothing shown (visible_text.h)
};

/// A warning, and where it is.
struct ListedWarning {
  std::string part;  // as PlacedLeftRun's
  size_t line = 0;
  Location location;
  WarningKind kind = WarningKind::kNotUtf8;
  std::string text;  // as WarningAsShown shows it; for a misreading, with
                     // what it would become: "Ã± -> ñ (Latin-1)"
};

struct DocumentReport {
  size_t runs_found = 0;     // damaged runs: repaired and left
  size_t runs_repaired = 0;  // replaced by what they stand for
  size_t runs_left = 0;      // may be genuine text, kept unchanged
  /// The first runs left, as many as RepairReport::kMaxLeftRunDetails.
  std::vector<PlacedLeftRun> left_runs;
  size_t warnings = 0;  // text never changed that breaks the format's readers
  /// The first warnings, as many as RepairReport::kMaxLeftRunDetails.
  std::vector<ListedWarning> warning_list;

  bool has_mojibake() const { return runs_found > 0; }

  /// Adds the pass's report of one text of the document: the document
  /// file, or the part `part` of a package.
  void Add(const RepairReport& report, std::string_view part = {});
};

}  // namespace repair

#endif  // QUILLMEND_REPAIR_DOCUMENT_DOCUMENT_REPORT_H_
