#include "repair/pass/repair_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "repair/pass/line_endings.h"
#include "test_text.h"

namespace repair {
namespace {

constexpr const char* kA = R"(\UFFE3\UFF81\UFF82)";  // U+3042, damaged
// The same damage as a current editor saves it: U+FFE3 U+FF81 U+FF82 raw.
constexpr const char* kRawA = "\xEF\xBF\xA3\xEF\xBE\x81\xEF\xBE\x82";
const std::string kHiragana = "\xE3\x81\x82";  // U+3042 itself

struct Case {
  const char* name;
  std::string document;
  std::string repaired;  // without the final line feed the writer adds
  size_t found, repaired_runs, left;
};

TEST(RepairText, Runs) {
  const std::string a = kA;
  const std::string raw_a = kRawA;
  const std::string marker = "\xE2\x98\x85U\xE2\x98\x86\xE2\x98\x85";
  // U+FF08 U+4EEE U+FF09, fullwidth parentheses around a kanji.
  const std::string kari = "\xEF\xBC\x88\xE4\xBB\xAE\xEF\xBC\x89";
  const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600
  // Genuine halfwidth text: U+FFE5 U+FF83 U+FF9E U+FF70 U+FF80 (yen sign,
  // "de-ta") and U+FF8A U+FF9F U+FF7F U+FF7A U+FF9D ("pasokon").
  const std::string yen_data = "\\UFFE5\\UFF83\\UFF9E\\UFF70\\UFF80";
  const std::string raw_yen_data =
      "\xEF\xBF\xA5\xEF\xBE\x83\xEF\xBE\x9E\xEF\xBD\xB0\xEF\xBE\x80";
  const std::string pasokon = "\\UFF8A\\UFF9F\\UFF7F\\UFF7A\\UFF9D";
  const std::string raw_pasokon =
      "\xEF\xBE\x8A\xEF\xBE\x9F\xEF\xBD\xBF\xEF\xBD\xBA\xEF\xBE\x9D";
  const Case cases[] = {
      {"empty", "", "", 0, 0, 0},
      {"nothing damaged", "{a = \"\\U3042\";}", "{a = \"\\U3042\";}", 0, 0, 0},
      {"a run", "n = \"" + a + "\";", "n = \"\\U3042\";", 1, 1, 0},
      {"a raw run", "n = \"" + raw_a + "\";", "n = \"" + kHiragana + "\";", 1, 1, 0},
      {"only the run changes", "n = \"x" + a + " y\";", "n = \"x\\U3042 y\";", 1, 1, 0},
      {"a run reaching the end", "n = \"" + a, "n = \"\\U3042", 1, 1, 0},
      {"fullwidth parentheses and a kanji", "n = \"" + test::Damage(kari) + "\";",
       "n = \"\\UFF08\\U4EEE\\UFF09\";", 1, 1, 0},
      {"raw: the same", "n = \"" + test::DamageRaw(kari) + "\";", "n = \"" + kari + "\";", 1, 1, 0},
      {"an emoji", "n = \"" + test::Damage(emoji) + "\";", "n = \"\\UD83D\\UDE00\";", 1, 1, 0},
      {"raw: an emoji", "n = \"" + test::DamageRaw(emoji) + "\";", "n = \"" + emoji + "\";", 1, 1, 0},
      {"genuine yen sign and halfwidth katakana", "n = \"" + yen_data + "\";",
       "n = \"" + yen_data + "\";", 1, 0, 1},
      {"raw: the same", "n = \"" + raw_yen_data + "\";", "n = \"" + raw_yen_data + "\";", 1, 0, 1},
      {"genuine halfwidth katakana", "n = \"" + pasokon + "\";", "n = \"" + pasokon + "\";",
       0, 0, 0},
      {"raw: the same", "n = \"" + raw_pasokon + "\";", "n = \"" + raw_pasokon + "\";", 0, 0, 0},
      {"damage with a fullwidth ! typed later", "n = \"" + a + "\\UFF01\";",
       "n = \"" + a + "\\UFF01\";", 1, 0, 1},
      {"raw: the same", "n = \"" + raw_a + "\xEF\xBC\x81\";",
       "n = \"" + raw_a + "\xEF\xBC\x81\";", 1, 0, 1},
      {"a lone yen sign", "n = \"\\UFFE5 100\";", "n = \"\\UFFE5 100\";", 0, 0, 0},
      {"genuine fullwidth characters", "n = \"\\UFF01\\UFF21 \\UFF76\";",
       "n = \"\\UFF01\\UFF21 \\UFF76\";", 0, 0, 0},
      {"a cut sequence", "n = \"\\UFFE3\\UFF81\";", "n = \"\\UFFE3\\UFF81\";", 1, 0, 1},
      {"an overlong sequence", "n = \"\\UFFC0\\UFFAF\";", "n = \"\\UFFC0\\UFFAF\";", 1, 0, 1},
      {"damage in a key", "{\"" + a + "\" = x;}", "{\"\\U3042\" = x;}", 1, 1, 0},
      {"a single-quoted string", "n = '" + a + "';\no = \"plain\";",
       "n = '\\U3042';\no = \"plain\";", 1, 1, 0},
      {"next to escaped quotes, backslashes and apostrophes",
       "n = \"\\\"" + a + "\\\\" + a + "'" + a + "\\\"\";",
       "n = \"\\\"\\U3042\\\\\\U3042'\\U3042\\\"\";", 3, 3, 0},
      {"two identical runs", "a=\"" + a + "\";b=\"" + a + "\";",
       "a=\"\\U3042\";b=\"\\U3042\";", 2, 2, 0},
      {"both forms in one document", "a=\"" + a + "\";b=\"" + raw_a + "\";",
       "a=\"\\U3042\";b=\"" + kHiragana + "\";", 2, 2, 0},
      {"a lower-case u is no escape", "n = \"\\uffe3\\uff81\\uff82\";",
       "n = \"\\uffe3\\uff81\\uff82\";", 0, 0, 0},
      {"an escaped backslash before UFF", "n = \"\\\\UFFE3\\UFF81\\UFF82\";",
       "n = \"\\\\UFFE3\\UFF81\\UFF82\";", 0, 0, 0},
      {"three backslashes do start a run", "n = \"\\\\" + a + "\";",
       "n = \"\\\\\\U3042\";", 1, 1, 0},
      {"UFF right before a quote", "n = \"\\UFF\";", "n = \"\\UFF\";", 0, 0, 0},
      {"UFF at the very end", "n = \"\\UFF", "n = \"\\UFF", 0, 0, 0},
      {"the marker text is kept", "m = \"" + marker + "\"; n = \"" + a + "\";",
       "m = \"" + marker + "\"; n = \"\\U3042\";", 1, 1, 0},
      {"a result that begins UFF", "n = \"\\UFFEF\\UFFBC\\UFF81\";",
       "n = \"\\UFF01\";", 1, 1, 0},
      {"CR LF and CR become LF", "{\r\nn = \"" + a + "\";\r}\r\n",
       "{\nn = \"\\U3042\";\n}\n", 1, 1, 0},
      {"raw, with CR LF line ends", "{\r\nn = \"" + raw_a + "\r\n" + raw_a + "\";\r\n}\r\n",
       "{\nn = \"" + kHiragana + "\n" + kHiragana + "\";\n}\n", 2, 2, 0},
      {"invalid UTF-8 outside runs is copied", "x\xFF\xC3 = \"" + a + "\"; \xE3\x81",
       "x\xFF\xC3 = \"\\U3042\"; \xE3\x81", 1, 1, 0},
      {"what follows a run stays as it is", "a = \"" + a + "\\UFFZ\\351\";",
       "a = \"\\U3042\\UFFZ\\351\";", 1, 1, 0},
      {"a NUL byte after a run", "n = \"" + a + std::string("\0x", 2) + "\";",
       "n = \"\\U3042" + std::string("\0x", 2) + "\";", 1, 1, 0},
      // Readers take hexadecimal digits of either case, and so do writers
      // that use %04x.
      {"lower-case digits", "n = \"\\Uffe3\\Uff81\\Uff82\";", "n = \"\\U3042\";", 1, 1, 0},
      {"digits of both cases", "n = \"\\UFFe3\\UfF81\\UFf82\";", "n = \"\\U3042\";", 1, 1, 0},
      {"lower-case genuine text", "n = \"\\Uffe5\\Uff83\\Uff9e\\Uff70\\Uff80\";",
       "n = \"\\Uffe5\\Uff83\\Uff9e\\Uff70\\Uff80\";", 1, 0, 1},
      // A run that changes form is no writer's output: left, and said so
      // when it looks like damage.
      {"escaped, then raw", "n = \"\\UFFE3" + raw_a.substr(3) + "\";",
       "n = \"\\UFFE3" + raw_a.substr(3) + "\";", 1, 0, 1},
      {"raw, then escaped", "n = \"" + raw_a.substr(0, 6) + "\\UFF82\";",
       "n = \"" + raw_a.substr(0, 6) + "\\UFF82\";", 1, 0, 1},
      {"mixed ordinary text is not damage", "n = \"\\UFF01\xEF\xBD\xB1\";",
       "n = \"\\UFF01\xEF\xBD\xB1\";", 0, 0, 0},
      {"a mixed run, then a run", "n = \"\\UFFE3" + raw_a.substr(3) + " " + a + "\";",
       "n = \"\\UFFE3" + raw_a.substr(3) + " \\U3042\";", 2, 1, 1},
      // Damage damaged again (the writer saving its own output once more)
      // comes off layer by layer, in the run's own form, until what is left
      // is not the writer's output.
      {"escapes over raw damage", "n = \"" + test::Damage(raw_a) + "\";", "n = \"\\U3042\";",
       1, 1, 0},
      {"raw over raw damage", "n = \"" + test::DamageRaw(raw_a) + "\";",
       "n = \"" + kHiragana + "\";", 1, 1, 0},
      {"three layers", "n = \"" + test::Damage(test::DamageRaw(raw_a)) + "\";",
       "n = \"\\U3042\";", 1, 1, 0},
      {"layers of an emoji", "n = \"" + test::Damage(test::DamageRaw(emoji)) + "\";",
       "n = \"\\UD83D\\UDE00\";", 1, 1, 0},
      {"genuine text under one layer stays that text",
       "n = \"" + test::Damage(raw_yen_data) + "\";", "n = \"" + yen_data + "\";", 1, 1, 0},
      {"raw: the same", "n = \"" + test::DamageRaw(raw_yen_data) + "\";",
       "n = \"" + raw_yen_data + "\";", 1, 1, 0},
      {"a fullwidth character under one layer", "n = \"" + test::Damage("\xEF\xBC\x81") + "\";",
       "n = \"\\UFF01\";", 1, 1, 0},
      // UTF-8 read in a code page and then damaged: the run proves the
      // broken writer, and the misreading under it is read back too.
      {"UTF-8 read as Latin-1, then damaged",
       "n = \"contrase" + test::Damage("\xC3\x83\xC2\xB1") + "a\";", "n = \"contrase\\U00F1a\";", 1,
       1, 0},
      {"raw: the same", "n = \"contrase" + test::DamageRaw("\xC3\x83\xC2\xB1") + "a\";",
       "n = \"contrase\xC3\xB1" "a\";", 1, 1, 0},
      {"Korean read as Windows-1252, 9D its C1 control",
       "n = \"" + test::Damage("\xC3\xAC\xC2\x9D\xC2\xBC") + "\";", "n = \"\\UC77C\";", 1, 1, 0},
      {"Japanese read as MacRoman", "n = \"" + test::Damage("\xE2\x80\x9E\xC3\x85\xC3\x87") + "\";",
       "n = \"\\U3042\";", 1, 1, 0},
      {"read as Latin-1, damaged twice",
       "n = \"" + test::Damage(test::DamageRaw("\xC3\x83\xC2\xA9")) + "\";", "n = \"\\U00E9\";", 1, 1,
       0},
      {"genuine Latin text under one layer stays that text",
       "n = \"" + test::Damage("\xC2\xAB\xC3\xA9") + "cole\xC2\xBB\";",
       "n = \"\\U00AB\\U00E9cole\xC2\xBB\";", 1, 1, 0},
      {"a Portuguese capital", "n = \"S" + test::Damage("\xC3\x83") + "O\";", "n = \"S\\U00C3O\";", 1,
       1, 0},
      {"a layer that is only partly damage stays whole",
       "n = \"" + test::Damage(raw_a + "\xEF\xBC\x81") + "\";", "n = \"" + a + "\\UFF01\";", 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RepairReport report;
    const std::string repaired = test::RepairDocument(c.document, &report);
    EXPECT_EQ(repaired, c.repaired + "\n");
    EXPECT_EQ(report.runs_found, c.found);
    EXPECT_EQ(report.runs_repaired, c.repaired_runs);
    EXPECT_EQ(report.runs_left, c.left);
    // Surveying gives the same report and writes nothing.
    const RepairReport survey = RepairText(c.document, nullptr);
    EXPECT_EQ(survey.runs_found, c.found);
    EXPECT_EQ(survey.runs_left, c.left);
    // A repaired copy holds nothing more to repair.
    EXPECT_EQ(RepairText(repaired, nullptr).runs_repaired, 0u);
  }
}

// Text that breaks the format's readers or a font's build is warned of
// where it is, in the document's order with the runs, and never changed.
TEST(RepairText, Warnings) {
  using Kind = WarningKind;
  struct Warned {
    size_t line;
    Kind kind;
    std::string bytes;
    bool operator==(const Warned&) const = default;
  };
  struct WarningCase {
    const char* name;
    std::string document;
    std::vector<Warned> warnings;
  };
  const std::string a = kA;
  const std::string raw_a = kRawA;
  const WarningCase cases[] = {
      {"a raw control character", "n = \"bell\x07\";", {{1, Kind::kControlCharacter, "\x07"}}},
      {"a row of them is one", std::string("n = \"\0\0\x1F\";", 9),
       {{1, Kind::kControlCharacter, std::string("\0\0\x1F", 3)}}},
      {"escaped controls", "a = \"\\U0007\";\nb = \"\\007\";\nc = \"\\b\";\nd = \"\\U001f\";",
       {{1, Kind::kControlCharacter, "\\U0007"},
        {2, Kind::kControlCharacter, "\\007"},
        {3, Kind::kControlCharacter, "\\b"},
        {4, Kind::kControlCharacter, "\\U001f"}}},
      {"what the format itself writes is no warning",
       "a = \"x\\012y\\011\\U000A\\U0009\\n\\t\";\n\tb = \"\t\";\r\nc = 1;\r", {}},
      {"an escaped backslash is no escape", "n = \"\\\\U0007\\\\007\\\\UD83D\";", {}},
      {"a pair of surrogates", "n = \"\\UD83D\\UDE00 \\ud83d\\ude00\";", {}},
      {"lone surrogates",
       "a = \"\\UD83D\";\nb = \"\\UDE00\";\nc = \"\\UD83D\\U0041\";\nd = \"\\UDBFF\\UDBFF\\UDFFF\";\ne = \"\\UD83D",
       {{1, Kind::kLoneSurrogate, "\\UD83D"},
        {2, Kind::kLoneSurrogate, "\\UDE00"},
        {3, Kind::kLoneSurrogate, "\\UD83D"},
        {4, Kind::kLoneSurrogate, "\\UDBFF"},
        {5, Kind::kLoneSurrogate, "\\UD83D"}}},
      {"a byte order mark", "\xEF\xBB\xBF{\nn = \"" + a + "\";\n}",
       {{1, Kind::kByteOrderMark, "\xEF\xBB\xBF"}}},
      {"U+FEFF later is a character", "n = \"\xEF\xBB\xBF\";", {}},
      {"bytes that are not UTF-8",
       "a = \"caf\xE9\";\nb = \"\xC3(\";\nc = \"\xFF\xFE\xFD\";\nd = \"\xE3\x81" + raw_a +
           "\";\ne = \"\xEF\x41\";\nf = \"\xED\xA0\xBD\";\ng = \"\xE3",
       {{1, Kind::kNotUtf8, "\xE9"},
        {2, Kind::kNotUtf8, "\xC3"},
        {3, Kind::kNotUtf8, "\xFF\xFE\xFD"},
        {4, Kind::kNotUtf8, "\xE3\x81"},
        {5, Kind::kNotUtf8, "\xEF"},
        {6, Kind::kNotUtf8, "\xED\xA0\xBD"},
        {7, Kind::kNotUtf8, "\xE3"}}},
      {"genuine UTF-8 beside damage", "n = \"\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80" + raw_a +
                                          "\xE2\x80\x99\";", {}},
  };
  class Recorder : public RunObserver {
   public:
    std::vector<Warned> warnings;
    std::vector<size_t> lines;  // of runs and warnings, as heard
    void OnRun(const RunReport& run) override { lines.push_back(run.line); }
    void OnWarning(const WarningReport& warning) override {
      warnings.push_back({warning.line, warning.kind, std::string(warning.bytes)});
      lines.push_back(warning.line);
    }
  };
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder recorder;
    std::string repaired;
    StringSink sink(&repaired);
    const RepairReport report = RepairText(c.document, &sink, CopyWhen::kAlways, &recorder);
    EXPECT_EQ(recorder.warnings, c.warnings);
    EXPECT_TRUE(std::is_sorted(recorder.lines.begin(), recorder.lines.end()));
    EXPECT_EQ(report.warnings, c.warnings.size());
    ASSERT_EQ(report.warning_list.size(), c.warnings.size());
    for (size_t i = 0; i < c.warnings.size(); ++i) {
      EXPECT_EQ(report.warning_list[i].line, c.warnings[i].line);
      EXPECT_EQ(report.warning_list[i].bytes, c.warnings[i].bytes);
    }
    // Nothing warned of is changed: only the runs are.
    std::string expected = c.document;
    for (size_t at; (at = expected.find(raw_a)) != std::string::npos;) {
      expected.replace(at, raw_a.size(), kHiragana);
    }
    for (size_t at; (at = expected.find(a)) != std::string::npos;) {
      expected.replace(at, a.size(), "\\U3042");
    }
    EXPECT_EQ(repaired, test::WithLineFeeds(expected) + "\n");
    Recorder surveyed;
    RepairPlan plan;
    SurveyText(c.document, &plan, &surveyed);
    EXPECT_EQ(surveyed.warnings, c.warnings);
  }
}

// Outside damaged runs, text that may be UTF-8 read in a code page is a
// warning that names what it would become; repaired only when asked for,
// in its own form, by one read or by a survey's plan alike.
TEST(RepairText, MisreadingsOutsideRuns) {
  struct MisreadCase {
    const char* name;
    std::string document;
    std::vector<std::string> becomes;  // of each misreading, in order
    std::string repaired;              // with Misreadings::kRepair
  };
  const std::string a = kA;
  const MisreadCase cases[] = {
      {"raw, Latin-1", "n = \"contrase\xC3\x83\xC2\xB1" "a\";", {"\xC3\xB1"},
       "n = \"contrase\xC3\xB1" "a\";"},
      {"escaped, lower-case digits", "n = \"\\U00c3\\U00a9t\\U00C3\\U00A9\";", {"\xC3\xA9", "\xC3\xA9"},
       "n = \"\\U00E9t\\U00E9\";"},
      {"Japanese read as MacRoman, raw", "n = \"\xE2\x80\x9E\xC3\x85\xC3\x87\";", {kHiragana},
       "n = \"" + kHiragana + "\";"},
      {"read as Latin-1 twice", "n = \"caf\xC3\x83\xC2\x83\xC3\x82\xC2\xA9\";", {"\xC3\xA9"},
       "n = \"caf\xC3\xA9\";"},
      {"beside a damaged run", "n = \"" + a + " \xC3\x83\xC2\xA9\";", {"\xC3\xA9"},
       "n = \"\\U3042 \xC3\xA9\";"},
      // Genuine text stays as it is and is not warned of.
      {"genuine accented text", "n = \"caf\xC3\xA9 \xC2\xAB\xC3\xA9" "cole\xC2\xBB S\xC3\x83O \xC3\x82 x\";", {},
       "n = \"caf\xC3\xA9 \xC2\xAB\xC3\xA9" "cole\xC2\xBB S\xC3\x83O \xC3\x82 x\";"},
      {"genuine escapes", "n = \"\\U00E9\\U00AB\\U00E9\\U00BB\";", {},
       "n = \"\\U00E9\\U00AB\\U00E9\\U00BB\";"},
      {"an escaped backslash is no escape", "n = \"\\\\U00C3\\U00A9\";", {},
       "n = \"\\\\U00C3\\U00A9\";"},
  };
  class Recorder : public RunObserver {
   public:
    std::vector<std::string> becomes;
    void OnRun(const RunReport& run) override {
      if (run.misread) becomes.emplace_back(run.becomes);
    }
    void OnWarning(const WarningReport& warning) override {
      if (warning.kind == WarningKind::kMisreading) becomes.emplace_back(warning.becomes);
    }
  };
  for (const MisreadCase& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder warned;
    std::string kept;
    StringSink kept_sink(&kept);
    const RepairReport report = RepairText(c.document, &kept_sink, CopyWhen::kAlways, &warned);
    EXPECT_EQ(warned.becomes, c.becomes);
    EXPECT_EQ(report.warnings, c.becomes.size());
    Recorder repaired_runs;
    std::string repaired;
    StringSink sink(&repaired);
    const RepairReport repair =
        RepairText(c.document, &sink, CopyWhen::kAlways, &repaired_runs, Misreadings::kRepair);
    EXPECT_EQ(repaired, c.repaired + "\n");
    EXPECT_EQ(repaired_runs.becomes, c.becomes);
    EXPECT_EQ(repair.warnings, 0u);
    RepairPlan plan;
    SurveyText(c.document, &plan, nullptr, Misreadings::kRepair);
    std::string planned;
    StringSink planned_sink(&planned);
    WriteRepairedText(c.document, plan, &planned_sink);
    EXPECT_EQ(planned, repaired);
  }
}

// A document of nothing but bytes that are not UTF-8 is counted whole, and
// its copy is the document.
TEST(RepairText, ManyWarnings) {
  std::string document;
  for (int i = 0; i < 1000; ++i) document += "caf\xE9 ";
  const RepairReport report = RepairText(document, nullptr);
  EXPECT_EQ(report.warnings, 1000u);
  EXPECT_EQ(report.warning_list.size(), RepairReport::kMaxLeftRunDetails);
  EXPECT_EQ(test::RepairDocument(document), document + "\n");
}

// A run damaged more than once is heard of as it is in the document, with
// what its last layer stands for and how many layers it had.
TEST(RepairText, RunsOfSeveralLayersSayHowMany) {
  const std::string raw_a = kRawA;
  const std::string document = "a = \"" + test::Damage(test::DamageRaw(raw_a)) + "\";\n" +
                               "b = \"" + test::DamageRaw(raw_a) + "\";\n" + "c = \"" + kA + "\";";
  class Recorder : public RunObserver {
   public:
    std::vector<std::pair<std::string, unsigned>> becomes;
    std::vector<size_t> units;
    std::optional<CodePage> code_page;
    void OnRun(const RunReport& run) override {
      becomes.emplace_back(run.becomes, run.layers);
      units.push_back(run.bytes.size());
      if (run.code_page) code_page = run.code_page;
    }
  } recorder;
  RepairText(document, nullptr, CopyWhen::kAlways, &recorder);
  const std::vector<std::pair<std::string, unsigned>> expected = {
      {kHiragana, 3}, {kHiragana, 2}, {kHiragana, 1}};
  EXPECT_FALSE(recorder.code_page.has_value());
  EXPECT_EQ(recorder.becomes, expected);
  EXPECT_EQ(recorder.units, (std::vector<size_t>{27, 9, 3}));  // one byte per unit
}

// A layer that was UTF-8 read in a code page is named with its page.
TEST(RepairText, ALayerReadInACodePageIsNamed) {
  class Recorder : public RunObserver {
   public:
    std::vector<std::tuple<std::string, unsigned, std::optional<CodePage>>> runs;
    void OnRun(const RunReport& run) override {
      runs.emplace_back(run.becomes, run.layers, run.code_page);
    }
  } recorder;
  const std::string document = "a = \"" + test::Damage("\xC3\x83\xC2\xB1") + "\";\nb = \"" +
                               test::Damage(test::DamageRaw("\xE2\x80\x9E\xC3\x85\xC3\x87")) + "\";";
  RepairText(document, nullptr, CopyWhen::kAlways, &recorder);
  const std::vector<std::tuple<std::string, unsigned, std::optional<CodePage>>> expected = {
      {"\xC3\xB1", 2, CodePage::kLatin1}, {kHiragana, 3, CodePage::kMacRoman}};
  EXPECT_EQ(recorder.runs, expected);
}

// Every damaged run is heard of as it is found, with its line and what it
// becomes; the report keeps the first few left ones as the editor shows them.
TEST(RepairText, RunsAreReportedWithTheirLines) {
  const std::string a = kA;
  std::string document = "{\r\na = \"" + a + "\";\r\n";
  for (int i = 0; i < 30; ++i) document += "b = \"" + a + "\\UFF01\";\r";
  class Recorder : public RunObserver {
   public:
    std::vector<RunReport> runs;
    std::vector<std::string> bytes;
    void OnRun(const RunReport& run) override {
      runs.push_back(run);
      bytes.emplace_back(run.bytes);
    }
  } recorder;
  std::string repaired;
  StringSink sink(&repaired);
  const RepairReport report =
      RepairText(document, &sink, CopyWhen::kAlways, &recorder);
  EXPECT_EQ(report.runs_found, 31u);
  EXPECT_EQ(report.runs_repaired, 1u);
  EXPECT_EQ(report.runs_left, 30u);
  ASSERT_EQ(recorder.runs.size(), 31u);
  EXPECT_EQ(recorder.runs[0].line, 2u);
  EXPECT_EQ(recorder.runs[0].verdict, RunVerdict::kRepair);
  EXPECT_EQ(recorder.bytes[0], kHiragana);
  EXPECT_EQ(recorder.runs[30].line, 32u);
  EXPECT_EQ(recorder.runs[30].verdict, RunVerdict::kLeave);
  ASSERT_EQ(report.left_runs.size(), RepairReport::kMaxLeftRunDetails);
  EXPECT_EQ(report.left_runs[0].line, 3u);
  // U+FFE3 U+FF81 U+FF82 U+FF01, as the editor shows the run.
  EXPECT_EQ(report.left_runs[0].text,
            "\xEF\xBF\xA3\xEF\xBE\x81\xEF\xBE\x82\xEF\xBC\x81");
  EXPECT_EQ(report.left_runs[19].line, 22u);
  RepairPlan plan;
  Recorder surveyed;
  SurveyText(document, &plan, &surveyed);
  EXPECT_EQ(surveyed.bytes, recorder.bytes);
}

// An observer that lists only the first few runs stops hearing of them;
// the report and the copy are the same as with one that hears them all.
TEST(RepairText, AnObserverMayStopListening) {
  const std::string a = kA;
  std::string document = "{\n";
  for (int i = 0; i < 10; ++i) document += "a = \"" + a + "\";\nb = \"" + a + "\\UFF01\";\n";
  class FirstThree : public RunObserver {
   public:
    std::vector<size_t> lines;
    void OnRun(const RunReport& run) override { lines.push_back(run.line); }
    bool listening() const override { return lines.size() < 3; }
  } first_three;
  std::string listed_copy;
  std::string plain_copy;
  StringSink listed_sink(&listed_copy);
  StringSink plain_sink(&plain_copy);
  const RepairReport listed = RepairText(document, &listed_sink, CopyWhen::kAlways, &first_three);
  const RepairReport plain = RepairText(document, &plain_sink, CopyWhen::kAlways);
  EXPECT_EQ(first_three.lines, (std::vector<size_t>{2, 3, 4}));
  EXPECT_EQ(listed_copy, plain_copy);
  EXPECT_EQ(listed.runs_repaired, plain.runs_repaired);
  EXPECT_EQ(listed.runs_left, plain.runs_left);
  ASSERT_EQ(listed.left_runs.size(), plain.left_runs.size());
  for (size_t i = 0; i < plain.left_runs.size(); ++i) {
    EXPECT_EQ(listed.left_runs[i].line, plain.left_runs[i].line);
  }
}

TEST(RepairText, LongRunsStreamThroughInBlocks) {
  // A run longer than a block, without a quote.
  std::string text;
  while (text.size() < 3 * BlockWriter::kBlockSize) text += "\xE6\x98\x8E\xF0\x9F\x98\x80";
  for (const bool raw : {false, true}) {
    SCOPED_TRACE(raw ? "raw" : "escaped");
    const std::string document = "n = \"" + (raw ? test::DamageRaw(text) : test::Damage(text));
    RepairReport report;
    const std::string repaired = test::RepairDocument(document, &report);
    EXPECT_EQ(report.runs_repaired, 1u);
    EXPECT_TRUE(repaired == "n = \"" + (raw ? text : test::Escape(text)) + "\n");
  }
}

// Documents of the form the damage produced: damaged strings that hold
// printable ASCII besides the damaged characters, in either form, and intact
// strings; what each should have been is known.
struct DamagedDocument {
  std::string damaged;
  std::string intact;
};

DamagedDocument RandomDamagedDocument(std::mt19937* random) {
  std::ostringstream damaged;
  std::ostringstream intact;
  damaged << "{\nglyphs = (\n";
  intact << "{\nglyphs = (\n";
  for (int glyph = 0; glyph < 20; ++glyph) {
    const std::string text = "\xE6\x97\xA5" + test::RandomText(random, 1 + (*random)() % 12);
    const std::string escaped = test::Escape(text);  // as an intact document holds it
    const std::string head = "{\nglyphname = g" + std::to_string(glyph) + ";\nnote = \"";
    switch ((*random)() % 3) {
      case 0:
        damaged << head << test::Damage(text);
        intact << head << escaped;
        break;
      case 1:
        damaged << head << test::DamageRaw(text);
        intact << head << text;
        break;
      default:
        damaged << head << escaped;
        intact << head << escaped;
    }
    const std::string tail = "\";\nname = \"" + escaped + "\\012x\";\n},\n";
    damaged << tail;
    intact << tail;
  }
  damaged << ");\n}\n";
  intact << ");\n}\n";
  return {damaged.str(), intact.str()};
}

// The two-read repair follows a plan made by a survey; should the document
// change in between, a plan that no longer fits it must never drop or
// garble a byte: what is no run to repair goes out as it is.
TEST(WriteRepairedText, APlanThatNoLongerFitsDropsNothing) {
  const std::string a = kA;
  const std::string surveyed = "{x = \"" + a + "\"; y = \"" + a + "\";}";
  RepairPlan plan;
  SurveyText(surveyed, &plan);
  ASSERT_EQ(plan.run_starts.size(), 2u);
  const struct {
    const char* name;
    std::string now;
  } cases[] = {
      {"the runs became genuine text", "{x = \"\\UFF41\\UFF42\"; y = \"\\UFFE5\\UFF70\";}"},
      {"the document was cut short", "{x = \""},
      {"text moved into the runs' places", "{abcdefghijklmnopqrstuvwxyz0123456789}"},
      {"the first run grew over the second's start",
       "{x = \"" + a + a + a + a + a + "\";}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string copy;
    StringSink sink(&copy);
    WriteRepairedText(c.now, plan, &sink);
    std::string expected = test::RepairDocument(c.now);
    // Where the plan saw no run, none is repaired: the text as it is.
    if (std::string(c.name) != "the first run grew over the second's start") {
      expected = c.now + "\n";
    }
    EXPECT_EQ(copy, expected);
  }
}

// A sink that takes no more ends the writing at the next block instead of
// at the document's end: Cancel on a large document is prompt. Until then
// the writing is as ever.
TEST(WriteRepairedText, StopsSoonOnceTheSinkIsClosed) {
  class ClosingSink : public StringSink {
   public:
    using StringSink::StringSink;
    int writes = 0;
    void Write(std::string_view bytes) override {
      ++writes;
      StringSink::Write(bytes);
    }
    void WriteGathered(const std::string_view* pieces, size_t count) override {
      ++writes;
      StringSink::WriteGathered(pieces, count);
    }
    bool Closed() const override { return writes > 0; }
  };
  std::string document = "{\n";
  while (document.size() < 8 * BlockWriter::kBlockSize) {
    document += "note = \"" + std::string(kA) + "\";\n";
  }
  document += "}\n";
  RepairPlan plan;
  SurveyText(document, &plan);
  std::string copy;
  ClosingSink sink(&copy);
  WriteRepairedText(document, plan, &sink);
  EXPECT_EQ(sink.writes, 1);
  EXPECT_LE(copy.size(), BlockWriter::kBlockSize);
  EXPECT_EQ(copy, test::RepairDocument(document).substr(0, copy.size()));
}

TEST(RepairText, DamagedDocumentsRepairToWhatTheyWere) {
  std::mt19937 random(7);
  for (int i = 0; i < 200; ++i) {
    const DamagedDocument document = RandomDamagedDocument(&random);
    ASSERT_EQ(test::RepairDocument(document.damaged), document.intact + "\n") << document.damaged;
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
      EXPECT_EQ(test::RepairDocument(text, &report), test::WithLineFeeds(text) + "\n");
      EXPECT_FALSE(report.has_mojibake());
      ++documents;
    }
  }
  EXPECT_GT(documents, 0u) << "no corpus documents found";
}

}  // namespace
}  // namespace repair
