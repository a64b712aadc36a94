/*
 * Checks IsBinaryContent on hand-made byte strings and on every real document found in the test
 * folders, and checks that RepairDocumentText turns a binary input away before reading any of it.
 * The hand-made cases pin where text ends and binary begins: format signatures, NUL bytes and
 * where they fall, and control characters that real text may hold and that must only be warned of.
 */
#include "repair/document/binary_content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "repair/document/document_text.h"

namespace repair {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

// One input and the answer IsBinaryContent must give for it; the label names the input when the
// check fails.
struct Case {
  const char* label;
  std::string bytes;
  bool binary;
};

// Joins unit to itself the given number of times; zero times gives an empty string.
std::string Repeated(std::string_view unit, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += unit;
  return text;
}

TEST(BinaryContent, FormatsGivenByMistakeAreToldFromDocuments) {
  const std::string document = "{\n.appVersion = \"3260\";\nfamilyName = \"A\";\n}\n";
  // The two NUL-after-x cases mark a boundary: 1000 x's put the NUL at index 1000, inside the
  // first 1024 bytes, and it counts as binary; 1024 x's put it at index 1024, and it does not.
  const Case cases[] = {
      {"PNG", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR"sv), true},
      {"JPEG", "\xFF\xD8\xFF\xE0" + Repeated("a", 100), true},
      {"zip", std::string("PK\x03\x04\x14\0"sv), true},
      {"PDF, ASCII at first", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n", true},
      // Binary without a signature: NUL bytes, which text in UTF-8 has not.
      {"random bytes", Repeated("\x01\x02\x00" "ab\x10" "zz"sv, 200), true},
      {"a NUL late in the first KiB", Repeated("x", 1000) + "\0"s, true},
      {"a document", document, false},
      {"empty", "", false},
      // Stray control characters in real text are warned of, never refused.
      {"a few control characters", "{\nname = \"\x07\x01\x1B\";\n" + Repeated("note = \"x\";\n", 10) + "}\n",
       false},
      {"a stray NUL", "{\nname = \"a\0b\";\nnote = \"long enough text\";\n}\n"s, false},
      {"a NUL past the first KiB", Repeated("x", 1024) + "\0"s, false},
      // However many controls there are, in however small a file: a note
      // with a word processor's line breaks, a string of bells.
      {"a small part with vertical tabs",
       "{\nglyphname = a;\nnote = \"1\v2\v3\v4\v5\v6\v7\v8\v\";\n}\n", false},
      {"130 bells", "{\nname = \"" + Repeated("\a", 130) + "\";\n}\n", false},
      {"a byte order mark, then controls", "\xEF\xBB\xBF {\n\x01\x02\0\x03\x04\n}"s, false},
      {"controls, no NUL, no brace", Repeated("\x01\x02\x1B", 100), false},
      {"CRLF and tabs", Repeated("{\r\n\tname = \"a\";\f\r\n}\r\n", 50), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsBinaryContent(c.bytes), c.binary) << c.label;
  }
}

TEST(BinaryContent, IsNotADocumentAndIsNotRead) {
  // The bytes after the PNG signature look like escapes, yet survey mode reports no runs found, so
  // the input is turned away before any of it is read.
  const TextResult png = RepairDocumentText("\x89PNG\r\n\x1A\n\\UFFE3\\UFF81\\UFF82"sv,
                                            Mode::kSurvey, nullptr);
  EXPECT_EQ(png.outcome, Outcome::kNotADocument);
  EXPECT_EQ(png.encoding, TextEncoding::kNotText);
  EXPECT_FALSE(png.read());
  EXPECT_EQ(png.report.runs_found, 0u);
}

// Every real document, of any size and script, is text.
TEST(BinaryContent, RealDocumentsAreText) {
  const std::filesystem::path folders[] = {QUILLMEND_TEST_CORPUS, QUILLMEND_SHARED_CORPUS,
                                           QUILLMEND_TEST_DATA};
  size_t documents = 0;
  for (const auto& folder : folders) {
    // A missing folder is skipped; the count checked at the end fails the test if every folder was
    // missing or held no document.
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      const auto extension = entry.path().extension();
      if (extension != ".glyphs" && extension != ".glyph" && extension != ".plist") continue;
      SCOPED_TRACE(entry.path().string());
      std::ifstream in(entry.path(), std::ios::binary);
      // The whole file is read as raw bytes, so line endings and any byte order mark reach
      // IsBinaryContent unchanged.
      const std::string text{std::istreambuf_iterator<char>(in), {}};
      EXPECT_FALSE(IsBinaryContent(text));
      ++documents;
    }
  }
  EXPECT_GT(documents, 0u) << "no real documents found";
}

}  // namespace
}  // namespace repair
