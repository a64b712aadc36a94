// Content that is no text at all: an image, an archive or a program saved
// under a document's name (a file renamed by mistake, a download that went
// wrong). Such bytes hold no damaged run but by accident, so "no mojibake"
// would be untrue of them; they are said to be no Glyphs file instead.
//
// The rule is conservative, as a real document must never be refused: a
// document is text that begins with "{", and what it holds between its
// quotes is anyone's text, control characters included (a note pasted from
// a word processor carries vertical tabs; the repair warns of them, it
// never refuses them). Bytes are taken for no text only when they begin
// with the signature of a common binary format, or when the first KiB holds
// a NUL byte, which no text but UTF-16 and UTF-32 has (those are told apart
// before, text_encoding.h), and does not begin as a document does. How
// many control characters there are says nothing: a part of a package can
// be a few dozen bytes, a third of them vertical tabs.

#ifndef QUILLMEND_REPAIR_DOCUMENT_BINARY_CONTENT_H_
#define QUILLMEND_REPAIR_DOCUMENT_BINARY_CONTENT_H_

#include <string_view>

namespace repair {

/// Whether `document`, UTF-8 by its first bytes, is binary content rather
/// than text, by the rule above.
bool IsBinaryContent(std::string_view document);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_DOCUMENT_BINARY_CONTENT_H_
