/*
 * Turns the pass's per-text reports into ones for a whole document. LocationText words a Location
 * for people. LocateKept and PartObserver place runs and warnings in a text's structure through
 * LocationFinder. DocumentReport::Add sums the counts over texts and keeps only the first details.
 * A part's name decides whether its text is rooted at a glyph or at a font.
 */
#include "repair/document/document_report.h"

#include "repair/document/visible_text.h"

namespace repair {

namespace {

// A glyph file of a package is one glyph; every other text is a font's.
TextRoot RootOf(std::string_view part) {
  // Only a name longer than the suffix counts, so a part named just ".glyph" is a font's.
  constexpr std::string_view kGlyphFile = ".glyph";
  return part.size() > kGlyphFile.size() &&
                 part.substr(part.size() - kGlyphFile.size()) == kGlyphFile
             ? TextRoot::kGlyph
             : TextRoot::kFont;
}

}  // namespace

std::string LocationText(const Location& location, const LocationWords& words) {
  // `form` with %1 and %2 replaced, in one pass: a name may hold "%2".
  const auto fill = [](std::string_view form, std::string_view first, std::string_view second) {
    std::string filled;
    for (size_t i = 0; i < form.size(); ++i) {
      // A '%' followed by anything but 1 or 2 is copied as it stands; with "%1 of %2", key "code"
      // and item "liga", the result is "code of liga".
      if (form[i] == '%' && i + 1 < form.size() && (form[i + 1] == '1' || form[i + 1] == '2')) {
        filled += form[++i] == '1' ? first : second;
      } else {
        filled += form[i];
      }
    }
    return filled;
  };
  std::string text;
  const auto add = [&](const std::string& piece) {
    // The separator goes only between pieces, so a location with nothing known gives an empty
    // string.
    if (!text.empty()) text += words.separator;
    text += piece;
  };
  if (!location.glyph.empty()) add(fill(words.glyph, location.glyph, {}));
  if (!location.layer.empty()) add(fill(words.layer, location.layer, {}));
  if (!location.key.empty()) {
    // A key with no item is shown bare, without the code form.
    add(location.item.empty() ? location.key : fill(words.code, location.key, location.item));
  }
  return VisibleText(text);
}

void LocateKept(std::string_view text, std::string_view part, RepairReport* report) {
  // With nothing kept, no finder is built over the text.
  if (report->left_runs.empty() && report->warning_list.empty()) return;
  // Both lists are in the text's order; the finder goes forward only.
  LocationFinder left(text, RootOf(part));
  for (LeftRun& run : report->left_runs) run.location = left.At(run.position);
  // A second finder is needed because the first has already gone past the earliest warning.
  LocationFinder warned(text, RootOf(part));
  for (Warning& warning : report->warning_list) warning.location = warned.At(warning.position);
}

PartObserver::PartObserver(FindingObserver* observer, std::string_view text,
                           std::string_view part)
    : observer_(observer), part_(part), locations_(text, RootOf(part)) {}

void PartObserver::OnRun(const RunReport& run) {
  observer_->OnFinding({run, part_, locations_.At(run.position)});
}

void PartObserver::OnWarning(const WarningReport& warning) {
  observer_->OnWarning({warning, part_, locations_.At(warning.position)});
}

void DocumentReport::Add(const RepairReport& report, std::string_view part) {
  runs_found += report.runs_found;
  runs_repaired += report.runs_repaired;
  runs_left += report.runs_left;
  for (const LeftRun& left : report.left_runs) {
    // The cap holds over all texts added: once the list is full, later parts still add to the
    // counts but no longer add details.
    if (left_runs.size() == RepairReport::kMaxLeftRunDetails) break;
    // As every message shows it: a byte such as A0 is U+FFA0, drawn as
    // nothing.
    left_runs.push_back({std::string(part), left.line, left.location, VisibleText(left.text)});
  }
  warnings += report.warnings;
  for (const Warning& warning : report.warning_list) {
    // Warnings share the left runs' cap.
    if (warning_list.size() == RepairReport::kMaxLeftRunDetails) break;
    std::string text = WarningAsShown(warning.kind, warning.bytes);
    if (warning.code_page) {
      text += " -> " + VisibleText(warning.becomes) + " (" +
              std::string(NameOf(*warning.code_page)) + ")";
    }
    warning_list.push_back(
        {std::string(part), warning.line, warning.location, warning.kind, std::move(text)});
  }
}

}  // namespace repair
