// A package that changes between its survey and its copy gives no copy, and
// leaves nothing behind; one that does not is copied whole.

#include "repair/document/package_tree.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "repair/document/document_name.h"
#include "tests/temp_dir.h"

namespace repair {
namespace {

using test::ReadFile;
using test::TempDir;

constexpr std::string_view kDamaged = "{\nname = \"\\UFFE3\\UFF81\\UFF82\";\n}\n";

class PackageTreeTest : public ::testing::Test {
 protected:
  PackageTreeTest() {
    std::filesystem::create_directories(package_ / "glyphs");
    dir_.Write("Font.glyphspackage/fontinfo.plist", kDamaged);
    dir_.Write("Font.glyphspackage/glyphs/a.glyph", "{\nglyphname = a;\n}\n");
    dir_.Write("Font.glyphspackage/glyphs/b.glyph", kDamaged);
    fd_ = ::open(package_.c_str(), O_RDONLY | O_DIRECTORY);
  }
  ~PackageTreeTest() override { ::close(fd_); }

  // Surveys the package, lets `change` act on it, then copies it.
  PackageStatus SurveyChangeAndCopy(const std::function<void()>& change) {
    PackageSurvey survey;
    const PackageStatus surveyed = SurveyPackage(fd_, nullptr, &survey);
    EXPECT_TRUE(surveyed.ok()) << surveyed.status.detail();
    EXPECT_EQ(survey.report.runs_repaired, 2u);
    change();
    AtomicFolder copy(IsGlyphsPackageName);
    EXPECT_TRUE(copy.Create(target_, false, 0755).ok());
    PackageStatus status = CopyPackage(fd_, survey, &copy);
    if (status.ok()) status.status = copy.Commit();
    return status;
  }

  TempDir dir_;
  const std::filesystem::path package_ = dir_.path() / "Font.glyphspackage";
  const std::filesystem::path target_ = dir_.path() / "Fixed - Font.glyphspackage";
  int fd_ = -1;
};

TEST_F(PackageTreeTest, CopiesWhatTheSurveyFound) {
  const PackageStatus status = SurveyChangeAndCopy([] {});
  ASSERT_TRUE(status.ok()) << status.status.detail();
  EXPECT_EQ(ReadFile(target_ / "glyphs/b.glyph"), "{\nname = \"\\U3042\";\n}\n\n");
  EXPECT_EQ(ReadFile(target_ / "glyphs/a.glyph"), "{\nglyphname = a;\n}\n");
}

TEST_F(PackageTreeTest, AChangeSinceTheSurveyGivesNoCopy) {
  const struct {
    const char* label;
    std::function<void(const TempDir&)> change;
    const char* part;
  } cases[] = {
      {"a damaged part rewritten",
       [](const TempDir& dir) { dir.Write("Font.glyphspackage/glyphs/b.glyph", "{}\n"); },
       "glyphs/b.glyph"},
      {"a part without damage grown",
       [](const TempDir& dir) {
         dir.Write("Font.glyphspackage/glyphs/a.glyph", "{\nglyphname = a;\n}\n\n");
       },
       "glyphs/a.glyph"},
      {"a file added",
       [](const TempDir& dir) { dir.Write("Font.glyphspackage/glyphs/a2.glyph", "{}"); },
       "glyphs/a2.glyph"},
      {"a file removed",
       [](const TempDir& dir) {
         std::filesystem::remove(dir.path() / "Font.glyphspackage/glyphs/b.glyph");
       },
       "glyphs/b.glyph"},
      {"a file turned into a folder",
       [](const TempDir& dir) {
         std::filesystem::remove(dir.path() / "Font.glyphspackage/glyphs/a.glyph");
         std::filesystem::create_directory(dir.path() / "Font.glyphspackage/glyphs/a.glyph");
       },
       "glyphs/a.glyph"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const PackageStatus status = SurveyChangeAndCopy([&] { c.change(dir_); });
    EXPECT_EQ(status.status.code(), Status::Code::kChanged);
    EXPECT_EQ(status.part, c.part);
    EXPECT_EQ(dir_.Listing(), "Font.glyphspackage\n");  // no copy, no temporary folder
    // Put the package back as it was for the next case.
    std::filesystem::remove_all(package_ / "glyphs");
    std::filesystem::create_directories(package_ / "glyphs");
    dir_.Write("Font.glyphspackage/glyphs/a.glyph", "{\nglyphname = a;\n}\n");
    dir_.Write("Font.glyphspackage/glyphs/b.glyph", kDamaged);
  }
}

}  // namespace
}  // namespace repair
