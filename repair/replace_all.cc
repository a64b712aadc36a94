/*
 * Copies source into a string reserved at its size, appending each gap and then the replacement,
 * and returns an unchanged copy when find is empty or absent.
 */
#include "repair/replace_all.h"

namespace repair {

std::string ReplaceAllFast(std::string_view source, std::string_view find,
                           std::string_view replacement) {
  size_t hit = find.empty() ? std::string_view::npos : source.find(find);
  if (hit == std::string_view::npos) return std::string(source);
  std::string result;
  result.reserve(source.size());
  size_t copied = 0;
  // Each search resumes after the previous hit, so hits never overlap: in "aaa", find "aa" is
  // replaced once.
  for (; hit != std::string_view::npos; hit = source.find(find, copied)) {
    result.append(source, copied, hit - copied);
    result.append(replacement);
    copied = hit + find.size();
  }
  result.append(source, copied);
  return result;
}

}  // namespace repair
