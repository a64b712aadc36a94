// The byte scans against plain loops written from their contracts, at every
// length up to a little past two of the vector paths' 64-byte rounds and
// with what they look for at every position: the vector paths (SSE2 on
// x86-64, NEON on aarch64, where scripts/check-aarch64.sh runs this test)
// each have a round of 64 bytes, blocks of 16 and a tail a byte at a time,
// and an off-by-one at any of their seams shows up at some length and
// position.

#include "repair/pass/byte_search.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace repair {
namespace {

constexpr size_t kLongest = 130;
constexpr size_t kNone = std::string_view::npos;

size_t PlainFindAnyByte(std::string_view text, size_t pos, char a, char b, char c) {
  for (; pos < text.size(); ++pos) {
    if (text[pos] == a || text[pos] == b || text[pos] == c) return pos;
  }
  return kNone;
}

size_t PlainFindSurveyStop(std::string_view text, size_t pos) {
  for (; pos < text.size(); ++pos) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte == '\\' || byte >= 0x80 || (byte < 0x20 && byte != '\n')) return pos;
  }
  return kNone;
}

size_t PlainCountByte(std::string_view text, char c) {
  size_t count = 0;
  for (const char byte : text) count += byte == c;
  return count;
}

// The text in a block of exactly its size, so that a sanitizer sees a read
// past its end.
class ExactText {
 public:
  explicit ExactText(const std::string& bytes)
      : bytes_(new char[bytes.size()]), size_(bytes.size()) {
    bytes.copy(bytes_.get(), size_);
  }
  std::string_view view() const { return {bytes_.get(), size_}; }

 private:
  std::unique_ptr<char[]> bytes_;
  size_t size_;
};

// Where a search starts: the text's start, either side of each seam of the
// vector paths, and at and after `at`.
std::vector<size_t> Starts(size_t length, size_t at) {
  std::vector<size_t> starts;
  for (const size_t start : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{17},
                             size_t{63}, size_t{64}, size_t{65}, at, at + 1}) {
    if (start <= length) starts.push_back(start);
  }
  return starts;
}

std::string Byte(char c) { return testing::PrintToString(static_cast<int>(static_cast<unsigned char>(c))); }

TEST(FindAnyByte, MatchesAPlainSearch) {
  // The searches the pass makes (a line break; a quote or a backslash), and
  // bytes above 7F, which a signed compare would take for small ones.
  struct Case {
    char a, b, c;
    std::vector<char> fills;  // bytes that are none of the three
  };
  const Case cases[] = {
      {'\n', '\r', '\n', {'x', '\0', '\x7F', '\x0B'}},
      {'"', '\\', '"', {' ', '!', '#', '[', ']', '\xFF'}},
      {'\x80', '\xFF', '\x7F', {'\0', '\x7E', '\x81', '\xFE', '\x01'}},
  };
  for (const Case& c : cases) {
    for (size_t length = 0; length <= kLongest; ++length) {
      for (const char fill : c.fills) {
        const std::string plain(length, fill);
        // None at all.
        for (const size_t start : Starts(length, 0)) {
          EXPECT_EQ(FindAnyByte(ExactText(plain).view(), start, c.a, c.b, c.c), kNone);
        }
        for (size_t at = 0; at < length; ++at) {
          for (const char wanted : {c.a, c.b, c.c}) {
            // One, at `at`; then a second of another kind further on.
            std::string bytes = plain;
            bytes[at] = wanted;
            for (const size_t more : {kNone, at + 1, at + 16, at + 17, at + 64}) {
              if (more != kNone && more < length) bytes[more] = c.b;
              const ExactText text(bytes);
              for (const size_t start : Starts(length, at)) {
                EXPECT_EQ(FindAnyByte(text.view(), start, c.a, c.b, c.c),
                          PlainFindAnyByte(text.view(), start, c.a, c.b, c.c))
                    << "length " << length << ", " << Byte(wanted) << " at " << at
                    << ", also at " << more << ", from " << start << ", in " << Byte(fill);
              }
            }
          }
        }
      }
    }
  }
}

TEST(FindSurveyStop, MatchesAPlainSearch) {
  // Each class of byte the survey stops at, at its edges: the backslash,
  // controls but the line feed, bytes above 7F; and the bytes beside them
  // that it passes.
  const char stops[] = {'\\', '\0', '\x01', '\t', '\r', '\x1F', '\x80', '\xBF', '\xC3', '\xEF', '\xFF'};
  const char passes[] = {'\n', ' ', 'x', '[', ']', '~', '\x7F'};
  for (size_t length = 0; length <= kLongest; ++length) {
    for (const char fill : passes) {
      const std::string plain(length, fill);
      for (const size_t start : Starts(length, 0)) {
        EXPECT_EQ(FindSurveyStop(ExactText(plain).view(), start), kNone)
            << "length " << length << " of " << Byte(fill);
      }
      for (size_t at = 0; at < length; ++at) {
        for (const char stop : stops) {
          for (const size_t more : {kNone, at + 1, at + 16, at + 33, at + 64}) {
            std::string bytes = plain;
            bytes[at] = stop;
            // A byte that passes, of another kind, just before.
            if (at > 0) bytes[at - 1] = fill == '\n' ? 'x' : '\n';
            if (more != kNone && more < length) bytes[more] = '\x80';
            const ExactText text(bytes);
            for (const size_t start : Starts(length, at)) {
              EXPECT_EQ(FindSurveyStop(text.view(), start), PlainFindSurveyStop(text.view(), start))
                  << "length " << length << ", " << Byte(stop) << " at " << at << ", also at "
                  << more << ", from " << start << ", in " << Byte(fill);
            }
          }
        }
      }
    }
  }
}

TEST(CountByte, MatchesAPlainCount) {
  for (size_t length = 0; length <= kLongest; ++length) {
    for (const char wanted : {'\n', '\x80', '\xFF'}) {
      const std::string plain(length, 'x');
      EXPECT_EQ(CountByte(ExactText(plain).view(), wanted), 0u);
      // From `at` on, every `step`th byte: one, several, every byte.
      for (size_t at = 0; at < length; ++at) {
        for (const size_t step : {size_t{1}, size_t{3}, size_t{16}, kLongest}) {
          std::string bytes = plain;
          for (size_t i = at; i < length; i += step) bytes[i] = wanted;
          const ExactText text(bytes);
          EXPECT_EQ(CountByte(text.view(), wanted), PlainCountByte(text.view(), wanted))
              << "length " << length << ", from " << at << " every " << step;
        }
      }
    }
  }
  // More than a vector counter of bytes holds before it is added up.
  const std::string many(70000, '\n');
  EXPECT_EQ(CountByte(many, '\n'), many.size());
}

}  // namespace
}  // namespace repair
