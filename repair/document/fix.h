// Repairing one document into a new file: read it, find its damaged runs,
// ask where the copy goes, write the copy. The document itself is only ever
// read. A package document (package_tree.h) is repaired the same way, into
// a new package.
//
// The front ends differ only in their FixHost: the desktop application asks
// with a Save dialog after the survey and answers with message boxes; the
// command line takes the target from its arguments before the document is
// read, so that the copy is written in the same read as the survey, and
// prints.

#ifndef QUILLMEND_REPAIR_DOCUMENT_FIX_H_
#define QUILLMEND_REPAIR_DOCUMENT_FIX_H_

#include <filesystem>
#include <optional>
#include <string>

#include "repair/document/batch_guard.h"
#include "repair/document/file_types.h"
#include "repair/document/report.h"
#include "repair/files/descriptor_sink.h"
#include "repair/files/status.h"
#include "repair/pass/repair_pass.h"

namespace repair {

struct FixResult {
  FixOutcome outcome = FixOutcome::kMissing;
  std::filesystem::path document;
  std::filesystem::path target;  // where the copy went, or was to go
  RepairReport report;
  /// Why it failed; for kSaved, kLeftBehind when the package the copy
  /// replaced could not be removed whole (detail: where it is left).
  Status status;
  std::string part;  // in a package, the file that status is about
};

struct SaveRequest {
  const std::filesystem::path& document;
  std::filesystem::path proposed;  // "Fixed - " + name, beside the document
  const FileType* filter;          // the document's type; null before start-up
  const RepairReport& report;
};

struct SaveTarget {
  std::filesystem::path path;
  bool replace_existing = false;  // the user agreed to replace a file there
  /// If set, the copy goes here as it is made (standard output) instead of
  /// to a file at `path`, which then only names it in messages.
  DescriptorSink* stream = nullptr;
};

class FixHost {
 public:
  virtual ~FixHost() = default;
  /// Where the repaired copy goes; nullopt when the user cancels.
  virtual std::optional<SaveTarget> ChooseTarget(const SaveRequest& request) = 0;
  /// Where the copy goes, for a host that knows it before the document is
  /// read (the command line); `proposed` is SaveRequest::proposed. Fix then
  /// repairs in one read instead of two, with the same outcomes: the copy
  /// is only created once a run to repair is found. The default, nullopt,
  /// has ChooseTarget asked after the survey.
  virtual std::optional<SaveTarget> TargetBeforeReading(
      const std::filesystem::path& proposed) {
    static_cast<void>(proposed);
    return std::nullopt;
  }
  /// Hears of each damaged run as the document is surveyed, for a host
  /// that lists them; none by default.
  virtual RunObserver* run_observer() { return nullptr; }
  /// Tells the user how the document fared; called once, last, by Fix.
  virtual void Tell(const FixResult& result) = 0;
};

/// Repairs `document` (a package if its name says so; kNotADocument if its
/// name is no document's) as described above and returns what happened. A
/// `guard` shared by the documents of one batch keeps each copy off the batch's
/// documents and earlier copies (batch_guard.h); without one, off the document
/// itself.
FixResult Fix(const std::filesystem::path& document, FixHost& host,
              BatchGuard* guard = nullptr);

/// The same for the document on standard input, named `name` in the result.
/// Its copy cannot go beside it: the host gives the target before reading.
FixResult FixStandardInput(const std::filesystem::path& name, FixHost& host,
                           BatchGuard* guard = nullptr);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_DOCUMENT_FIX_H_
