// quillmend-cli: repairs Glyphs documents from the command line, for scripts
// and batches. It links the repair library only: no GUI, no display.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/display_name.h"
#include "cli/options.h"
#include "quillmend_version.h"
#include "repair/descriptor_sink.h"
#include "repair/document_name.h"
#include "repair/fix.h"
#include "repair/temporary_files.h"

namespace {

constexpr const char* kProgram = "quillmend-cli";

enum ExitStatus {
  kExitOk = 0,
  kExitDamageLeft = 1,  // also: damage found, with --check
  kExitFailed = 2,
  kExitUsage = 64,
};

std::string Runs(size_t count) {
  return std::to_string(count) + (count == 1 ? " run" : " runs");
}

bool IsStandardStream(const std::filesystem::path& path) {
  return path == cli::kStandardStream;
}

class CommandLineHost : public repair::FixHost {
 public:
  explicit CommandLineHost(const cli::Options& options)
      : options_(options),
        copy_to_standard_output_(options.output &&
                                 IsStandardStream(*options.output)),
        // Standard output carries the copy with -o -: the report moves aside.
        report_(copy_to_standard_output_ ? stderr : stdout),
        standard_output_(STDOUT_FILENO) {}

  int exit_status() const { return exit_status_; }

  // The target follows from the options alone, so it is given before the
  // document is read: the repair then takes one read of it instead of two.
  std::optional<repair::SaveTarget> TargetBeforeReading(
      const std::filesystem::path& proposed) override {
    if (options_.check) return std::nullopt;
    if (copy_to_standard_output_) {
      return repair::SaveTarget{cli::kStandardStream, false, &standard_output_};
    }
    std::filesystem::path target = proposed;
    if (options_.output) target = *options_.output;
    if (options_.output_dir) {
      target = *options_.output_dir / proposed.filename();
    }
    return repair::SaveTarget{target, options_.force};
  }

  // Asked only with --check, which writes nothing.
  std::optional<repair::SaveTarget> ChooseTarget(
      const repair::SaveRequest&) override {
    return std::nullopt;
  }

  void Tell(const repair::FixResult& result) override {
    const std::string document = Document(result.document);
    const repair::RepairReport& report = result.report;
    switch (result.outcome) {
      case repair::FixOutcome::kMissing:
        Fail(document, "no such file");
        return;
      case repair::FixOutcome::kUnreadable:
        Fail(document, UnreadableReason(result.status));
        return;
      case repair::FixOutcome::kNoMojibake:
        std::fprintf(report_, "%s: no mojibake; nothing to repair\n",
                     document.c_str());
        return;
      case repair::FixOutcome::kNothingRepaired:
        ReportLeftRuns(result);
        std::fprintf(report_,
                     "%s: %s of damaged text could not be repaired; no copy written\n",
                     document.c_str(), Runs(report.runs_left).c_str());
        Raise(kExitDamageLeft);
        return;
      case repair::FixOutcome::kCancelled:  // --check
        ReportLeftRuns(result);
        std::fprintf(report_,
                     "%s: %s of damaged text; %zu can be repaired, %zu would be left\n",
                     document.c_str(), Runs(report.runs_found).c_str(),
                     report.runs_repaired, report.runs_left);
        Raise(kExitDamageLeft);
        return;
      case repair::FixOutcome::kSaved:
        ReportLeftRuns(result);
        std::fprintf(report_, "%s: repaired %s%s; %s\n", document.c_str(),
                     Runs(report.runs_repaired).c_str(),
                     report.runs_left == 0
                         ? ""
                         : (", left " + std::to_string(report.runs_left) +
                            " as they were").c_str(),
                     Destination(result.target).c_str());
        if (report.runs_left > 0) Raise(kExitDamageLeft);
        return;
      case repair::FixOutcome::kNotSaved:
        Fail(Target(result.target), NotSavedReason(result.status));
        return;
    }
  }

  void RejectName(const std::filesystem::path& document) {
    Fail(Document(document),
         "not a Glyphs document (the name must end in .glyphs)");
  }

  /// Ends the report: a report that could not be written is a failure too.
  void FinishReport() {
    if (std::fflush(stdout) != 0) {
      const int error = errno;
      std::fprintf(stderr, "%s: write error on standard output: %s\n", kProgram,
                   std::strerror(error));
      Raise(kExitFailed);
    } else if (std::ferror(stdout)) {
      std::fprintf(stderr, "%s: write error on standard output\n", kProgram);
      Raise(kExitFailed);
    }
  }

 private:
  std::string Document(const std::filesystem::path& document) const {
    return IsStandardStream(document) ? "standard input"
                                      : cli::DisplayName(document.string());
  }

  std::string Target(const std::filesystem::path& target) const {
    return copy_to_standard_output_ ? "standard output"
                                    : cli::DisplayName(target.string());
  }

  std::string Destination(const std::filesystem::path& target) const {
    if (copy_to_standard_output_) return "written to standard output";
    const std::string name = cli::DisplayName(target.string());
    return "saved " + (name.front() == '$' ? name : "\"" + name + "\"");
  }

  static std::string UnreadableReason(const repair::Status& status) {
    switch (status.code()) {
      case repair::Status::Code::kNotAFile:
        return "is " + status.detail() + ", not a document";
      case repair::Status::Code::kChanged:
        return "changed while it was read; nothing was written, try again";
      default:
        return "cannot read: " + status.detail();
    }
  }

  std::string NotSavedReason(const repair::Status& status) const {
    switch (status.code()) {
      case repair::Status::Code::kAlreadyExists:
        return "already exists; use --force to replace it";
      case repair::Status::Code::kIsTheDocument:
        return "is the document itself; the document is never written to";
      case repair::Status::Code::kIsADocument:
        return "is one of the documents given; documents are never written to";
      case repair::Status::Code::kIsAnEarlierCopy:
        return "is the copy just saved for " +
               cli::DisplayName(status.detail()) + "; it is not replaced";
      case repair::Status::Code::kNotAFile:
        return status.detail() == "a folder"
                   ? "is a folder; to save into it, use --output-dir"
                   : "is " + status.detail() +
                         "; a copy replaces only a regular file";
      default:
        return "cannot write the repaired copy: " + status.detail();
    }
  }

  void ReportLeftRuns(const repair::FixResult& result) {
    const std::string document = Document(result.document);
    for (const repair::LeftRun& left : result.report.left_runs) {
      std::fprintf(stderr, "%s: %s:%zu: damaged text left as it was: %s\n",
                   kProgram, document.c_str(), left.line,
                   repair::RunErrorText(left.error));
    }
    const size_t more = result.report.runs_left - result.report.left_runs.size();
    if (more > 0) {
      std::fprintf(stderr, "%s: %s: and %zu more left as they were\n", kProgram,
                   document.c_str(), more);
    }
  }

  void Fail(const std::string& what, const std::string& why) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, what.c_str(), why.c_str());
    Raise(kExitFailed);
  }

  void Raise(int status) {
    if (status > exit_status_) exit_status_ = status;
  }

  const cli::Options& options_;
  const bool copy_to_standard_output_;
  std::FILE* const report_;
  repair::DescriptorSink standard_output_;
  int exit_status_ = kExitOk;
};

// Every document of the run, before any is read, so that no copy replaces
// one of them, whichever comes first.
repair::RunGuard GuardDocuments(const cli::Options& options) {
  repair::RunGuard guard;
  for (const std::filesystem::path& document : options.documents) {
    if (!IsStandardStream(document)) {
      guard.AddDocument(document);
      continue;
    }
    struct stat input;
    if (::fstat(STDIN_FILENO, &input) == 0 && S_ISREG(input.st_mode)) {
      guard.AddDocument(repair::FileIdentity::Of(input));
    }
  }
  return guard;
}

}  // namespace

int main(int argc, char** argv) {
  repair::RemoveTemporaryFilesOnSignals();
  std::string error;
  const std::optional<cli::Options> options =
      cli::ParseOptions(argc, argv, &error);
  if (!options) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n",
                 kProgram, error.c_str(), kProgram);
    return kExitUsage;
  }
  CommandLineHost host(*options);
  if (options->help) {
    std::fputs(cli::UsageText().c_str(), stdout);
  } else if (options->version) {
    std::printf("%s %s\n", kProgram, QUILLMEND_VERSION);
  } else {
    repair::RunGuard guard = GuardDocuments(*options);
    for (const std::filesystem::path& document : options->documents) {
      if (IsStandardStream(document)) {
        repair::FixStandardInput(document, host, &guard);
      } else if (repair::IsGlyphsDocumentName(document.filename().string())) {
        repair::Fix(document, host, &guard);
      } else {
        host.RejectName(document);
      }
    }
  }
  host.FinishReport();
  return host.exit_status();
}
