// Replacing every occurrence of one byte string in another.

#ifndef QUILLMEND_REPAIR_REPLACE_ALL_H_
#define QUILLMEND_REPAIR_REPLACE_ALL_H_

#include <string>
#include <string_view>

namespace repair {

/// `source` with every occurrence of `find` replaced by `replacement`,
/// occurrences taken from left to right without overlap, bytes compared
/// exactly (letter case counts). An empty `find` replaces nothing.
std::string ReplaceAllFast(std::string_view source, std::string_view find,
                           std::string_view replacement);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_REPLACE_ALL_H_
