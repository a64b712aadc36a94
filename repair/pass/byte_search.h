// Finding the first of a few bytes in a long text, and counting one, at
// memory speed.
//
// The repair pass looks for the backslashes and the UTF-8 lead bytes that may
// start damaged runs and, in the same read of the document, for control
// characters (carriage returns among them: a document without any can then
// be written out straight from its mapping, without a second read to turn
// line endings into line feeds) and for bytes outside ASCII, whose UTF-8 it
// checks. The C library has memchr for one byte only; several calls would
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
/// position of the first backslash, byte EF (the lead of every raw unit of
/// damage), or C0 control other than a line feed at or after `pos`, or
/// std::string_view::npos; *non_ascii is set when a byte above 7F lies
/// before it (from `pos`), so that only such stretches are read again to
/// check their UTF-8.
size_t FindSurveyStop(std::string_view text, size_t pos, bool* non_ascii);

/// How many times `c` occurs in `text`: the line feeds before a run, for
/// its line number (std::count goes a byte at a time).
size_t CountByte(std::string_view text, char c);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_PASS_BYTE_SEARCH_H_
