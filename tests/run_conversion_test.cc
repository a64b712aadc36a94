#include "repair/run_conversion.h"

#include <gtest/gtest.h>

#include "repair/unicode_escape.h"
#include "test_text.h"

namespace repair {
namespace {

// A (U+3042) in its damaged form, used all over these tables.
constexpr const char* kA = R"(\UFFE3\UFF81\UFF82)";

TEST(ConvertRun, DamagedBytesBecomeTheirCharacters) {
  const std::string a = kA;
  struct Case {
    std::string run;
    std::string escapes;
  };
  const Case cases[] = {
      {a, R"(\U3042)"},
      {a + " A", R"(\U3042\U0020\U0041)"},  // ASCII as escapes too
      {R"(\UFFC3\UFFA9t\UFFC3\UFFA9)", R"(\U00E9\U0074\U00E9)"},
      {R"(\UFFEF\UFFBC\UFF81)", R"(\UFF01)"},  // a result that starts "\UFF"
      // Above U+FFFF: a surrogate pair, as readers take four digits only.
      {R"(\UFFF0\UFF9F\UFF98\UFF80)", R"(\UD83D\UDE00)"},
      {R"(\UFFF4\UFF8F\UFFBF\UFFBF)", R"(\UDBFF\UDFFF)"},
      {R"(\UFFe3\UFF81\UFF82)", R"(\U3042)"},  // digits in either case
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertRun(c.run), c.escapes) << c.run;
}

TEST(ConvertRun, OtherEscapesKeepWhatReadersSee) {
  const std::string a = kA;
  struct Case {
    std::string run;
    std::string escapes;
  };
  const Case cases[] = {
      // Genuine fullwidth and halfwidth characters keep their code: only
      // bytes 80-FF that form UTF-8 with their neighbours are damage.
      {a + R"(\UFF41\UFF76)", R"(\U3042\UFF41\UFF76)"},
      {a + R"(\UFFE3)", R"(\U3042\UFFE3)"},  // a lone lead byte: U+FFE3
      {R"(\UFF81)" + a, R"(\UFF81\U3042)"},  // a lone continuation byte
      {a + R"(\U3044)", R"(\U3042\U3044)"},
      {a + R"(\UD83D\UDE00)", R"(\U3042\UD83D\UDE00)"},
      {a + R"(\UD83D)", R"(\U3042\UD83D)"},  // a lone surrogate stays one
      {a + R"(\U12 )", R"(\U3042\U0012\U0020)"},  // fewer digits, as read
      {a + R"(\012x)", R"(\U3042\U000A\U0078)"},
      {a + R"(\\UFF81)", R"(\U3042\U005C\U0055\U0046\U0046\U0038\U0031)"},
      {a + R"(\t\n\r\a\b\f\v)",
       R"(\U3042\U0009\U000A\U000D\U0007\U0008\U000C\U000B)"},
      {a + R"(\q\')", R"(\U3042\U0071\U0027)"},
      {a + "\\\xC3\xA9", R"(\U3042\U00E9)"},  // an escaped raw character
      {a + "\\\n", R"(\U3042\U000A)"},
      {a + "\xE3\x81\x84", R"(\U3042\U3044)"},  // raw UTF-8
      // The backslash of an escaped quote ends the run and is kept, so the
      // quote after the run stays escaped.
      {a + " \\", R"(\U3042\U0020\)"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertRun(c.run), c.escapes) << c.run;
}

TEST(ConvertRun, RunsThatCannotBeWrittenBackFaithfullyFail) {
  const std::string a = kA;
  struct Case {
    std::string run;
    RunError error;
    size_t position;
  };
  const Case cases[] = {
      {a + R"(\UFFZ1)", RunError::kIncompleteByteEscape, 18},
      {a + R"(\UFF8)", RunError::kIncompleteByteEscape, 18},
      {a + R"(\UFF)", RunError::kIncompleteByteEscape, 18},
      {a + "\xFF", RunError::kInvalidUtf8, 18},
      {a + "\xE3\x81", RunError::kInvalidUtf8, 18},
      {a + "\\\xFF", RunError::kInvalidUtf8, 19},
      {a + R"(\351)", RunError::kUnsupportedEscape, 18},  // readers map it
      {a + R"(\0a)", RunError::kUnsupportedEscape, 18},
      {a + R"(\Uzz)", RunError::kUnsupportedEscape, 18},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertRun(c.run), "") << c.run;
    const RunDecodeResult result = InspectRun(c.run);
    EXPECT_EQ(result.error, c.error) << c.run;
    EXPECT_EQ(result.error_position, c.position) << c.run;
    EXPECT_TRUE(result.damaged()) << c.run;
  }
}

TEST(InspectRun, TellsDamageFromGenuineText) {
  struct Case {
    std::string run;
    bool damaged;
  };
  const Case cases[] = {
      {kA, true},
      {R"(\UFF01 hello)", false},             // fullwidth !
      {R"(\UFF41\UFF21)", false},             // fullwidth a A: bytes below 80
      {R"(\UFFE3\UFF81)", false},             // cut short: no whole sequence
      {R"(\UFFC0\UFF80)", false},             // overlong: not UTF-8
      {R"(\UFFED\UFFA0\UFF80)", false},       // a surrogate: not UTF-8
      {R"(\UFFZZ)", true},                    // the writer's prefix, broken
      {R"(\UFF01\UFFC3\UFFA9)", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InspectRun(c.run).damaged(), c.damaged) << c.run;
  }
}

// A damaged copy of any text converts back to exactly that text's escapes.
TEST(ConvertRun, DamagedRandomTextComesBack) {
  std::mt19937 random(20261213);
  for (int i = 0; i < 2000; ++i) {
    // Served runs begin with a damaged character.
    const std::string text = "\xE3\x81\x82" + test::RandomText(&random, i % 40);
    EXPECT_EQ(ConvertRun(test::Damage(text)), UnicodeEscape(text)) << text;
  }
}

}  // namespace
}  // namespace repair
