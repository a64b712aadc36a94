// How the command line asks and tells: targets from its options, the report
// as lines for people (stdout, stderr) or as JSON for scripts.

#ifndef QUILLMEND_CLI_COMMAND_LINE_HOST_H_
#define QUILLMEND_CLI_COMMAND_LINE_HOST_H_

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "repair/document/fix.h"
#include "repair/document/report_json.h"
#include "repair/files/descriptor_sink.h"

namespace cli {

enum ExitStatus {
  kExitOk = 0,
  kExitDamageLeft = 1,  // also: damage found, with --check
  kExitFailed = 2,
  kExitUsage = 64,
};

class CommandLineHost : public repair::FixHost, public repair::FindingObserver {
 public:
  explicit CommandLineHost(const Options& options);

  int exit_status() const { return exit_status_; }

  /// Called before each document, in order; then Fix tells how it fared.
  void Begin(const std::filesystem::path& document);
  /// Ends the report: a report that could not be written is a failure too.
  void Finish();

  // repair::FixHost
  std::optional<repair::SaveTarget> TargetBeforeReading(
      const std::filesystem::path& proposed) override;
  repair::Mode mode() const override;
  repair::FindingObserver* finding_observer() override;
  repair::Misreadings misreadings() const override;
  void Tell(const repair::FixResult& result) override;

  // repair::FindingObserver
  void OnFinding(const repair::Finding& finding) override;
  void OnWarning(const repair::WarningFinding& finding) override;

 private:
  // How a document, a target, or a file inside a package one is named.
  std::string Document(const std::filesystem::path& document,
                       std::string_view part = {}) const;
  std::string Target(const std::filesystem::path& target,
                     std::string_view part = {}) const;
  std::string Destination(const std::filesystem::path& target) const;
  // Where a finding is, as a line of the report begins: "Font.glyphs:12:
  // glyph a, note: ".
  std::string Place(std::string_view part, size_t line, const repair::Location& location) const;
  // A finding as a line of the report, in the format asked for: `inside`
  // is where it is in the font, `what` the rest of the line after it.
  void SayFinding(bool is_warning, std::string_view part, size_t line,
                  const repair::Location& location, const std::string& what);
  void Say(const std::string& line);  // a line of the report for people
  void ReportLeftRuns(const repair::FixResult& result);
  void ReportWarnings(const repair::FixResult& result);
  void Fail(const std::string& what, const std::string& why);
  void Raise(int status);
  void WriteJson();  // what json_ has gathered, to standard output

  const Options& options_;
  const bool copy_to_standard_output_;
  const bool lists_runs_;
  std::FILE* const report_;
  repair::DescriptorSink standard_output_;
  std::filesystem::path document_;  // the one at hand
  std::string json_text_;
  repair::JsonReport json_{&json_text_};
  bool first_json_document_ = true;
  int exit_status_ = kExitOk;
};

}  // namespace cli

#endif  // QUILLMEND_CLI_COMMAND_LINE_HOST_H_
