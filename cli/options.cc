/*
 * Turns the command line into an Options value and refuses combinations of options that cannot run
 * together. ParseOptions drives getopt_long over argv and shares its global state (optind, optarg,
 * optopt, opterr). It hands any error getopt reports to OptionError for wording. Once the options
 * are read, the remaining arguments become documents, mapped through PackageHolding under
 * --whole-packages, and then a chain of checks rejects conflicting options. Each failure leaves
 * one line in *error and returns nullopt, while UsageText only returns the fixed help text.
 */
#include "cli/options.h"

#include <getopt.h>
#include <unistd.h>

#include <algorithm>

#include "cli/display_name.h"
#include "repair/document/document_name.h"
#include "repair/files/descriptor_name.h"

namespace cli {

namespace {

// What getopt found wrong (`c` is ':' for a missing value, '?' for the
// rest), in its own words: the option as it was written, quoted as names
// are, since an argument may hold anything, a terminal's escapes included.
// `last` is the argument that getopt took last; a short option's error may
// come from within a group ("-fo"), whose option is optopt.
std::string OptionError(int c, std::string_view last) {
  // An argument starting with "--" is named as the failing option only for an unknown long name
  // (optopt 0), a value attached with '=', or a missing value. For example, "--force=1" comes back
  // as '?' with optopt 'f' and holds '=', so the message is "option --force takes no value".
  const bool long_option = last.substr(0, 2) == "--" &&
                           (optopt == 0 || last.find('=') != std::string_view::npos ||
                            c == ':');
  // A long option is named as written up to any '=', so its value is never echoed. A short one is
  // named by its letter alone, which also covers a letter inside a group.
  const std::string name =
      long_option ? DisplayName(last.substr(0, last.find('=')))
                  : "-" + DisplayName(std::string(1, static_cast<char>(optopt)));
  if (c == ':') return "option " + name + " needs a value";
  // optopt 0 means a long name that getopt did not know. A nonzero optopt outside a long option is
  // a short letter missing from the option string, such as "-x".
  if (optopt == 0) return "unknown option " + name;
  if (long_option) return "option " + name + " takes no value";
  return "unknown option " + name;
}

}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv, std::string* error) {
  // Only o, d, f, c, v, h and V appear in the short option string. The other letters are just what
  // getopt_long returns for their long names, so "-j" or "-s" is rejected as an unknown option.
  static const option kLongOptions[] = {
      {"output", required_argument, nullptr, 'o'},
      {"output-dir", required_argument, nullptr, 'd'},
      {"force", no_argument, nullptr, 'f'},
      {"check", no_argument, nullptr, 'c'},
      {"verbose", no_argument, nullptr, 'v'},
      {"json", no_argument, nullptr, 'j'},
      {"strict", no_argument, nullptr, 's'},
      {"code-pages", no_argument, nullptr, 'p'},
      {"in-place", no_argument, nullptr, 'i'},
      {"whole-packages", no_argument, nullptr, 'w'},
      {"split-list", no_argument, nullptr, 'L'},
      {"format", required_argument, nullptr, 'F'},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {nullptr, 0, nullptr, 0},
  };
  Options options;
  // --whole-packages only changes how the documents below are read, so it is kept here and not in
  // Options.
  bool whole_packages = false;
  optind = 0;  // 0 rather than 1 resets getopt completely, for repeated use
  opterr = 0;  // the caller prints the error, in our own words
  for (;;) {
    // Options may follow documents; ":" reports a missing value as ':'.
    const int c = getopt_long(argc, argv, ":o:d:fcvhV", kLongOptions, nullptr);
    if (c == -1) break;
    switch (c) {
      case 'o':
      case 'd': {
        // -o and --output-dir share one path: both refuse a second use and an empty value, and
        // only -o may become standard output. Messages call them "-o" and "--output-dir" whichever
        // spelling was typed.
        auto& value = c == 'o' ? options.output : options.output_dir;
        const std::string name = c == 'o' ? "-o" : "--output-dir";
        if (value) {
          *error = name + " given twice";
          return std::nullopt;
        }
        // An attached empty value, as in "--output=" or "-o ''", reaches here as an empty string.
        if (*optarg == '\0') {
          *error = "option " + name + " needs a file name, not an empty one";
          return std::nullopt;
        }
        value = optarg;
        // A name of standard output (/dev/stdout, /dev/fd/1, or a link to
        // one) is standard output, as "-" is: the report moves aside, and
        // the system's link is never replaced.
        if (c == 'o' && repair::DescriptorNamedBy(*value) == STDOUT_FILENO) {
          // Storing "-" makes every later check on standard output, such as the --json one, apply
          // to "/dev/stdout" and its kin as well.
          value = kStandardStream;
        }
        break;
      }
      case 'f': options.force = true; break;
      case 'c': options.check = true; break;
      case 'v': options.verbose = true; break;
      case 'j': options.json = true; break;
      case 's': options.strict = true; break;
      case 'p': options.code_pages = true; break;
      case 'i': options.in_place = true; break;
      case 'w': whole_packages = true; break;
      case 'L': options.split_list = true; break;
      // Format names match exactly, case included, and an unknown one is quoted through
      // DisplayName like any other argument.
      case 'F':
        if (std::string_view(optarg) == "text") {
          options.format = ReportFormat::kText;
        } else if (std::string_view(optarg) == "github") {
          options.format = ReportFormat::kGithub;
        } else {
          *error = "unknown --format " + DisplayName(optarg) + "; the formats are text and github";
          return std::nullopt;
        }
        break;
      case 'h': options.help = true; break;
      case 'V': options.version = true; break;
      // Anything else is getopt's '?' or ':'. Parsing stops at the first such mistake, so later
      // arguments are never examined.
      default:
        *error = OptionError(c, argv[optind - 1]);
        return std::nullopt;
    }
  }
  // getopt_long has moved every option and its value ahead of the documents, so argv[1] up to
  // optind holds them in the order given. Joined with line feeds, they are what --split-list
  // compares between runs, which makes "-v -f" and "-f -v" different strings.
  for (int i = 1; i < optind; ++i) options.arguments += std::string(argv[i]) + '\n';
  for (int i = optind; i < argc; ++i) {
    // A package is a folder: "Font.glyphspackage/", as a shell completes
    // it, names the package.
    std::string document = argv[i];
    while (document.size() > 1 && document.back() == '/') document.pop_back();
    std::filesystem::path path = std::move(document);
    // A commit hook is given the files that changed: those of a package
    // stand for the package, which is checked or repaired once, whole.
    if (whole_packages) {
      // For example, "Font.glyphspackage/glyphs/a.glyph" and "Font.glyphspackage/fontinfo.plist"
      // both become "Font.glyphspackage", and the search below drops the second. Without
      // --whole-packages, a document given twice stays twice.
      path = PackageHolding(path);
      if (std::find(options.documents.begin(), options.documents.end(), path) !=
          options.documents.end()) {
        continue;
      }
    }
    options.documents.push_back(std::move(path));
  }

  // --help and --version return before any check, so they work with no document and alongside any
  // other option.
  if (options.help || options.version) return options;
  // Only the first rule that fails is reported: "--check -o x" with no document says "no document
  // given".
  if (options.documents.empty()) {
    *error = "no document given";
  } else if (options.output && options.output_dir) {
    *error = "-o and --output-dir cannot be used together";
  } else if (options.output && options.documents.size() > 1) {
    *error = "-o takes one document; use --output-dir for several";
  } else if (options.check && (options.output || options.output_dir)) {
    *error = "--check writes nothing; it takes no output";
  } else if (options.in_place && (options.check || options.output || options.output_dir)) {
    *error = options.check ? "--check writes nothing; it cannot take --in-place"
                           : "--in-place saves each copy as its document; it takes no output";
  } else if (options.in_place &&
             std::count(options.documents.begin(), options.documents.end(), kStandardStream) > 0) {
    *error = "--in-place replaces documents by name; standard input (-) has none";
  } else if (options.format == ReportFormat::kGithub && !options.check) {
    *error = "--format=github writes --check's findings; use it with --check";
  } else if (options.format == ReportFormat::kGithub && options.json) {
    *error = "--json and --format=github cannot be used together";
  } else if (options.json && options.output &&
             *options.output == kStandardStream) {
    *error = "--json writes the report to standard output; it cannot take -o -";
  } else if (options.output && *options.output == kStandardStream &&
             repair::IsGlyphsPackageName(options.documents[0].filename().string())) {
    *error = "a package's copy is a folder; it cannot go to standard output";
  } else if (std::count(options.documents.begin(), options.documents.end(),
                        kStandardStream) > 1) {
    *error = "standard input (-) can be read only once";
  } else if (std::count(options.documents.begin(), options.documents.end(),
                        kStandardStream) == 1 && !options.output && !options.check) {
    *error = "a document on standard input (-) needs -o FILE or --check";
  } else {
    return options;
  }
  return std::nullopt;
}

// The path is rebuilt one component at a time, and the first component with a package name ends
// it, so the outermost package wins. For example, "/w/Font.glyphspackage/glyphs/a.glyph" gives
// "/w/Font.glyphspackage", while a path with no such component, such as "Font.glyphs", comes back
// unchanged.
std::filesystem::path PackageHolding(const std::filesystem::path& path) {
  std::filesystem::path package;
  for (const std::filesystem::path& name : path) {
    package /= name;
    if (repair::IsGlyphsPackageName(name.string())) return package;
  }
  return path;
}

std::string UsageText() {
  // In a raw string the backslashes stand as typed, so "\UFFE3" reaches the help text as six
  // characters rather than as an escape.
  return R"(usage: quillmend-cli [options] DOCUMENT.glyphs|DOCUMENT.glyphspackage...
       quillmend-cli (-o FILE | --check) -

Repairs mojibake in Glyphs documents: text whose UTF-8 bytes were saved as
\UFFxx escapes (\UFFE3\UFF81\UFF82 instead of \U3042), or as the characters
U+FF80-U+FFFF themselves, is written back as the characters it stands for, in
the document's own form. Text that may be genuine is left as it is and
reported, and so is text that the format's readers refuse or that stops a
font's build (control characters, half a surrogate pair, a byte order mark,
bytes that are not UTF-8, text that may be UTF-8 read in a code page):
those warnings name where it is, for you to mend. The documents themselves are only read (unless --in-place is
given); each repaired copy is saved as "Fixed - NAME" in the document's folder. A copy holds the document byte for
byte but for the repaired text, with its line endings made line feeds and one
line feed added at its end. A package (a folder
NAME.glyphspackage) is repaired as one document, into a new package. A
document named - is read from standard input.

options:
  -o, --output FILE       save the copy of the one document as FILE; - (or
                          /dev/stdout) writes it to standard output (the
                          report goes to stderr),
                          as a filter: the document as it stands when there
                          is nothing to repair
  -d, --output-dir DIR    save the copies in DIR
  -f, --force             replace files that already exist (regular files,
                          or packages for a package's copy; never a
                          document given in the same command)
  -c, --check             list the damage only; write nothing
  -v, --verbose           list each damaged text while repairing
      --json              print the report as JSON on standard output
      --strict            exit with status 1 on warnings too, so that a
                          build or a commit hook fails on them
      --code-pages        also repair text outside damaged runs that may be
                          UTF-8 read as Latin-1, Windows-1252 or MacRoman
                          ("Ã±" for "ñ"), which is otherwise only a warning
      --in-place          save each repaired copy as its document: the copy
                          is written whole beside it, then renamed over it
                          (a package's copy takes its place in one step)
      --whole-packages    take a file inside a package
                          (Font.glyphspackage/glyphs/a.glyph) as the package,
                          once, as a commit hook gives the files changed
      --split-list        the documents are part of a list that pre-commit
                          or xargs split over several runs: a package that
                          an earlier run of the same process, with the same
                          options, took is left (kept in TMPDIR)
      --format FORMAT     how --check writes its findings: text (the
                          default), or github: GitHub Actions' ::error and
                          ::warning commands, shown on the lines
  -h, --help              show this help
  -V, --version           show the version

exit status:
  0   every document was repaired, or had nothing to repair
  1   with --check: damage was found; otherwise: some text that looks damaged
      was left as it was, as it may be genuine; with --strict also: a
      warning was given (warnings alone leave the status 0 otherwise)
  2   a document could not be read, its copy could not be written or was
      saved with a warning (named on stderr), or the report could not be
      written to standard output
  64  the command line was wrong
)";
}

}  // namespace cli
