#include "repair/fix.h"

#include <system_error>

#include "repair/atomic_file.h"
#include "repair/document_name.h"
#include "repair/mapped_file.h"

namespace repair {

namespace {

// Whether `target` names the document itself, through a link or not.
bool IsTheDocument(const std::filesystem::path& target,
                   const std::filesystem::path& document) {
  std::error_code error;
  return std::filesystem::equivalent(target, document, error) && !error;
}

FixResult Run(const std::filesystem::path& document, FixHost& host) {
  FixResult result;
  result.document = document;
  std::error_code error;
  if (!std::filesystem::exists(document, error)) {
    result.outcome = FixOutcome::kMissing;
    return result;
  }

  MappedFile file;
  result.status = file.Open(document);
  if (!result.status.ok()) {
    result.outcome = FixOutcome::kUnreadable;
    return result;
  }

  // Survey first: the user is asked for a target only when there is
  // something to save. The survey's plan says where the runs to replace
  // are, so writing reads the document once more but judges no run again.
  RepairPlan plan;
  result.report = SurveyText(file.bytes(), &plan);
  if (!result.report.has_mojibake()) {
    result.outcome = FixOutcome::kNoMojibake;
    return result;
  }
  if (result.report.runs_repaired == 0) {
    result.outcome = FixOutcome::kNothingRepaired;
    return result;
  }

  const std::optional<SaveTarget> target = host.ChooseTarget(
      {document, ProposedCopyPath(document), GlyphsFileType(), result.report});
  if (!target) {
    result.outcome = FixOutcome::kCancelled;
    return result;
  }
  result.target = target->path;
  result.outcome = FixOutcome::kNotSaved;
  if (IsTheDocument(target->path, document)) {
    result.status = Status::Error(Status::Code::kIsTheDocument,
                                  "The copy would replace the document");
    return result;
  }

  AtomicFile copy;
  result.status = copy.Create(target->path, target->replace_existing);
  if (!result.status.ok()) return result;
  WriteRepairedText(file.bytes(), plan, &copy);
  result.status = copy.Commit();
  if (result.status.ok()) result.outcome = FixOutcome::kSaved;
  return result;
}

}  // namespace

FixResult Fix(const std::filesystem::path& document, FixHost& host) {
  FixResult result = Run(document, host);
  host.Tell(result);
  return result;
}

}  // namespace repair
