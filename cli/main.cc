// quillmend-cli: repairs Glyphs documents from the command line, for scripts
// and batches. It links the repair library only: no GUI, no display.

#include <cstdio>
#include <string>

#include "cli/options.h"
#include "quillmend_version.h"
#include "repair/document_name.h"
#include "repair/fix.h"

namespace {

constexpr const char* kProgram = "quillmend-cli";

enum ExitStatus {
  kExitOk = 0,
  kExitDamageLeft = 1,  // also: damage found, with --check
  kExitFailed = 2,
  kExitUsage = 64,
};

std::string Quoted(const std::filesystem::path& path) {
  return "\"" + path.string() + "\"";
}

std::string Runs(size_t count) {
  return std::to_string(count) + (count == 1 ? " run" : " runs");
}

class CommandLineHost : public repair::FixHost {
 public:
  explicit CommandLineHost(const cli::Options& options) : options_(options) {}

  int exit_status() const { return exit_status_; }

  // The target follows from the options alone, so it is given before the
  // document is read: the repair then takes one read of it instead of two.
  std::optional<repair::SaveTarget> TargetBeforeReading(
      const std::filesystem::path& proposed) override {
    if (options_.check) return std::nullopt;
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
    const std::string document = result.document.string();
    const repair::RepairReport& report = result.report;
    switch (result.outcome) {
      case repair::FixOutcome::kMissing:
        Fail(document, "no such file");
        return;
      case repair::FixOutcome::kUnreadable:
        Fail(document, result.status.code() == repair::Status::Code::kNotAFile
                           ? "is a folder or special file, not a document"
                           : "cannot read: " + result.status.detail());
        return;
      case repair::FixOutcome::kNoMojibake:
        std::printf("%s: no mojibake; nothing to repair\n", document.c_str());
        return;
      case repair::FixOutcome::kNothingRepaired:
        ReportLeftRuns(result);
        std::printf("%s: %s of damaged text could not be repaired; no copy written\n",
                    document.c_str(), Runs(report.runs_left).c_str());
        Raise(kExitDamageLeft);
        return;
      case repair::FixOutcome::kCancelled:  // --check
        ReportLeftRuns(result);
        std::printf("%s: %s of damaged text; %zu can be repaired, %zu would be left\n",
                    document.c_str(), Runs(report.runs_found).c_str(),
                    report.runs_repaired, report.runs_left);
        Raise(kExitDamageLeft);
        return;
      case repair::FixOutcome::kSaved:
        ReportLeftRuns(result);
        std::printf("%s: repaired %s%s; saved %s\n", document.c_str(),
                    Runs(report.runs_repaired).c_str(),
                    report.runs_left == 0
                        ? ""
                        : (", left " + std::to_string(report.runs_left) +
                           " as they were").c_str(),
                    Quoted(result.target).c_str());
        if (report.runs_left > 0) Raise(kExitDamageLeft);
        return;
      case repair::FixOutcome::kNotSaved:
        Fail(result.target.string(), NotSavedReason(result.status));
        return;
    }
  }

  static std::string NotSavedReason(const repair::Status& status) {
    switch (status.code()) {
      case repair::Status::Code::kAlreadyExists:
        return "already exists; use --force to replace it";
      case repair::Status::Code::kIsTheDocument:
        return "is the document itself; the document is never written to";
      default:
        return "cannot write the repaired copy: " + status.detail();
    }
  }

  void RejectName(const std::filesystem::path& document) {
    Fail(document.string(),
         "not a Glyphs document (the name must end in .glyphs)");
  }

 private:
  void ReportLeftRuns(const repair::FixResult& result) {
    for (const repair::LeftRun& left : result.report.left_runs) {
      std::fprintf(stderr, "%s: %s:%zu: damaged text left as it was: %s\n",
                   kProgram, result.document.string().c_str(), left.line,
                   repair::RunErrorText(left.error));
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
  int exit_status_ = kExitOk;
};

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<cli::Options> options =
      cli::ParseOptions(argc, argv, &error);
  if (!options) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n",
                 kProgram, error.c_str(), kProgram);
    return kExitUsage;
  }
  if (options->help) {
    std::fputs(cli::UsageText().c_str(), stdout);
    return kExitOk;
  }
  if (options->version) {
    std::printf("%s %s\n", kProgram, QUILLMEND_VERSION);
    return kExitOk;
  }

  CommandLineHost host(*options);
  for (const std::filesystem::path& document : options->documents) {
    if (repair::IsGlyphsDocumentName(document.filename().string())) {
      repair::Fix(document, host);
    } else {
      host.RejectName(document);
    }
  }
  return host.exit_status();
}
