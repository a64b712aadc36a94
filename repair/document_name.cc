/*
 * Recognises a document by the ending of its name and derives its copy's name and path, beside it
 * with kFixedPrefix in front.
 */
#include "repair/document_name.h"

#include <algorithm>

namespace repair {

bool IsGlyphsDocumentName(std::string_view name) {
  if (name.size() < kGlyphsExtension.size()) return false;
  const std::string_view tail = name.substr(name.size() - kGlyphsExtension.size());
  return std::equal(tail.begin(), tail.end(), kGlyphsExtension.begin(),
                    [](char a, char b) {
                      // Only the name's side is lowered, A-Z alone, so case is ignored only where
                      // kGlyphsExtension holds no capitals.
                      return (a >= 'A' && a <= 'Z' ? a + ('a' - 'A') : a) == b;
                    });
}

std::string FixedCopyName(std::string_view name) {
  return std::string(kFixedPrefix) + std::string(name);
}

std::filesystem::path ProposedCopyPath(const std::filesystem::path& document) {
  return document.parent_path() / FixedCopyName(document.filename().string());
}

}  // namespace repair
