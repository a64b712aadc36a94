// The command line's arguments.

#ifndef QUILLMEND_CLI_OPTIONS_H_
#define QUILLMEND_CLI_OPTIONS_H_

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cli {

/// Stands for standard input as a document, and standard output as -o.
inline constexpr const char* kStandardStream = "-";

inline bool IsStandardStream(const std::filesystem::path& path) {
  return path == kStandardStream;
}

/// How --check's findings are written: lines for people, or the workflow
/// commands that a CI service turns into annotations on the lines.
enum class ReportFormat { kText, kGithub };

struct Options {
  std::vector<std::filesystem::path> documents;  // "-": standard input
  std::optional<std::filesystem::path> output;      // -o, one document only;
                                                    // "-": standard output
  std::optional<std::filesystem::path> output_dir;  // --output-dir
  bool force = false;
  bool check = false;
  bool verbose = false;  // list each damaged run while repairing
  bool json = false;     // the report as JSON on standard output
  bool strict = false;   // warnings give exit status 1 too
  bool code_pages = false;  // repair text that may be UTF-8 read in a code page
  bool in_place = false;    // each copy replaces its document
  bool split_list = false;  // --split-list: split_list.h
  /// Every argument but the documents, as given: which runs of one split
  /// list take packages alike.
  std::string arguments;
  ReportFormat format = ReportFormat::kText;  // --format
  bool help = false;
  bool version = false;
};

/// With --whole-packages: the package that holds `path`
/// ("Font.glyphspackage" for "Font.glyphspackage/glyphs/a.glyph"), or
/// `path` itself when no folder of it is a package.
std::filesystem::path PackageHolding(const std::filesystem::path& path);

/// Parses argv. On a mistake returns nullopt and sets *error to a one-line
/// explanation without the program's name.
std::optional<Options> ParseOptions(int argc, char** argv, std::string* error);

/// The text of --help.
std::string UsageText();

}  // namespace cli

#endif  // QUILLMEND_CLI_OPTIONS_H_
