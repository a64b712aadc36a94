#include "repair/document/file_types.h"

#include "repair/document/document_name.h"

namespace repair {

namespace {

// Made on first use, and destroyed only after main() has returned.
const FileTypes& Constants() {
  static const FileTypes types = CreateFileTypes();
  return types;
}

}  // namespace

FileTypes CreateFileTypes() {
  return {{"glyphs", std::string(kGlyphsExtension)},
          {"glyphspackage", std::string(kPackageExtension)}};
}

const FileType* GlyphsFileType() { return &Constants().glyphs; }
const FileType* GlyphsPackageType() { return &Constants().glyphs_package; }

}  // namespace repair
