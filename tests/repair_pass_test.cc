#include "repair/repair_pass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "repair/line_endings.h"
#include "repair/regex_helpers.h"
#include "repair/replace_all.h"
#include "repair/run_conversion.h"
#include "repair/unicode_escape.h"
#include "test_text.h"

namespace repair {
namespace {

constexpr const char* kA = R"(\UFFE3\UFF81\UFF82)";  // あ, damaged

struct Case {
  const char* name;
  std::string document;
  std::string repaired;  // without the final line feed the writer adds
  size_t found, repaired_runs, left;
};

TEST(RepairText, Documents) {
  const std::string a = kA;
  const std::string marker = "\xE2\x98\x85U\xE2\x98\x86\xE2\x98\x85";
  const Case cases[] = {
      {"empty", "", "", 0, 0, 0},
      {"nothing damaged", "{a = \"\\U3042\";}", "{a = \"\\U3042\";}", 0, 0, 0},
      {"a run closed by a quote", "n = \"" + a + "\";", "n = \"\\U3042\";", 1, 1, 0},
      {"the run reaches to the quote", "n = \"x" + a + " y\";",
       "n = \"x\\U3042\\U0020\\U0079\";", 1, 1, 0},
      {"a run reaching the end", "n = \"" + a + " y", "n = \"\\U3042\\U0020\\U0079", 1, 1, 0},
      {"two identical runs", "a=\"" + a + "\";b=\"" + a + "\";",
       "a=\"\\U3042\";b=\"\\U3042\";", 2, 2, 0},
      {"a run across lines", "n = \"" + a + "\nx\";", "n = \"\\U3042\\U000A\\U0078\";", 1, 1, 0},
      {"genuine fullwidth characters", "n = \"\\UFF01\\UFF21 \\UFF76\";",
       "n = \"\\UFF01\\UFF21 \\UFF76\";", 0, 0, 0},
      {"lower case is no damage", "n = \"\\uffe3\\uff81\\uff82\";",
       "n = \"\\uffe3\\uff81\\uff82\";", 0, 0, 0},
      {"an escaped backslash before UFF", "n = \"\\\\UFFE3\\UFF81\\UFF82\";",
       "n = \"\\\\UFFE3\\UFF81\\UFF82\";", 0, 0, 0},
      {"three backslashes do start a run", "n = \"\\\\" + a + "\";",
       "n = \"\\\\\\U3042\";", 1, 1, 0},
      {"UFF right before a quote", "n = \"\\UFF\";", "n = \"\\UFF\";", 0, 0, 0},
      {"UFF at the very end", "n = \"\\UFF", "n = \"\\UFF", 0, 0, 0},
      {"an escaped quote inside damaged text",
       "n = \"" + a + " \\\"q" + a + "\\\"\";",
       "n = \"\\U3042\\U0020\\\"q\\U3042\\\"\";", 2, 2, 0},
      {"the marker text is kept", "m = \"" + marker + "\"; n = \"" + a + "\";",
       "m = \"" + marker + "\"; n = \"\\U3042\";", 1, 1, 0},
      {"a result that begins UFF", "n = \"\\UFFEF\\UFFBC\\UFF81\";",
       "n = \"\\UFF01\";", 1, 1, 0},
      {"CR LF and CR become LF", "{\r\nn = \"" + a + "\";\r}\r\n",
       "{\nn = \"\\U3042\";\n}\n", 1, 1, 0},
      {"CR LF inside a run", "n = \"" + a + "\r\nx\";", "n = \"\\U3042\\U000A\\U0078\";", 1, 1, 0},
      {"invalid UTF-8 outside runs is copied", "x\xFF\xC3 = \"" + a + "\"; \xE3\x81",
       "x\xFF\xC3 = \"\\U3042\"; \xE3\x81", 1, 1, 0},
      {"a run that cannot be converted stays",
       "a = \"" + a + "\\UFFZ\";\nb = \"" + a + "\";",
       "a = \"" + a + "\\UFFZ\";\nb = \"\\U3042\";", 2, 1, 1},
      {"a NUL byte inside a run", "n = \"" + a + std::string("\0x", 2) + "\";",
       "n = \"\\U3042\\U0000\\U0078\";", 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RepairReport report;
    const std::string repaired = RepairDocument(c.document, &report);
    EXPECT_EQ(repaired, c.repaired + "\n");
    EXPECT_EQ(report.runs_found, c.found);
    EXPECT_EQ(report.runs_repaired, c.repaired_runs);
    EXPECT_EQ(report.runs_left, c.left);
    // Surveying gives the same report and writes nothing.
    const RepairReport survey = RepairText(c.document, nullptr);
    EXPECT_EQ(survey.runs_found, c.found);
    EXPECT_EQ(survey.runs_left, c.left);
  }
}

TEST(RepairText, LeftRunsAreReportedWithTheirLines) {
  const std::string a = kA;
  std::string document = "{\r\na = \"" + a + "\\UFF\";\r\n";
  for (int i = 0; i < 30; ++i) document += "b = \"" + a + "\xFF\";\r";
  RepairReport report;
  const std::string repaired = RepairDocument(document, &report);
  EXPECT_EQ(report.runs_found, 31u);
  EXPECT_EQ(report.runs_repaired, 0u);
  EXPECT_EQ(report.runs_left, 31u);
  ASSERT_EQ(report.left_runs.size(), RepairReport::kMaxLeftRunDetails);
  EXPECT_EQ(report.left_runs[0].line, 2u);
  EXPECT_EQ(report.left_runs[0].error, RunError::kIncompleteByteEscape);
  EXPECT_EQ(report.left_runs[1].line, 3u);
  EXPECT_EQ(report.left_runs[1].error, RunError::kInvalidUtf8);
  EXPECT_EQ(report.left_runs[19].line, 21u);
  EXPECT_EQ(repaired, WithLineFeeds(document) + "\n");
}

TEST(RepairText, LongRunsStreamThroughInBlocks) {
  // Longer than a block, without a quote: the run reaches the end.
  std::string run = kA;
  while (run.size() < 3 * BlockWriter::kBlockSize) run += " x" + std::string(kA);
  RepairReport report;
  const std::string repaired = RepairDocument(run, &report);
  EXPECT_EQ(report.runs_repaired, 1u);
  EXPECT_EQ(repaired, ConvertRun(run) + "\n");
}

// The repair at its simplest, run by run: find the first damaged run from the
// start, convert it, guard every "\UFF" of the result with a marker so that the
// search cannot find it again, put it in the run's place, and search again
// until no run is left; then take the markers out.
std::string RepairRunByRun(std::string text) {
  const std::string pattern = R"(\\UFF[^"]+)";
  const std::string marker = "\xE2\x98\x85U\xE2\x98\x86\xE2\x98\x85";
  text = WithLineFeeds(text);
  while (RegExMatch(text, pattern, false)) {
    const std::string run = RegExFind(text, pattern, 0, true);
    const std::string escapes = ConvertRun(run);
    if (escapes.empty()) return "conversion failed: " + run;
    text.replace(text.find(run), run.size(),
                 ReplaceAllFast(escapes, "\\UFF", marker));
  }
  return ReplaceAllFast(text, marker, "\\UFF") + "\n";
}

// Documents of the form the damage produced: damaged strings that hold
// printable ASCII besides the escapes, and intact strings.
std::string RandomDamagedDocument(std::mt19937* random) {
  std::ostringstream document;
  document << "{\nglyphs = (\n";
  for (int glyph = 0; glyph < 20; ++glyph) {
    const std::string text = test::RandomText(random, 1 + (*random)() % 12);
    std::string intact = UnicodeEscape(text);
    // Intact text here never holds a genuine \UFFxx: the old search would
    // take it for damage.
    intact = ReplaceAllFast(intact, "\\UFF", "\\U30");
    document << "{\nglyphname = g" << glyph << ";\nnote = \"";
    if ((*random)() % 2 == 0) {
      document << test::Damage("\xE6\x97\xA5" + text);
    } else {
      document << intact;
    }
    document << "\";\nname = \"" << intact << "\\012x\";\n},\n";
  }
  document << ");\n}\n";
  return document.str();
}

TEST(RepairText, GivesWhatRepairingRunByRunGives) {
  std::mt19937 random(7);
  for (int i = 0; i < 200; ++i) {
    const std::string document = RandomDamagedDocument(&random);
    ASSERT_EQ(RepairDocument(document), RepairRunByRun(document)) << document;
  }
}

// Real documents without damage, CJK ones written in raw UTF-8 among them,
// come through unchanged.
TEST(RepairText, RealDocumentsWithoutDamageAreUnchanged) {
  const std::filesystem::path folders[] = {QUILLMEND_TEST_CORPUS,
                                           QUILLMEND_SHARED_CORPUS};
  size_t documents = 0;
  for (const auto& folder : folders) {
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() != ".glyphs") continue;
      SCOPED_TRACE(entry.path().string());
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string text{std::istreambuf_iterator<char>(in), {}};
      RepairReport report;
      EXPECT_EQ(RepairDocument(text, &report), WithLineFeeds(text) + "\n");
      EXPECT_FALSE(report.has_mojibake());
      ++documents;
    }
  }
  EXPECT_GT(documents, 0u) << "no corpus documents found";
}

}  // namespace
}  // namespace repair
