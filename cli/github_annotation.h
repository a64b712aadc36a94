// --check's findings as GitHub Actions workflow commands: one line per
// finding, "::error file=F,line=N,title=T::MESSAGE", which the runner shows
// as an annotation on that line of the file, in the run and in a pull
// request's changes.
//
// A command is one line, its properties separated by ',' and ended by "::":
// a file name holding a line feed, a comma or a colon would end the command
// early and have the rest read as another (a name is anyone's to choose).
// The runner's escapes, which it takes back before showing the text, keep
// each value whole: '%' as %25, CR as %0D and LF as %0A everywhere, and in
// a property ':' as %3A and ',' as %2C too.

#ifndef QUILLMEND_CLI_GITHUB_ANNOTATION_H_
#define QUILLMEND_CLI_GITHUB_ANNOTATION_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

/// The message of a command, after its "::".
std::string EscapeGithubMessage(std::string_view text);
/// A property's value: file, title.
std::string EscapeGithubProperty(std::string_view text);

struct GithubAnnotation {
  std::string_view level;  // "error" or "warning"
  std::string_view file;   // as given, a path inside a package included;
                           // empty: none (standard input)
  size_t line = 0;         // 0: the file as a whole
  std::string_view title;  // empty: the runner's own
  std::string_view message;
};

/// The command's line, without its line feed.
std::string GithubCommand(const GithubAnnotation& annotation);

}  // namespace cli

#endif  // QUILLMEND_CLI_GITHUB_ANNOTATION_H_
