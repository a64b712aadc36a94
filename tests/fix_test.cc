#include "repair/document/fix.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "repair/document/document_name.h"
#include "temp_dir.h"
#include "test_text.h"

namespace repair {
namespace {

constexpr const char* kDamaged = "{\nname = \"\\UFFE3\\UFF81\\UFF82\";\n}\n";
constexpr const char* kRepaired = "{\nname = \"\\U3042\";\n}\n\n";

// Answers the save question as preset, after the survey like the Save
// dialog or before reading like the command line, and records what it was
// asked and told.
class FakeHost : public FixHost {
 public:
  std::optional<SaveTarget> answer;
  bool answers_before_reading = false;
  int asked = 0;
  std::optional<std::filesystem::path> proposed;
  const FileType* filter = nullptr;
  std::vector<Outcome> told;

  std::optional<SaveTarget> TargetBeforeReading(
      const std::filesystem::path& proposed_path) override {
    // Without a target, it is asked again after the survey, and cancels.
    if (!answers_before_reading || !answer) return std::nullopt;
    ++asked;
    proposed = proposed_path;
    return answer;
  }
  std::optional<SaveTarget> ChooseTarget(const SaveRequest& request) override {
    ++asked;
    proposed = request.proposed;
    filter = request.filter;
    return answer;
  }
  void Tell(const FixResult& result) override { told.push_back(result.outcome); }
};

// Each test runs with both kinds of host: the outcomes and files must be
// the same whether the copy is written after the survey or in its read.
class FixTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { host_.answers_before_reading = GetParam(); }

  FixResult FixWith(const std::filesystem::path& document) {
    FixResult result = Fix(document, host_);
    EXPECT_EQ(host_.told, std::vector<Outcome>{result.outcome});
    return result;
  }

  test::TempDir dir_;
  FakeHost host_;
};

TEST_P(FixTest, SavesTheRepairedCopyWhereTheUserChose) {
  const auto document = dir_.Write("Font.glyphs", kDamaged);
  host_.answer = SaveTarget{dir_.path() / "Fixed - Font.glyphs"};
  const FixResult result = FixWith(document);
  EXPECT_EQ(result.outcome, Outcome::kRepaired);
  EXPECT_EQ(result.report.runs_repaired, 1u);
  EXPECT_EQ(host_.asked, 1);
  EXPECT_EQ(host_.proposed, dir_.path() / "Fixed - Font.glyphs");
  if (!GetParam()) {
    ASSERT_NE(host_.filter, nullptr);
    EXPECT_EQ(host_.filter->ToString(), "glyphs");
    EXPECT_EQ(host_.filter->extensions, ".glyphs");
  }
  EXPECT_EQ(test::ReadFile(dir_.path() / "Fixed - Font.glyphs"), kRepaired);
  EXPECT_EQ(test::ReadFile(document), kDamaged);
  EXPECT_EQ(dir_.Listing(), "Fixed - Font.glyphs\nFont.glyphs\n");  // no leftovers
}

TEST_P(FixTest, OutcomesWithoutACopy) {
  struct Case {
    const char* name;
    std::string content;  // empty name: no file at all
    bool make_folder;
    Outcome outcome;
  };
  const Case cases[] = {
      {"no damage", "{\nname = \"\\U3042 \\UFF01\";\n}\n", false, Outcome::kNoMojibake},
      {"empty document", "", false, Outcome::kNoMojibake},
      {"lower-case escapes only", "{n = \"\\uffe3\\uff81\\uff82\";}", false,
       Outcome::kNoMojibake},
      {"damage that may be genuine text", "{n = \"\\UFFE3\\UFF81\\UFF82\\UFF01\";}", false,
       Outcome::kNothingRepaired},
      {"a folder named like a document", "", true, Outcome::kUnreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    FakeHost host;
    host.answers_before_reading = GetParam();
    const auto document = dir.path() / "Font.glyphs";
    if (c.make_folder) {
      std::filesystem::create_directory(document);
    } else {
      dir.Write("Font.glyphs", c.content);
    }
    // Targets that could not be written do not matter when no copy is due,
    // but a target known before reading is refused before the document is
    // read, however large it is.
    for (const auto& target :
         {dir.path() / "copy.glyphs", document,
          dir.path() / "no such folder" / "copy.glyphs"}) {
      host.asked = 0;
      host.answer = SaveTarget{target};
      const bool refused_first = GetParam() && target == document && !c.make_folder;
      EXPECT_EQ(Fix(document, host).outcome, refused_first ? Outcome::kNotSaved : c.outcome);
      if (!GetParam()) {
        EXPECT_EQ(host.asked, 0);  // no Save dialog
      }
      EXPECT_EQ(dir.Listing(), "Font.glyphs\n");  // not even a temporary file
    }
  }
}

TEST_P(FixTest, MissingDocumentIsPassedOverSilently) {
  const FixResult result = FixWith(dir_.path() / "Gone.glyphs");
  EXPECT_EQ(result.outcome, Outcome::kMissing);
  EXPECT_EQ(host_.asked, 0);
}

TEST_P(FixTest, CancellingWritesNothing) {
  const auto document = dir_.Write("Font.glyphs", kDamaged);
  EXPECT_EQ(FixWith(document).outcome, Outcome::kCancelled);
  EXPECT_EQ(host_.asked, 1);
  EXPECT_EQ(dir_.Listing(), "Font.glyphs\n");
}

TEST_P(FixTest, NeverWritesTheDocumentItself) {
  const auto document = dir_.Write("Font.glyphs", kDamaged);
  const auto symlink = dir_.path() / "link.glyphs";
  const auto hard_link = dir_.path() / "hard.glyphs";
  std::filesystem::create_symlink(document, symlink);
  std::filesystem::create_hard_link(document, hard_link);
  for (const auto& target : {document, symlink, hard_link,
                             dir_.path() / "." / "Font.glyphs"}) {
    SCOPED_TRACE(target.string());
    host_.told.clear();
    host_.answer = SaveTarget{target, /*replace_existing=*/true};
    const FixResult result = FixWith(document);
    EXPECT_EQ(result.outcome, Outcome::kNotSaved);
    EXPECT_EQ(result.refusal.code, Refusal::Code::kIsTheDocument);
    EXPECT_EQ(test::ReadFile(document), kDamaged);
    EXPECT_TRUE(std::filesystem::is_symlink(symlink));
  }
}

// Runs of many MiB, repaired and left, through a real file.
TEST_P(FixTest, LongRunsAreRepairedOrLeftWhole) {
  std::string long_run;
  while (long_run.size() < (size_t{3} << 20)) {
    long_run += "\\UFFE3\\UFF81\\UFF82";
  }
  const std::string document =
      std::string("{\na = \"\\UFFE3\\UFF81\\UFF82\";\n") +  //
      "b = \"" + long_run + "\\UFF01\";\n" +  // may be genuine text
      "c = \"\\UFF01" + std::string(size_t{2} << 20, 'x') + "\";\n" +
      "d = \"" + long_run + "\";\n}\n";
  const auto path = dir_.Write("Font.glyphs", document);
  host_.answer = SaveTarget{dir_.path() / "copy.glyphs"};
  const FixResult result = FixWith(path);
  EXPECT_EQ(result.outcome, Outcome::kRepaired);
  EXPECT_EQ(result.report.runs_repaired, 2u);
  EXPECT_EQ(result.report.runs_left, 1u);
  const std::string copy = test::ReadFile(dir_.path() / "copy.glyphs");
  EXPECT_TRUE(copy == test::RepairDocument(document)) << copy.size();
  EXPECT_NE(copy.find("b = \"\\UFFE3\\UFF81\\UFF82\\UFFE3"), std::string::npos);
  EXPECT_NE(copy.find("c = \"\\UFF01xxx"), std::string::npos);
  EXPECT_NE(copy.find("d = \"\\U3042\\U3042"), std::string::npos);
}

TEST_P(FixTest, ReplacesAnExistingFileOnlyWhenAllowed) {
  const auto document = dir_.Write("Font.glyphs", kDamaged);
  const auto existing = dir_.Write("Fixed - Font.glyphs", "keep me");

  host_.answer = SaveTarget{existing, /*replace_existing=*/false};
  FixResult result = FixWith(document);
  EXPECT_EQ(result.outcome, Outcome::kNotSaved);
  EXPECT_EQ(result.status.code(), Status::Code::kAlreadyExists);
  EXPECT_EQ(test::ReadFile(existing), "keep me");

  host_.told.clear();
  host_.answer = SaveTarget{existing, /*replace_existing=*/true};
  EXPECT_EQ(FixWith(document).outcome, Outcome::kRepaired);
  EXPECT_EQ(test::ReadFile(existing), kRepaired);
  EXPECT_EQ(dir_.Listing(), "Fixed - Font.glyphs\nFont.glyphs\n");
}

TEST_P(FixTest, AFailedWriteLeavesNothingBehind) {
  const auto document = dir_.Write("Font.glyphs", kDamaged);
  host_.answer = SaveTarget{dir_.path() / "no such folder" / "copy.glyphs"};
  FixResult result = FixWith(document);
  EXPECT_EQ(result.outcome, Outcome::kNotSaved);
  EXPECT_FALSE(result.status.ok());
  EXPECT_FALSE(result.status.detail().empty());
  EXPECT_EQ(dir_.Listing(), "Font.glyphs\n");

  // A target that is a folder: the rename fails after the whole copy was
  // written; the temporary file must go.
  std::filesystem::create_directory(dir_.path() / "folder.glyphs");
  host_.told.clear();
  host_.answer = SaveTarget{dir_.path() / "folder.glyphs", /*replace_existing=*/true};
  result = FixWith(document);
  EXPECT_EQ(result.outcome, Outcome::kNotSaved);
  EXPECT_EQ(dir_.Listing(), "Font.glyphs\nfolder.glyphs\n");
}

// Another program may cut the document short, or write to it, while it is
// read: mapped pages past its new end would end the process with SIGBUS,
// and what was read is not what the document holds. Either way: no crash,
// no copy, and the reason.
TEST_P(FixTest, ADocumentChangedWhileReadGivesNoCopy) {
  const std::string document =
      kDamaged + std::string(size_t{1} << 18, ' ') + kDamaged;
  struct Case {
    const char* name;
    off_t size;  // what the document is cut to; -1: it grows instead
  };
  for (const Case& c : {Case{"emptied", 0}, Case{"cut in half", 1 << 17},
                        Case{"grown", -1}}) {
    SCOPED_TRACE(c.name);
    const auto path = dir_.Write("Font.glyphs", document);
    // The host changes the document between its mapping and its reading.
    class ChangingHost : public FakeHost {
     public:
      std::filesystem::path document;
      off_t size = 0;
      void Change() {
        if (size >= 0) {
          ASSERT_EQ(::truncate(document.c_str(), size), 0);
        } else {
          std::ofstream(document, std::ios::app) << "x = \"y\";\n";
        }
      }
      std::optional<SaveTarget> TargetBeforeReading(
          const std::filesystem::path& proposed_path) override {
        if (answers_before_reading) Change();
        return FakeHost::TargetBeforeReading(proposed_path);
      }
      std::optional<SaveTarget> ChooseTarget(const SaveRequest& request) override {
        Change();
        return FakeHost::ChooseTarget(request);
      }
    } host;
    host.document = path;
    host.size = c.size;
    host.answers_before_reading = GetParam();
    host.answer = SaveTarget{dir_.path() / "copy.glyphs"};
    const FixResult result = Fix(path, host);
    if (!GetParam() && c.size < 0) {
      // Grown after a whole survey and before the copy: found by the check
      // that follows the copy's writing.
      EXPECT_EQ(host.asked, 1);
    }
    EXPECT_EQ(result.outcome, Outcome::kUnreadable);
    EXPECT_EQ(result.status.code(), Status::Code::kChanged);
    EXPECT_EQ(dir_.Listing(), "Font.glyphs\n");
  }
}

// Like an editor's save: a new copy is as private as its document, a
// replaced file keeps its own mode.
TEST_P(FixTest, CopiesTakeTheModeOfTheDocumentOrOfTheFileTheyReplace) {
  const mode_t mask = ::umask(022);
  const auto document = dir_.Write("Font.glyphs", kDamaged);
  std::filesystem::permissions(document, std::filesystem::perms(0640));
  host_.answer = SaveTarget{dir_.path() / "new.glyphs"};
  EXPECT_EQ(FixWith(document).outcome, Outcome::kRepaired);
  const auto replaced = dir_.Write("replaced.glyphs", "old");
  std::filesystem::permissions(replaced, std::filesystem::perms(0604));
  host_.told.clear();
  host_.answer = SaveTarget{replaced, /*replace_existing=*/true};
  EXPECT_EQ(FixWith(document).outcome, Outcome::kRepaired);
  ::umask(mask);
  const auto mode = [](const std::filesystem::path& path) {
    return static_cast<int>(std::filesystem::status(path).permissions());
  };
  EXPECT_EQ(mode(dir_.path() / "new.glyphs"), 0640);
  EXPECT_EQ(mode(replaced), 0604);
  EXPECT_EQ(test::ReadFile(replaced), kRepaired);
}

// One guard for the documents of a batch: no copy replaces one of them, or a
// copy made earlier in the batch, even where replacing is allowed.
TEST_P(FixTest, ABatchNeverWritesOverWhatItWasGivenOrHasWritten) {
  const auto a = dir_.Write("A.glyphs", kDamaged);
  const auto b = dir_.Write("B.glyphs", kDamaged);
  const auto b_link = dir_.path() / "link to B.glyphs";
  std::filesystem::create_symlink(b, b_link);
  BatchGuard guard;
  guard.AddDocument(a);
  guard.AddDocument(b);
  const auto fix = [&](const std::filesystem::path& document,
                       const std::filesystem::path& target) {
    host_.answer = SaveTarget{target, /*replace_existing=*/true};
    return Fix(document, host_, &guard);
  };
  for (const auto& target : {b, b_link}) {
    const FixResult result = fix(a, target);
    EXPECT_EQ(result.outcome, Outcome::kNotSaved);
    EXPECT_EQ(result.refusal.code, Refusal::Code::kIsADocument);
  }
  const auto copy = dir_.path() / "copy.glyphs";
  EXPECT_EQ(fix(a, copy).outcome, Outcome::kRepaired);
  const FixResult second = fix(b, copy);
  EXPECT_EQ(second.outcome, Outcome::kNotSaved);
  EXPECT_EQ(second.refusal.code, Refusal::Code::kIsAnEarlierCopy);
  EXPECT_EQ(second.refusal.document, a);
  EXPECT_EQ(test::ReadFile(b), kDamaged);
  EXPECT_EQ(dir_.Listing(), "A.glyphs\nB.glyphs\ncopy.glyphs\nlink to B.glyphs\n");
}

// Stopped at any of the points where it asks, a repair ends as cancelled
// and leaves nothing but what was there, a file's and a package's alike;
// asked once more than it asks, it saves the copy.
TEST_P(FixTest, StoppingAtAnyPointLeavesNothingBehind) {
  class StoppingHost : public FakeHost {
   public:
    int stop_at = 0;  // the question that is answered yes
    int questions = 0;
    bool Cancelled() override { return ++questions == stop_at; }
  };
  // A run at the end, after half a megabyte, so that the copy is written
  // in more than one piece.
  const std::string text = std::string(kDamaged) + std::string(size_t{1} << 19, ' ') + kDamaged;
  for (const bool package : {false, true}) {
    SCOPED_TRACE(package ? "package" : "file");
    test::TempDir dir;
    std::filesystem::path document;
    if (package) {
      document = dir.path() / "Font.glyphspackage";
      std::filesystem::create_directories(document / "glyphs");
      dir.Write("Font.glyphspackage/fontinfo.plist", text);
      dir.Write("Font.glyphspackage/glyphs/a.glyph", kDamaged);
    } else {
      document = dir.Write("Font.glyphs", text);
    }
    const std::string before = dir.Listing();
    const auto target = dir.path() / ("Fixed - " + document.filename().string());
    for (int stop_at = 1;; ++stop_at) {
      SCOPED_TRACE(stop_at);
      StoppingHost host;
      host.answers_before_reading = GetParam();
      host.answer = SaveTarget{target};
      host.stop_at = stop_at;
      const FixResult result = Fix(document, host);
      if (stop_at > host.questions) {
        EXPECT_EQ(result.outcome, Outcome::kRepaired);
        EXPECT_TRUE(std::filesystem::exists(target));
        break;
      }
      EXPECT_EQ(result.outcome, Outcome::kCancelled);
      EXPECT_EQ(dir.Listing(), before);
      ASSERT_LT(stop_at, 1000);
    }
  }
}

// A package of many files is asked about before each of its entries, in
// the survey and again in the copy, so that a Cancel is heard within one
// entry's work; stopped in the survey, nothing more of it is read.
TEST_P(FixTest, PackagesAskBeforeEachEntry) {
  class CountingHost : public FakeHost {
   public:
    int stop_at = 0;  // 0: never
    int questions = 0;
    bool Cancelled() override { return ++questions == stop_at; }
  };
  constexpr int kGlyphs = 300;
  const auto document = dir_.path() / "Font.glyphspackage";
  std::filesystem::create_directories(document / "glyphs");
  dir_.Write("Font.glyphspackage/fontinfo.plist", kDamaged);
  for (int i = 0; i < kGlyphs; ++i) {
    dir_.Write("Font.glyphspackage/glyphs/g" + std::to_string(i) + ".glyph", "{\n}\n");
  }
  constexpr int kEntries = kGlyphs + 2;  // the glyphs, their folder, fontinfo.plist
  const auto target = dir_.path() / "Fixed - Font.glyphspackage";

  CountingHost host;
  host.answers_before_reading = GetParam();
  host.answer = SaveTarget{target};
  EXPECT_EQ(Fix(document, host).outcome, Outcome::kRepaired);
  EXPECT_GE(host.questions, 2 * kEntries);
  EXPECT_LT(host.questions, 2 * kEntries + 20);  // and not once per byte
  std::filesystem::remove_all(target);

  CountingHost stopping;
  stopping.answers_before_reading = GetParam();
  stopping.answer = SaveTarget{target};
  stopping.stop_at = 10;
  EXPECT_EQ(Fix(document, stopping).outcome, Outcome::kCancelled);
  EXPECT_EQ(stopping.questions, 10);  // not asked again once it said stop
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_EQ(dir_.Listing(), "Font.glyphspackage\n");
}

// What a front end foresees of a place is what Fix then says of it.
TEST(RefusalAt, ForeseesWhatFixRefuses) {
  test::TempDir dir;
  const auto file = dir.Write("Font.glyphs", kDamaged);
  const auto package = dir.path() / "Pack.glyphspackage";
  std::filesystem::create_directories(package / "glyphs");
  dir.Write("Pack.glyphspackage/fontinfo.plist", kDamaged);
  dir.Write("existing.glyphs", "{}");
  struct Case {
    const char* name;
    std::filesystem::path document;
    std::filesystem::path target;
    Refusal::Code code;
  };
  const Case cases[] = {
      {"a new file", file, dir.path() / "copy.glyphs", Refusal::Code::kNone},
      {"a file to replace", file, dir.path() / "existing.glyphs", Refusal::Code::kNone},
      {"the document", file, file, Refusal::Code::kIsTheDocument},
      {"inside a package", file, package / "copy.glyphs", Refusal::Code::kInsideAPackage},
      {"a file named as a package", file, dir.path() / "copy.glyphspackage",
       Refusal::Code::kWrongKind},
      {"a package over itself", package, package, Refusal::Code::kIsTheDocument},
      {"a package inside itself", package, package / "Fixed - Pack.glyphspackage",
       Refusal::Code::kInsideADocument},
      {"a package not named as one", package, dir.path() / "copy", Refusal::Code::kWrongKind},
      {"a new package", package, dir.path() / "Fixed - Pack.glyphspackage",
       Refusal::Code::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RefusalAt(c.target, c.document).code, c.code);
    FakeHost host;
    host.answer = SaveTarget{c.target, /*replace_existing=*/true};
    const FixResult fixed = Fix(c.document, host);
    EXPECT_EQ(fixed.refusal.code, c.code);
    if (c.code == Refusal::Code::kNone) std::filesystem::remove_all(c.target);
    dir.Write("existing.glyphs", "{}");
  }
}

INSTANTIATE_TEST_SUITE_P(, FixTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& flow) {
                           return flow.param ? "TargetBeforeReading"
                                             : "TargetAfterSurvey";
                         });

TEST(DocumentName, GlyphsDocumentsAndTheirCopies) {
  EXPECT_TRUE(IsGlyphsDocumentName("Font.glyphs"));
  EXPECT_TRUE(IsGlyphsDocumentName(".glyphs"));
  EXPECT_TRUE(IsGlyphsDocumentName("FONT.GLYPHS"));
  EXPECT_FALSE(IsGlyphsDocumentName("Font.glyphs.txt"));
  EXPECT_FALSE(IsGlyphsDocumentName("glyphs"));
  EXPECT_FALSE(IsGlyphsDocumentName("Font.glyphspackage"));
  EXPECT_EQ(FixedCopyName("Font.glyphs"), "Fixed - Font.glyphs");
  EXPECT_EQ(ProposedCopyPath("/a/b/Font.glyphs"), "/a/b/Fixed - Font.glyphs");
}

}  // namespace
}  // namespace repair
