#include "repair/document/fix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "repair/document/document_name.h"
#include "repair/document/package_tree.h"
#include "repair/files/atomic_file.h"
#include "repair/files/atomic_folder.h"
#include "repair/files/input_file.h"
#include "repair/pass/text_encoding.h"

namespace repair {

namespace {

// Where one copy goes: a new file, or a stream that takes the bytes as they
// come. Either way, never anything that the batch guard keeps it off.
class Copy : public ByteSink {
 public:
  Copy(const SaveTarget& target, const InputFile& document,
       const BatchGuard& guard)
      : target_(target), document_(document), guard_(guard) {}

  Status Start() {
    if (target_.stream != nullptr) {
      struct stat info;
      std::optional<FileIdentity> stream;
      if (::fstat(target_.stream->fd(), &info) == 0 && S_ISREG(info.st_mode)) {
        stream = FileIdentity::Of(info);
      }
      return guard_.CheckTarget(stream, document_.identity());
    }
    Status status = guard_.CheckTarget(target_.path, document_.identity());
    if (!status.ok()) return status;
    return file_.Create(target_.path, target_.replace_existing,
                        document_.permissions());
  }

  void Write(std::string_view bytes) override { sink().Write(bytes); }
  void WriteGathered(const std::string_view* pieces, size_t count) override {
    sink().WriteGathered(pieces, count);
  }

  Status Commit() {
    if (target_.stream != nullptr) return target_.stream->write_status();
    return file_.Commit();
  }

 private:
  DescriptorSink& sink() {
    return target_.stream != nullptr ? *target_.stream : file_;
  }

  const SaveTarget& target_;
  const InputFile& document_;
  const BatchGuard& guard_;
  AtomicFile file_;
};

// The copy of a one-read repair, started at its first byte: the pass writes
// nothing for a document without a run to repair, which so leaves no file
// behind, and a target that cannot be written is found just where the
// two-read flow finds it.
class CopyOnFirstWrite : public ByteSink {
 public:
  explicit CopyOnFirstWrite(Copy* copy) : copy_(copy) {}

  void Write(std::string_view bytes) override {
    if (Start()) copy_->Write(bytes);
  }
  void WriteGathered(const std::string_view* pieces, size_t count) override {
    if (Start()) copy_->WriteGathered(pieces, count);
  }
  Status Commit() { return Start() ? copy_->Commit() : status_; }

 private:
  bool Start() {
    if (!started_) {
      started_ = true;
      status_ = copy_->Start();
    }
    return status_.ok();
  }

  Copy* copy_;
  bool started_ = false;
  Status status_;
};

// Repairs the document read into `file`, named `document` to the host.
void Repair(const InputFile& file, FixHost& host, BatchGuard& guard,
            FixResult* result) {
  const std::filesystem::path& document = result->document;
  // A document that changed while it was read gives no copy and no verdict
  // on its damage: what was read is not what it holds.
  const auto unchanged = [&] {
    result->status = file.CheckUnchanged();
    if (result->status.ok()) return true;
    result->outcome = FixOutcome::kUnreadable;
    return false;
  };

  // Text in another encoding holds no run that could be found: it gets no
  // verdict on its damage.
  if (const TextEncoding encoding = TextEncodingOf(file.bytes());
      encoding != TextEncoding::kUtf8) {
    result->outcome = FixOutcome::kNotUtf8;
    result->status =
        Status::Error(Status::Code::kNotUtf8, std::string(NameOf(encoding)));
    return;
  }
  const std::filesystem::path proposed = ProposedCopyPath(document);
  if (const std::optional<SaveTarget> target =
          host.TargetBeforeReading(proposed)) {
    Copy copy(*target, file, guard);
    CopyOnFirstWrite sink(&copy);
    result->report = RepairText(file.bytes(), &sink, CopyWhen::kRunsRepaired,
                                host.run_observer());
    if (!unchanged()) return;
    if (const auto outcome = OutcomeWithoutCopy(result->report)) {
      result->outcome = *outcome;
      // A stream is a filter's output: it gets the document as it stands
      // when there is nothing to repair, so that `… > new && mv new old`
      // never empties a document.
      if (target->stream != nullptr) {
        sink.Write(file.bytes());
        result->target = target->path;
        result->status = sink.Commit();
        if (!result->status.ok()) result->outcome = FixOutcome::kNotSaved;
      }
      return;
    }
    result->target = target->path;
    result->status = sink.Commit();
  } else {
    // Survey first: the user is asked for a target only when there is
    // something to save. The survey's plan says where the runs to replace
    // are, so writing reads the document once more but judges no run again.
    RepairPlan plan;
    result->report = SurveyText(file.bytes(), &plan, host.run_observer());
    if (!unchanged()) return;
    if (const auto outcome = OutcomeWithoutCopy(result->report)) {
      result->outcome = *outcome;
      return;
    }
    const std::optional<SaveTarget> chosen = host.ChooseTarget(
        {document, proposed, GlyphsFileType(), result->report});
    if (!chosen) {
      result->outcome = FixOutcome::kCancelled;
      return;
    }
    result->target = chosen->path;
    result->outcome = FixOutcome::kNotSaved;
    Copy copy(*chosen, file, guard);
    result->status = copy.Start();
    if (!result->status.ok()) return;
    WriteRepairedText(file.bytes(), plan, &copy);
    if (!unchanged()) return;
    result->status = copy.Commit();
  }
  result->outcome =
      result->status.ok() ? FixOutcome::kSaved : FixOutcome::kNotSaved;
  if (result->status.ok()) guard.AddCopy(result->target, document);
}

// Repairs the package open as `package` into a new package: surveyed first,
// then copied whole by a second walk. The host is asked for the target
// after the survey either way, so that nothing is made for a package with
// nothing to repair.
void RepairPackage(int package, const FileIdentity& identity, mode_t mode,
                   FixHost& host, BatchGuard& guard, FixResult* result) {
  const std::filesystem::path& document = result->document;
  const auto failed = [&](FixOutcome outcome, PackageStatus status) {
    result->outcome = outcome;
    result->status = std::move(status.status);
    result->part = std::move(status.part);
  };

  PackageSurvey survey;
  PackageStatus status = SurveyPackage(package, host.run_observer(), &survey);
  result->report = std::move(survey.report);
  if (!status.ok()) {
    return failed(status.status.code() == Status::Code::kNotUtf8
                      ? FixOutcome::kNotUtf8
                      : FixOutcome::kUnreadable,
                  std::move(status));
  }
  if (const auto outcome = OutcomeWithoutCopy(result->report)) {
    result->outcome = *outcome;
    return;
  }
  const std::filesystem::path proposed = ProposedCopyPath(document);
  std::optional<SaveTarget> target = host.TargetBeforeReading(proposed);
  if (!target) {
    target = host.ChooseTarget(
        {document, proposed, GlyphsPackageType(), result->report});
  }
  if (!target) {
    result->outcome = FixOutcome::kCancelled;
    return;
  }
  result->target = target->path;
  if (target->stream != nullptr) {
    return failed(FixOutcome::kNotSaved,
                  {Status::Error(Status::Code::kNotAPackage, "a stream"), {}});
  }
  // The package itself is kept out of its copy's way even by a host that
  // keeps no guard of its own.
  BatchGuard itself;
  itself.AddDocument(document);
  status.status = guard.CheckTarget(target->path, identity);
  if (status.ok()) status.status = itself.CheckTarget(target->path, identity);
  AtomicFolder copy(IsGlyphsPackageName);
  if (status.ok()) {
    status.status = copy.Create(target->path, target->replace_existing, mode);
  }
  if (status.ok()) status = CopyPackage(package, survey, &copy);
  if (status.ok()) status.status = copy.Commit();
  if (status.status.code() == Status::Code::kLeftBehind) {
    // Saved: the status tells what is left of the package it replaced.
    result->outcome = FixOutcome::kSaved;
    result->status = std::move(status.status);
    guard.AddCopy(result->target, document);
    return;
  }
  if (!status.ok()) {
    return failed(status.status.code() == Status::Code::kChanged
                      ? FixOutcome::kUnreadable
                      : FixOutcome::kNotSaved,
                  std::move(status));
  }
  result->outcome = FixOutcome::kSaved;
  guard.AddCopy(result->target, document);
}

// Opens the package `name` and repairs it, as RepairAndTell does a file.
FixResult RepairPackageAndTell(const std::filesystem::path& name, FixHost& host,
                               BatchGuard* guard) {
  FixResult result;
  result.document = name;
  // The package named may be reached through a link; nothing inside it is.
  const int package = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat info;
  if (package < 0 || ::fstat(package, &info) != 0) {
    result.status = Status::FromErrno(errno);
    result.outcome = result.status.code() == Status::Code::kNotFound
                         ? FixOutcome::kMissing
                         : FixOutcome::kUnreadable;
  } else {
    BatchGuard own_guard;
    RepairPackage(package, FileIdentity::Of(info), info.st_mode, host,
                  guard != nullptr ? *guard : own_guard, &result);
  }
  if (package >= 0) ::close(package);
  host.Tell(result);
  return result;
}

// Repairs the document in `file`, which `opened` says how opening went, and
// tells the host.
FixResult RepairAndTell(const std::filesystem::path& name, const InputFile& file,
                        const Status& opened, FixHost& host, BatchGuard* guard) {
  FixResult result;
  result.document = name;
  result.status = opened;
  if (opened.code() == Status::Code::kNotFound) {
    result.outcome = FixOutcome::kMissing;
  } else if (!opened.ok()) {
    result.outcome = FixOutcome::kUnreadable;
  } else {
    BatchGuard own_guard;
    Repair(file, host, guard != nullptr ? *guard : own_guard, &result);
  }
  host.Tell(result);
  return result;
}

}  // namespace

FixResult Fix(const std::filesystem::path& document, FixHost& host,
              BatchGuard* guard) {
  switch (DocumentKindOf(document.filename().string())) {
    case DocumentKind::kPackage:
      return RepairPackageAndTell(document, host, guard);
    case DocumentKind::kNone: {
      FixResult result;
      result.document = document;
      result.outcome = FixOutcome::kNotADocument;
      host.Tell(result);
      return result;
    }
    case DocumentKind::kFile:
      break;
  }
  InputFile file;
  const Status opened = file.Open(document);
  return RepairAndTell(document, file, opened, host, guard);
}

FixResult FixStandardInput(const std::filesystem::path& name, FixHost& host,
                           BatchGuard* guard) {
  InputFile file;
  const Status opened = file.ReadStandardInput();
  return RepairAndTell(name, file, opened, host, guard);
}

}  // namespace repair
