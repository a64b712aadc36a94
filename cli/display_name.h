// File names as the command line's messages show them.

#ifndef QUILLMEND_CLI_DISPLAY_NAME_H_
#define QUILLMEND_CLI_DISPLAY_NAME_H_

#include <string>
#include <string_view>

namespace cli {

/// `name` as it is, unless it holds control characters (a line feed, a
/// terminal's escape) or bytes that are not UTF-8: then in the shell's
/// $'...' quoting, so that a message can
/// neither be split nor drive the terminal, and can be pasted back.
std::string DisplayName(std::string_view name);

}  // namespace cli

#endif  // QUILLMEND_CLI_DISPLAY_NAME_H_
