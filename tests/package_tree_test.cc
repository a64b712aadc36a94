// A package that changes between its survey and its copy gives no copy, and
// leaves nothing behind; one that does not is copied whole.

#include "repair/document/package_tree.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "repair/document/document_name.h"
#include "tests/temp_dir.h"

namespace repair {
namespace {

using test::ReadFile;
using test::TempDir;

// Written to two of the package's three files, matching the two repaired runs the survey is
// expected to find.
constexpr std::string_view kDamaged = "{\nname = \"\\UFFE3\\UFF81\\UFF82\";\n}\n";

class PackageTreeTest : public ::testing::Test {
 protected:
  PackageTreeTest() {
    std::filesystem::create_directories(package_ / "glyphs");
    dir_.Write("Font.glyphspackage/fontinfo.plist", kDamaged);
    dir_.Write("Font.glyphspackage/glyphs/a.glyph", "{\nglyphname = a;\n}\n");
    dir_.Write("Font.glyphspackage/glyphs/b.glyph", kDamaged);
    // Every survey, copy and check goes through this descriptor. Restore only rebuilds the glyphs
    // folder, so the descriptor keeps naming the same package folder.
    fd_ = ::open(package_.c_str(), O_RDONLY | O_DIRECTORY);
  }
  ~PackageTreeTest() override { ::close(fd_); }

  // Surveys the package, lets `change` act on it, then copies it.
  PackageStatus SurveyChangeAndCopy(const std::function<void()>& change) {
    PackageSurvey survey;
    // The survey reads both damaged files; a.glyph holds nothing to repair.
    const PackageStatus surveyed = SurveyPackage(fd_, nullptr, &survey);
    EXPECT_TRUE(surveyed.ok()) << surveyed.status.detail();
    EXPECT_EQ(survey.report.runs_repaired, 2u);
    change();
    AtomicFolder copy(IsGlyphsPackageName);
    EXPECT_TRUE(copy.Create(target_, false, 0755).ok());
    PackageStatus status = CopyPackage(fd_, survey, &copy);
    // Commit runs only after a successful copy, so a failed copy must leave nothing under dir_.
    if (status.ok()) status.status = copy.Commit();
    return status;
  }

  // Puts the package back as it was made, for the next case.
  void Restore() {
    // Removing the folder also drops an added a2.glyph or a folder put where a.glyph was;
    // fontinfo.plist is left as it is.
    std::filesystem::remove_all(package_ / "glyphs");
    std::filesystem::create_directories(package_ / "glyphs");
    dir_.Write("Font.glyphspackage/glyphs/a.glyph", "{\nglyphname = a;\n}\n");
    dir_.Write("Font.glyphspackage/glyphs/b.glyph", kDamaged);
  }

  TempDir dir_;
  // Initialized from dir_, so dir_ must stay declared before these paths.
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

struct Change {
  const char* label;
  std::function<void(const TempDir&)> change;
  // nullptr means the package is expected to pass; an empty string names the package itself.
  const char* part;  // the entry said to have changed
};

// Each change that a package's file, or what it holds, can go through.
std::vector<Change> Changes() {
  // Each change acts after the survey and before the copy.
  return {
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
}

TEST_F(PackageTreeTest, AChangeSinceTheSurveyGivesNoCopy) {
  for (const Change& c : Changes()) {
    SCOPED_TRACE(c.label);
    const PackageStatus status = SurveyChangeAndCopy([&] { c.change(dir_); });
    EXPECT_EQ(status.status.code(), Status::Code::kChanged);
    EXPECT_EQ(status.part, c.part);
    // Neither the target nor a temporary folder may remain.
    EXPECT_EQ(dir_.Listing(), "Font.glyphspackage\n");  // no copy, no temporary folder
    Restore();
  }
}

// The last look before a copy takes the package's own place: whatever
// changed since the survey, even once the copy is made, is seen, and what
// changed named; a package left alone passes.
TEST_F(PackageTreeTest, TheLastLookSeesEveryChangeSinceTheSurvey) {
  // These changes add what only a closer look can see: the same size and times, the same contents
  // in a new folder, a link's new target, and a package swapped under its path.
  std::vector<Change> changes = Changes();
  changes.push_back({"a file renamed over, keeping its size and times",
                     [](const TempDir& dir) {
                       const auto a = dir.path() / "Font.glyphspackage/glyphs/a.glyph";
                       const auto other = dir.Write("other", "{\nglyphname = A;\n}\n");
                       std::filesystem::last_write_time(other,
                                                        std::filesystem::last_write_time(a));
                       // The new text is as long as a.glyph's and gets its write time, so only the
                       // file's identity differs.
                       std::filesystem::rename(other, a);
                     },
                     "glyphs/a.glyph"});
  changes.push_back({"a folder replaced by one that holds the same",
                     [](const TempDir& dir) {
                       const auto glyphs = dir.path() / "Font.glyphspackage/glyphs";
                       std::filesystem::rename(glyphs, dir.path() / "old");
                       std::filesystem::create_directory(glyphs);
                       for (const char* name : {"a.glyph", "b.glyph"}) {
                         std::filesystem::rename(dir.path() / "old" / name, glyphs / name);
                       }
                       std::filesystem::remove(dir.path() / "old");
                     },
                     "glyphs"});
  changes.push_back({"a link made to lead elsewhere",
                     [](const TempDir& dir) {
                       const auto link = dir.path() / "Font.glyphspackage/order";
                       std::filesystem::remove(link);
                       std::filesystem::create_symlink("glyphs/b.glyph", link);
                     },
                     "order"});
  changes.push_back({"the package renamed over by another",
                     [this](const TempDir& dir) {
                       std::filesystem::rename(package_, dir.path() / "old");
                       std::filesystem::create_directory(package_);
                     },
                     ""});
  changes.push_back({"nothing", [](const TempDir&) {}, nullptr});
  for (const Change& c : changes) {
    SCOPED_TRACE(c.label);
    // Each case starts with this link, which the survey and copy take in; it is removed again
    // after the check.
    std::filesystem::create_symlink("glyphs/a.glyph", package_ / "order");
    PackageSurvey survey;
    ASSERT_TRUE(SurveyPackage(fd_, nullptr, &survey).ok());
    {
      AtomicFolder copy(IsGlyphsPackageName);
      ASSERT_TRUE(copy.Create(target_, false, 0755).ok());
      ASSERT_TRUE(CopyPackage(fd_, survey, &copy).ok());
    }
    c.change(dir_);
    // Given both the descriptor and the path, so a package renamed away and replaced at its path
    // is reported with an empty part.
    const PackageStatus status = CheckPackageUnchanged(fd_, package_, survey);
    if (c.part == nullptr) {
      EXPECT_TRUE(status.ok()) << status.status.detail();
    } else {
      EXPECT_EQ(status.status.code(), Status::Code::kChanged);
      EXPECT_EQ(status.part, c.part);
    }
    // Only the package-rename case leaves "old": the original folder, still held by fd_, is moved
    // back to its path.
    if (std::filesystem::exists(dir_.path() / "old")) {
      std::filesystem::remove_all(package_);
      std::filesystem::rename(dir_.path() / "old", package_);
    }
    std::filesystem::remove(package_ / "order");
    Restore();
  }
}

}  // namespace
}  // namespace repair
