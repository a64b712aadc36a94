#include "repair/document/fix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "repair/document/document_name.h"
#include "repair/document/document_text.h"
#include "repair/document/package_tree.h"
#include "repair/files/atomic_file.h"
#include "repair/files/atomic_folder.h"
#include "repair/files/descriptor_name.h"
#include "repair/files/input_file.h"

namespace repair {

namespace {

// Whether a copy of this kind may be named `target`: a package's copy is a
// package, and a file's copy is not named as one (the editor would take a
// file named *.glyphspackage for a package, and a folder named *.glyphs for
// a file).
bool NameFits(const std::filesystem::path& target, DocumentKind kind) {
  const DocumentKind named = DocumentKindOf(target.filename().string());
  return kind == DocumentKind::kPackage ? named == DocumentKind::kPackage
                                        : named != DocumentKind::kPackage;
}

// Refuses a place the copy of `document` must not go to, before anything is
// read or written: false, with the result telling why, when it is refused.
// A copy that is there and may not be replaced is said at once, not once a
// large document has been read; what may never be replaced is left for the
// writer to say, as is a name that does not fit the copy where something is
// there already.
bool CheckPlace(const SaveTarget& target, const std::optional<FileIdentity>& document,
                DocumentKind kind, const BatchGuard& guard, FixResult* result) {
  if (target.stream != nullptr) {
    if (kind == DocumentKind::kPackage) result->refusal = {Refusal::Code::kIsAStream};
    struct stat info;
    if (!result->refusal && ::fstat(target.stream->fd(), &info) == 0 &&
        S_ISREG(info.st_mode)) {
      result->refusal = guard.CheckTarget(FileIdentity::Of(info), document);
    }
  } else if (Refusal refused = guard.CheckTarget(target.path, document);
             refused && !(target.replaces_document && refused == Refusal::Code::kIsTheDocument)) {
    result->refusal = std::move(refused);
  } else {
    std::optional<struct stat> existing;
    struct stat judged;
    if (!LookAtTarget(target.path, &existing, &judged).ok()) {
      // the writer says what is wrong
    } else if (!existing) {
      if (!NameFits(target.path, kind)) result->refusal = {Refusal::Code::kWrongKind};
    } else if (!target.replace_existing &&
               (S_ISLNK(judged.st_mode) || (kind == DocumentKind::kPackage
                                                ? S_ISDIR(judged.st_mode)
                                                : S_ISREG(judged.st_mode)))) {
      result->status = AlreadyExists();
    }
  }
  if (!result->refusal && result->status.ok()) return true;
  result->outcome = Outcome::kNotSaved;
  result->target = target.path;
  return false;
}

// A target named after a descriptor of the process (/dev/stdout) is that
// stream, as the command line's "-" is: never a file put in its place.
class NamedStream {
 public:
  explicit NamedStream(std::optional<SaveTarget>* target) {
    if (!*target || (*target)->stream != nullptr) return;
    if (const std::optional<int> fd = DescriptorNamedBy((*target)->path)) {
      sink_ = DescriptorSink(*fd);
      (*target)->stream = &sink_;
    }
  }

 private:
  DescriptorSink sink_;
};

// Where one copy goes: a new file, or a stream that takes the bytes as they
// come. A stream is fed only while the document is as it was opened: what
// it has had is not taken back, so it must not go on with bytes that the
// document no longer holds.
class Copy : public ByteSink {
 public:
  Copy(const SaveTarget& target, const InputFile& document, FixHost& host)
      : target_(target), document_(document), host_(host) {}

  Status Start() {
    if (target_.stream != nullptr) return {};
    return file_.Create(target_.path, target_.replace_existing,
                        document_.permissions());
  }

  void Write(std::string_view bytes) override {
    if (Streaming()) sink().Write(bytes);
  }
  void WriteGathered(const std::string_view* pieces, size_t count) override {
    if (Streaming()) sink().WriteGathered(pieces, count);
  }

  Status Commit() {
    if (target_.stream != nullptr) return target_.stream->write_status();
    // A copy that takes its document's place asks, immediately before it
    // does, that the document is still what was read and still at its
    // name: a save made meanwhile by another program is never replaced.
    if (!target_.replaces_document) return file_.Commit();
    return file_.Commit([this] { return document_.CheckStillThere(); });
  }

  /// Whether a stream has had some of the copy.
  bool streamed() const { return streamed_; }
  /// Whether the file stopped growing because the user asked to stop.
  bool stopped() const { return stopped_; }
  bool Closed() const override { return stopped_; }

 private:
  bool Streaming() {
    // A file stops growing once the user has asked to stop, for good: a
    // copy that lacks a piece is never committed. A stream is never taken
    // back, and so goes on.
    if (target_.stream == nullptr) {
      if (!stopped_ && host_.Cancelled()) stopped_ = true;
      return !stopped_;
    }
    if (!document_.CheckUnchanged().ok()) return false;
    streamed_ = true;
    return true;
  }

  DescriptorSink& sink() {
    return target_.stream != nullptr ? *target_.stream : file_;
  }

  const SaveTarget& target_;
  const InputFile& document_;
  FixHost& host_;
  AtomicFile file_;
  bool streamed_ = false;
  bool stopped_ = false;
};

// The copy of a one-read repair, started at its first byte: the pass writes
// nothing for a document without a run to repair, which so leaves no file
// behind.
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

// Whether a commit that failed put the copy in place all the same, and
// only warns of what went wrong once it was there.
bool OnlyWarns(const Status& committed) {
  return committed.code() == Status::Code::kLeftBehind ||
         committed.code() == Status::Code::kNotSynced;
}

// The outcome of a copy that was to be made: made, or why not.
void Finish(const Status& committed, const std::filesystem::path& document,
            BatchGuard& guard, FixResult* result) {
  if (committed.ok() || OnlyWarns(committed)) {
    result->outcome = Outcome::kRepaired;
    result->warning = committed;
    guard.AddCopy(result->target, document);
  } else if (committed.code() == Status::Code::kChanged) {
    // Changed before the copy took its place: as a change while reading.
    result->outcome = Outcome::kUnreadable;
    result->read = false;
    result->status = committed;
  } else {
    result->outcome = Outcome::kNotSaved;
    result->status = committed;
  }
}

// Whether the host has asked to stop, now or while `copy` was written: if
// so, the result says so. Whatever was written is an unfinished copy,
// removed when it goes.
bool Stopped(FixHost& host, FixResult* result, const Copy* copy = nullptr) {
  if (!(copy != nullptr && copy->stopped()) && !host.Cancelled()) return false;
  result->outcome = Outcome::kCancelled;
  return true;
}

// Surveys or repairs the document read into `file`, named `document` to
// the host.
void Repair(const InputFile& file, FixHost& host, BatchGuard& guard,
            FixResult* result) {
  const std::filesystem::path& document = result->document;
  if (Stopped(host, result)) return;
  // A document that changed while it was read gives no copy and no verdict
  // on its damage: what was read is not what it holds.
  const auto unchanged = [&] {
    result->status = file.CheckUnchanged();
    if (result->status.ok()) return true;
    result->outcome = Outcome::kUnreadable;
    result->read = false;
    return false;
  };
  const auto decided = [&](const TextResult& text) {
    result->outcome = text.outcome;
    result->report.Add(text.report);
    result->encoding = text.encoding;
    result->read = text.read();
    result->empty = text.empty;
  };

  const std::filesystem::path proposed = ProposedCopyPath(document);
  std::optional<SaveTarget> target;
  if (host.mode() == Mode::kRepair) target = host.TargetBeforeReading(proposed);
  const NamedStream named(&target);
  if (target) {
    if (!CheckPlace(*target, file.identity(), DocumentKind::kFile, guard, result)) {
      return;
    }
    Copy copy(*target, file, host);
    CopyOnFirstWrite sink(&copy);
    decided(RepairDocumentText(file.bytes(), Mode::kRepair, &sink,
                               host.finding_observer(), {}, nullptr, host.misreadings()));
    result->target = target->path;
    if (!unchanged()) {
      result->stream_incomplete = copy.streamed();
      return;
    }
    if (result->outcome == Outcome::kRepaired) {
      if (target->stream == nullptr && Stopped(host, result, &copy)) return;
      return Finish(sink.Commit(), document, guard, result);
    }
    // A stream is a filter's output: it gets the document as it stands
    // when there is nothing to repair, so that `… > new && mv new old`
    // never empties a document. Text that is not UTF-8 goes through too:
    // nothing in it could be looked at, let alone changed.
    if (target->stream != nullptr) {
      sink.Write(file.bytes());
      if (Status written = sink.Commit(); !written.ok()) {
        result->outcome = Outcome::kNotSaved;
        result->status = std::move(written);
      } else if (!unchanged()) {
        result->stream_incomplete = true;
      } else {
        result->passed_through = true;
      }
    } else {
      result->target.clear();
    }
    return;
  }

  // Survey first: the user is asked for a target only when there is
  // something to save. The survey's plan says where the runs to replace
  // are, so writing reads the document once more but judges no run again.
  RepairPlan plan;
  decided(RepairDocumentText(file.bytes(), Mode::kSurvey, nullptr,
                             host.finding_observer(), {}, &plan, host.misreadings()));
  if (!unchanged() || result->outcome != Outcome::kRepairable ||
      host.mode() == Mode::kSurvey || Stopped(host, result)) {
    return;
  }
  std::optional<SaveTarget> chosen = host.ChooseTarget(
      {document, proposed, GlyphsFileType(), result->report});
  if (!chosen) {
    result->outcome = Outcome::kCancelled;
    return;
  }
  const NamedStream chosen_stream(&chosen);
  if (!CheckPlace(*chosen, file.identity(), DocumentKind::kFile, guard, result)) {
    return;
  }
  result->target = chosen->path;
  Copy copy(*chosen, file, host);
  if (Status started = copy.Start(); !started.ok()) {
    result->outcome = Outcome::kNotSaved;
    result->status = std::move(started);
    return;
  }
  WriteRepairedText(file.bytes(), plan, &copy);
  if (!unchanged()) {
    result->stream_incomplete = copy.streamed();
    return;
  }
  if (chosen->stream == nullptr && Stopped(host, result, &copy)) return;
  Finish(copy.Commit(), document, guard, result);
}

// The result of a package operation that did not go through.
void Failed(Outcome outcome, PackageStatus status, FixResult* result) {
  result->outcome = outcome;
  // What could not be read, or changed while it was, was not read through.
  if (outcome != Outcome::kNotSaved) result->read = false;
  result->status = std::move(status.status);
  result->refusal = status.refusal;
  result->encoding = status.encoding;
  result->part = std::move(status.part);
}

// Surveys or repairs the package open as `package` into a new package:
// surveyed first, then copied whole by a second walk.
void RepairPackage(int package, const FileIdentity& identity, mode_t mode,
                   FixHost& host, BatchGuard& guard, FixResult* result) {
  const std::filesystem::path& document = result->document;
  const std::filesystem::path proposed = ProposedCopyPath(document);
  // The package itself is kept out of its copy's way even by a host that
  // keeps no guard of its own; copies made are recorded in the batch's.
  BatchGuard with_itself = guard;
  with_itself.AddDocument(document);
  const auto place_allowed = [&](const SaveTarget& target) {
    return CheckPlace(target, identity, DocumentKind::kPackage, with_itself, result);
  };
  std::optional<SaveTarget> target;
  if (host.mode() == Mode::kRepair) target = host.TargetBeforeReading(proposed);
  const NamedStream named(&target);
  if (target && !place_allowed(*target)) return;

  PackageSurvey survey;
  survey.misreadings = host.misreadings();
  const StopRequested stop = [&host] { return host.Cancelled(); };
  PackageStatus status = SurveyPackage(package, host.finding_observer(), &survey, stop);
  result->report = std::move(survey.report);
  if (status.cancelled) {
    result->outcome = Outcome::kCancelled;
    return;
  }
  if (!status.ok()) {
    return Failed(status.encoding != TextEncoding::kUtf8 ? Outcome::kNotUtf8
                                                          : Outcome::kUnreadable,
                  std::move(status), result);
  }
  result->read = true;
  result->outcome = OutcomeOfText(result->report, host.mode());
  if (result->outcome != Outcome::kRepaired || Stopped(host, result)) return;
  const bool chosen_now = !target;
  if (chosen_now) {
    target = host.ChooseTarget(
        {document, proposed, GlyphsPackageType(), result->report});
    if (!target) {
      result->outcome = Outcome::kCancelled;
      return;
    }
  }
  const NamedStream chosen_stream(&target);  // a target known before is one already
  if (chosen_now && !place_allowed(*target)) return;
  result->target = target->path;
  AtomicFolder copy(IsGlyphsPackageName);
  status.status = copy.Create(target->path, target->replace_existing, mode);
  if (status.ok()) status = CopyPackage(package, survey, &copy, stop);
  if (status.cancelled || (status.ok() && Stopped(host, result))) {
    result->outcome = Outcome::kCancelled;
    return;
  }
  // A copy that takes the package's own place walks it once more
  // immediately before it does: a save made meanwhile is never replaced.
  PackageStatus recheck;
  if (status.ok()) {
    const auto unchanged = [&] {
      recheck = CheckPackageUnchanged(package, document, survey);
      return recheck.status;
    };
    status.status = target->replaces_document ? copy.Commit(unchanged) : copy.Commit();
    if (status.status.code() == Status::Code::kChanged) status.part = recheck.part;
  }
  if (status.ok() || OnlyWarns(status.status)) {
    return Finish(status.status, document, guard, result);
  }
  Failed(status.status.code() == Status::Code::kChanged ? Outcome::kUnreadable
                                                        : Outcome::kNotSaved,
         std::move(status), result);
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
                         ? Outcome::kMissing
                         : Outcome::kUnreadable;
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
    result.outcome = Outcome::kMissing;
  } else if (!opened.ok()) {
    result.outcome = Outcome::kUnreadable;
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
      result.outcome = Outcome::kNotADocument;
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

Refusal RefusalAt(const std::filesystem::path& target,
                  const std::filesystem::path& document,
                  const BatchGuard* guard) {
  const DocumentKind kind = DocumentKindOf(document.filename().string());
  BatchGuard checked = guard != nullptr ? *guard : BatchGuard();
  // As Fix keeps a package out of its own copy's way.
  if (kind == DocumentKind::kPackage) checked.AddDocument(document);
  std::optional<FileIdentity> identity;
  if (struct stat info; ::stat(document.c_str(), &info) == 0) {
    identity = FileIdentity::Of(info);
  }
  FixResult result;
  CheckPlace({target, /*replace_existing=*/true}, identity, kind, checked, &result);
  return result.refusal;
}

FixResult FixStandardInput(const std::filesystem::path& name, FixHost& host,
                           BatchGuard* guard) {
  InputFile file;
  const Status opened = file.ReadStandardInput();
  return RepairAndTell(name, file, opened, host, guard);
}

}  // namespace repair
