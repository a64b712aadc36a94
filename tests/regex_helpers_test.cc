#include "repair/regex_helpers.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include <string>
#include <vector>

namespace repair {
namespace {

class RecordingSink : public MessageSink {
 public:
  void ShowMessage(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

class RegExHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override { SetMessageSink(&sink_); }
  void TearDown() override { SetMessageSink(nullptr); }
  RecordingSink sink_;
};

// The damaged-run pattern: "\UFF" and everything up to the next double quote.
constexpr const char* kRun = R"(\\UFF[^"]+)";

TEST_F(RegExHelpersTest, EmptyTextOrPatternAnswersNoMatchWithoutMessage) {
  PrepareRegEx(false);
  const RegEx* before = theRegEx.get();
  EXPECT_FALSE(RegExMatch("", "(", false));  // text is tested first
  EXPECT_EQ(RegExFind("", "(", 0, true), "");
  EXPECT_FALSE(RegExMatch("abc", "", false));
  EXPECT_EQ(RegExFind("abc", "", 0, false), "");
  EXPECT_TRUE(sink_.shown.empty());
  EXPECT_EQ(theRegEx.get(), before);  // left as it was
}

TEST_F(RegExHelpersTest, PatternThatDoesNotCompileShowsItsErrorOnEveryCall) {
  EXPECT_FALSE(RegExMatch("abc", "(a", false));
  EXPECT_EQ(RegExFind("abc", "(a", 0, false), "");
  ASSERT_EQ(sink_.shown.size(), 2u);
  EXPECT_EQ(sink_.shown[0], "RegEx Error: \nmissing closing parenthesis");
  EXPECT_EQ(sink_.shown[1], sink_.shown[0]);
}

TEST_F(RegExHelpersTest, Matching) {
  struct Case {
    std::string text;
    std::string pattern;
    bool caseless;
    bool matches;
  };
  const Case cases[] = {
      {"x \\UFFE3\\UFF81\"", kRun, false, true},
      {"x \\uffe3\\uff81\"", kRun, false, false},  // letter case counts
      {"x \\uffe3\\uff81\"", kRun, true, true},
      {"\\UFF\"", kRun, false, false},   // needs a character before the quote
      {"abc", "x*", false, true},        // an empty match is a match
      {"a\rb", "^b$", false, true},      // every kind of line end ends a line
      {"a\r\nb", "^b$", false, true},
      {"a\xE2\x80\xA8" "b", "^b", false, true},  // U+2028
      {"a\xC2\x85" "b", "^b", false, true},      // NEL
      {"a\r\nb", "a.b", false, false},           // . stops at a line end
      {"a\r\nb", "a[^x]+b", false, true},        // a negated class does not
      {"\xE3\x81\x82", "^.$", false, true},      // one character, not a byte
      {"\xFF\xFE abc \xC3", "abc", false, true},  // invalid bytes: no crash
      {"\xFF\xFE", ".", false, false},
      // A leading .* must not stop the search at invalid bytes.
      {"\xE0\xE0" "abc", ".*c", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RegExMatch(c.text, c.pattern, c.caseless), c.matches)
        << "text " << c.text << " pattern " << c.pattern;
  }
  EXPECT_TRUE(sink_.shown.empty());
}

TEST_F(RegExHelpersTest, FindReturnsExactlyTheMatchedCharacters) {
  struct Case {
    std::string text;
    std::string pattern;
    int32_t start;
    std::string found;
  };
  const Case cases[] = {
      // Characters of two, three and four bytes before the match.
      {"\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80 \\UFFE3\\UFF81\"x", kRun, 0,
       "\\UFFE3\\UFF81"},
      // Greedy, across line ends, up to the next quote or the end.
      {"a = \"\\UFFE3\n\\UFF81 z\";", kRun, 0, "\\UFFE3\n\\UFF81 z"},
      {"\\UFFE3 to the end", kRun, 0, "\\UFFE3 to the end"},
      // start counts characters and finds matches at or after it only...
      {"\xE3\x81\x82" "ab ab", "ab", 1, "ab"},
      {"\xE3\x81\x82" "a1 a2", "a\\d", 2, "a2"},
      // ...while the text before it stays visible to assertions.
      {"xab", "(?<=x)ab", 1, "ab"},
      {"ab\nab", "^ab", 1, "ab"},
      {"abc", "b", 3, ""},   // at the end
      {"abc", "b", 99, ""},  // beyond it
      {"abc", "b", -5, "b"},
      {"abc", "x*", 0, ""},  // an empty match gives the empty string
      {"\xFF\xFF" "abc\xFE", "b.", 1, "bc"},
      {"\xE0\xE0" "abc", ".*c", 0, "abc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RegExFind(c.text, c.pattern, c.start, true), c.found)
        << "text " << c.text << " pattern " << c.pattern << " start " << c.start;
  }
}

// A subject that ends in an invalid UTF-8 sequence, right before memory that
// cannot be read: the engine must not read past the subject (it did, by a
// byte, until the helpers gave it room; found by fuzzing).
TEST_F(RegExHelpersTest, NeverReadsPastTheText) {
  const std::string text = std::string(100, 'x') + "\xED" "s";
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  char* memory = static_cast<char*>(mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE,
                                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(memory, MAP_FAILED);
  ASSERT_EQ(mprotect(memory + page, page, PROT_NONE), 0);
  char* at = memory + page - text.size();
  std::memcpy(at, text.data(), text.size());
  const std::string_view guarded(at, text.size());
  EXPECT_FALSE(RegExMatch(guarded, "^(a)(b)", false));
  EXPECT_EQ(RegExFind(guarded, "s", 0, false), "s");
  munmap(memory, 2 * page);
}

TEST_F(RegExHelpersTest, OnlySixteenCapturingGroupsFit) {
  const std::string sixteen = "(a)(a)(a)(a)(a)(a)(a)(a)(a)(a)(a)(a)(a)(a)(a)(a)";
  const std::string text(20, 'a');
  EXPECT_TRUE(RegExMatch(text, sixteen, false));
  EXPECT_EQ(RegExFind(text, sixteen, 0, false), std::string(16, 'a'));
  EXPECT_FALSE(RegExMatch(text, sixteen + "(a)", false));
  EXPECT_EQ(RegExFind(text, sixteen + "(a)", 0, false), "");
  // A group 17 that does not take part does not matter.
  EXPECT_TRUE(RegExMatch(text, sixteen + "(b)?", false));
}

TEST_F(RegExHelpersTest, EveryCallMakesItsOwnPatternObject) {
  RegExMatch("abc", "b", false);
  const RegEx* first = theRegEx.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->vector_size(), 51);
  RegExMatch("abc", "b", false);
  EXPECT_NE(theRegEx.get(), nullptr);
}

TEST_F(RegExHelpersTest, PatternThatIsNotUtf8IsACompileError) {
  EXPECT_FALSE(RegExMatch("abc", "a\xFF", false));
  ASSERT_EQ(sink_.shown.size(), 1u);
  EXPECT_EQ(sink_.shown[0].rfind("RegEx Error: \n", 0), 0u);
}

}  // namespace
}  // namespace repair
