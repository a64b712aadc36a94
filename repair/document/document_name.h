// Names: which files are Glyphs documents, and what their repaired copies are
// called.

#ifndef QUILLMEND_REPAIR_DOCUMENT_DOCUMENT_NAME_H_
#define QUILLMEND_REPAIR_DOCUMENT_DOCUMENT_NAME_H_

#include <filesystem>
#include <string>
#include <string_view>

namespace repair {

inline constexpr std::string_view kGlyphsExtension = ".glyphs";
inline constexpr std::string_view kPackageExtension = ".glyphspackage";
inline constexpr std::string_view kFixedPrefix = "Fixed - ";

/// What a name says a document is: a file whose name ends in ".glyphs", a
/// package (a folder) whose name ends in ".glyphspackage", in any letter
/// case, or none. The one rule by which every front end takes documents.
enum class DocumentKind { kNone, kFile, kPackage };
DocumentKind DocumentKindOf(std::string_view name);

/// Whether a file name ends in ".glyphs", in any letter case: on the file
/// systems of macOS and Windows "Font.GLYPHS" is the same kind of document.
/// The whole name ".glyphs" counts.
bool IsGlyphsDocumentName(std::string_view name);

/// Whether a folder's name ends in ".glyphspackage", in any letter case: a
/// package document, a folder that holds the document's text in several
/// files (package_tree.h).
bool IsGlyphsPackageName(std::string_view name);

/// Whether a file inside a package, by its name, is one of its parts (a
/// .plist or .glyph file), which go through the repair pass; everything
/// else in a package is copied as it is.
bool IsPackagePartName(std::string_view name);

/// "Fixed - " followed by the name: Font.glyphs gives "Fixed - Font.glyphs".
std::string FixedCopyName(std::string_view name);

/// The copy's proposed place: beside the document, under FixedCopyName.
std::filesystem::path ProposedCopyPath(const std::filesystem::path& document);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_DOCUMENT_DOCUMENT_NAME_H_
