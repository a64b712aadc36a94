// The document file types, Glyphs documents and packages, which give the
// Save dialog its filter. They live from start-up to exit.

#ifndef QUILLMEND_REPAIR_DOCUMENT_FILE_TYPES_H_
#define QUILLMEND_REPAIR_DOCUMENT_FILE_TYPES_H_

#include <string>

namespace repair {

struct FileType {
  std::string name;
  std::string extensions;  // ".glyphs"; several would be separated by ";"

  /// The string form handed to a Save dialog as its filter: the name.
  std::string ToString() const { return name; }
};

/// Creates the file types, the Glyphs type first. Called once at start-up.
void CreateFileTypes();

/// Releases them. Called once at exit.
void ReleaseFileTypes();

/// The file types while they exist; null before CreateFileTypes.
const FileType* GlyphsFileType();
const FileType* GlyphsPackageType();

}  // namespace repair

#endif  // QUILLMEND_REPAIR_DOCUMENT_FILE_TYPES_H_
