// Finding the first of a few bytes in a long text, and counting one, at
// memory speed.
//
// The repair pass looks for the backslashes and the bytes outside ASCII that
// may start damaged runs and, in the same read of the document, for control
// characters (carriage returns among them: a document without any can then
// be written out straight from its mapping, without a second read to turn
// line endings into line feeds). The C library has memchr for one byte only; several calls would
// read the document several times.

#ifndef QUILLMEND_REPAIR_PASS_BYTE_SEARCH_H_
#define QUILLMEND_REPAIR_PASS_BYTE_SEARCH_H_

#include <cstddef>
#include <string_view>

namespace repair {

/// The position of the first `a`, `b` or `c` in `text` at or after `pos`,
/// or std::string_view::npos.
size_t FindAnyByte(std::string_view text, size_t pos, char a, char b, char c);

/// The survey's search (run_finder.h), in one read of the text: the
/// position of the first backslash, C0 control other than a line feed, or
/// byte above 7F (where a raw unit of damage, or a character whose UTF-8 is
/// to be checked, begins) at or after `pos`, or std::string_view::npos.
size_t FindSurveyStop(std::string_view text, size_t pos);

/// How many times `c` occurs in `text`: the line feeds before a run, for
/// its line number (std::count goes a byte at a time).
size_t CountByte(std::string_view text, char c);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_PASS_BYTE_SEARCH_H_
