// The fast repair pass against the plain reference
// (reference/repair_reference.h): the same copy and report for documents made of the pieces that matter to them, including pieces
// that straddle the sizes where the fast code changes its ways (the escape
// chunk, the write block).

#include "reference/repair_reference.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "repair/pass/byte_sink.h"
#include "repair/pass/repair_pass.h"
#include "test_text.h"

namespace repair {
namespace {

// Every form the pass tells apart, and some that it must not confuse with
// them.
const char* const kPieces[] = {
    "\\UFF",
    "\\UFFE3",
    "\\UFF81",
    "\\UFF82",
    "\\UFFC3",
    "\\UFFA9",
    "\\UFFF0\\UFF9F\\UFF91\\UFF8D",
    "\\UFFE3\\UFF81\\UFF82",
    "\\UFFe3",
    "\\UFFED\\UFFA0\\UFF80",
    "\\UFFE0\\UFF80\\UFF80",
    "\\UFFC1\\UFFBF",
    "\\UFFF4\\UFF90\\UFF80\\UFF80",
    "\\UFFC2\\UFF80",
    "\\UFFG",
    "\\UFFA",
    "\"",
    "\"",
    "\\",
    "\\\\",
    "\\\"",
    "\r",
    "\n",
    "\r\n",
    "\\\r\n",
    "\\012",
    "\\351",
    "\\0a",
    "\\8",
    "\\777",
    "\\U",
    "\\U1",
    "\\Ug",
    "\\U3042",
    "\\Uffe3",
    "\\UFF41",
    "\\UD83D",
    "\\n",
    "\\t",
    "a",
    " ",
    "x;",
    "\xE3\x81\x82",
    "\xFF",
    "\xC3",
    "\\\xC3\xA9",
    "\\\xE3\x81",
    "'",
    "\xEF\xBF\xA3",  // raw units: U+FFE3, U+FF81, U+FF82, U+FF01, U+FF70
    "\xEF\xBE\x81",
    "\xEF\xBE\x82",
    "\xEF\xBC\x81",
    "\xEF\xBD\xB0",
    "\xEF\xBF\xA3\xEF\xBE\x81\xEF\xBE\x82",
    "\xEF\xBF",
    // Layers: U+3042 damaged twice, escaped over raw and raw over raw, and
    // the units of a second layer on their own.
    "\\UFFEF\\UFFBF\\UFFA3\\UFFEF\\UFFBE\\UFF81\\UFFEF\\UFFBE\\UFF82",
    "\xEF\xBF\xAF\xEF\xBE\xBF\xEF\xBE\xA3\xEF\xBF\xAF\xEF\xBE\xBE\xEF\xBE\x81"
    "\xEF\xBF\xAF\xEF\xBE\xBE\xEF\xBE\x82",
    "\\UFFEF\\UFFBF\\UFFA3",
    "\\UFFEF\\UFFBE",
    "\\UFFEF\\UFFBC\\UFF81",
};

std::string RandomDocument(std::mt19937* random, size_t pieces) {
  std::string document;
  for (size_t i = 0; i < pieces; ++i) {
    document += kPieces[(*random)() % std::size(kPieces)];
  }
  return document;
}

// Copies of many MiB are compared by their first difference: gtest's own
// report of two such strings would take minutes and gigabytes.
::testing::AssertionResult SameBytes(std::string_view actual,
                                     std::string_view expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  const auto [a, e] = std::mismatch(actual.begin(), actual.end(),
                                    expected.begin(), expected.end());
  const size_t at = static_cast<size_t>(a - actual.begin());
  const auto around = [&](std::string_view text) {
    return ::testing::PrintToString(
        std::string(text.substr(at < 20 ? 0 : at - 20, 40)));
  };
  return ::testing::AssertionFailure()
         << actual.size() << " bytes instead of " << expected.size()
         << ", first different at " << at << ": " << around(actual)
         << " instead of " << around(expected);
}

void ExpectSameRepair(std::string_view document) {
  RepairReport expected;
  const std::string expected_copy =
      reference::RepairDocument(document, &expected);
  RepairReport report;
  EXPECT_TRUE(SameBytes(test::RepairDocument(document, &report), expected_copy));
  // The two-read form writes the same bytes, and the one-read form written
  // only for repairs writes them or nothing.
  RepairPlan plan;
  const RepairReport survey = SurveyText(document, &plan);
  std::string two_reads;
  StringSink two_reads_sink(&two_reads);
  WriteRepairedText(document, plan, &two_reads_sink);
  EXPECT_TRUE(SameBytes(two_reads, expected_copy));
  std::string if_repaired;
  StringSink if_repaired_sink(&if_repaired);
  const RepairReport report_if_repaired =
      RepairText(document, &if_repaired_sink, CopyWhen::kRunsRepaired);
  EXPECT_TRUE(SameBytes(if_repaired,
                        expected.runs_repaired > 0 ? expected_copy : ""));
  const RepairReport survey_only = RepairText(document, nullptr);
  for (const RepairReport* r : {&std::as_const(report), &survey,
                                &report_if_repaired, &survey_only}) {
    EXPECT_EQ(r->runs_found, expected.runs_found);
    EXPECT_EQ(r->runs_repaired, expected.runs_repaired);
    EXPECT_EQ(r->runs_left, expected.runs_left);
    ASSERT_EQ(r->left_runs.size(), expected.left_runs.size());
    for (size_t i = 0; i < expected.left_runs.size(); ++i) {
      EXPECT_EQ(r->left_runs[i].line, expected.left_runs[i].line);
      EXPECT_EQ(r->left_runs[i].text, expected.left_runs[i].text);
    }
  }
}

TEST(FastPass, RepairsEveryPairOfPiecesLikeTheReference) {
  for (const char* piece : kPieces) {
    for (const char* next : kPieces) {
      ExpectSameRepair(std::string(piece) + next);
      ExpectSameRepair(std::string("\\UFFE3\\UFF81\\UFF82") + piece + next);
    }
  }
}

TEST(FastPass, RepairsRandomDocumentsLikeTheReference) {
  std::mt19937 random(12);
  for (int i = 0; i < 20000; ++i) {
    const std::string document = RandomDocument(&random, random() % 40);
    SCOPED_TRACE(document);
    ExpectSameRepair(document);
  }
}

// Long stretches between runs, long runs and many runs: sizes around the
// fast code's chunks and blocks.
TEST(FastPass, RepairsLongDocumentsLikeTheReference) {
  const std::string a = "\\UFFE3\\UFF81\\UFF82";
  std::mt19937 random(13);
  const size_t sizes[] = {1,
                          511,
                          512,
                          513,
                          4095,
                          4096,
                          4097,
                          65535,
                          65536,
                          65537,
                          BlockWriter::kBlockSize - 1,
                          BlockWriter::kBlockSize + 1};
  for (const size_t size : sizes) {
    SCOPED_TRACE(size);
    const std::string plain(size, 'x');
    std::string long_run;
    while (long_run.size() < size) long_run += a + " ";
    ExpectSameRepair("n = \"" + a + "\";\n" + plain + "m = \"" + a + "\";");
    ExpectSameRepair("n = \"" + long_run + "\";" + plain);
    ExpectSameRepair("n = \"" + long_run);
    ExpectSameRepair("n = \"" + long_run + "\\351\";");
    ExpectSameRepair(plain + "\r\n" + "n = \"" + long_run + "\r\n\";\r" +
                     plain);
    std::string many;
    while (many.size() < size) {
      many += "n = \"" + RandomDocument(&random, 6) + "\";\n";
    }
    ExpectSameRepair(many);
  }
}

// Large documents: runs, left runs with their lines, and carriage
// returns far into them, and long runs.
TEST(FastPass, RepairsLargeDocumentsLikeTheReference) {
  const std::string a = "\\UFFE3\\UFF81\\UFF82";
  std::string lines;
  while (lines.size() < (size_t{2} << 20)) {
    lines += "name = \"x" + a + "\";\nwidth = 500;\nnote = \"plain\";\n";
  }
  const std::string left = "n = \"" + a + "\\351\";\n";
  const std::string documents[] = {
      lines + lines,
      lines + left + left + lines + left,
      lines + "\r\n" + lines,
      lines + lines + "\r",
      lines + left + lines + "n = \"" + a + "\r\n\";\r" + left,
      lines + "n = " + a + std::string(size_t{3} << 20, 'x'),
  };
  for (const std::string& document : documents) {
    ExpectSameRepair(document);
  }
  // The one-read form writes in steps: documents of nothing but line
  // endings, one shifted by a byte, so that steps end between a CR and its
  // LF, with runs that move where the steps begin.
  std::string line_endings;
  while (line_endings.size() < (size_t{3} << 20)) line_endings += "\r\n";
  for (const std::string shift : {"", "x"}) {
    ExpectSameRepair(shift + line_endings);
    ExpectSameRepair(shift + "n = \"" + a + "\";" + line_endings + "m = \"" + a +
                     "\";" + line_endings);
  }
  // Long runs.
  std::string long_run;
  while (long_run.size() < (size_t{2} << 20)) long_run += a;
  ExpectSameRepair(lines + "n = \"" + long_run + "\";\n" + lines + lines +
                   "m = \"" + long_run + "\";\n" + lines);
  std::mt19937 random(14);
  std::string pieces;
  while (pieces.size() < (size_t{3} << 20)) {
    pieces += RandomDocument(&random, 50);
  }
  ExpectSameRepair(pieces);
}

// Runs of many MiB: the same verdicts, first errors and escapes as the
// reference, with the decoder's fast ways taken millions of times in a row.
TEST(FastPass, RepairsLongRunsLikeTheReference) {
  std::mt19937 random(15);
  std::string damaged;
  while (damaged.size() < (size_t{9} << 20)) {
    damaged += test::Damage(test::RandomText(&random, 40)) + "\\012 ";
  }
  const size_t middle = damaged.size() / 2;
  std::string mixed;
  while (mixed.size() < (size_t{9} << 20)) {
    std::string pieces = RandomDocument(&random, 20);
    std::erase(pieces, '"');
    mixed += "\\UFFE3\\UFF81\\UFF82" + pieces;
  }
  const std::string documents[] = {
      "n = \"" + damaged + "\";\n",
      "n = " + damaged,
      "n = \"" + damaged + "\\\";\n",
      "n = \"" + damaged.substr(0, middle) + "\\351" + damaged.substr(middle) +
          "\";",
      "n = \"" + damaged.substr(0, 1000) + "\\UFF" +
          damaged.substr(1000, middle) + "\xFF" + damaged.substr(middle) +
          "\";",
      "n = \"" + damaged.substr(0, middle) + "\xFF" + damaged.substr(middle) +
          "\";",
      "n = \"" + mixed + "\";",
      // Rows of escaped backslashes.
      "n = \"" + damaged.substr(0, 100) + std::string(size_t{9} << 20, '\\') +
          "\";",
      "n = \"" + damaged.substr(0, middle) +
          std::string(size_t{3} << 20, '\\') + damaged.substr(middle) + "\";",
  };
  for (const std::string& document : documents) {
    ExpectSameRepair(document);
  }
  // Long runs ending in the backslash of an escaped quote.
  for (const size_t mib : {1, 5}) {
    const std::string run = damaged.substr(0, damaged.find("\\UFF", mib << 20));
    ExpectSameRepair("n = \"" + run + "\\\";\n");
    ExpectSameRepair("n = " + run + "\\");
  }
}

}  // namespace
}  // namespace repair
