// One document, one outcome: Fix reads a document (a file, or a package
// through package_tree.h), surveys or repairs it, writes the copy where its
// host says, and decides what became of it, once, as a FixResult. The
// document itself is only ever read.
//
// The front ends differ only in their FixHost: whether they survey or
// repair, where the copy goes (the command line knows before the document
// is read, so the copy is written in the same read as the survey; the
// application asks with a Save dialog once the survey has found something
// to save), who hears of each run, and how the result is put into words.

#ifndef QUILLMEND_REPAIR_DOCUMENT_FIX_H_
#define QUILLMEND_REPAIR_DOCUMENT_FIX_H_

#include <filesystem>
#include <optional>
#include <string>

#include "repair/document/batch_guard.h"
#include "repair/document/document_report.h"
#include "repair/document/file_types.h"
#include "repair/document/outcome.h"
#include "repair/document/refusal.h"
#include "repair/files/descriptor_sink.h"
#include "repair/files/status.h"
#include "repair/pass/repair_pass.h"
#include "repair/pass/text_encoding.h"

namespace repair {

struct FixResult {
  Outcome outcome = Outcome::kMissing;
  std::filesystem::path document;
  std::filesystem::path target;  // where the copy went, or was to go
  /// Counts and the first runs left; they mean something only where the
  /// document was read through (`read`).
  DocumentReport report;
  /// Whether the document was read through: not when it could not be, was
  /// refused before it was, or changed while it was.
  bool read = false;
  /// For kNotUtf8: what the document, or the part, is written in.
  TextEncoding encoding = TextEncoding::kUtf8;
  /// Why the document layer would not go on (kNotSaved; kUnreadable for a
  /// package too deep to copy).
  Refusal refusal;
  /// Why the system failed (kUnreadable, kNotSaved).
  Status status;
  /// For kRepaired: what went wrong once the copy was in place (kLeftBehind,
  /// the package it replaced was not removed whole; kNotSynced, the system
  /// did not confirm that the copy is on the disk).
  Status warning;
  /// In a package, the file that encoding, refusal or status is about.
  std::string part;
  /// A stream had part of the copy before the copy failed: what it got is
  /// not a whole document.
  bool stream_incomplete = false;
  /// A stream (a filter's output) got the document as it is, whole, as
  /// nothing in it was repaired: whatever the outcome, something was
  /// written there.
  bool passed_through = false;
  /// The document file has no byte at all (kNoMojibake; TextResult::empty).
  bool empty = false;
};

struct SaveRequest {
  const std::filesystem::path& document;
  std::filesystem::path proposed;  // "Fixed - " + name, beside the document
  const FileType* filter;          // the document's type, never null
  const DocumentReport& report;
};

struct SaveTarget {
  std::filesystem::path path;
  bool replace_existing = false;  // the user agreed to replace a file there
  /// If set, the copy goes here as it is made (standard output) instead of
  /// to a file at `path`, which then only names it in messages.
  DescriptorSink* stream = nullptr;
  /// The copy takes the document's own place (`path` names the document,
  /// the command line's --in-place): the one target the batch's guard then
  /// lets through is the document itself, which the copy replaces in one
  /// rename once it is whole, as it replaces any file.
  bool replaces_document = false;
};

class FixHost {
 public:
  virtual ~FixHost() = default;
  /// Whether documents are surveyed or repaired; a survey asks for no target.
  virtual Mode mode() const { return Mode::kRepair; }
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
  /// Where the copy goes, asked once the survey found runs to repair;
  /// nullopt when the user cancels.
  virtual std::optional<SaveTarget> ChooseTarget(const SaveRequest& request) {
    static_cast<void>(request);
    return std::nullopt;
  }
  /// Whether text that may be UTF-8 read in a code page, outside damaged
  /// runs, is repaired too (a person asked for it) or only warned of.
  virtual Misreadings misreadings() const { return Misreadings::kReport; }
  /// Whether the person waiting has asked to stop. Asked between the steps
  /// of the work, before each entry of a package as it is surveyed and as
  /// it is copied, and as the copy is written (not in the middle of one
  /// read of the document, which is quick, nor once the copy is being put
  /// in place): once it says so, nothing more is written, no copy is put in
  /// place, the unfinished one is removed, and the outcome is kCancelled.
  virtual bool Cancelled() { return false; }
  /// Hears of each damaged run as the document is surveyed, for a host
  /// that lists them; none by default.
  virtual FindingObserver* finding_observer() { return nullptr; }
  /// Tells the user how the document fared; called once, last, by Fix.
  virtual void Tell(const FixResult& result) = 0;
};

/// Surveys or repairs `document` (a package if its name says so;
/// kNotADocument if its name is no document's) as described above and
/// returns what happened. A `guard` shared by the documents of one batch
/// keeps each copy off the batch's documents and earlier copies
/// (batch_guard.h); without one, off the document itself.
FixResult Fix(const std::filesystem::path& document, FixHost& host,
              BatchGuard* guard = nullptr);

/// The refusal that Fix would give a copy of `document` at `target`
/// before anything is read or written (none if it would go on), so that a
/// front end asks no question about a place it cannot use. What only the
/// writing finds (no room, no permission) is not foreseen.
Refusal RefusalAt(const std::filesystem::path& target,
                  const std::filesystem::path& document,
                  const BatchGuard* guard = nullptr);

/// The same for the document on standard input, named `name` in the result.
/// Its copy cannot go beside it: the host gives the target before reading.
FixResult FixStandardInput(const std::filesystem::path& name, FixHost& host,
                           BatchGuard* guard = nullptr);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_DOCUMENT_FIX_H_
