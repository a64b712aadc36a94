// Text that reports show to people, with nothing hidden in it: a character
// a reader cannot see where it stands, or that changes how the text around
// it is shown (a right-to-left override turns the rest of the line round),
// is shown as its code point, <U+202E>, in its place. JSON for scripts keeps
// the character itself but escapes it (report_json.h), so that a file
// viewed in a terminal or an editor hides nothing either.
//
// A repaired run never stands for ASCII (its bytes are all 80-FF), so in
// what it becomes "<U+" can only be this form, never the text itself.

#ifndef QUILLMEND_REPAIR_DOCUMENT_VISIBLE_TEXT_H_
#define QUILLMEND_REPAIR_DOCUMENT_VISIBLE_TEXT_H_

#include <string>
#include <string_view>

#include "repair/pass/repair_pass.h"

namespace repair {

/// Whether a person reading `code_point` in a report could not see it, or
/// would see the text around it changed: controls, format characters, line
/// and paragraph separators and the characters that are drawn as nothing
/// (the list and why: visible_text.cc).
bool IsInvisible(char32_t code_point);

/// `text` with each invisible character replaced by its code point as
/// <U+XXXX> (upper-case hex, four to six digits). Bytes that are not UTF-8
/// are kept as they are: what shows names (display_name.h) is the front
/// end's own.
std::string VisibleText(std::string_view text);

/// A warning's bytes as a report shows them: bytes that are not UTF-8 as
/// their hexadecimal values, <E9>, and the rest as VisibleText shows it.
std::string WarningAsShown(WarningKind kind, std::string_view bytes);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_DOCUMENT_VISIBLE_TEXT_H_
