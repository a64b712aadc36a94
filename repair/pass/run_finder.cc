#include "repair/pass/run_finder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "repair/pass/byte_search.h"
#include "repair/pass/code_page.h"
#include "repair/pass/unicode_escape.h"
#include "repair/pass/utf8.h"

namespace repair {

namespace {

// Whether the backslash at `pos` is the second half of an escaped backslash:
// a string's backslashes pair up from the first of a row, so it is when an
// odd number of backslashes stand right before it.
bool IsEscapedBackslash(std::string_view text, size_t pos) {
  size_t before = 0;
  while (before < pos && text[pos - 1 - before] == '\\') ++before;
  return before % 2 == 1;
}

// The lead byte of every raw unit (U+FF00-U+FFFF is EF BC-BF xx).
constexpr unsigned char kRawLead = 0xEF;

// Controls that the format's readers turn into characters that XML, and so
// every tool that goes through it, refuses: all of C0 but tab, line feed and
// carriage return.
bool IsWarnedControl(char32_t c) {
  return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

// An escape that stands for one UTF-16 unit or byte: \UXXXX, octal \NNN
// (one to three digits) or one of the letters for controls.
struct Escape {
  size_t end;
  char32_t value;
  bool is_unicode;  // \UXXXX
};

std::optional<Escape> EscapeAt(std::string_view text, size_t pos) {
  if (text.size() - pos < 2) return std::nullopt;
  const char kind = text[pos + 1];
  if (kind == 'U') {
    // Most escapes are of CJK characters, which warn of nothing: only
    // \U0xxx (controls, and characters of the code pages), \U2xxx and
    // \UFxxx (more of those) and \UDxxx (surrogates) are read on.
    if (text.size() - pos < 6) return std::nullopt;
    const char first = text[pos + 2];
    if (first != '0' && first != '2' && first != 'D' && first != 'd' && first != 'F' &&
        first != 'f') {
      return std::nullopt;
    }
    char32_t value = 0;
    for (size_t i = 2; i < 6; ++i) {
      const int digit = HexDigitValue(text[pos + i]);
      if (digit < 0) return std::nullopt;
      value = value << 4 | static_cast<char32_t>(digit);
    }
    return Escape{pos + 6, value, true};
  }
  if (kind >= '0' && kind <= '7') {
    size_t end = pos + 1;
    char32_t value = 0;
    while (end < text.size() && end < pos + 4 && text[end] >= '0' && text[end] <= '7') {
      value = value << 3 | static_cast<char32_t>(text[end++] - '0');
    }
    return Escape{end, value, false};
  }
  static constexpr char kLetters[] = "abfv";
  static constexpr char32_t kControls[] = {0x07, 0x08, 0x0C, 0x0B};
  if (const char* letter = std::strchr(kLetters, kind); letter != nullptr && kind != '\0') {
    return Escape{pos + 2, kControls[letter - kLetters], false};
  }
  return std::nullopt;
}

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

// Inlined into Next: it is called at every backslash, most of a document's stops.
[[gnu::always_inline]] inline std::optional<RunFinder::Stop> RunFinder::StopAt(size_t pos) {
  const std::string_view text = document_;
  const auto byte = static_cast<unsigned char>(text[pos]);
  unsigned char unit;
  search_ = pos + 1;
  if (byte == '\\') {
    if (EscapedUnitAt(text, pos, &unit) != 0) {
      if (IsEscapedBackslash(text, pos)) return std::nullopt;
      search_ = pos;
      return Run{pos, RunForm::kEscaped};
    }
    // Most other escapes are of CJK characters (\U3000-\UCFFF), which
    // warn of nothing: passed at once.
    if (text.size() - pos > 2 && text[pos + 1] == 'U') {
      const char first = text[pos + 2];
      if ((first >= '3' && first <= '9') || (first >= 'A' && first <= 'C') ||
          (first >= 'a' && first <= 'c')) {
        return std::nullopt;
      }
    }
    const std::optional<Escape> escape = EscapeAt(text, pos);
    if (!escape) return std::nullopt;
    const char32_t value = escape->value;
    if (escape->is_unicode && value >= 0x80 && !IsHighSurrogate(value) &&
        !IsLowSurrogate(value)) {
      if (IsEscapedBackslash(text, pos)) return std::nullopt;
      return MisreadingAt(pos, true);
    }
    const bool high = escape->is_unicode && IsHighSurrogate(value);
    if (!IsWarnedControl(value) && !high && !(escape->is_unicode && IsLowSurrogate(value))) {
      return std::nullopt;
    }
    if (IsEscapedBackslash(text, pos)) return std::nullopt;
    if (high && escape->end < text.size() && text[escape->end] == '\\') {
      const std::optional<Escape> low = EscapeAt(text, escape->end);
      if (low && low->is_unicode && IsLowSurrogate(low->value)) {
        search_ = low->end;  // a pair, one character
        return std::nullopt;
      }
    }
    search_ = escape->end;
    return Warning{pos, escape->end,
                   IsWarnedControl(value) ? WarningKind::kControlCharacter
                                          : WarningKind::kLoneSurrogate};
  }
  if (byte == '\r') {
    has_carriage_returns_ = true;
    return std::nullopt;
  }
  if (!IsWarnedControl(byte)) return std::nullopt;  // a tab
  size_t end = pos + 1;
  while (end < text.size() && IsWarnedControl(static_cast<unsigned char>(text[end]))) ++end;
  search_ = end;
  return Warning{pos, end, WarningKind::kControlCharacter};
}

std::optional<RunFinder::Stop> RunFinder::Next(size_t limit) {
  const std::string_view document = document_;
  limit = std::min(limit, document.size());
  for (;;) {
    if (!found_.empty()) {
      if (given_ < found_.size()) return found_[given_++];
      found_.clear();
      given_ = 0;
    }
    if (held_) {
      const Stop stop = *held_;
      held_.reset();
      return stop;
    }
    if (search_ >= limit) return std::nullopt;
    const size_t found = FindSurveyStop(document.substr(0, limit), search_);
    if (found == std::string_view::npos) {
      search_ = limit;
      continue;
    }
    std::optional<Stop> stop = static_cast<unsigned char>(document[found]) < 0x80
                                   ? StopAt(found)
                                   : ReadOutsideAscii(found, limit);
    // What the check of the UTF-8 found before it is given first.
    if (stop && found_.empty()) return stop;
    held_ = std::move(stop);
  }
}

std::optional<RunFinder::Stop> RunFinder::ReadOutsideAscii(size_t pos, size_t limit) {
  // Text outside ASCII is mostly words, whose spaces and punctuation are
  // read here too: only a longer stretch of ASCII goes back to the search,
  // which reads it faster.
  constexpr size_t kAsciiForTheSearch = 16;
  // A document that is not UTF-8 may be all such stretches: they are given
  // out a few at a time.
  constexpr size_t kFoundAtOnce = 64;
  const std::string_view text = document_;
  size_t ascii = 0;  // ASCII bytes in a row, up to pos
  while (pos < limit) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      if (byte == '\\' || (byte < 0x20 && byte != '\n')) return StopAt(pos);
      ++pos;
      if (++ascii == kAsciiForTheSearch) break;
      continue;
    }
    ascii = 0;
    unsigned char unit;
    if (byte == kRawLead && RawUnitAt(text, pos, &unit) != 0) {
      search_ = pos;
      return Run{pos, RunForm::kRaw};
    }
    if (pos == 0 && text.substr(0, 3) == "\xEF\xBB\xBF") {
      search_ = 3;
      return Warning{0, 3, WarningKind::kByteOrderMark};
    }
    char32_t ignored;
    const size_t length = utf8::Decode(text, pos, &ignored);
    if (length != 0) {
      // Every misreading begins with a character whose UTF-8 begins so.
      if (byte == 0xC3 || byte == 0xC2 || byte == 0xE2 || byte == 0xC5 || byte == 0xC6 ||
          byte == 0xEF) {
        const size_t before = search_;
        search_ = pos;
        if (std::optional<Stop> misreading = MisreadingAt(pos, false)) return misreading;
        if (search_ > pos) {
          pos = search_;  // a stretch that is not one, each character once
          continue;
        }
        search_ = before;
      }
      pos += length;
      continue;
    }
    const size_t bad = pos++;
    while (pos < text.size() && utf8::Decode(text, pos, &ignored) == 0) ++pos;
    found_.push_back({bad, pos, WarningKind::kNotUtf8});
    if (found_.size() == kFoundAtOnce) break;
  }
  search_ = pos;
  return std::nullopt;
}

std::optional<RunFinder::Stop> RunFinder::MisreadingAt(size_t pos, bool escaped) {
  characters_.clear();
  const size_t end = CodePageStretchAt(document_, pos, escaped, &characters_);
  // One character is never one: a misread character outside ASCII is two
  // at least.
  const size_t one = escaped ? 6 : static_cast<size_t>(utf8::ByteOffsetOfCharacter(
                                       document_.substr(pos, 4), 1));
  if (end <= pos + one) return std::nullopt;
  search_ = end;
  if (!ReadBack(characters_)) return std::nullopt;
  return Warning{pos, end, WarningKind::kMisreading};
}

}  // namespace repair
