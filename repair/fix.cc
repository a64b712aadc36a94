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

// The outcome for a document that needs no copy, from its survey.
std::optional<FixOutcome> OutcomeWithoutCopy(const RepairReport& report) {
  if (!report.has_mojibake()) return FixOutcome::kNoMojibake;
  if (report.runs_repaired == 0) return FixOutcome::kNothingRepaired;
  return std::nullopt;
}

// Starts the copy at `target`, which must not be the document.
Status CreateCopy(const SaveTarget& target,
                  const std::filesystem::path& document, AtomicFile* copy) {
  if (IsTheDocument(target.path, document)) {
    return Status::Error(Status::Code::kIsTheDocument,
                         "The copy would replace the document");
  }
  return copy->Create(target.path, target.replace_existing);
}

// The copy of a one-read repair, created at its first byte: the pass writes
// nothing for a document without a run to repair, which so leaves no file
// behind, and a target that cannot be written is found just where the
// two-read flow finds it.
class CopyOnFirstWrite : public ByteSink {
 public:
  CopyOnFirstWrite(const SaveTarget& target,
                   const std::filesystem::path& document)
      : target_(target), document_(document) {}

  void Write(std::string_view bytes) override {
    if (Start()) copy_.Write(bytes);
  }
  void WriteGathered(const std::string_view* pieces, size_t count) override {
    if (Start()) copy_.WriteGathered(pieces, count);
  }
  bool CanTakeBack() const override { return true; }
  void TakeBack(size_t size) override {
    if (Start()) copy_.TakeBack(size);
  }
  Status Commit() { return Start() ? copy_.Commit() : status_; }

 private:
  bool Start() {
    if (!started_) {
      started_ = true;
      status_ = CreateCopy(target_, document_, &copy_);
    }
    return status_.ok();
  }

  const SaveTarget& target_;
  const std::filesystem::path& document_;
  AtomicFile copy_;
  bool started_ = false;
  Status status_;
};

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

  const std::filesystem::path proposed = ProposedCopyPath(document);
  if (const std::optional<SaveTarget> target =
          host.TargetBeforeReading(proposed)) {
    CopyOnFirstWrite copy(*target, document);
    result.report =
        RepairText(file.bytes(), &copy, CopyWhen::kRunsRepaired);
    if (const auto outcome = OutcomeWithoutCopy(result.report)) {
      result.outcome = *outcome;
      return result;
    }
    result.target = target->path;
    result.status = copy.Commit();
    result.outcome =
        result.status.ok() ? FixOutcome::kSaved : FixOutcome::kNotSaved;
    return result;
  }

  // Survey first: the user is asked for a target only when there is
  // something to save. The survey's plan says where the runs to replace
  // are, so writing reads the document once more but judges no run again.
  RepairPlan plan;
  result.report = SurveyText(file.bytes(), &plan);
  if (const auto outcome = OutcomeWithoutCopy(result.report)) {
    result.outcome = *outcome;
    return result;
  }

  const std::optional<SaveTarget> target = host.ChooseTarget(
      {document, proposed, GlyphsFileType(), result.report});
  if (!target) {
    result.outcome = FixOutcome::kCancelled;
    return result;
  }
  result.target = target->path;
  result.outcome = FixOutcome::kNotSaved;
  AtomicFile copy;
  result.status = CreateCopy(*target, document, &copy);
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
