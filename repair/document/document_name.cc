/*
 * Tells from a name alone whether it is a Glyphs document file, a package or neither, and names
 * repaired copies. Every test is a suffix match in which only the name's ASCII capitals are
 * lowered, so the extensions compared must be given in lower case.
 */
#include "repair/document/document_name.h"

#include <algorithm>

namespace repair {

namespace {

// Whether `name` ends in `extension` (lower case), in any letter case.
bool HasExtension(std::string_view name, std::string_view extension) {
  // A name shorter than the extension cannot end in it, and the check keeps the substr below in
  // range.
  if (name.size() < extension.size()) return false;
  const std::string_view tail = name.substr(name.size() - extension.size());
  return std::equal(tail.begin(), tail.end(), extension.begin(),
                    [](char a, char b) {
                      // Only A-Z are folded, and every other byte must match exactly: ".GLYPHS"
                      // matches ".glyphs".
                      return (a >= 'A' && a <= 'Z' ? a + ('a' - 'A') : a) == b;
                    });
}

}  // namespace

bool IsGlyphsDocumentName(std::string_view name) {
  return HasExtension(name, kGlyphsExtension);
}

bool IsGlyphsPackageName(std::string_view name) {
  return HasExtension(name, kPackageExtension);
}

bool IsPackagePartName(std::string_view name) {
  return HasExtension(name, ".plist") || HasExtension(name, ".glyph");
}

DocumentKind DocumentKindOf(std::string_view name) {
  // Neither extension ends the other, so the order of these two tests changes no result.
  if (IsGlyphsDocumentName(name)) return DocumentKind::kFile;
  if (IsGlyphsPackageName(name)) return DocumentKind::kPackage;
  return DocumentKind::kNone;
}

std::string FixedCopyName(std::string_view name) {
  return std::string(kFixedPrefix) + std::string(name);
}

// "/a/Font.glyphs" gives "/a/Fixed - Font.glyphs". A path ending in a separator has an empty file
// name, so the copy's name is just the prefix.
std::filesystem::path ProposedCopyPath(const std::filesystem::path& document) {
  return document.parent_path() / FixedCopyName(document.filename().string());
}

}  // namespace repair
