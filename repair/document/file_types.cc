#include "repair/document/file_types.h"

#include <memory>

namespace repair {

namespace {

std::unique_ptr<FileType> glyphs_file_type;
std::unique_ptr<FileType> glyphs_package_type;

}  // namespace

void CreateFileTypes() {
  glyphs_file_type = std::make_unique<FileType>(
      FileType{.name = "glyphs", .extensions = ".glyphs"});
  glyphs_package_type = std::make_unique<FileType>(
      FileType{.name = "glyphspackage", .extensions = ".glyphspackage"});
}

void ReleaseFileTypes() {
  glyphs_package_type.reset();
  glyphs_file_type.reset();
}

const FileType* GlyphsFileType() { return glyphs_file_type.get(); }
const FileType* GlyphsPackageType() { return glyphs_package_type.get(); }

}  // namespace repair
