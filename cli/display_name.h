// File names as the command line's messages show them.

#ifndef QUILLMEND_CLI_DISPLAY_NAME_H_
#define QUILLMEND_CLI_DISPLAY_NAME_H_

#include <string>
#include <string_view>

namespace cli {

/// `name` as it is, unless it holds a character a reader could not see or
/// that changes how the line is shown (repair::IsInvisible: a line feed, a
/// terminal's escape, a right-to-left override), bytes that are not UTF-8,
/// or what a CI runner reads as a command of its own ("::" at a line's
/// start, "##[" anywhere; github_annotation.h): then in the shell's $'...'
/// quoting, each such character as an escape (\n, \E, \xC2\x9B, \u202E)
/// and "##[" as "#\x23[", so that a message can be neither split, nor
/// turned round, nor taken for a command, and the name can be pasted back.
std::string DisplayName(std::string_view name);

}  // namespace cli

#endif  // QUILLMEND_CLI_DISPLAY_NAME_H_
