// Content that is no text at all: an image, an archive or a program saved
// under a document's name (a file renamed by mistake, a download that went
// wrong). Such bytes hold no damaged run but by accident, so "no mojibake"
// would be untrue of them; they are said to be no Glyphs file instead.
//
// The rule is conservative, as a real document must never be refused: a
// document is text that begins with "{", and a damaged one holds at most a
// few stray control characters (which the repair warns of). Bytes are
// taken for no text only when the first KiB begins with the signature of a
// common binary format, or when control bytes (other than tab, line feed,
// carriage return and form feed) make an eighth of it or more; UTF-16 and
// UTF-32, which are mostly NUL bytes, are told apart before
// (text_encoding.h).

#ifndef QUILLMEND_REPAIR_DOCUMENT_BINARY_CONTENT_H_
#define QUILLMEND_REPAIR_DOCUMENT_BINARY_CONTENT_H_

#include <string_view>

namespace repair {

/// Whether `document`, UTF-8 by its first bytes, is binary content rather
/// than text, by the rule above.
bool IsBinaryContent(std::string_view document);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_DOCUMENT_BINARY_CONTENT_H_
