// Documents of the format are UTF-8. One saved as UTF-16 or UTF-32 (by a
// script, or an editor told to) holds its text with NUL bytes between the
// characters, where no run can be found: it would be reported as holding
// no damage, whatever it holds. Such a document is told apart by its byte
// order mark, or by the NUL bytes that its mostly ASCII text has; a UTF-8
// document with a few stray bytes that are not UTF-8 (or a stray NUL) is
// UTF-8 still. Bytes that are all NUL (a file of zeros, as a failed copy or
// a crashed writer leaves) are no text at all.

#ifndef QUILLMEND_REPAIR_PASS_TEXT_ENCODING_H_
#define QUILLMEND_REPAIR_PASS_TEXT_ENCODING_H_

#include <string_view>

namespace repair {

enum class TextEncoding { kUtf8, kUtf16, kUtf32, kNotText };

/// What `document` is written in, as far as its first bytes tell.
TextEncoding TextEncodingOf(std::string_view document);

/// "UTF-8", "UTF-16", "UTF-32", or "not text".
std::string_view NameOf(TextEncoding encoding);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_PASS_TEXT_ENCODING_H_
