/*
 * Serves the repair library as its host on the command line. It picks each document's save target
 * from the options alone and chooses between survey and repair. It turns findings and each
 * FixResult into lines for people, GitHub workflow commands or a JSON report. The order of calls
 * is Begin for a document, then OnFinding and OnWarning while it is fixed, then Tell with its
 * result, and Finish once after the last document. Begin sets document_, which
 * TargetBeforeReading, Place, SayFinding and Fail read; json_ writes into json_text_, which
 * WriteJson empties onto standard output; exit_status_ only ever rises, through Raise.
 */
#include "cli/command_line_host.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/display_name.h"
#include "cli/github_annotation.h"
#include "repair/document/document_name.h"
#include "repair/document/package_tree.h"
#include "repair/document/visible_text.h"
#include "repair/pass/utf8.h"

namespace cli {

namespace {

// Begins every line this file writes to stderr.
constexpr const char* kProgram = "quillmend-cli";
using repair::kMayBeGenuine;
// Characters of a run's text on a line for people, as in messages.
constexpr size_t kShownCharacters = repair::RepairReport::kMaxShownCharacters;

// Only a count of exactly one is singular: 0 gives "0 runs", 1 gives "1 run", 2 gives "2 runs".
std::string Runs(size_t count) {
  return std::to_string(count) + (count == 1 ? " run" : " runs");
}

// What a repaired run becomes, shortened for a line of the report: cut
// at a number of its own characters, then with each one a reader could not
// see shown as its code point, <U+202E>.
std::string Becomes(std::string_view bytes) {
  // The cut is a byte offset, and the ellipsis is added only when bytes remain past it.
  const size_t cut = repair::utf8::ByteOffsetOfCharacter(bytes, kShownCharacters);
  return repair::VisibleText(bytes.substr(0, cut)) +
         (cut < bytes.size() ? "\xE2\x80\xA6" : "");  // U+2026
}

// What a warning is, after its text as shown.
std::string WarningLine(repair::WarningKind kind, std::string_view shown) {
  using Kind = repair::WarningKind;
  // A std::string, since a string_view cannot be joined with + to the literals below.
  const std::string text(shown);
  switch (kind) {
    case Kind::kControlCharacter:
      return "warning: control character " + text +
             "; the format's readers and font tools refuse it";
    case Kind::kLoneSurrogate:
      return "warning: " + text +
             " is half of a surrogate pair, without its other half; font compilers stop on it";
    case Kind::kByteOrderMark:
      return "warning: byte order mark " + text + " before the text; readers of the format refuse it";
    case Kind::kNotUtf8:
      return "warning: bytes that are not UTF-8: " + text;
    case Kind::kMisreading:
      return "warning: may be UTF-8 read in a code page: " + text +
             "; --code-pages repairs it";
  }
  // The switch has no default, so only a kind outside the listed ones reaches this plain form.
  return "warning: " + text;
}

std::string Warnings(size_t count) {
  return std::to_string(count) + (count == 1 ? " warning" : " warnings");
}

// A document or target, or the file `part` inside it, as shown.
std::string PathInside(const std::filesystem::path& path, std::string_view part) {
  // An empty part names the document or target itself; otherwise the part is joined to it as a
  // path. Either way the whole goes through DisplayName, which may quote it.
  return DisplayName(part.empty() ? path.string() : (path / part).string());
}

std::string UnreadableReason(const repair::FixResult& result) {
  const repair::Status& status = result.status;
  // A refusal for depth is tested before the status, whatever the status code holds.
  if (result.refusal == repair::Refusal::Code::kTooDeep) {
    return "lies too deep in the package to be copied: a path inside a package may be "
           "at most " + std::to_string(repair::LongestPathInPackage()) +
           " bytes long here; nothing was written";
  }
  switch (status.code()) {
    case repair::Status::Code::kIsAFolder:
    case repair::Status::Code::kNotAFile:
      // A non-empty part means the entry lies inside a package, so the message speaks of what a
      // package may hold; the detail names what the entry is.
      return !result.part.empty()
                 ? "is " + status.detail() +
                       "; a package can hold only files, folders and links"
                 : "is " + status.detail() + ", not a document";
    case repair::Status::Code::kChanged:
      // stream_incomplete tells whether standard output had already been given part of the copy.
      return result.stream_incomplete
                 ? "changed while it was read; what standard output got is incomplete"
                 : "changed while it was read; nothing was written, try again";
    default:
      return "cannot read: " + status.detail();
  }
}

std::string NotSavedReason(const repair::FixResult& result) {
  using Code = repair::Refusal::Code;
  // Refusals are answered first. kNotAPackage, kTooDeep and kNone break out of this switch so that
  // the status code below gives the reason instead.
  switch (result.refusal.code) {
    case Code::kIsTheDocument:
      return "is the document itself; the document is never written to";
    case Code::kIsADocument:
      return "is one of the documents given; documents are never written to";
    case Code::kIsAnEarlierCopy:
      return "is the copy just saved for " + DisplayName(result.refusal.document.string()) +
             "; it is not replaced";
    case Code::kInsideADocument:
      return "is inside one of the packages given; documents are never written to";
    case Code::kInsideAPackage:
      return "is inside a package; a package is a document, and nothing is written inside one";
    case Code::kHoldsADocument:
      return "holds one of the documents given; it is not replaced";
    case Code::kWrongKind:
      // The document's own name decides the message: for a package, the target lacked a package's
      // name; for a file, the target had one.
      return repair::DocumentKindOf(result.document.filename().string()) ==
                     repair::DocumentKind::kPackage
                 ? "is not named as a package; a package's copy is a folder named "
                   "*.glyphspackage"
                 : "is named as a package; a document's copy is a file";
    case Code::kIsAStream:
      return "is a stream; a package's copy is a folder";
    case Code::kNotAPackage:
    case Code::kTooDeep:
    case Code::kNone:
      break;
  }
  const repair::Status& status = result.status;
  switch (status.code()) {
    case repair::Status::Code::kAlreadyExists:
      return "already exists; use --force to replace it";
    case repair::Status::Code::kNotAPackage:
      return "is " + status.detail() + "; a package's copy replaces only a package";
    case repair::Status::Code::kIsAFolder:
      return "is a folder; to save into it, use --output-dir";
    case repair::Status::Code::kNotAFile:
      return "is " + status.detail() + "; a copy replaces only a regular file";
    // system_error is an errno value, shown through strerror; the detail is where the file or
    // package that stood at the target now is.
    case repair::Status::Code::kMovedAside:
      return "cannot put the repaired copy in place: " +
             std::string(std::strerror(status.system_error())) +
             (repair::DocumentKindOf(result.document.filename().string()) ==
                      repair::DocumentKind::kPackage
                  ? "; the package that was there is now at "
                  : "; the file that was there is now at ") +
             DisplayName(status.detail());
    default:
      return "cannot write the repaired copy: " + status.detail();
  }
}

// What became of a document that could not be looked at: a filter's output
// has had it as it is, or nothing was written.
std::string Written(const repair::FixResult& result) {
  return result.passed_through ? "passed through as it is" : "nothing was written";
}

// For example, kNotText with passed_through false gives "is not text; documents are UTF-8 text,
// nothing was written".
std::string NotUtf8Reason(const repair::FixResult& result) {
  const repair::TextEncoding encoding = result.encoding;
  // Bytes that are all zero, or a package's part that is binary content.
  const std::string what = encoding == repair::TextEncoding::kNotText
                               ? "is not text"
                               : "is " + std::string(repair::NameOf(encoding)) +
                                     " text, not UTF-8";
  return what + "; documents are UTF-8 text, " + Written(result);
}

}  // namespace

// report_ is set from copy_to_standard_output_, so that field must stay declared before report_ in
// the header for it to be initialised first. lists_runs_ holds when runs are listed one by one:
// with --check, --verbose or --json.
CommandLineHost::CommandLineHost(const Options& options)
    : options_(options),
      copy_to_standard_output_(options.output &&
                               IsStandardStream(*options.output)),
      lists_runs_(options.check || options.verbose || options.json),
      // Standard output carries the copy with -o -: the report moves aside.
      report_(copy_to_standard_output_ ? stderr : stdout),
      standard_output_(STDOUT_FILENO) {}

// Reads document_, so Begin must have been called for this document first.
std::optional<repair::SaveTarget> CommandLineHost::TargetBeforeReading(
    const std::filesystem::path& proposed) {
  // The target follows from the options alone, so it is given before the
  // document is read: the repair then takes one read of it instead of two.
  if (copy_to_standard_output_) {
    return repair::SaveTarget{kStandardStream, false, &standard_output_};
  }
  if (options_.in_place) {
    // Through a link, the file it leads to is replaced, as an editor saves
    // it: the link stays a link.
    std::error_code error;
    std::filesystem::path document = document_;
    if (std::filesystem::is_symlink(document, error)) {
      document = std::filesystem::canonical(document, error);
      // If the link cannot be resolved, the path as given is kept.
      if (error) document = document_;
    }
    return repair::SaveTarget{document, true, nullptr, true};
  }
  // --output-dir is applied last, so it wins over -o. With proposed "a/Font.glyphs" and
  // --output-dir out, the target is "out/Font.glyphs".
  std::filesystem::path target = proposed;
  if (options_.output) target = *options_.output;
  if (options_.output_dir) target = *options_.output_dir / proposed.filename();
  return repair::SaveTarget{target, options_.force};
}

repair::Mode CommandLineHost::mode() const {
  return options_.check ? repair::Mode::kSurvey : repair::Mode::kRepair;
}

repair::Misreadings CommandLineHost::misreadings() const {
  return options_.code_pages ? repair::Misreadings::kRepair : repair::Misreadings::kReport;
}

repair::FindingObserver* CommandLineHost::finding_observer() {
  // This host receives findings only when runs are to be listed; otherwise it gives no observer.
  return lists_runs_ ? this : nullptr;
}

void CommandLineHost::Begin(const std::filesystem::path& document) {
  document_ = document;
  if (!options_.json) return;
  // The first document opens the object and its array, and each later one is set off by a comma.
  // Finish closes the array only if one was opened.
  std::fputs(first_json_document_ ? "{\"documents\": [\n" : ",\n", stdout);
  first_json_document_ = false;
  json_.BeginDocument(document.string());
  WriteJson();
}

void CommandLineHost::OnFinding(const repair::Finding& finding) {
  if (options_.json) {
    json_.AddRun(finding);
    WriteJson();
    return;
  }
  const repair::RunReport& run = finding.run;
  const std::string shown = repair::VisibleText(repair::RunTextAsShown(run, kShownCharacters));
  // With a misreading, only the code page is named. With a code page and no misreading, one layer
  // fewer is counted: layers 2 gives "once" and 3 gives "damaged 2 times". Without a code page,
  // layers 3 gives "damaged 3 times", and a single layer gives no note.
  std::string layers;
  if (run.misread) {
    layers = " (UTF-8 read as " + std::string(repair::NameOf(*run.code_page)) + ")";
  } else if (run.code_page) {
    layers = " (UTF-8 read as " + std::string(repair::NameOf(*run.code_page)) + ", damaged " +
             (run.layers > 2 ? std::to_string(run.layers - 1) + " times)" : "once)");
  } else if (run.layers > 1) {
    layers = " (damaged " + std::to_string(run.layers) + " times)";
  }
  // A run to be repaired shows what it becomes; any other verdict shows it as left, since it may
  // be genuine.
  SayFinding(false, finding.part, run.line, finding.location,
             run.verdict == repair::RunVerdict::kRepair
                 ? shown + " -> " + Becomes(run.becomes) + layers
                 : shown + ": left, " + std::string(kMayBeGenuine));
}

void CommandLineHost::OnWarning(const repair::WarningFinding& finding) {
  if (options_.json) {
    // Unlike a run, the warning is not written at once: it waits in json_text_ until the next
    // WriteJson.
    json_.AddWarning(finding);
    return;
  }
  const repair::WarningReport& warning = finding.warning;
  std::string shown = repair::WarningAsShown(warning.kind, warning.bytes);
  if (warning.code_page) {
    shown += " -> " + Becomes(warning.becomes) + " (" +
             std::string(repair::NameOf(*warning.code_page)) + ")";
  }
  SayFinding(true, finding.part, warning.line, finding.location,
             WarningLine(warning.kind, shown));
}

void CommandLineHost::SayFinding(bool is_warning, std::string_view part, size_t line,
                                 const repair::Location& location, const std::string& what) {
  // The text format uses Place; any other format turns the finding into one GitHub workflow
  // command.
  if (options_.format == ReportFormat::kText) return Say(Place(part, line, location) + what);
  // The file's own name, not as shown to a terminal: the runner finds the
  // file by it, and its escapes keep any name whole.
  const std::string inside = repair::LocationText(location);
  // Standard input gets no file, so its command carries no file property.
  const std::string file =
      IsStandardStream(document_) ? "" : part.empty() ? document_.string()
                                                      : (document_ / part).string();
  Say(GithubCommand({is_warning ? "warning" : "error", file, line,
                     is_warning ? "Warning" : "Damaged text",
                     inside.empty() ? what : inside + ": " + what}));
}

std::string CommandLineHost::Place(std::string_view part, size_t line,
                                   const repair::Location& location) const {
  const std::string inside = repair::LocationText(location);
  // With no location the prefix ends after the line number, as in "Font.glyphs:12: ".
  return Document(document_, part) + ":" + std::to_string(line) + ": " +
         (inside.empty() ? "" : inside + ": ");
}

// Each outcome gives its own lines and exit status. Failures go through Fail, which raises status
// 2, and runs left raise status 1. The warning block after the switch runs for any outcome once
// the document was read. The JSON record is closed last and carries whatever error text the switch
// set.
void CommandLineHost::Tell(const repair::FixResult& result) {
  using repair::Outcome;
  const std::string document = Document(result.document);
  const repair::DocumentReport& report = result.report;
  std::string error;
  switch (result.outcome) {
    case Outcome::kNotADocument:
      // Its name, or (read, and found to be binary) its content.
      error = result.encoding == repair::TextEncoding::kNotText
                  ? "not a Glyphs document (its content is not text); " + Written(result)
                  : "not a Glyphs document (the name must end in .glyphs or .glyphspackage)";
      Fail(document, error);
      break;
    case Outcome::kMissing:
      error = "no such file";
      Fail(document, error);
      break;
    case Outcome::kUnreadable:
      error = UnreadableReason(result);
      Fail(Document(result.document, result.part), error);
      break;
    case Outcome::kNotUtf8:
      error = NotUtf8Reason(result);
      Fail(Document(result.document, result.part), error);
      break;
    case Outcome::kNoMojibake:
      // result.empty tells an empty document apart from one with text and no damage.
      Say(document + (result.empty ? ": empty" : ": no mojibake") + "; nothing to repair");
      break;
    case Outcome::kNothingRepaired:
      ReportLeftRuns(result);
      Say(document + ": " + Runs(report.runs_left) +
          " of text that looks damaged left as it was, as it may be genuine; "
          "no copy written");
      Raise(kExitDamageLeft);
      break;
    case Outcome::kRepairable:
      ReportLeftRuns(result);
      Say(document + ": " + Runs(report.runs_found) + " of damaged text; " +
          std::to_string(report.runs_repaired) + " can be repaired, " +
          std::to_string(report.runs_left) + " would be left");
      Raise(kExitDamageLeft);
      break;
    case Outcome::kCancelled:  // never: the command line chooses every target
      break;
    case Outcome::kRepaired:
      ReportLeftRuns(result);
      Say(document + ": repaired " + Runs(report.runs_repaired) +
          (report.runs_left == 0
               ? ""
               : ", left " + std::to_string(report.runs_left) + " as they were") +
          "; " + Destination(result.target));
      if (report.runs_left > 0) Raise(kExitDamageLeft);
      // Even once the copy is saved, a package left behind or an unconfirmed write goes through
      // Fail, so the exit status becomes 2.
      if (result.warning.code() == repair::Status::Code::kLeftBehind) {
        error = "saved, but the package it replaced could not be removed whole; "
                "what is left of it is in " + DisplayName(result.warning.detail());
        Fail(Target(result.target), error);
      } else if (result.warning.code() == repair::Status::Code::kNotSynced) {
        error = "saved, but the system did not confirm that it is on the disk: " +
                result.warning.detail();
        Fail(Target(result.target), error);
      }
      break;
    case Outcome::kNotSaved:
      error = NotSavedReason(result);
      Fail(Target(result.target, result.part), error);
      break;
  }
  // --strict turns warnings into status 1; without it, warnings leave the status as it is.
  if (result.read && report.warnings > 0) {
    ReportWarnings(result);
    Say(document + ": " + Warnings(report.warnings) + "; the text they name is left as it is");
    if (options_.strict) Raise(kExitDamageLeft);
  }
  if (!options_.json) return;
  // The command line's word for a copy made is the one its scripts know.
  const std::string_view outcome = result.outcome == Outcome::kRepaired
                                       ? "saved"
                                       : repair::OutcomeName(result.outcome);
  // A copy on standard output is named "-", and a result with no target gives an empty string.
  const std::string target =
      result.target.empty() ? "" : copy_to_standard_output_ ? "-" : result.target.string();
  const std::string_view encoding =
      result.outcome == Outcome::kNotUtf8 ? repair::NameOf(result.encoding) : "";
  // The report goes in only for a document that was read, and the part only alongside an error.
  json_.EndDocument({outcome, result.read ? &report : nullptr, target,
                     error.empty() ? "" : result.part, error, encoding, result.empty});
  WriteJson();
}

void CommandLineHost::WriteJson() {
  std::fputs(json_text_.c_str(), stdout);
  // Cleared after writing, so each piece reaches standard output once.
  json_text_.clear();
}

void CommandLineHost::Finish() {
  // Closes the array only when Begin opened one in JSON mode.
  if (options_.json && !first_json_document_) std::fputs("\n]}\n", stdout);
  if (std::fflush(stdout) != 0) {
    // errno is kept before fprintf, which may change it.
    const int error = errno;
    std::fprintf(stderr, "%s: write error on standard output: %s\n", kProgram,
                 std::strerror(error));
    Raise(kExitFailed);
  } else if (std::ferror(stdout)) {
    std::fprintf(stderr, "%s: write error on standard output\n", kProgram);
    Raise(kExitFailed);
  }
}

std::string CommandLineHost::Document(const std::filesystem::path& document,
                                      std::string_view part) const {
  // Standard input is named in words, never as a path.
  if (IsStandardStream(document)) return "standard input";
  return PathInside(document, part);
}

std::string CommandLineHost::Target(const std::filesystem::path& target,
                                    std::string_view part) const {
  if (copy_to_standard_output_) return "standard output";
  return PathInside(target, part);
}

std::string CommandLineHost::Destination(const std::filesystem::path& target) const {
  if (copy_to_standard_output_) return "written to standard output";
  if (options_.in_place) return "saved in its place";
  const std::string name = DisplayName(target.string());
  // DisplayName's escaped form already starts with $ and carries its own quotes, so only a name
  // shown as it is gets double quotes, as in: saved "Font.glyphs".
  return "saved " + (name.front() == '$' ? name : "\"" + name + "\"");
}

void CommandLineHost::Say(const std::string& line) {
  // In JSON mode no line for people is written at all.
  if (!options_.json) std::fprintf(report_, "%s\n", line.c_str());
}

void CommandLineHost::ReportLeftRuns(const repair::FixResult& result) {
  // Left runs are warnings, on stderr, also beside --verbose's list; a check
  // is the list, and JSON has them.
  if (options_.check || options_.json) return;
  const std::string document = Document(result.document);
  for (const repair::PlacedLeftRun& left : result.report.left_runs) {
    const std::string where = repair::LocationText(left.location);
    std::fprintf(stderr, "%s: %s:%zu: %sleft as it was, %s: %s\n", kProgram,
                 Document(result.document, left.part).c_str(), left.line,
                 where.empty() ? "" : (where + ": ").c_str(), kMayBeGenuine.data(),
                 left.text.c_str());
  }
  // The list may hold fewer runs than were left, and the rest are told as one line: 12 left with
  // 10 listed gives "and 2 more". This relies on the list never being longer than runs_left.
  const size_t more = result.report.runs_left - result.report.left_runs.size();
  if (more > 0) {
    std::fprintf(stderr, "%s: %s: and %zu more left as they were\n", kProgram,
                 document.c_str(), more);
  }
}

void CommandLineHost::ReportWarnings(const repair::FixResult& result) {
  // As left runs are.
  if (options_.check || options_.json) return;
  for (const repair::ListedWarning& warning : result.report.warning_list) {
    const std::string where = repair::LocationText(warning.location);
    std::fprintf(stderr, "%s: %s:%zu: %s%s\n", kProgram,
                 Document(result.document, warning.part).c_str(), warning.line,
                 where.empty() ? "" : (where + ": ").c_str(),
                 WarningLine(warning.kind, warning.text).c_str());
  }
  // Warnings(more) gives "1 warning" or "3 warnings" after "and".
  const size_t more = result.report.warnings - result.report.warning_list.size();
  if (more > 0) {
    std::fprintf(stderr, "%s: %s: and %s more\n", kProgram,
                 Document(result.document).c_str(), Warnings(more).c_str());
  }
}

void CommandLineHost::Fail(const std::string& what, const std::string& why) {
  std::fprintf(stderr, "%s: %s: %s\n", kProgram, what.c_str(), why.c_str());
  if (options_.format == ReportFormat::kGithub) {
    Say(GithubCommand({"error", IsStandardStream(document_) ? "" : document_.string(), 0,
                       "Not checked", what + ": " + why}));
  }
  Raise(kExitFailed);
}

void CommandLineHost::Raise(int status) {
  // Keeps the highest status asked for, so a failure (2) in any document outranks damage left (1)
  // in another, whatever their order.
  if (status > exit_status_) exit_status_ = status;
}

}  // namespace cli
