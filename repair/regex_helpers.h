// The two questions the program asks of regular expressions: does a pattern
// match anywhere in a text, and what is the text of the first match at or
// after a character position.
//
// Matching is greedy, multiline (^ and $ at every line), UTF-8, with every
// Unicode line end (CR, LF, CR LF, VT, FF, NEL, U+2028, U+2029) counting as
// one; letters are compared without case only on request. Only the whole
// match and capturing groups 1 to 16 fit the offsets vector: a match in which
// group 17 or higher takes part counts as no match.
//
// The helpers are not reentrant: they share one pattern object, theRegEx,
// which each call replaces. Like the rest of the program they run on one
// thread.

#ifndef QUILLMEND_REPAIR_REGEX_HELPERS_H_
#define QUILLMEND_REPAIR_REGEX_HELPERS_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "repair/regex.h"

namespace repair {

/// Where the helpers show a pattern that does not compile. The desktop shell
/// shows a modal message box; by default the text goes to stderr.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  /// Returns once the user has seen `text`.
  virtual void ShowMessage(const std::string& text) = 0;
};

/// Installs the sink used from now on; nullptr restores stderr. The caller
/// keeps ownership and keeps the sink alive while it is installed.
void SetMessageSink(MessageSink* sink);

/// The compile error message, "RegEx Error: ", a line end and PCRE2's text.
std::string RegExErrorText(const std::string& pcre_message);

/// The module's single pattern object; null until the first call that gets
/// past the emptiness test.
extern std::unique_ptr<RegEx> theRegEx;

/// Replaces theRegEx by a new pattern object with the helpers' options.
void PrepareRegEx(bool caseless);

/// True when `pattern` matches somewhere in `text`. False for an empty text
/// or pattern (no message), and after showing the error for a pattern that
/// does not compile.
bool RegExMatch(std::string_view text, std::string_view pattern,
                bool caseless);

/// The text of the first match that begins at or after character `start`
/// (from 0), the whole text staying the subject, so ^ and lookbehinds still
/// see what lies before. Empty when there is no match, for a match of length
/// 0, and for an empty text or pattern; a negative start counts as 0.
std::string RegExFind(std::string_view text, std::string_view pattern,
                      int32_t start, bool caseless);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_REGEX_HELPERS_H_
