// Small UTF-8 helpers shared by the pattern helpers and the run decoder.
//
// Documents are read as UTF-8 but may hold invalid bytes; nothing here ever
// reads outside the given text, and an invalid byte counts as one character.

#ifndef QUILLMEND_REPAIR_UTF8_H_
#define QUILLMEND_REPAIR_UTF8_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace repair::utf8 {

/// Decodes the well-formed UTF-8 sequence that starts at text[pos] (no
/// overlongs, no surrogates, nothing above U+10FFFF). Returns its length in
/// bytes (1 to 4) and stores the code point in *code_point, or returns 0 when
/// the bytes at pos do not form such a sequence. Requires pos < text.size().
size_t Decode(std::string_view text, size_t pos, char32_t* code_point);

/// Whether all of `text` is well-formed UTF-8.
bool IsValid(std::string_view text);

/// Byte offset at which character `count` begins (counted from 0), or
/// text.size() when the text has fewer characters.
size_t ByteOffsetOfCharacter(std::string_view text, size_t count);

/// Appends the UTF-8 form of a code point (which must be a scalar value).
void Append(char32_t code_point, std::string* out);

}  // namespace repair::utf8

#endif  // QUILLMEND_REPAIR_UTF8_H_
