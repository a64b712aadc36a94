// The document file types, Glyphs documents and packages, which give the
// Save dialog its filter. They are constants, made once on first use and
// never released by hand: they exist for the whole run, and no caller sees
// them missing.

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

struct FileTypes {
  FileType glyphs;
  FileType glyphs_package;
};

/// A new set of the file types, the Glyphs type first.
FileTypes CreateFileTypes();

/// The constant file types; never null.
const FileType* GlyphsFileType();
const FileType* GlyphsPackageType();

}  // namespace repair

#endif  // QUILLMEND_REPAIR_DOCUMENT_FILE_TYPES_H_
